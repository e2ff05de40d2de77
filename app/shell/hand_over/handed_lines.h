#pragma once

// The lines a second start sends, each a file's name: cut from the bytes as
// they come, and bounded, so that a sender that never ends a line holds no
// more than one name's worth of memory.

#include <QByteArray>
#include <cstddef>
#include <vector>

namespace qv::app {

class HandedLines {
public:
    // The longest line taken, in bytes without its newline: a file's name
    // is at most PATH_MAX bytes with its ending zero.
    static constexpr size_t kLongestLine = 4095;

    // The lines that `bytes` complete, in order, without their newlines.
    // What no file's name could be (a longer line, a zero byte in it) is
    // dropped; of a longer line nothing is kept past the bound, the rest
    // is skipped up to its newline.
    std::vector<QByteArray> Take(const QByteArray& bytes);
    // Bytes of an unfinished line held.
    size_t Held() const { return static_cast<size_t>(partial_.size()); }

private:
    void append(const char* from, const char* to);
    QByteArray partial_;
    bool skipping_ = false;  // within a line past the bound or with a zero byte
};

}  // namespace qv::app
