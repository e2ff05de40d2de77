/*
 * Frames a name with a zero byte for sending and cuts such names out of received bytes, keeping an
 * unfinished one between calls.
 */
#include "app/shell/hand_over/handed_names.h"

#include <algorithm>

namespace qv::app {

QByteArray HandedNames::Framed(const std::string& name) {
    // 4095 bytes still pass and become 4096 with the zero. An empty name gives that one byte, so
    // an empty result means only a name too long.
    if (name.size() > kLongestName) return {};
    QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
    bytes.append('\0');
    return bytes;
}

void HandedNames::append(const char* from, const char* to) {
    if (skipping_) return;
    const size_t size = static_cast<size_t>(to - from);
    if (Held() + size > kLongestName) {
        partial_.clear();
        partial_.squeeze();
        skipping_ = true;
        return;
    }
    partial_.append(from, static_cast<qsizetype>(size));
}

std::vector<QByteArray> HandedNames::Take(const QByteArray& bytes) {
    std::vector<QByteArray> names;
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    while (at < end) {
        const char* zero = std::find(at, end, '\0');
        append(at, zero);
        if (zero == end) break;
        // Two zero bytes in a row give an empty name, handed on like the others.
        if (!skipping_) names.push_back(partial_);
        partial_.clear();
        skipping_ = false;
        at = zero + 1;
    }
    return names;
}

}  // namespace qv::app
