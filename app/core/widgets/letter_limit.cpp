#include "app/core/widgets/letter_limit.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

#include "app/core/util/stored_letters.h"

namespace qv::app {

namespace {

// The box runs every change through its validator, which may change the
// text: the cut is made there, after the box has taken the whole insert.
// What the user put in (the box is modified) stands between the part of the
// text before it and the part after it, as the box showed them last: tabs
// there become blanks; a text the program sets keeps its own.
class StoredLetterValidator : public QValidator {
public:
    StoredLetterValidator(int32_t letters, QLineEdit& box)
        : QValidator(&box), letters_(letters), box_(box), shown_(box.text()) {}
    int32_t letters() const { return letters_; }
    State validate(QString& text, int& cursor) const override {
        if (box_.isModified()) {
            const qsizetype shorter = std::min(text.size(), shown_.size());
            qsizetype before = 0, after = 0;
            while (before < shorter && text.at(before) == shown_.at(before)) ++before;
            while (after < shorter - before && text.at(text.size() - 1 - after) == shown_.at(shown_.size() - 1 - after))
                ++after;
            BlankTypedTabs(text, static_cast<int32_t>(before), static_cast<int32_t>(text.size() - after));
        }
        cursor = CutToStoredLetters(text, cursor, letters_);
        shown_ = text;
        return Acceptable;
    }

private:
    int32_t letters_;
    const QLineEdit& box_;
    mutable QString shown_;
};

// QLineEdit's default maximum length: no limit of its own.
constexpr int kUnlimited = 32767;

}  // namespace

void LimitStoredLetters(QLineEdit& box, int32_t letters) {
    box.setMaxLength(kUnlimited);
    box.setValidator(new StoredLetterValidator(letters, box));
}

int32_t StoredLetterLimit(const QLineEdit& box) {
    const auto* limit = dynamic_cast<const StoredLetterValidator*>(box.validator());
    return limit ? limit->letters() : 0;
}

}  // namespace qv::app
