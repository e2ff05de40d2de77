// Bits of status words and byte fields, addressed byte by byte so that a
// caller may hand in a single byte of a packed record without its neighbours
// being touched.

#include "convert/rungcoreconvert.h"

namespace {

// The byte that holds bit n and the mask of the bit inside it.
uint8_t* byteOf(void* data, int32_t bit) { return static_cast<uint8_t*>(data) + bit / 8; }

uint8_t maskOf(int32_t bit) { return static_cast<uint8_t>(1u << (bit % 8)); }

}  // namespace

RUNGCORECONVERT_API int32_t EXAMINEBIT(const void* data, int32_t bit) {
    if (bit < 0) return 0;
    const uint8_t byte = static_cast<const uint8_t*>(data)[bit / 8];
    return (byte & maskOf(bit)) != 0 ? 1 : 0;
}

RUNGCORECONVERT_API int32_t SETBIT(void* data, int32_t bit) {
    if (bit < 0) return 0;
    *byteOf(data, bit) |= maskOf(bit);
    return 1;
}

RUNGCORECONVERT_API int32_t CLEARBIT(void* data, int32_t bit) {
    if (bit < 0) return 0;
    *byteOf(data, bit) &= static_cast<uint8_t>(~maskOf(bit));
    return 0;
}

RUNGCORECONVERT_API int32_t TOGGLEBIT(void* data, int32_t bit) {
    if (bit < 0) return 0;
    *byteOf(data, bit) ^= maskOf(bit);
    return EXAMINEBIT(data, bit);
}

RUNGCORECONVERT_API int32_t SHIFTBITSLEFT(int32_t* value, int32_t count) {
    if (count < 0) return *value;
    // Shifted as unsigned: bits leave at the top instead of overflowing.
    const uint32_t bits = count >= 32 ? 0u : static_cast<uint32_t>(*value) << count;
    *value = static_cast<int32_t>(bits);
    return *value;
}
