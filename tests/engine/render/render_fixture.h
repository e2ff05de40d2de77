#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/rungcore.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/engine/render/standard_colours.h"
#include "tests/support/gui_support.h"
#include "tests/support/scripted_host.h"

// Boxes compare and print in test messages.
inline bool operator==(const RUNGCORE_RECT& a, const RUNGCORE_RECT& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

inline std::ostream& operator<<(std::ostream& out, const RUNGCORE_RECT& r) {
    return out << "(" << r.Left << "," << r.Top << ")-(" << r.Right << "," << r.Bottom << ")";
}

namespace qv::test {

// Colours of the test scheme, all different, so a probe tells which role
// painted a pixel.
namespace colours {
constexpr int32_t kBackground = 0xFFFFFF;
constexpr int32_t kLine = 0x202020;          // slot 45
constexpr int32_t kEmptyBox = 0xC8C8C8;      // slot 43
constexpr int32_t kAbsentLine = 0xA0A0A0;    // slot 44
constexpr int32_t kDisabledLine = 0x00A000;  // slot 21
constexpr int32_t kHighlight0 = 0x00E0E0;    // slot 46
constexpr int32_t kHighlight1 = 0xE0E000;    // slot 47
constexpr int32_t kDisabledSymbol = 0x909090;  // slot 48
constexpr int32_t kPageOutline = 0x0000C0;   // slot 28
constexpr int32_t kLabelText = 0x000001;     // slots 35..38
constexpr int32_t kLabelBackground = 0x70F0F0;  // slots 30..33
// Palette colour k of the scheme: distinct from the standard colours.
// Palette colour 0 is black, as in every scheme: the colour of "no power".
inline int32_t palette(int32_t k) { return k == 0 ? 0 : 0x100000 * (k + 1) + 0x40; }
}  // namespace colours

// A bitmap with a device context, deleted with the object.
struct TestBitmap {
    TestBitmap(int32_t w, int32_t h) {
        bitmap = gfx::createBitmap(w, h);
        dc = gfx::createDc();
        old = gfx::selectBitmap(dc, bitmap);
        image().fill(Qt::white);
    }
    ~TestBitmap() {
        saveTestImage(image());
        gfx::deleteObject(dc);
        gfx::deleteObject(bitmap);
    }
    TestBitmap(const TestBitmap&) = delete;
    TestBitmap& operator=(const TestBitmap&) = delete;
    QImage& image() { return *gfx::bitmapImage(bitmap); }
    int32_t at(int32_t x, int32_t y) { return colourAt(image(), x, y); }
    BITMAPOBJECT record() const { return {bitmap, dc, old}; }
    int32_t bitmap = 0, dc = 0, old = 0;
};

// The engine reset, a scripted host, the test colour scheme and the
// geometry at zoom 1.0: symbols 31, lines 10, centre 15, margins 95.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        LIBMAIN(0, 1, 0);
        for (int32_t i = 0; i < 16; ++i) SETDLLQBCOLORS(i, colours::kStandard[i]);
        SCHEMEINFO scheme{};
        for (int32_t k = 0; k < 16; ++k) scheme.Slot[13 + k] = colours::palette(k);
        scheme.Slot[21] = colours::kDisabledLine;
        scheme.Slot[28] = colours::kPageOutline;
        scheme.Slot[29] = colours::kBackground;
        for (int32_t s = 30; s <= 33; ++s) scheme.Slot[s] = colours::kLabelBackground;
        for (int32_t s = 35; s <= 38; ++s) scheme.Slot[s] = colours::kLabelText;
        scheme.Slot[43] = colours::kEmptyBox;
        scheme.Slot[44] = colours::kAbsentLine;
        scheme.Slot[45] = colours::kLine;
        scheme.Slot[46] = colours::kHighlight0;
        scheme.Slot[47] = colours::kHighlight1;
        scheme.Slot[48] = colours::kDisabledSymbol;
        SETDLLSCHEMEINFO(0, &scheme);
        SETDLLSCHEMEINFO(1, &scheme);
        setDiagram(10, 8);
        setGeometry({31, 10, 10, 15});
    }

    void setDiagram(int16_t rungs, int16_t cols) {
        const DIAGRAMSIZE size{rungs, cols};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(rungs, cols);
        SIZELADXOVERARRAY(rungs, cols);
        SIZERUNGUSAGEARRAY();
    }

    // Window 2 holds the unzoomed design; windows 0 and 1 start at zoom 1.0.
    void setGeometry(const SYMBOLSIZE& size) {
        SETDLLSYMBOLSIZESTRUCTURE(&size, 2);
        SETDISPLAYSTRUCTURE(2, 0);
        SETSCREENZOOMVALUE(0, 1.0f);
        SETSCREENZOOMVALUE(1, 1.0f);
    }

    DISPLAY display(int32_t window = 0) {
        DISPLAY d{};
        GETDLLDISPLAYSTRUCTURE(&d, window);
        return d;
    }

    SYMBOLSIZE symbolSize(int32_t window = 0) {
        SYMBOLSIZE s{};
        GETDLLSYMBOLSIZESTRUCTURE(&s, window);
        return s;
    }

    RUNGCORE_RECT box(int32_t rung, int32_t layer, int32_t col, int32_t window = 0) {
        const DISPLAY d = display(window);
        const SYMBOLSIZE s = symbolSize(window);
        RUNGCORE_RECT b{};
        GETSYMBOLBOXXY(&d, &s, rung, layer, col, &b, GETDLLHSCROLL(window), GETDLLVSCROLL(window));
        return b;
    }

    // Registers a window with a back buffer and a screen of its own.
    void registerWindow(int32_t window, int32_t w, int32_t h) {
        buffers_[window] = std::make_unique<TestBitmap>(w, h);
        screens_[window] = std::make_unique<TestBitmap>(w, h);
        const BITMAPOBJECT record = buffers_[window]->record();
        SETDLLBITMAPARRAY(window, &record);
        SETDLLPICTUREBOXARRAY(window, screens_[window]->dc, 1000 + window, w, h);
    }
    TestBitmap& buffer(int32_t window = 0) { return *buffers_[window]; }
    TestBitmap& screen(int32_t window = 0) { return *screens_[window]; }

    // Symbol n with the given drawing steps as its frame 0 (LADDRAWPTRS 2n).
    void loadSymbol(int32_t n, int32_t classType, int32_t symbolClass,
                    const std::vector<SYMBOLDRAW>& steps) {
        if (GETUBLADSYMBOL() < n) RESIZELADSYMBOLARRAY(n);
        LADSYMBOL symbol{};
        symbol.ClassType = classType;
        symbol.Class = symbolClass;
        symbol.DrawPtr = 2 * n;
        SETLADSYMBOLSTRUCTURE(n, &symbol);
        const int32_t first = GETUBLADDRAW() + 1;
        RESIZELADDRAWARRAY(first + static_cast<int32_t>(steps.size()) - 1);
        for (size_t i = 0; i < steps.size(); ++i)
            SETLADDRAWSTRUCTURE(first + static_cast<int32_t>(i), &steps[i]);
        if (GETUBLADDRAWPTRS() < 2 * n + 1) RESIZELADDRAWPTRSARRAY(2 * n + 1);
        const LADDRAWPTRS range{static_cast<int16_t>(first),
                                static_cast<int16_t>(first + static_cast<int32_t>(steps.size()) - 1)};
        SETLADDRAWPTRSSTRUCTURE(2 * n, &range);
    }

    void placeCell(int32_t rung, int32_t layer, int32_t col, int32_t symbolPtr, int32_t lt = 1,
                   int32_t rb = 1) {
        LADINDEX cell{};
        GETLADINDEX(rung, layer, col, &cell);
        cell.SymbolPtr = symbolPtr;
        cell.LtLine = lt;
        cell.RbLine = rb;
        cell.Enabled = 1;
        SETLADINDEX(rung, layer, col, &cell);
        SETRUNGUSAGEARRAY(0, 0);
    }

    // Power point `index` (of a set, `indexInSet` 1 = A) in use at a cell:
    // its record only, the cell is placed apart.
    static void setPowerPoint(int32_t index, int32_t indexInSet, int32_t displayId, int32_t rung, int32_t layer,
                              int32_t col) {
        POWERPOINT p{};
        p.PowerType = 1;
        p.IndexInSet = indexInSet;
        p.DisplayId = displayId;
        p.Used = 1;
        p.Rung = rung, p.Layer = layer, p.Col = col;
        SETPOWERPOINTSTRUCTURE(index, &p);
    }

    ScriptedHost host;
    std::unique_ptr<TestBitmap> buffers_[3];
    std::unique_ptr<TestBitmap> screens_[3];
};

inline SYMBOLDRAW step(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       int32_t colour = colours::kStandard[0], int32_t fill = colours::kStandard[0]) {
    SYMBOLDRAW s{};
    s.Type = type;
    s.X1 = x1, s.Y1 = y1, s.X2 = x2, s.Y2 = y2;
    s.Color1 = colour;
    s.Color2 = fill;
    return s;
}

}  // namespace qv::test
