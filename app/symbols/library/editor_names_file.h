#pragma once

// The symbol editor's names file "SYMEDIT.DAT": a name for every frame (1..8)
// and every connection point (1..6) of every symbol class (1..61). After ten
// bytes that are not used, the 488 frame names and the 366 point names, each
// a 16-bit length and its characters, with the class varying fastest; then
// the check value 12345.543 (single).

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace qv::app {

inline constexpr char SymbolEditorNamesFile[] = "SYMEDIT.DAT";
inline constexpr int32_t kEditorNameClasses = 61;
inline constexpr int32_t kEditorNameFrames = 8;
inline constexpr int32_t kEditorNamePoints = 6;

struct SymbolEditorNames {
    int32_t Unused1 = 0;
    std::array<int16_t, 3> Unused2{};
    // [class 1..61][frame 1..8]; index 0 unused on both. The texts start
    // empty by their own constructor: no braced initialiser here, which
    // some compilers cannot take for nested arrays of strings.
    std::array<std::array<std::string, kEditorNameFrames + 1>, kEditorNameClasses + 1> FrameNames;
    // [class 1..61][point 1..6].
    std::array<std::array<std::string, kEditorNamePoints + 1>, kEditorNameClasses + 1> ConnectionPointNames;
    float CheckValue = 12345.543f;
};

std::vector<uint8_t> EncodeSymbolEditorNames(const SymbolEditorNames& names);
// 0 when every text was there (the check value is the caller's to judge),
// 62 for a file that ends early, 9 for a negative length.
int32_t DecodeSymbolEditorNames(std::span<const uint8_t> bytes, SymbolEditorNames& names);
int32_t ReadSymbolEditorNames(const std::filesystem::path& path, SymbolEditorNames& names);

}  // namespace qv::app
