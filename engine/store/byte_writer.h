#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/file_bytes.h"

namespace rungcore::store {

// Builds a file's bytes in memory, little-endian, with room to patch a value
// written earlier once what it points at is known. A counting writer keeps
// no bytes, only their number: a first pass with it sizes the buffer, so
// the second writes into it without the buffer growing (and being copied)
// on the way.
class ByteWriter {
public:
    static ByteWriter counting() {
        ByteWriter writer;
        writer.counting_ = true;
        return writer;
    }
    // Writes into a buffer that served before: its room is taken again
    // without the system handing out (and clearing) fresh pages.
    static ByteWriter reusing(FileBytes buffer) {
        ByteWriter writer;
        buffer.clear();
        writer.bytes_ = std::move(buffer);
        return writer;
    }

    // Room for `count` bytes kept, not written yet.
    void keepRoomFor(size_t count) {
        if (!counting_) bytes_.reserve(count);
    }
    // Room for `count` bytes taken at once.
    void reserve(size_t count) {
        if (!counting_ && bytes_.size() < count) bytes_.resize(count);
    }
    size_t size() const { return end_; }
    // The bytes the buffer holds room for without being taken anew.
    size_t capacity() const { return bytes_.capacity(); }
    // The bytes written, the buffer cut to them.
    FileBytes& bytes() {
        if (!counting_) bytes_.resize(end_);
        return bytes_;
    }

    void raw(const void* data, size_t count) {
        if (!counting_ && count != 0) std::memcpy(room(count), data, count);
        end_ += count;
    }
    template <class T>
    void value(const T& v) {
        raw(&v, sizeof v);
    }
    void u8(uint8_t v) { value(v); }
    void i16(int16_t v) { value(v); }
    void i32(int32_t v) { value(v); }
    void zeros(size_t count) { fill(count, 0); }
    // Exactly `length` bytes: cut, or padded with blanks.
    void fixedText(std::string_view text, size_t length) {
        const size_t kept = text.size() < length ? text.size() : length;
        raw(text.data(), kept);
        fill(length - kept, ' ');
    }
    void patchI32(size_t at, int32_t v) { patch(at, &v, sizeof v); }
    void patchI16(size_t at, int16_t v) { patch(at, &v, sizeof v); }

private:
    // Where the next `count` bytes go; the buffer doubles when a writer was
    // not sized first.
    uint8_t* room(size_t count) {
        if (end_ + count > bytes_.size()) [[unlikely]]
            grow(end_ + count);
        return bytes_.data() + end_;
    }
    // Kept out of the writes themselves, so that each stays a few moves.
    [[gnu::noinline]] void grow(size_t needed) {
        // Twice as many bytes each time, within the room the buffer holds
        // while it lasts.
        const size_t doubled = std::max(needed, 2 * bytes_.size());
        bytes_.resize(needed <= bytes_.capacity() ? std::min(doubled, bytes_.capacity()) : doubled);
    }
    void fill(size_t count, uint8_t byte) {
        if (!counting_ && count != 0) std::memset(room(count), byte, count);
        end_ += count;
    }
    void patch(size_t at, const void* data, size_t count) {
        if (!counting_) std::memcpy(bytes_.data() + at, data, count);
    }

    FileBytes bytes_;
    size_t end_ = 0;
    bool counting_ = false;
};

}  // namespace rungcore::store
