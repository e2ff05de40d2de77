#include "app/core/widgets/letter_limit.h"

#include <QLineEdit>
#include <QValidator>

#include "app/core/util/stored_letters.h"

namespace qv::app {

namespace {

// The box runs every change through its validator, which may change the
// text: the cut is made there, after the box has taken the whole insert.
class StoredLetterValidator : public QValidator {
public:
    StoredLetterValidator(int32_t letters, QObject* parent) : QValidator(parent), letters_(letters) {}
    int32_t letters() const { return letters_; }
    State validate(QString& text, int& cursor) const override {
        cursor = CutToStoredLetters(text, cursor, letters_);
        return Acceptable;
    }

private:
    int32_t letters_;
};

// QLineEdit's default maximum length: no limit of its own.
constexpr int kUnlimited = 32767;

}  // namespace

void LimitStoredLetters(QLineEdit& box, int32_t letters) {
    box.setMaxLength(kUnlimited);
    box.setValidator(new StoredLetterValidator(letters, &box));
}

int32_t StoredLetterLimit(const QLineEdit& box) {
    const auto* limit = dynamic_cast<const StoredLetterValidator*>(box.validator());
    return limit ? limit->letters() : 0;
}

}  // namespace qv::app
