#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/rungcore.h"
#include "tests/support/scripted_host.h"

namespace edittest {

// An empty diagram of the given size with every array the editing model
// touches dimensioned, and a scripted host that records message boxes.
class EmptyGrid : public ::testing::Test {
protected:
    explicit EmptyGrid(int32_t rungs = 8, int32_t cols = 8) : rungs_(rungs), cols_(cols) {}

    void SetUp() override {
        LIBMAIN(0, 1, 0);
        const DIAGRAMSIZE size{static_cast<int16_t>(rungs_), static_cast<int16_t>(cols_)};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(rungs_, cols_);
        SIZERUNGUSAGEARRAY();
        SIZELADXOVERARRAY(rungs_, cols_);
        SIZEPOWERPOINTARRAY(0);
        SIZEXFMRARRAY(0);
        SIZEDESCRIPTIONTEXTARRAY(0);
        SIZEWIREIDTEXTARRAY(0);
        SIZETERMINALIDTEXTARRAY(0);
        SIZEPANELBUTTONASSIGNMENTARRAY(19);
        ACCESSDIAGRAMMODIFIEDFLAG(0);
    }

    // The standard cell geometry at 100 % in window 0; its DISPLAY record.
    static DISPLAY useGeometry() {
        const SYMBOLSIZE size{31, 10, 10, 15};
        SETDLLSYMBOLSIZESTRUCTURE(&size, 2);
        SETDISPLAYSTRUCTURE(2, 0);
        SETSCREENZOOMVALUE(0, 1.0f);
        DISPLAY display{};
        GETDLLDISPLAYSTRUCTURE(&display, 0);
        return display;
    }

    static LADINDEX cell(int32_t rung, int32_t layer, int32_t col) {
        LADINDEX c{};
        GETLADINDEX(rung, layer, col, &c);
        return c;
    }
    // Changes one cell through its interface form.
    template <class Change>
    static void editCell(int32_t rung, int32_t layer, int32_t col, Change&& change) {
        LADINDEX c = cell(rung, layer, col);
        change(c);
        SETLADINDEX(rung, layer, col, &c);
    }
    static POWERPOINT point(int32_t n) {
        POWERPOINT p{};
        GETPOWERPOINTSTRUCTURE(n, &p);
        return p;
    }
    static XFMR transformer(int32_t n) {
        XFMR x{};
        GETXFMRSTRUCTURE(n, &x);
        return x;
    }

    qv::test::ScriptedHost host;
    int32_t rungs_, cols_;
};

}  // namespace edittest
