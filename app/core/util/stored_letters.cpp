#include "app/core/util/stored_letters.h"

#include <algorithm>

#include "platform/text/cp1252.h"

namespace qv::app {

int32_t StoredLetterCount(const QString& text) {
    return static_cast<int32_t>(utf8ToCp1252(text.toStdString()).size());
}

int32_t CutToStoredLetters(QString& text, int32_t cursor, int32_t letters) {
    cursor = std::clamp(cursor, 0, static_cast<int32_t>(text.size()));
    // A character cut takes one letter at most, so the excess goes in one
    // cut; a mark cut from its letter takes none, and the next round takes
    // the letter.
    for (int32_t excess = StoredLetterCount(text) - letters; excess > 0 && cursor > 0;
         excess = StoredLetterCount(text) - letters) {
        int32_t from = cursor;
        for (int32_t n = 0; n < excess && from > 0; ++n) {
            --from;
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
