/*
 * Fills the engine's global tables with a fixed diagram through its setter functions. loadDiagram
 * sets colours first, then sizes the arrays, then stores three symbols and the cells that point to
 * them. A running index carries the next free drawing step from one loadSymbol call to the next.
 * The content follows from the loop counters alone, so each load stores the same cells.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/rungcore.h"

// The diagram the drawing benchmark redraws, shared with the test that keeps
// its pixels: every cell holds a contact, a coil or a line, coils carry
// their group label. Header only, so the benchmark needs no test library.
namespace qv::test::dense {

constexpr int16_t kRungs = 130;
constexpr int16_t kCols = 200;

// Fields not given here stay zero; the caller sets them afterwards where a step needs more.
inline SYMBOLDRAW step(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SYMBOLDRAW s{};
    s.Type = type;
    s.X1 = x1, s.Y1 = y1, s.X2 = x2, s.Y2 = y2;
    return s;
}

// Stores the steps from index next on and moves next past them, so the calls must share one
// counter. The list must not be empty, or the range would end before it starts.
inline void loadSymbol(int32_t n, int32_t classType, const std::vector<SYMBOLDRAW>& steps,
                       int32_t& next) {
    LADSYMBOL symbol{};
    symbol.ClassType = classType;
    symbol.Class = classType == 7 ? 7 : 24;
    // Symbol n keeps its range in slot 2n, so symbol 10 uses slot 20, which the pointer array must
    // be sized to hold.
    symbol.DrawPtr = 2 * n;
    SETLADSYMBOLSTRUCTURE(n, &symbol);
    for (size_t i = 0; i < steps.size(); ++i)
        SETLADDRAWSTRUCTURE(next + static_cast<int32_t>(i), &steps[i]);
    // Both ends are included: symbol 8 gets steps 1 to 4, symbol 9 steps 5 to 9 and symbol 10
    // steps 10 to 13.
    const LADDRAWPTRS range{static_cast<int16_t>(next),
                            static_cast<int16_t>(next + static_cast<int32_t>(steps.size()) - 1)};
    SETLADDRAWPTRSSTRUCTURE(2 * n, &range);
    next += static_cast<int32_t>(steps.size());
}

// Colours, geometry, symbols and cells; windows are the caller's.
inline void loadDiagram() {
    for (int32_t i = 0; i < 16; ++i) SETDLLQBCOLORS(i, i == 0 ? 0 : 0x80 * i);
    SCHEMEINFO scheme{};
    // Slots 13 to 28 become a ramp of greys from 0 to 0xF0F0F0.
    for (int32_t k = 0; k < 16; ++k) scheme.Slot[13 + k] = k == 0 ? 0 : 0x101010 * k;
    scheme.Slot[29] = 0xFFFFFF;
    scheme.Slot[45] = 0x202020;
    scheme.Slot[32] = 0xE0E0E0;
    SETDLLSCHEMEINFO(0, &scheme);

    const DIAGRAMSIZE size{kRungs, kCols};
    SETDLLDIAGRAMSIZESTRUCTURE(&size);
    SIZELADINDEXARRAY(kRungs, kCols);
    SIZELADXOVERARRAY(kRungs, kCols);
    SIZERUNGUSAGEARRAY();
    SIZELADSYMBOLARRAY(10);
    SIZELADDRAWARRAY(40);
    SIZELADDRAWPTRSARRAY(21);
    int32_t next = 1;
    loadSymbol(8, 10, {step(2, 0, 15, 10, 15), step(2, 20, 15, 30, 15), step(2, 10, 5, 10, 25),
                       step(2, 20, 5, 20, 25)}, next);
    loadSymbol(9, 10, {step(2, 0, 15, 10, 15), step(2, 20, 15, 30, 15), step(2, 10, 5, 10, 25),
                       step(2, 20, 5, 20, 25), step(2, 8, 25, 22, 5)}, next);
    SYMBOLDRAW label = step(10, 8, 8, 22, 22);
    label.Y3 = 7;
    // Two letters packed into one number, the first in the low byte: 0x43 | 0x5200 = 0x5243.
    label.Color2 = 'C' | ('R' << 8);
    loadSymbol(10, 7, {step(2, 0, 15, 8, 15), step(5, 8, 8, 22, 22), step(2, 22, 15, 30, 15), label},
               next);
    for (int32_t r = 1; r <= kRungs; ++r)
        for (int32_t c = 1; c <= kCols; ++c)
            for (int32_t l = 0; l <= 1; ++l) {
                LADINDEX cell{};
                // The kinds take turns along rungs, columns and layers. At rung 1, column 1, layer
                // 0 has kind 2, the coil with symbol 10, and layer 1 has kind 3, no symbol but
                // only the lines set below.
                const int32_t kind = (r + c + l) % 4;
                cell.SymbolPtr = kind == 3 ? -1 : 8 + kind;
                cell.LtLine = cell.RbLine = 1;
                cell.Enabled = 1;
                if (kind == 2) cell.AssignmentPtr = r;
                SETLADINDEX(r, l, c, &cell);
            }
    SETRUNGUSAGEARRAY(0, 0);
    SETGLBDISPLAYGRIDLAYER(1);
    const SYMBOLSIZE symbolSize{31, 10, 10, 15};
    SETDLLSYMBOLSIZESTRUCTURE(&symbolSize, 2);
    SETDISPLAYSTRUCTURE(2, 0);
}

}  // namespace qv::test::dense
