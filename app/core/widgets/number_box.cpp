#include "app/core/widgets/number_box.h"

#include <QLineEdit>
#include <QSet>
#include <QValidator>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/core/util/messages.h"
#include "app/core/widgets/box_number.h"
#include "app/core/widgets/box_tip.h"
#include "app/core/widgets/entered_text.h"
#include "app/core/widgets/letter_limit.h"
#include "app/core/widgets/replaced_change.h"

namespace qv::app {

namespace {

// Judges what a change put in, as the keys are judged one by one, and not
// the whole text: a number the program shows that no key could type (a
// stored cost below zero) stays open to the digits typed into it. A text
// the box held since the program last set one (Undo and Redo bring one
// back) is taken again as it was. What it refuses is told at the box.
class NumberEntryValidator : public LengthHoldingRules {
public:
    NumberEntryValidator(QLineEdit& box, NumberBoxKind kind, int32_t limit, NumberBoxRange range)
        : LengthHoldingRules(&box), box_(box), kind_(kind), limit_(limit), range_(std::move(range)),
          entered_(new EnteredSpanWatch(box, *this)), shown_(box.text()), held_{box.text()} {
        connect(&box, &QLineEdit::inputRejected, this, &NumberEntryValidator::tellRange);
        connect(&box, &QLineEdit::textEdited, this, &NumberEntryValidator::putInMended);
    }

    void holdToLength(int32_t letters) override { limit_ = letters; }
    int32_t heldLength() const override { return limit_; }

    void tellRange() const {
        if (range_) ShowBoxTip(box_, QString::fromStdString(range_()));
    }

    State validate(QString& text, int&) const override {
        mended_.reset();
        if (puttingInMended_) {
            keep(text);
            return Acceptable;
        }
        if (!box_.isModified()) {
            held_.clear();
        } else if (!held_.contains(text)) {
            // A text mended is not set here: the box would set it anew and
            // empty its Undo. The change stands as made until the box has
            // reported it, and is then put in mended in its place.
            QString taken = text;
            if (!takes(taken)) return Invalid;
            if (taken != text) {
                mended_ = Mended{text, taken};
                return Acceptable;
            }
        }
        keep(text);
        return Acceptable;
    }

private:
    struct Mended {
        QString made;
        QString taken;
    };

    void keep(const QString& text) const {
        held_.insert(text);
        shown_ = text;
    }

    void putInMended() {
        const std::optional<Mended> mended = std::exchange(mended_, std::nullopt);
        if (!mended || box_.text() != mended->made) return;
        puttingInMended_ = true;
        ReplaceLastChange(box_, mended->taken);
        puttingInMended_ = false;
    }

    bool takes(QString& text) const {
        EnteredSpan entered = entered_->spanOf(shown_, text);
        return leaveOutBlanks(text, entered) && admits(text, entered) && fits(text);
    }

    bool admits(const QString& text, EnteredSpan entered) const {
        bool point = false;
        for (qsizetype at = entered.from; at < entered.to; ++at) {
            const QChar c = text.at(at);
            if (isDigit(c)) continue;
            if (c == QLatin1Char('-') && kind_ == NumberBoxKind::Signed) continue;
            if (c != QLatin1Char('.') || kind_ != NumberBoxKind::Decimal) return false;
            point = true;
        }
        if (point && text.count(QLatin1Char('.')) != 1) return false;
        // The minus sign only leads the number, wherever the change was made.
        return kind_ != NumberBoxKind::Signed || text.lastIndexOf(QLatin1Char('-')) <= 0;
    }

    // The number held to the box's length: the length of the text the
    // program showed while the user has not shortened it. Leading zeros go
    // before a number is refused for its length, a lone 0 and the zero
    // before a point staying.
    bool fits(QString& text) const {
        if (limit_ <= 0) return true;
        const qsizetype allowed = std::max<qsizetype>(limit_, shown_.size());
        if (text.size() <= allowed) return true;
        const qsizetype from = text.startsWith(QLatin1Char('-')) ? 1 : 0;
        qsizetype zeros = 0;
        while (from + zeros + 1 < text.size() && text.at(from + zeros) == QLatin1Char('0') &&
               isDigit(text.at(from + zeros + 1)))
            ++zeros;
        if (text.size() - zeros > allowed) return false;
        text.remove(from, zeros);
        return true;
    }

    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

    // Blanks around a number put in (a line copied with its end) are left
    // out of it; blanks alone are refused as the keys refuse them, and
    // blanks inside it as any other sign.
    static bool leaveOutBlanks(QString& text, EnteredSpan& entered) {
        qsizetype from = entered.from, to = entered.to;
        while (from < to && text.at(from).isSpace()) ++from;
        while (to > from && text.at(to - 1).isSpace()) --to;
        if (from == to) return entered.from == entered.to;
        text.remove(to, entered.to - to);
        text.remove(entered.from, from - entered.from);
        entered = {entered.from, entered.from + (to - from)};
        return true;
    }

    QLineEdit& box_;
    NumberBoxKind kind_;
    int32_t limit_;
    NumberBoxRange range_;
    const EnteredSpanWatch* entered_;
    mutable QString shown_;
    mutable QSet<QString> held_;
    mutable std::optional<Mended> mended_;
    bool puttingInMended_ = false;
};

// QLineEdit's default maximum length: no limit of its own.
constexpr int kUnlimited = 32767;

}  // namespace

NumberBoxRange NumbersFrom(int64_t lowest, int64_t highest, std::string kind) {
    return [lowest, highest, kind = std::move(kind)] { return NumberRangeRefusal(kind, lowest, highest); };
}

NumberBoxRange RangeInWords(std::string words) {
    return [words = std::move(words)] { return words; };
}

void MakeNumberBox(QLineEdit& box, NumberBoxKind kind, int32_t mostCharacters, NumberBoxRange range) {
    int32_t limit = mostCharacters > 0 ? mostCharacters : StoredLetterLimit(box);
    if (limit <= 0 && box.maxLength() < kUnlimited) limit = box.maxLength();
    box.setMaxLength(kUnlimited);
    auto* before = dynamic_cast<NumberEntryValidator*>(const_cast<QValidator*>(box.validator()));
    box.setValidator(new NumberEntryValidator(box, kind, limit, std::move(range)));
    // The box made anew: the rules it had no longer watch it.
    delete before;
}

void TellNumbersTaken(QLineEdit& box) {
    if (const auto* rules = dynamic_cast<const NumberEntryValidator*>(box.validator())) rules->tellRange();
}

void RefuseBoxNumber(QLineEdit& box, const std::string& refusal) {
    ShowMessage(refusal, mb::kOk | mb::kIconInformation);
    box.setFocus();
    box.selectAll();
}

}  // namespace qv::app
