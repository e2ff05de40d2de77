/*
 * Cuts a byte stream at newlines, carrying the unfinished tail and the skip state from one call to
 * the next.
 */
#include "app/shell/hand_over/handed_lines.h"

#include <algorithm>
#include <cstring>

namespace qv::app {

void HandedLines::append(const char* from, const char* to) {
    if (skipping_) return;
    const size_t size = static_cast<size_t>(to - from);
    // The bound counts what earlier calls left: 4000 bytes held and 96 more make 4096, one too
    // many, so both parts go.
    if (Held() + size > kLongestLine || std::memchr(from, '\0', size) != nullptr) {
        partial_.clear();
        partial_.squeeze();
        skipping_ = true;
        return;
    }
    partial_.append(from, static_cast<qsizetype>(size));
}

std::vector<QByteArray> HandedLines::Take(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    while (at < end) {
        const char* newline = std::find(at, end, '\n');
        append(at, newline);
        if (newline == end) break;
        // The newline ends a skipped line too, without a result.
        if (!skipping_) lines.push_back(partial_);
        partial_.clear();
        skipping_ = false;
        at = newline + 1;
    }
    return lines;
}

}  // namespace qv::app
