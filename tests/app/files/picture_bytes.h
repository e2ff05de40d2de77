#pragma once

// Small pictures laid out byte by byte: a 2 x 2 picture of red and green
// above blue and white, as a Windows bitmap, a PNG and an icon, and the
// first bytes of the two kinds of Windows metafile.

#include <cstdint>
#include <vector>

namespace qv::test {

// 24-bit pixels, bottom row first, rows padded to four bytes.
inline std::vector<uint8_t> tinyBitmap() {
    return {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                    // file header
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,      // info header
        16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        255, 0, 0, 255, 255, 255, 0, 0,  // bottom row: blue, white (B G R)
        0, 0, 255, 0, 255, 0, 0, 0,      // top row: red, green
    };
}

// Signature, header (2 x 2, 8-bit RGB), one compressed row each with
// filter 0, end; each chunk with its CRC.
inline std::vector<uint8_t> tinyPng() {
    return {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
            0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD,
            0xD4, 0x9A, 0x73, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
            0xCF, 0xC0, 0xC0, 0x00, 0xC2, 0x0C, 0xFF, 0x81, 0x00, 0x00, 0x1F, 0xEE, 0x05, 0xFB, 0x0B,
            0xD9, 0x68, 0x8B, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
}

// One 32-bit image: directory, info header of twice the height, pixels
// bottom row first (B G R A), and the all-clear mask of two padded rows.
inline std::vector<uint8_t> tinyIcon() {
    return {
        0, 0, 1, 0, 1, 0,                                        // icon, one image
        2, 2, 0, 0, 1, 0, 32, 0, 64, 0, 0, 0, 22, 0, 0, 0,       // 2 x 2, 64 bytes at 22
        40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        255, 0, 0, 255, 255, 255, 255, 255,  // bottom row: blue, white
        0, 0, 255, 255, 0, 255, 0, 255,      // top row: red, green
        0, 0, 0, 0, 0, 0, 0, 0,              // mask
    };
}

inline std::vector<uint8_t> placeableMetafileStart() { return {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0, 0}; }
inline std::vector<uint8_t> plainMetafileStart() { return {0x01, 0x00, 0x09, 0x00, 0x00, 0x03}; }

}  // namespace qv::test
