/*
 * Builds byte images in a vector that grows as values are written. Writes end in put or fill,
 * which both lengthen the block first, so offsets may come in any order and bytes skipped over are
 * zero. The appending forms are the same writes at the current end.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qv::test {

// Lays little-endian values at fixed offsets of a byte block, so a test can
// write a record or file the way its layout table reads.
class ByteBuilder {
public:
    explicit ByteBuilder(size_t size = 0) : bytes_(size, 0) {}

    ByteBuilder& u8(size_t at, uint8_t v) { return put(at, &v, 1); }
    // The value's bytes are copied as they lie in memory, so the layout is little-endian only on a
    // little-endian machine.
    ByteBuilder& i16(size_t at, int16_t v) { return put(at, &v, 2); }
    ByteBuilder& i32(size_t at, int32_t v) { return put(at, &v, 4); }
    ByteBuilder& f32(size_t at, float v) { return put(at, &v, 4); }
    // Neither a length nor a closing zero is written; a field of fixed width gets its zeros from
    // the block.
    ByteBuilder& text(size_t at, const std::string& s) { return put(at, s.data(), s.size()); }
    ByteBuilder& fill(size_t at, size_t count, uint8_t v) {
        grow(at + count);
        std::memset(bytes_.data() + at, v, count);
        return *this;
    }

    // Appending forms, for files written field after field.
    ByteBuilder& addU8(uint8_t v) { return u8(bytes_.size(), v); }
    ByteBuilder& addI16(int16_t v) { return i16(bytes_.size(), v); }
    ByteBuilder& addI32(int32_t v) { return i32(bytes_.size(), v); }
    ByteBuilder& addF32(float v) { return f32(bytes_.size(), v); }
    ByteBuilder& addText(const std::string& s) { return text(bytes_.size(), s); }
    ByteBuilder& addZeros(size_t count) { return fill(bytes_.size(), count, 0); }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::string str() const { return {bytes_.begin(), bytes_.end()}; }
    size_t size() const { return bytes_.size(); }

    // Reads the block from its start as a T, which must be trivially copyable. A shorter block
    // leaves the rest of T as T{} made it; a longer one is cut.
    template <class T>
    T as() const {
        T out{};
        std::memcpy(static_cast<void*>(&out), bytes_.data(), sizeof(T) < size() ? sizeof(T) : size());
        return out;
    }

private:
    // Never shortens: an i32 at 6 in a block of 4 bytes makes it 10 long, with bytes 4 and 5 zero.
    void grow(size_t end) {
        if (bytes_.size() < end) bytes_.resize(end, 0);
    }
    ByteBuilder& put(size_t at, const void* p, size_t n) {
        grow(at + n);
        std::memcpy(bytes_.data() + at, p, n);
        return *this;
    }

    std::vector<uint8_t> bytes_;
};

template <class T>
std::vector<uint8_t> bytesOf(const T& value) {
    std::vector<uint8_t> out(sizeof(T));
    std::memcpy(out.data(), &value, sizeof(T));
    return out;
}

}  // namespace qv::test
