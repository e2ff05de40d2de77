#include "app/core/widgets/entered_text.h"

#include <QLineEdit>
#include <algorithm>

namespace qv::app {

EnteredSpan EnteredSpanOf(const QString& shown, const QString& now) {
    const qsizetype shorter = std::min(now.size(), shown.size());
    qsizetype before = 0, after = 0;
    while (before < shorter && now.at(before) == shown.at(before)) ++before;
    while (after < shorter - before && now.at(now.size() - 1 - after) == shown.at(shown.size() - 1 - after)) ++after;
    return {before, now.size() - after};
}

EnteredSpanWatch::EnteredSpanWatch(QLineEdit& box, QObject& owner) : QObject(&owner), box_(box) {
    keepState();
    // The box reports each change once it is made: what it reports last is
    // how it stands when the next change begins.
    connect(&box, &QLineEdit::textChanged, this, &EnteredSpanWatch::keepState);
    connect(&box, &QLineEdit::selectionChanged, this, &EnteredSpanWatch::keepState);
    connect(&box, &QLineEdit::cursorPositionChanged, this, &EnteredSpanWatch::keepState);
}

void EnteredSpanWatch::keepState() {
    text_ = box_.text();
    from_ = box_.hasSelectedText() ? box_.selectionStart() : box_.cursorPosition();
    to_ = from_ + box_.selectedText().size();
}

EnteredSpan EnteredSpanWatch::spanOf(const QString& shown, const QString& now) const {
    // The text after the selection stands at the end of the new text, the
    // text before it at its start, with what was put in between them.
    const qsizetype after = shown.size() - to_;
    if (shown == text_ && to_ <= shown.size() && now.size() >= from_ + after &&
        QStringView(now).left(from_) == QStringView(shown).left(from_) &&
        QStringView(now).right(after) == QStringView(shown).right(after))
        return {from_, now.size() - after};
    return EnteredSpanOf(shown, now);
}

}  // namespace qv::app
