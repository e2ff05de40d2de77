// Line bytes of a cell: bits 0..3 the line's state, bits 4..7 a saved copy
// that editing restores from. Also the dashed-line bits of the two line ends.

#include "convert/rungcoreconvert.h"

namespace {

constexpr uint32_t kStateBits = 0x0Fu;
constexpr uint32_t kSavedBits = 0xF0u;
constexpr uint32_t kDashedLeftTop = 1u << 4;
constexpr uint32_t kDashedRightBottom = 1u << 5;

uint32_t stateFromFlags(int32_t bit0, int32_t bit1, int32_t bit2, int32_t bit3) {
    return (bit0 != 0 ? 1u : 0u) | (bit1 != 0 ? 2u : 0u) | (bit2 != 0 ? 4u : 0u) |
           (bit3 != 0 ? 8u : 0u);
}

// The line byte with its state replaced; bits above 7 are not the line's.
uint32_t withState(uint32_t line, uint32_t state, int32_t keep) {
    const uint32_t cleared = keep != 0 ? ~kStateBits : ~(kStateBits | kSavedBits);
    return (line & cleared) | state;
}

// Whether the Rotated bits put the left/top line end where the right/bottom
// one was. A vertical cell shows the design turned a quarter clockwise, so a
// vertical flip exchanges its ends and a horizontal flip does not; a
// horizontal cell the other way round.
bool exchangesLineEnds(int32_t layer, int32_t rotated) {
    if ((rotated & 2) != 0) return false;  // drawn as designed
    if ((rotated & 1) != 0) return true;   // half turn
    if ((rotated & 4) != 0) return layer == 0;
    if ((rotated & 8) != 0) return layer != 0;
    return false;
}

}  // namespace

RUNGCORECONVERT_API int32_t SETCONNECTINGLINE(uint8_t* line, int32_t bit0, int32_t bit1,
                                              int32_t bit2, int32_t bit3, int32_t keep) {
    *line = static_cast<uint8_t>(withState(*line, stateFromFlags(bit0, bit1, bit2, bit3), keep));
    return *line;
}

RUNGCORECONVERT_API int32_t SETCONNECTINGLINELONG(int32_t* line, int32_t bit0, int32_t bit1,
                                                  int32_t bit2, int32_t bit3, int32_t keep) {
    const uint32_t state = stateFromFlags(bit0, bit1, bit2, bit3);
    *line = static_cast<int32_t>(withState(static_cast<uint32_t>(*line), state, keep));
    return *line;
}

RUNGCORECONVERT_API int32_t CLEARCONNECTINGLINEBUFFER(uint8_t* line) {
    *line = static_cast<uint8_t>(*line & ~kSavedBits);
    return *line;
}

RUNGCORECONVERT_API int32_t ROTATEEXTRALINESTYLEBITS(int32_t layer, int32_t rotated,
                                                     int32_t dashed) {
    if (!exchangesLineEnds(layer, rotated)) return dashed;
    const uint32_t bits = static_cast<uint32_t>(dashed);
    const uint32_t ends = kDashedLeftTop | kDashedRightBottom;
    const uint32_t swapped = ((bits & kDashedLeftTop) << 1) | ((bits & kDashedRightBottom) >> 1);
    return static_cast<int32_t>((bits & ~ends) | swapped);
}
