/*
 * Text that Qt would show plain passes unchanged; other text is escaped, then wrapped.
 */
#include "app/core/widgets/plain_tool_tip.h"

#include <QTextDocument>

namespace qv::app {

QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace qv::app
