#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/rungcore.h"

// A diagram as large as a file takes, or a part of it: `rungs` x 82 columns,
// both layers, as many cells as a file stores (32767 of 200 x 82 x 2), each
// holding `symbol` with its own description and a wire id on both sides.
// The engine's diagram arrays are sized here; the symbol list is the
// caller's. Header only, so the benchmarks need no test library.
namespace qv::test::full {

constexpr int16_t kFullRungs = 200;
constexpr int16_t kCols = 82;
constexpr int32_t kMaxCells = 32767;

// The number of cells filled.
inline int32_t fillCells(int16_t rungs, int32_t symbol) {
    const DIAGRAMSIZE size{rungs, kCols};
    SETDLLDIAGRAMSIZESTRUCTURE(&size);
    SIZELADINDEXARRAY(rungs, kCols);
    SIZELADXOVERARRAY(rungs, kCols);
    SIZERUNGUSAGEARRAY();
    SIZEPANELBUTTONASSIGNMENTARRAY(19);
    const int32_t cells = std::min<int32_t>(kMaxCells, int32_t{rungs} * kCols * 2);
    SIZEDESCRIPTIONTEXTARRAY(cells);
    SIZEWIREIDTEXTARRAY(cells);
    int32_t stored = 0;
    for (int32_t r = 1; r <= rungs && stored < cells; ++r)
        for (int32_t c = 1; c <= kCols && stored < cells; ++c)
            for (int32_t l = 0; l <= 1 && stored < cells; ++l) {
                ++stored;
                SETLADINDEXSYMBOLPTR(r, l, c, symbol);
                SETLADINDEXLTLINE(r, l, c, 1);
                SETLADINDEXDESCRIPTIONPTR(r, l, c, stored);
                SETLADINDEXLTWIREPTR(r, l, c, stored);
                SETLADINDEXRBWIREPTR(r, l, c, stored);
                SETDESCRIPTIONTEXT(stored, ("Motor starter " + std::to_string(stored)).c_str());
                SETWIREIDTEXT(stored, ("W" + std::to_string(stored)).c_str());
            }
    return stored;
}

}  // namespace qv::test::full
