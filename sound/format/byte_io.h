#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rungcorese {

// Little-endian numbers of the library and wave formats, byte by byte so the
// host's byte order never matters.
inline uint16_t readUint16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t readUint32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline int32_t readInt32(const uint8_t* p) { return static_cast<int32_t>(readUint32(p)); }

inline void appendUint16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void appendUint32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void appendInt32(std::vector<uint8_t>& out, int32_t value) {
    appendUint32(out, static_cast<uint32_t>(value));
}

}  // namespace rungcorese
