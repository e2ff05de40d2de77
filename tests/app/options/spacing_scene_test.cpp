#include <gtest/gtest.h>

#include <array>
#include <set>

#include "app/options/spacing_scene.h"
#include "engine/rungcore.h"

namespace {

using namespace qv::app;

// A roomy spacing (symbol 47, lines 30) with boxes laid out by hand so that
// none meets another: wire ids left of a vertical cell's lines and below a
// horizontal cell's, terminal ids right of and above them, descriptions
// beside a vertical symbol and above a horizontal one.
SpacingGeometry roomyGeometry() {
    SpacingGeometry g;
    g.Size = {47, 30, 30, 23};
    const auto boxes = [](FONTOPTIONS& f, std::array<int, 4> left, std::array<int, 4> top, int width, int height) {
        for (size_t b = 0; b < 4; ++b) {
            f.BoxLCofs[b] = left[b];
            f.BoxURofs[b] = top[b];
            f.BoxWidth[b] = width;
            f.BoxHeight[b] = height;
        }
    };
    boxes(g.Formats[kWireIdFormat], {-1, -1, -21, 48}, {-20, 54, 26, 26}, 20, 6);
    boxes(g.Formats[kTerminalIdFormat], {26, 26, -21, 48}, {-20, 54, 11, 11}, 12, 8);
    FONTOPTIONS& description = g.Formats[kDescriptionFormat];
    description.BoxLCofs[0] = 48, description.BoxURofs[0] = 5, description.BoxWidth[0] = 20,
    description.BoxHeight[0] = 30;
    description.BoxLCofs[1] = 0, description.BoxURofs[1] = -14, description.BoxWidth[1] = 47,
    description.BoxHeight[1] = 12;
    return g;
}

TEST(SpacingScene, ThreeByThreeCellsWithTheirBoxesInDrawingOrder) {
    const SpacingGeometry g = roomyGeometry();
    const SpacingScene scene = BuildSpacingScene(g, 0, 0, {0, 0, 361, 240});
    ASSERT_EQ(scene.Cells.size(), 18u);
    std::set<std::tuple<int, int, int>> cells;
    for (const PreviewCell& c : scene.Cells) cells.insert({c.Rung, c.Layer, c.Column});
    EXPECT_EQ(cells.size(), 18u) << "every rung, layer and column of 3 x 3 once";
    EXPECT_EQ(scene.TextBoxes.size(), 90u) << "five boxes for each of 18 cells";
    EXPECT_EQ(scene.Crossovers.size(), 6u);
    // 10 coloured, 8 neighbour cells x 5, 9 symbol boxes x 3, 6 crossovers.
    EXPECT_EQ(scene.listedCount(), 10 + 40 + 27 + 6);
    const int32_t colours[10] = {12, 12, 2, 2, 9, 12, 12, 2, 2, 9};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(scene.TextBoxes[static_cast<size_t>(i)].Palette, colours[i]);
    EXPECT_EQ(scene.TextBoxes[10].Palette, 8);

    // The middle vertical cell's wire-id box stands where its format says.
    const DISPLAY display = PreviewDisplayOf(g.Size);
    RUNGCORE_RECT symbol{};
    GETSYMBOLBOXXY(&display, &g.Size, 2, 0, 2, &symbol, 0, 0);
    EXPECT_EQ(scene.Listed[1].Left, symbol.Left - 1);
    EXPECT_EQ(scene.Listed[1].Top, symbol.Top - 20);
    EXPECT_EQ(scene.Listed[1].Right - scene.Listed[1].Left + 1, 20);

    // Scrolling moves everything by the scroll values.
    const SpacingScene scrolled = BuildSpacingScene(g, 7, 3, {0, 0, 361, 240});
    EXPECT_EQ(scrolled.Listed[1].Left, scene.Listed[1].Left - 7);
    EXPECT_EQ(scrolled.Crossovers[0].Top, scene.Crossovers[0].Top - 3);
}

TEST(SpacingScene, PreviewGeometryHasNoMarginsAndThreeCells) {
    const DISPLAY d = PreviewDisplayOf({47, 30, 22, 23});
    EXPECT_EQ(d.CellSizeX, 107);
    EXPECT_EQ(d.CellSizeY, 91);
    EXPECT_EQ(d.TotalSizeX, 106 * 3 + 23 + 1);
    EXPECT_EQ(d.TotalSizeY, 90 * 3 + 16);
    EXPECT_EQ(d.LeftMargin + d.UpperMargin + d.RightMargin + d.LowerMargin, 0);
}

TEST(SpacingScene, HandlesAndTheirHitTest) {
    const auto handles = BoxHandles({10, 20, 29, 39});
    // Centre: 10 + 20 \ 2 = 20, 20 + 20 \ 2 = 30.
    EXPECT_EQ(handles[1].Left, 18);
    EXPECT_EQ(handles[1].Top, 18);
    EXPECT_EQ(handles[2].Top, 37);
    EXPECT_EQ(handles[3].Left, 27);
    EXPECT_EQ(handles[4].Right, 12);
    EXPECT_EQ(HandleAt(handles, {20, 20}), 1);
    EXPECT_EQ(HandleAt(handles, {29, 30}), 3);
    EXPECT_EQ(HandleAt(handles, {12, 32}), 4);
    EXPECT_EQ(HandleAt(handles, {20, 30}), 0);
}

TEST(SpacingScene, MovingAnEdgeKeepsAPixel) {
    const RUNGCORE_RECT box{10, 20, 29, 39};
    EXPECT_EQ(MoveBoxEdge(box, 1, {0, 50}).Top, 38) << "top dragged below the bottom";
    EXPECT_EQ(MoveBoxEdge(box, 2, {0, 5}).Bottom, 21);
    EXPECT_EQ(MoveBoxEdge(box, 3, {45, 0}).Right, 45);
    EXPECT_EQ(MoveBoxEdge(box, 4, {40, 0}).Left, 28);
}

TEST(SpacingScene, ADraggedEdgeStopsWhereItWouldOverlap) {
    SpacingGeometry g = roomyGeometry();
    SpacingScene scene = BuildSpacingScene(g, 0, 0, {0, 0, 361, 240});
    ASSERT_EQ(OverlappingTextBox(scene), 0) << "the boxes stand apart";
    EXPECT_TRUE(OverlappingPairs(scene).empty());
    // The vertical cell's description box (entry 5), dragged right as far as
    // can be: it ends one pixel before the first listed rectangle in its way.
    const RUNGCORE_RECT start = scene.Listed[5];
    const RUNGCORE_RECT placed = PlaceDraggedBox(scene, 5, 3, MoveBoxEdge(start, 3, {2000, 0}), start);
    EXPECT_GT(placed.Right, start.Right);
    EXPECT_EQ(OverlappingTextBox(scene), 0);
    bool touches = false;
    for (int j = 1; j <= scene.listedCount(); ++j) {
        const RUNGCORE_RECT& r = scene.Listed[static_cast<size_t>(j)];
        if (j != 5 && r.Left == placed.Right + 1 && r.Top <= placed.Bottom && r.Bottom >= placed.Top)
            touches = true;
    }
    EXPECT_TRUE(touches) << "it meets its neighbour edge to edge, sharing no pixel";

    // Writing it back gives the format its new width.
    const RUNGCORE_RECT vertical = scene.Cells[7].SymbolBox;  // (2, V, 2)
    ASSERT_EQ(scene.Cells[7].Rung, 2);
    ASSERT_EQ(scene.Cells[7].Layer, 0);
    ASSERT_EQ(scene.Cells[7].Column, 2);
    StoreTextBox(g, 5, placed, vertical, {});
    EXPECT_EQ(g.Formats[kDescriptionFormat].BoxWidth[0], placed.Right - placed.Left + 1);
    EXPECT_EQ(g.Formats[kDescriptionFormat].BoxLCofs[0], placed.Left - vertical.Left);
}

TEST(SpacingScene, AnOverlapTheLayoutBroughtDoesNotStopTheBoxFromMoving) {
    SpacingGeometry g = roomyGeometry();
    // The vertical cell's description box reaches into the symbol box of
    // (2, V, 3) already.
    g.Formats[kDescriptionFormat].BoxWidth[0] = 70;
    SpacingScene scene = BuildSpacingScene(g, 0, 0, {0, 0, 361, 240});
    ASSERT_FALSE(OverlappingPairs(scene).empty());
    const RUNGCORE_RECT start = scene.Listed[5];
    // Lowering its bottom edge is taken up to the next rectangle below.
    const RUNGCORE_RECT placed = PlaceDraggedBox(scene, 5, 2, MoveBoxEdge(start, 2, {0, 2000}), start);
    EXPECT_GT(placed.Bottom, start.Bottom);
    EXPECT_EQ(OverlappingPairs(scene).size(), 1u) << "only the overlap it had";
    // A spacing change that adds a meeting is one; the same scene is not.
    const SpacingScene before = BuildSpacingScene(g, 0, 0, {0, 0, 361, 240});
    EXPECT_FALSE(AddsOverlap(before, before));
    g.Size.HorizLine = 22;
    EXPECT_TRUE(AddsOverlap(before, BuildSpacingScene(g, 0, 0, {0, 0, 361, 240})));
}

TEST(SpacingScene, AWiderBoxMayNotPushTheSameBoxOfANeighbourIntoAnother) {
    // Lowering the vertical cells' description box lowers it in every
    // vertical cell: it stops where any copy would meet something new.
    SpacingGeometry g = roomyGeometry();
    const RUNGCORE_RECT clip{0, 0, 361, 240};
    SpacingScene scene = BuildSpacingScene(g, 0, 0, clip);
    const SpacingScene start = scene;
    const RUNGCORE_RECT vertical = scene.Cells[7].SymbolBox, horizontal = scene.Cells[10].SymbolBox;
    const RUNGCORE_RECT box = scene.Listed[5];
    const RUNGCORE_RECT wanted = MoveBoxEdge(box, 2, {0, 2000});
    const RUNGCORE_RECT placed = PlaceDraggedBox(scene, 5, 2, wanted, box);
    const RUNGCORE_RECT settled = SettleDraggedBox(g, start, 5, 2, placed, box, 0, 0, clip, vertical, horizontal);
    EXPECT_LE(settled.Bottom, placed.Bottom);
    SpacingGeometry stored = g;
    StoreTextBox(stored, 5, settled, vertical, horizontal);
    EXPECT_FALSE(AddsOverlap(start, BuildSpacingScene(stored, 0, 0, clip))) << "the whole preview stays apart";
    SpacingGeometry further = g;
    RUNGCORE_RECT oneMore = settled;
    ++oneMore.Bottom;
    StoreTextBox(further, 5, oneMore, vertical, horizontal);
    EXPECT_TRUE(AddsOverlap(start, BuildSpacingScene(further, 0, 0, clip))) << "and one pixel more would not";
}

TEST(SpacingScene, AGreyBoxOfACellNotListedDoesNotBlock) {
    SpacingGeometry g = roomyGeometry();
    const SpacingScene scene = BuildSpacingScene(g, 0, 0, {0, 0, 361, 240});
    // The grey boxes of (1, V, 1) are drawn but not listed.
    const RUNGCORE_RECT grey = scene.TextBoxes[10].Rect;
    for (int j = 1; j <= scene.listedCount(); ++j) {
        const RUNGCORE_RECT& r = scene.Listed[static_cast<size_t>(j)];
        EXPECT_FALSE(r.Left == grey.Left && r.Top == grey.Top && r.Right == grey.Right && r.Bottom == grey.Bottom);
    }
}

TEST(SpacingScene, EachColouredBoxHasItsFormatAndBox) {
    const std::pair<int, int> places[11] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 0},
                                            {1, 2}, {1, 3}, {2, 2}, {2, 3}, {0, 1}};
    for (int e = 1; e <= 10; ++e) {
        EXPECT_EQ(TextBoxPlaceOf(e).Format, places[e].first) << e;
        EXPECT_EQ(TextBoxPlaceOf(e).Box, places[e].second) << e;
    }
}

}  // namespace
