#include "app/core/widgets/box_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "app/core/util/stored_letters.h"

namespace qv::app {

namespace {

// The box's text with its line breaks as line feeds and every other
// character as it stands (the plain text Qt gives turns a no-break space
// into a blank).
QString shownText(const QPlainTextEdit& box) {
    QString text = box.document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QLatin1Char('\n');
    return text;
}

}  // namespace

QString BoxText(std::string_view held) {
    QString text = QString::fromUtf8(held.data(), static_cast<qsizetype>(held.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void FillBox(QPlainTextEdit& box, std::string_view held) { box.setPlainText(BoxText(held)); }

std::string StoredBoxText(const QPlainTextEdit& box, std::string_view held) {
    const QString shown = shownText(box);
    if (shown == BoxText(held)) return std::string(held);
    return WithStoredLineBreaks(shown).toStdString();
}

}  // namespace qv::app
