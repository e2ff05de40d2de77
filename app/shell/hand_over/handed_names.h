#pragma once

// The names second starts send: each a file's name as its bytes stand on
// the command line, ended by a zero byte, the one byte no name can hold (a
// line break, bytes that are no UTF-8 may be in it). Cut from the bytes as
// they come, and bounded, so that a sender that never ends a name holds no
// more than one name's worth of memory.

#include <QByteArray>
#include <cstddef>
#include <string>
#include <vector>

namespace qv::app {

class HandedNames {
public:
    // The longest name taken, in bytes without its ending zero: a file's
    // name is at most PATH_MAX bytes with it.
    static constexpr size_t kLongestName = 4095;
    // The program's answer once it took a name: it opened the file, or the
    // user chose not to. A connection that ends without it took nothing.
    static constexpr char kTaken = 't';

    // The bytes that hand `name` over; empty where it is longer than any
    // name taken.
    static QByteArray Framed(const std::string& name);

    // The names that `bytes` complete, in order, without their ending
    // zeros. Of a longer one nothing is kept past the bound: it is dropped,
    // the rest skipped up to its end.
    std::vector<QByteArray> Take(const QByteArray& bytes);
    // Bytes of an unfinished name held.
    size_t Held() const { return static_cast<size_t>(partial_.size()); }

private:
    void append(const char* from, const char* to);
    QByteArray partial_;
    bool skipping_ = false;  // within a name past the bound
};

}  // namespace qv::app
