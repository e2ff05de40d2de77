#include "app/core/widgets/letter_limit.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <algorithm>

#include "app/core/util/stored_letters.h"
#include "app/core/widgets/entered_text.h"

namespace qv::app {

namespace {

// The box runs every change through its validator, which may change the
// text: the cut is made there, after the box has taken the whole insert.
// What the user put in (the box is modified) stands between the part of the
// text before it and the part after it, as the box showed them last: tabs
// there become blanks; a text the program sets keeps its own, and its
// length.
class StoredLetterValidator : public QValidator {
public:
    StoredLetterValidator(int32_t letters, QLineEdit& box, const QValidator* rules)
        : QValidator(&box), letters_(letters), box_(box), rules_(rules), shown_(box.text()),
          allowed_(std::max(letters, StoredLetterCount(box.text()))) {}
    int32_t letters() const { return letters_; }
    const QValidator* rules() const { return rules_; }
    State validate(QString& text, int& cursor) const override {
        if (box_.isModified()) {
            const EnteredSpan entered = EnteredSpanOf(shown_, text);
            BlankTypedTabs(text, static_cast<int32_t>(entered.from), static_cast<int32_t>(entered.to));
            cursor = CutToStoredLetters(text, cursor, allowed_);
        }
        const State state = rules_ ? rules_->validate(text, cursor) : Acceptable;
        // A change the rules refuse is undone: what stands stays the measure.
        if (state != Invalid) {
            shown_ = text;
            allowed_ = std::max(letters_, StoredLetterCount(text));
        }
        return state;
    }

private:
    int32_t letters_;
    const QLineEdit& box_;
    QPointer<const QValidator> rules_;
    mutable QString shown_;
    mutable int32_t allowed_;
};

// QLineEdit's default maximum length: no limit of its own.
constexpr int kUnlimited = 32767;

}  // namespace

void LimitStoredLetters(QLineEdit& box, int32_t letters) {
    const QValidator* rules = box.validator();
    box.setMaxLength(kUnlimited);
    // The box owns its validator.
    if (auto* own = dynamic_cast<LengthHoldingRules*>(const_cast<QValidator*>(rules))) {
        own->holdToLength(letters);
        return;
    }
    // A limit set again replaces the one before, over the same rules.
    const auto* before = dynamic_cast<const StoredLetterValidator*>(rules);
    if (before) rules = before->rules();
    box.setValidator(new StoredLetterValidator(letters, box, rules));
}

int32_t StoredLetterLimit(const QLineEdit& box) {
    if (const auto* limit = dynamic_cast<const StoredLetterValidator*>(box.validator())) return limit->letters();
    if (const auto* own = dynamic_cast<const LengthHoldingRules*>(box.validator())) return own->heldLength();
    return 0;
}

}  // namespace qv::app
