#pragma once

// The little-endian pieces of the DOS import's data files: 16-bit
// integers, and arrays of texts each stored as a 16-bit length and its
// characters.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::datagen {

inline void AppendI16(std::vector<uint8_t>& bytes, int64_t value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

inline void AppendStringArray(std::vector<uint8_t>& bytes, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        AppendI16(bytes, static_cast<int64_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
}

}  // namespace qv::datagen
