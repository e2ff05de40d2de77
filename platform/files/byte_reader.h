#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace qv {

// Reads little-endian fields from bytes already in memory. Every read is
// checked against what is left; a read that does not fit fails, leaves the
// position where it was and makes failed() true, so a parser can run a whole
// section and test once.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t position() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }
    bool failed() const { return failed_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

    bool skip(size_t count) {
        if (!fits(count)) return false;
        pos_ += count;
        return true;
    }

    bool bytes(void* out, size_t count) {
        if (!fits(count)) return false;
        if (count) std::memcpy(out, bytes_.data() + pos_, count);
        pos_ += count;
        return true;
    }

    template <class T>
    bool value(T& out) {
        return bytes(&out, sizeof(T));
    }

    bool i16(int16_t& out) { return value(out); }
    bool i32(int32_t& out) { return value(out); }
    bool f32(float& out) { return value(out); }
    bool u8(uint8_t& out) { return value(out); }

    bool text(std::string& out, size_t count) {
        if (!fits(count)) return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), count);
        pos_ += count;
        return true;
    }

    // True when `count` elements of `size` bytes each are still there; the
    // test to make before sizing anything from a count read from the file.
    bool hasRoomFor(int64_t count, size_t size) const {
        return count >= 0 && static_cast<uint64_t>(count) <= remaining() / (size ? size : 1);
    }

private:
    bool fits(size_t count) {
        if (count <= remaining()) return true;
        failed_ = true;
        return false;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace qv
