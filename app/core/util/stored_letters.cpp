#include "app/core/util/stored_letters.h"

#include <algorithm>

#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

}  // namespace

QString WithStoredLineBreaks(const QString& typed) {
    QString stored;
    stored.reserve(typed.size());
    for (const QChar c : typed) {
        if (isLineBreak(c))
            stored += QStringLiteral("\r\n");
        else
            stored += c;
    }
    return stored;
}

int32_t StoredLetterCount(const QString& text) {
    return static_cast<int32_t>(utf8ToCp1252(WithStoredLineBreaks(text).toStdString()).size());
}

int32_t CutToStoredLetters(QString& text, int32_t cursor, int32_t letters) {
    cursor = std::clamp(cursor, 0, static_cast<int32_t>(text.size()));
    // A character cut takes one letter at most, a line break two, so the
    // excess goes in one cut; a mark cut from its letter takes none, and the
    // next round takes the letter.
    for (int32_t excess = StoredLetterCount(text) - letters; excess > 0 && cursor > 0;
         excess = StoredLetterCount(text) - letters) {
        int32_t from = cursor;
        for (int32_t n = 0; n < excess && from > 0;) {
            --from;
            n += isLineBreak(text.at(from)) ? 2 : 1;
            if (from > 0 && text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate()) --from;
        }
        text.remove(from, cursor - from);
        cursor = from;
    }
    return cursor;
}

void BlankTypedTabs(QString& text, int32_t from, int32_t to) {
    to = std::min(to, static_cast<int32_t>(text.size()));
    for (int32_t i = std::max(from, 0); i < to; ++i)
        if (text.at(i) == QLatin1Char('\t')) text[i] = QLatin1Char(' ');
}

}  // namespace qv::app
