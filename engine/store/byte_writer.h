#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace rungcore::store {

// Builds a file's bytes in memory, little-endian, with room to patch a value
// written earlier once what it points at is known.
class ByteWriter {
public:
    size_t size() const { return bytes_.size(); }
    std::vector<uint8_t>& bytes() { return bytes_; }

    void raw(const void* data, size_t count) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + count);
    }
    template <class T>
    void value(const T& v) {
        raw(&v, sizeof v);
    }
    void u8(uint8_t v) { value(v); }
    void i16(int16_t v) { value(v); }
    void i32(int32_t v) { value(v); }
    void zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    // Exactly `length` bytes: cut, or padded with blanks.
    void fixedText(std::string_view text, size_t length) {
        const size_t kept = text.size() < length ? text.size() : length;
        raw(text.data(), kept);
        bytes_.insert(bytes_.end(), length - kept, ' ');
    }
    void patchI32(size_t at, int32_t v) { std::memcpy(bytes_.data() + at, &v, sizeof v); }
    void patchI16(size_t at, int16_t v) { std::memcpy(bytes_.data() + at, &v, sizeof v); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace rungcore::store
