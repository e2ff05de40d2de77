#include "app/core/widgets/number_box.h"

#include <QLineEdit>
#include <QSet>
#include <QValidator>

#include "app/core/util/messages.h"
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

    State validate(QString& text, int& cursor) const override {
        if (!box_.isModified())
            held_.clear();
        else if (!held_.contains(text) && !takes(text, cursor))
            return Invalid;
        held_.insert(text);
        shown_ = text;
        return Acceptable;
    }

private:
    bool takes(QString& text, int& cursor) const {
        EnteredSpan entered = EnteredSpanOf(shown_, text);
        if (!leaveOutBlanks(text, cursor, entered)) return false;
        bool point = false;
        for (qsizetype at = entered.from; at < entered.to; ++at) {
            const QChar c = text.at(at);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
            if (c != QLatin1Char('.') || kind_ != NumberBoxKind::Decimal) return false;
            point = true;
        }
        return !point || text.count(QLatin1Char('.')) == 1;
    }

    // Blanks around a number put in (a line copied with its end) are left
    // out of it; blanks alone are refused as the keys refuse them.
    static bool leaveOutBlanks(QString& text, int& cursor, EnteredSpan& entered) {
        qsizetype from = entered.from, to = entered.to;
        while (from < to && text.at(from).isSpace()) ++from;
        while (to > from && text.at(to - 1).isSpace()) --to;
        if (from == to) return entered.from == entered.to;
        const auto after = static_cast<int>(text.size() - entered.to);
        text.remove(to, entered.to - to);
        text.remove(entered.from, from - entered.from);
        if (cursor > text.size() - after) cursor = static_cast<int>(text.size()) - after;
        entered = {entered.from, entered.from + (to - from)};
        return true;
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

void RefuseBoxNumber(QLineEdit& box, const std::string& refusal) {
    ShowMessage(refusal, mb::kOk | mb::kIconInformation);
    box.setFocus();
    box.selectAll();
}

}  // namespace qv::app
