// Which cells a transformer occupies, read from the cells' SymbolPtr codes:
// -2 first cell, 2..6 middle cell (its secondary style), -3 last cell.

#include "convert/rungcoreconvert.h"

namespace {

enum XfmrPart : int32_t { kNotXfmr = 0, kFirst = 1, kMiddle = 2, kLast = 3 };

// Steps from a cell to its transformer's middle cell along the transformer.
int32_t stepsToMiddle(int32_t part) {
    switch (part) {
        case kFirst: return 1;
        case kLast: return -1;
        default: return 0;
    }
}

}  // namespace

RUNGCORECONVERT_API int32_t ISCELLPARTOFXFMR(int32_t symbolPtr) {
    if (symbolPtr == -2) return kFirst;
    if (symbolPtr >= 2 && symbolPtr <= 6) return kMiddle;
    if (symbolPtr == -3) return kLast;
    return kNotXfmr;
}

RUNGCORECONVERT_API int32_t ARECELLSPARTOFSAMEXFMR(int32_t rung1, int32_t layer1, int32_t col1,
                                                   int32_t rung2, int32_t layer2, int32_t col2,
                                                   int32_t symbolPtr1, int32_t symbolPtr2) {
    const int32_t part1 = ISCELLPARTOFXFMR(symbolPtr1);
    const int32_t part2 = ISCELLPARTOFXFMR(symbolPtr2);
    if (part1 == kNotXfmr || part2 == kNotXfmr || layer1 != layer2) return 0;
    // Layer 1 transformers run down a column, layer 0 ones along a rung; two
    // cells are of one transformer when they lead to the same middle cell.
    int32_t middleRung1 = rung1, middleCol1 = col1;
    int32_t middleRung2 = rung2, middleCol2 = col2;
    if (layer1 == 1) {
        middleRung1 += stepsToMiddle(part1);
        middleRung2 += stepsToMiddle(part2);
    } else {
        middleCol1 += stepsToMiddle(part1);
        middleCol2 += stepsToMiddle(part2);
    }
    return middleRung1 == middleRung2 && middleCol1 == middleCol2 ? 1 : 0;
}
