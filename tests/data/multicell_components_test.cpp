// Every shipped multi-cell component loads into a diagram as the kind its
// extension names and draws, open and with lines reaching its terminals.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/render/render_fixture.h"
#include "tests/support/build_paths.h"

using namespace qv::test;

namespace {

// The extension is compared with its case, so ".pio" gives 0. Zero means no component, and
// shippedComponents uses it to pass over the other data files.
int32_t kindOf(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".PIO") return 1;
    if (ext == ".TIO") return 2;
    if (ext == ".VIO") return 3;
    if (ext == ".SIO") return 4;
    return 0;
}

std::vector<std::filesystem::path> shippedComponents() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(qv::test::builtDataFolder()))
        if (kindOf(entry.path()) != 0) files.push_back(entry.path());
    // The directory gives its entries in no fixed order; sorting makes the files load in the same
    // order on every run.
    std::sort(files.begin(), files.end());
    return files;
}

class ShippedComponents : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The standard colours as the palette, as the shipped schemes have it.
        SCHEMEINFO scheme{};
        // Slots 13 to 28 take the palette and slot 29 the background, which the ink count below
        // compares against.
        for (int32_t k = 0; k < 16; ++k) scheme.Slot[13 + k] = colours::kStandard[k];
        scheme.Slot[29] = colours::kBackground;
        scheme.Slot[53] = colours::kStandard[8];
        SETDLLSCHEMEINFO(0, &scheme);
        setDiagram(20, 6);
        SIZEMULTICELLSYMBOLARRAY(0);
        SIZEMULTICELLSYMBOLOBJECTINFOARRAY(0);
        SIZEDRAWINGOBJECTARRAY(1, 0);
        SIZEDRAWINGTEXTARRAY(1, 0);
        SIZEFONTTABLEARRAY(0);
    }
    // A line into the cell before the symbol's first column and out of the
    // one after its last, on its first two rungs.
    void wireUp(const MULTICELLSYMBOL& s) {
        for (int32_t r = s.RungStart; r <= s.RungStart + 1; ++r) {
            placeCell(r, 1, s.ColStart - 1, 0, 1, 1);
            placeCell(r, 1, s.ColStart + s.Width, 0, 1, 1);
        }
        // Set once all four line cells are in place, and before the test draws.
        SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    }
};

TEST_F(ShippedComponents, EachLoadsAsItsKindAndDraws) {
    const auto files = shippedComponents();
    ASSERT_GE(files.size(), 12u);
    int32_t kinds[5] = {};
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        // Run again for each file, so that every component loads at rung 1, column 2 of an emptied
        // diagram and not over the one before it.
        SetUp();
        const int32_t kind = kindOf(file);
        ++kinds[kind];
        int32_t symbol = 0, rung = 0, col = 0;
        ASSERT_EQ(LOADMULTICELLSYMBOLDATAFILE(file.c_str(), kind, 1, 2, &symbol, &rung, &col), 0);
        // Asks for the same file under another kind, which must be refused with -2. kind % 4 + 1
        // turns 1 into 2 and 4 into 1, so it is always a valid kind and never the right one.
        EXPECT_EQ(LOADMULTICELLSYMBOLDATAFILE(file.c_str(), kind % 4 + 1, 1, 2, &symbol, &rung, &col), -2);
        MULTICELLSYMBOL s{};
        GETMULTICELLSYMBOLSTRUCTURE(symbol, &s);
        EXPECT_EQ(s.SymbolId, kind);
        EXPECT_GT(s.Items[0].Last, s.Items[0].First);
        wireUp(s);
        const RUNGCORE_RECT outline = s.Outline;
        // The bitmap reaches past the outline, leaving room for the line cell on the right.
        TestBitmap picture(outline.Right + 60, outline.Bottom + 20);
        const RUNGCORE_RECT clip{0, 0, picture.image().width() - 1, picture.image().height() - 1};
        DISPLAYDRAWMULTICELLSYMBOLOBJECTS(picture.dc, 0, &clip, 0, 0, 0, 1);
        saveImage(picture.image(), "multicell_" + file.stem().string());
        int32_t inked = 0;
        // Every second pixel is sampled both ways, so an outline of 100 by 100 pixels gives 2500
        // samples, of which more than 50 must differ from the background.
        for (int32_t y = outline.Top; y <= outline.Bottom; y += 2)
            for (int32_t x = outline.Left; x <= outline.Right; x += 2) inked += picture.at(x, y) != colours::kBackground;
        EXPECT_GT(inked, 50);
    }
    // Three of each of the four kinds make up the twelve files required above. kinds[0] stays 0,
    // since files of kind 0 were never listed.
    for (int32_t k = 1; k <= 4; ++k) EXPECT_GE(kinds[k], 3) << k;
}

}  // namespace
