#include "app/core/widgets/number_box.h"

#include <QLineEdit>
#include <QSet>
#include <QValidator>

#include "app/core/widgets/entered_text.h"
#include "app/core/widgets/letter_limit.h"

namespace qv::app {

namespace {

// Judges what a change put in, as the keys are judged one by one, and not
// the whole text: a number the program shows that no key could type (a
// stored cost below zero) stays open to the digits typed into it. A text
// the box held since the program last set one (Undo and Redo bring one
// back) is taken again as it was.
class NumberEntryValidator : public QValidator {
public:
    NumberEntryValidator(QLineEdit& box, NumberBoxKind kind)
        : QValidator(&box), box_(box), kind_(kind), shown_(box.text()), held_{box.text()} {}

    State validate(QString& text, int&) const override {
        if (!box_.isModified())
            held_.clear();
        else if (!held_.contains(text) && !takes(text))
            return Invalid;
        held_.insert(text);
        shown_ = text;
        return Acceptable;
    }

private:
    bool takes(const QString& text) const {
        const EnteredSpan entered = EnteredSpanOf(shown_, text);
        bool point = false;
        for (qsizetype at = entered.from; at < entered.to; ++at) {
            const QChar c = text.at(at);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
            if (c != QLatin1Char('.') || kind_ != NumberBoxKind::Decimal) return false;
            point = true;
        }
        return !point || text.count(QLatin1Char('.')) == 1;
    }

    const QLineEdit& box_;
    NumberBoxKind kind_;
    mutable QString shown_;
    mutable QSet<QString> held_;
};

}  // namespace

void MakeNumberBox(QLineEdit& box, NumberBoxKind kind) {
    const int32_t limit = StoredLetterLimit(box);
    box.setValidator(new NumberEntryValidator(box, kind));
    if (limit > 0) LimitStoredLetters(box, limit);
}

}  // namespace qv::app
