#include "app/core/widgets/replaced_change.h"

#include <QLineEdit>
#include <algorithm>

#include "app/core/widgets/entered_text.h"

namespace qv::app {

void ReplaceLastChange(QLineEdit& box, const QString& text) {
    box.undo();
    const QString before = box.text();
    // What differs from the text before, and the selection the change went
    // over, are replaced: Ctrl+Z brings that selection back as it was.
    const EnteredSpan differing = EnteredSpanOf(before, text);
    qsizetype from = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    qsizetype to = from + box.selectedText().size();
    from = std::min(from, differing.from);
    to = std::max(to, before.size() - (text.size() - differing.to));
    const qsizetype keptAfter = before.size() - to;
    // A selection of none places the cursor without a step of its own.
    box.setSelection(static_cast<int>(from), static_cast<int>(to - from));
    box.insert(text.mid(from, text.size() - keptAfter - from));
}

}  // namespace qv::app
