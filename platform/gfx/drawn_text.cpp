/*
 * Turns engine text into the QString to draw, one blank for each tab, and classes both as blanks.
 */
#include "platform/gfx/drawn_text.h"

#include "platform/text/cp1252.h"

namespace qv::gfx::detail {

bool drawnAsBlank(char c) { return c == ' ' || c == '\t'; }

QString drawnText(std::string_view text) {
    QString drawn = QString::fromStdString(cp1252ToUtf8(text));
    drawn.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return drawn;
}

}  // namespace qv::gfx::detail
