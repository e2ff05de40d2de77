#include <cmath>
#include <vector>

#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

constexpr int32_t kCoilType = 7;
constexpr int32_t kPicture = colours::kStandard[12];  // drawn as palette colour 12

class CellPass : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        registerWindow(0, 520, 420);
        SETGLBDISPLAYGRIDLAYER(1);
        // A symbol whose picture is a square, the rung-number and
        // contact-location symbols, and a coil.
        loadSymbol(8, 10, 24, {step(3, 5, 5, 25, 25, kPicture)});
        loadSymbol(9, 12, 25, {step(3, 5, 5, 25, 25, kPicture)});
        loadSymbol(10, kCoilType, 7, {step(5, 5, 5, 25, 25, kPicture)});
    }

    void draw() {
        buffer().image().fill(Qt::white);
        const RUNGCORE_RECT all{0, 0, 520, 420};
        DISPLAYDRAWSYMBOLS(buffer().dc, 0, &all, 1, 10, 1, 8, 0, 0, 1.0f);
    }

    // Power point record `record`, the `indexInSet`th of set `displayId`,
    // in cell (2, 1, 3) with the power point symbol 1 drawn by `picture`.
    void placePowerPoint(int32_t record, int32_t indexInSet, int32_t displayId, const std::vector<SYMBOLDRAW>& picture) {
        SIZEPOWERPOINTARRAY(3);
        setPowerPoint(record, indexInSet, displayId, 2, 1, 3);
        loadSymbol(1, 1, 1, picture);
        placeCell(2, 1, 3, 1);
    }

    int32_t at(int32_t x, int32_t y) { return buffer().at(x, y); }
    int32_t count(int32_t colour) { return countColour(buffer().image(), colour); }
    int32_t countIn(int32_t colour, const RUNGCORE_RECT& r) {
        return countColour(buffer().image(), colour, r.Left, r.Top, r.Right, r.Bottom);
    }
    void save(const std::string& name) { saveImage(buffer().image(), name); }
};

TEST_F(CellPass, ConnectingLinesLeaveOutTheirEnds) {
    placeCell(1, 1, 1, 8);
    placeCell(2, 0, 2, 8);
    draw();
    save("render_cell_pass_lines");
    for (int32_t x = 151; x <= 160; ++x) EXPECT_EQ(at(x, 145), colours::kLine) << x;
    EXPECT_NE(at(161, 145), colours::kLine);
    for (int32_t x = 110; x <= 119; ++x) EXPECT_EQ(at(x, 145), colours::kLine) << x;
    EXPECT_NE(at(109, 145), colours::kLine);
    // The vertical cell (2, 0, 2): top line y 145..154 at x 160, meeting the
    // horizontal line's last pixel.
    for (int32_t y = 145; y <= 154; ++y) EXPECT_EQ(at(160, y), colours::kLine) << y;
    EXPECT_EQ(at(125, 140), colours::palette(12));  // the picture
}

TEST_F(CellPass, DashedLinesWhileEditingSolidWhileRunning) {
    placeCell(1, 1, 1, 8);
    SETLADINDEXBITPROPERTY(1, 1, 1, 0);
    LADINDEX cell{};
    GETLADINDEX(1, 1, 1, &cell);
    cell.DashedLines = 0x20;
    SETLADINDEX(1, 1, 1, &cell);
    draw();
    std::string row;
    for (int32_t x = 151; x <= 160; ++x) row += at(x, 145) == colours::kLine ? '#' : '.';
    EXPECT_EQ(row, "###...###.");
    SETGLBPOWERSWITCH(1);
    draw();
    row.clear();
    for (int32_t x = 151; x <= 160; ++x) row += at(x, 145) == colours::kLine ? '#' : '.';
    EXPECT_EQ(row, "##########");
}

TEST_F(CellPass, OutlinesShowEmptyBoxesAndAbsentLines) {
    placeCell(1, 1, 2, 8, 1, 0);
    SETLADINDEXRBLINE(1, 1, 1, 0x02);  // no line is offered there
    draw();
    EXPECT_EQ(count(colours::kEmptyBox), 0);
    EXPECT_EQ(count(colours::kAbsentLine), 0);
    SETGLBDISPLAYOUTLINES();
    draw();
    save("render_cell_pass_outlines");
    const RUNGCORE_RECT empty = box(2, 1, 2);
    EXPECT_EQ(at(empty.Left, empty.Top), colours::kEmptyBox);
    EXPECT_EQ(at(empty.Right, empty.Bottom), colours::kEmptyBox);
    EXPECT_GT(count(colours::kAbsentLine), 0);
    // The right line of (1, 1, 2) is absent: dotted; the one of (1, 1, 1) is
    // not offered: nothing.
    EXPECT_EQ(at(box(1, 1, 2).Right + 1, 145), colours::kAbsentLine);
    EXPECT_EQ(countIn(colours::kAbsentLine, {151, 145, 160, 145}), 0);
    SETGLBPOWERSWITCH(1);
    draw();
    EXPECT_EQ(count(colours::kEmptyBox), 0);
    EXPECT_EQ(count(colours::kAbsentLine), 0);
}

TEST_F(CellPass, PlainLineCellsByStateAndPower) {
    placeCell(1, 1, 1, -1, 0, 0);
    const RUNGCORE_RECT b = box(1, 1, 1);
    draw();
    EXPECT_EQ(at(b.Left, b.Top + 15), colours::kLine);
    EXPECT_EQ(at(b.Right, b.Top + 15), colours::kLine);
    SETLADINDEXENABLED(1, 1, 1, 0);
    draw();
    EXPECT_EQ(at(b.Left + 3, b.Top + 15), colours::kDisabledLine);
    SETGLBPOWERSWITCH(1);
    draw();
    EXPECT_EQ(at(b.Left + 3, b.Top + 15), colours::kLine);
}

TEST_F(CellPass, GroupHighlightsAndLabels) {
    placeCell(3, 1, 2, 10);
    SETLADINDEXASSIGNMENTPTR(3, 1, 2, -7);
    SETGLBHIGHLIGHTGROUPPTR(0, 7);
    SETGLBHIGHLIGHTGROUPTYPES(0, 1);
    draw();
    save("render_cell_pass_highlight");
    const RUNGCORE_RECT b = box(3, 1, 2);
    EXPECT_EQ(at(b.Left + 2, b.Bottom - 2), colours::kHighlight0);
    const int32_t labelPixels = countIn(colours::kLabelBackground, {b.Right - 20, b.Top - 2, b.Right + 2, b.Top + 14});
    EXPECT_GT(labelPixels, 0);
    EXPECT_GT(countIn(colours::kLabelText, {b.Right - 20, b.Top - 2, b.Right + 2, b.Top + 14}), 0);
    // The label shows |-7|: the same as 7, narrower than 77.
    SETLADINDEXASSIGNMENTPTR(3, 1, 2, 7);
    draw();
    EXPECT_EQ(countIn(colours::kLabelBackground, {b.Right - 20, b.Top - 2, b.Right + 2, b.Top + 14}),
              labelPixels);
    SETLADINDEXASSIGNMENTPTR(3, 1, 2, 77);
    draw();
    EXPECT_GT(countIn(colours::kLabelBackground, {b.Right - 30, b.Top - 2, b.Right + 2, b.Top + 14}),
              labelPixels);
    // Not a common point: type 2 does not match.
    SETGLBHIGHLIGHTGROUPTYPES(0, 2);
    draw();
    EXPECT_EQ(count(colours::kHighlight0), 0);
}

TEST_F(CellPass, HighlightTypesFitTheClassType) {
    const struct {
        int32_t group, type, cellGroup, classType, result;
    } cases[] = {{-3, 1, 3, 7, 1}, {3, 2, 3, 7, 0}, {3, 2, -3, 5, 1}, {3, 1, 3, 5, 0},
                 {4, 3, 4, 2, 1}, {4, 3, 4, 7, 0}, {4, 1, 5, 7, 0},    {2, 0, 2, 7, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ISCELLHIGHLIGHTED(c.group, c.type, c.cellGroup, c.classType), c.result)
            << c.group << " " << c.type << " " << c.cellGroup << " " << c.classType;
}

TEST_F(CellPass, RungNumbersShowTheirNumberOnlyWhileRunning) {
    placeCell(2, 1, 1, 9);
    SETLADINDEXPROPERTY2(2, 1, 1, 12.0f);
    const RUNGCORE_RECT b = box(2, 1, 1);
    draw();
    EXPECT_GT(countIn(colours::palette(12), b), 0);
    EXPECT_EQ(countIn(colours::palette(0), {b.Left - 8, b.Top, b.Right + 2, b.Bottom}), 0);
    SETRUNGNUMBERFONTSIZE(10);
    SETGLBPOWERSWITCH(1);
    draw();
    save("render_cell_pass_rung_number");
    EXPECT_EQ(countIn(colours::palette(12), b), 0);
    EXPECT_GT(countIn(colours::palette(0), {b.Left - 8, b.Top, b.Right + 2, b.Bottom}), 10);
}

TEST_F(CellPass, CornerStubsReachTheLineLength) {
    placeCell(2, 1, 2, 8, 0, 0);
    SETLADINDEXBITPROPERTY(2, 1, 2, 0);
    LADINDEX cell{};
    GETLADINDEX(2, 1, 2, &cell);
    cell.LineShortBits = 0x01 | 0x40;  // stub 0 (left, lower) and stub 3 (right, upper)
    SETLADINDEX(2, 1, 2, &cell);
    draw();
    save("render_cell_pass_stubs");
    const RUNGCORE_RECT b = box(2, 1, 2);
    for (int32_t x = b.Left - 10; x <= b.Left - 1; ++x) EXPECT_EQ(at(x, b.Bottom), colours::palette(0)) << x;
    EXPECT_NE(at(b.Left - 11, b.Bottom), colours::palette(0));
    for (int32_t x = b.Right + 1; x <= b.Right + 10; ++x) EXPECT_EQ(at(x, b.Top), colours::palette(0)) << x;
    EXPECT_NE(at(b.Right + 11, b.Top), colours::palette(0));
}

TEST_F(CellPass, ContentCodesNeverIndexTheSymbolTable) {
    SIZELADSYMBOLARRAY(0);  // no symbols at all
    placeCell(1, 1, 1, -2);
    placeCell(1, 1, 2, -3);
    placeCell(1, 1, 3, -4);
    placeCell(1, 1, 4, 5);
    draw();
    EXPECT_EQ(count(colours::palette(12)), 0);
    EXPECT_GT(count(colours::kLine), 0);  // their lines are still drawn
}

TEST_F(CellPass, PowerPointIdsInTheLineColourOrDisabled) {
    placePowerPoint(2, 2, 4, {step(3, 0, 0, 30, 30, kPicture)});
    draw();
    save("render_cell_pass_power_point");
    const RUNGCORE_RECT b = box(2, 1, 3);
    EXPECT_GT(countIn(colours::kLine, {b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1}), 5);
    SETLADINDEXENABLED(2, 1, 3, 0);
    draw();
    EXPECT_GT(countIn(colours::kDisabledSymbol, {b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1}), 5);
    // While running only its box outline shows, in the line colour.
    SETGLBPOWERSWITCH(1);
    draw();
    EXPECT_EQ(at(b.Left, b.Top), colours::kLine);
    EXPECT_EQ(countIn(colours::kLine, {b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1}), 0);
}

// "Power  Point  1A" takes up to three lines of its font's height: all of it
// fits in the symbol box, clear of the frame the symbol draws on the box's
// edges, at full size and zoomed.
TEST_F(CellPass, APowerPointIdFitsItsSymbolBoxWhole) {
    placePowerPoint(1, 1, 1, {});
    for (const float zoom : {1.0f, 0.8f}) {
        SCOPED_TRACE(zoom);
        const int32_t size = static_cast<int32_t>(std::lround(31 * zoom));
        const RUNGCORE_RECT box{10, 10, 10 + size - 1, 10 + size - 1};
        // The same label in a box reaching far lower: what a cut would lose.
        const RUNGCORE_RECT roomy{box.Left, box.Top, box.Right, box.Bottom + 30};
        TestBitmap inBox(80, 80), unbounded(80, 80);
        DISPLAYPOWERPOINTID(inBox.dc, &box, 2, 1, 3, zoom);
        DISPLAYPOWERPOINTID(unbounded.dc, &roomy, 2, 1, 3, zoom);
        saveImage(inBox.image(), zoom == 1.0f ? "render_power_point_id" : "render_power_point_id_zoomed");
        EXPECT_EQ(inBox.image(), unbounded.image()) << "part of the label lies below the box";
        // The symbol draws its frame on the box's edges: the text keeps a
        // blank pixel between itself and the frame.
        const int32_t ink = colours::kLine;
        EXPECT_EQ(countColour(inBox.image(), ink, box.Left, box.Bottom - 1, box.Right, box.Bottom), 0)
            << "the last line runs into the frame";
        EXPECT_EQ(countColour(inBox.image(), ink, box.Left, box.Top, box.Right, box.Top + 1), 0);
        EXPECT_EQ(countColour(inBox.image(), ink, box.Left, box.Top, box.Left + 1, box.Bottom), 0);
        EXPECT_EQ(countColour(inBox.image(), ink, box.Right - 1, box.Top, box.Right, box.Bottom), 0);
        EXPECT_GT(countColour(inBox.image(), ink), 20) << "the label is drawn";
    }
}

}  // namespace
