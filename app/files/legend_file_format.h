#pragma once

// The legend file as bytes: the common header, the 50-character legend flag
// text, the three counts, the bounding box, 50 reserved bytes, the packed
// objects, the texts and font names (each a 16-bit length and its
// characters), then a directory of nine picture offsets and nine lengths
// and the pictures themselves in slot order. No record 0 is stored.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::app {

inline constexpr int32_t kLegendPictureSlotCount = 9;
inline constexpr size_t kLegendFlagTextSize = 50;
inline constexpr size_t kLegendReservedSize = 50;
inline constexpr size_t kLegendObjectSize = sizeof(SYMBOLDRAWEDIT_PACKED);  // 36
inline constexpr float kLegendFileVersion = 1.0f;
inline constexpr int16_t kLegendFileType = 6;

struct LegendBounds {
    int16_t Left = 0, Top = 0, Width = 0, Height = 0;
};

struct LegendFileData {
    std::string FlagText = std::string(kLegendFlagTextSize, ' ');  // 8-bit, untrimmed
    LegendBounds Bounds;
    std::vector<SYMBOLDRAWEDIT_PACKED> Objects;
    std::vector<std::string> Texts;  // 8-bit characters
    std::vector<std::string> Fonts;
    // Whether the file carried the picture directory at all.
    bool HasDirectory = false;
    // Picture n-1 is slot n's file content; empty for no picture.
    std::array<std::vector<uint8_t>, kLegendPictureSlotCount> Pictures;
    // Slots the directory named but whose bytes the file does not hold.
    std::array<bool, kLegendPictureSlotCount> PictureBroken{};
};

enum class LegendParse {
    Loaded,
    NotLegend,     // wrong kind or check value
    NewerVersion,  // above 1.0
    ReadFailure,   // the file ends inside a block or a count is negative
};

// Reads everything the file holds, with every count and length checked
// against the bytes left. Pictures are taken one after the other in slot
// order (the stored offsets are not used to seek); a picture that does not
// fit is marked broken and the ones after it too.
LegendParse ParseLegendFile(std::span<const uint8_t> bytes, LegendFileData& data);

// The whole file; the directory offsets are 1-based positions. A slot with
// no picture bytes gets offset and length 0. Texts longer than 32767 bytes
// cannot be stored: false then.
bool EncodeLegendFile(const LegendFileData& data, std::string& bytes);

// The smallest ordered rectangle holding both corners of every object,
// width and height counted inclusively; zeros when there is no object.
LegendBounds LegendBoundsOf(const std::vector<SYMBOLDRAWEDIT_PACKED>& objects);

}  // namespace qv::app
