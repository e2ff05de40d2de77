/*
 * Works out the preview's rectangles and fits a dragged text box among them. BuildSpacingScene has
 * the engine place the boxes and files those that matter for overlaps in Listed, whose fixed order
 * the other functions rely on: an entry number means the same box from one scene to the next. A
 * drag step runs MoveBoxEdge, PlaceDraggedBox and SettleDraggedBox in turn, and StoreTextBox turns
 * a box back into format sizes and offsets. Nothing is kept between calls.
 */
#include "app/options/spacing_scene.h"

#include <algorithm>

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/edit_grid.h"
#include "engine/rungcore/render_geometry.h"

namespace qv::app {

namespace {

constexpr int32_t V = 0, H = 1;

struct CellAt {
    int32_t rung, layer, col;
};

// The text boxes of the middle cells are the coloured ones; of the other
// cells, these are listed (they stand next to the middle cells).
constexpr CellAt kOtherCells[] = {{1, V, 1}, {1, V, 2}, {1, V, 3}, {1, H, 1}, {1, H, 2}, {1, H, 3},
                                  {2, V, 1}, {2, V, 3}, {2, H, 1}, {2, H, 3}, {3, V, 1}, {3, V, 2},
                                  {3, V, 3}, {3, H, 1}, {3, H, 2}, {3, H, 3}};
constexpr CellAt kNeighbourTextCells[] = {{1, H, 1}, {1, H, 2}, {2, V, 1}, {2, V, 3},
                                          {2, H, 1}, {3, V, 2}, {3, V, 3}, {3, H, 2}};
constexpr CellAt kListedSymbolCells[] = {{1, H, 1}, {1, H, 2}, {2, V, 1}, {2, V, 2}, {2, V, 3},
                                         {2, H, 1}, {2, H, 2}, {3, V, 2}, {3, V, 3}};

template <size_t N>
bool among(const CellAt (&cells)[N], int32_t rung, int32_t layer, int32_t col) {
    return std::any_of(std::begin(cells), std::end(cells),
                       [&](const CellAt& c) { return c.rung == rung && c.layer == layer && c.col == col; });
}

// The overlap test's rule: the window system's intersection (right and
// bottom left out) of the first box grown by one pixel with the second.
bool meet(const RUNGCORE_RECT& a, const RUNGCORE_RECT& b) {
    // Both rectangles include their last pixel: with a ending at column 10, b starting at 10 can
    // meet it and b starting at 11 cannot. A b only one pixel wide or high meets nothing, so the
    // order of the arguments matters.
    return std::max(a.Left - 1, b.Left) < std::min(a.Right + 1, b.Right) &&
           std::max(a.Top - 1, b.Top) < std::min(a.Bottom + 1, b.Bottom);
}

// The listed rectangles (other than `entry`) that `box` meets.
std::vector<int32_t> metBy(const SpacingScene& scene, int32_t entry, const RUNGCORE_RECT& box) {
    std::vector<int32_t> met;
    for (int32_t j = 1; j <= scene.listedCount(); ++j)
        if (j != entry && meet(box, scene.Listed[static_cast<size_t>(j)])) met.push_back(j);
    return met;
}

bool isBox(const RUNGCORE_RECT& r) { return r.Right >= r.Left && r.Bottom >= r.Top; }

}  // namespace

DISPLAY PreviewDisplayOf(const SYMBOLSIZE& size) {
    DISPLAY d{};
    d.CellSizeX = size.Size + 2 * size.HorizLine;
    d.CellSizeY = size.Size + 2 * size.VertLine;
    // Cells follow each other at one pixel less than their size. With Size 48 and HorizLine 20 a
    // cell is 88 wide and the total is 87 * 3 + 24 + 1 = 286.
    d.TotalSizeX = (d.CellSizeX - 1) * 3 + size.Size / 2 + 1;
    d.TotalSizeY = (d.CellSizeY - 1) * 3 + 16;
    return d;
}

SpacingScene BuildSpacingScene(const SpacingGeometry& g, int32_t xs, int32_t ys, const RUNGCORE_RECT& clip) {
    const DISPLAY display = PreviewDisplayOf(g.Size);
    const FONTOPTIONS& wire = g.Formats[kWireIdFormat];
    const FONTOPTIONS& terminal = g.Formats[kTerminalIdFormat];
    const FONTOPTIONS& description = g.Formats[kDescriptionFormat];
    SpacingScene scene;
    // A placeholder, so that entries count from 1: 1 to 10 are the coloured boxes, 11 to 50 the
    // neighbours' text boxes, 51 to 77 nine symbol boxes each followed by its two lines, 78 to 83
    // the crossovers.
    scene.Listed.push_back({});

    // The five text boxes of a cell: wire ids, terminal ids, description.
    const auto textBoxes = [&](int32_t rung, int32_t layer, int32_t col, bool coloured, bool listed) {
        // All five are pushed whatever the engine calls return, and start as zeros in case a call
        // leaves one unset. Leaving one out would shift the numbers of the entries after it.
        RUNGCORE_RECT box[5]{};
        ISLTWIREIDAREAVISIBLE(&wire, &display, &g.Size, rung, layer, col, xs, ys, &clip, &box[0]);
        ISRBWIREIDAREAVISIBLE(&wire, &display, &g.Size, rung, layer, col, xs, ys, &clip, &box[1]);
        ISLTTERMINALIDAREAVISIBLE(&terminal, &display, &g.Size, rung, layer, col, xs, ys, &clip, &box[2]);
        ISRBTERMINALIDAREAVISIBLE(&terminal, &display, &g.Size, rung, layer, col, xs, ys, &clip, &box[3]);
        ISDESCBOXAREAVISIBLE(&description, &display, &g.Size, rung, layer, col, xs, ys, &clip, &box[4]);
        constexpr int32_t kColours[5] = {12, 12, 2, 2, 9};
        for (int i = 0; i < 5; ++i) {
            scene.TextBoxes.push_back({box[i], coloured ? kColours[i] : 8});
            if (listed) scene.Listed.push_back(box[i]);
        }
    };
    // These two calls come first: the preview takes the first ten TextBoxes as the coloured ones,
    // and TextBoxPlaceOf expects the vertical cell at entries 1 to 5 and the horizontal one at 6
    // to 10.
    textBoxes(2, V, 2, true, true);
    textBoxes(2, H, 2, true, true);
    for (const CellAt& c : kOtherCells)
        textBoxes(c.rung, c.layer, c.col, false, among(kNeighbourTextCells, c.rung, c.layer, c.col));

    const int32_t centre = g.Size.CenterOfs;
    for (int32_t rung = 1; rung <= 3; ++rung)
        for (int32_t layer = V; layer <= H; ++layer)
            for (int32_t col = 1; col <= 3; ++col) {
                PreviewCell cell{rung, layer, col, {}};
                GETSYMBOLBOXXY(&display, &g.Size, rung, layer, col, &cell.SymbolBox, xs, ys);
                scene.Cells.push_back(cell);
                if (!among(kListedSymbolCells, rung, layer, col)) continue;
                // The connecting lines, less the 8 pixels next to the grid point.
                const RUNGCORE_RECT& s = cell.SymbolBox;
                scene.Listed.push_back(s);
                if (layer == H) {
                    const int32_t h = g.Size.HorizLine;
                    // With Left 100 and h = 20 the left line covers columns 88 to 99.
                    scene.Listed.push_back({s.Left - h + 8, s.Top + centre - 1, s.Left - 1, s.Top + centre + 1});
                    scene.Listed.push_back({s.Right + 1, s.Top + centre - 1, s.Right + h - 8, s.Top + centre + 1});
                } else {
                    const int32_t v = g.Size.VertLine;
                    scene.Listed.push_back({s.Left + centre - 1, s.Top - v + 8, s.Left + centre + 1, s.Top - 1});
                    scene.Listed.push_back({s.Left + centre - 1, s.Bottom + 1, s.Left + centre + 1, s.Bottom + v - 8});
                }
            }

    // The grid points right of the horizontal cells of rungs 1 and 2,
    // column 0 giving the point left of column 1.
    for (int32_t rung = 1; rung <= 2; ++rung)
        for (int32_t col = 0; col <= 2; ++col) {
            RUNGCORE_RECT s{};
            GETSYMBOLBOXXY(&display, &g.Size, rung, H, col, &s, xs, ys);
            const int32_t x = s.Right + g.Size.HorizLine, y = s.Top + centre;
            // A square of 15 by 15 pixels. It starts at x - 7, while the symbol's right line ends
            // at x - 8, so the two touch without sharing a pixel.
            const RUNGCORE_RECT box{x - 7, y - 7, x + 7, y + 7};
            scene.Crossovers.push_back(box);
            scene.Listed.push_back(box);
        }
    return scene;
}

int32_t OverlappingTextBox(const SpacingScene& scene) {
    return OVERLAPPEDRECTS(scene.Listed.data(), scene.listedCount());
}

std::array<RUNGCORE_RECT, 5> BoxHandles(const RUNGCORE_RECT& b) {
    // Handles are 5 by 5 squares on the middles of the edges: 1 top, 2 bottom, 3 right, 4 left;
    // slot 0 is the box itself. A box from 10 to 19 has its middle at 15.
    const int32_t cx = b.Left + (b.Right - b.Left + 1) / 2;
    const int32_t cy = b.Top + (b.Bottom - b.Top + 1) / 2;
    return {b,
            RUNGCORE_RECT{cx - 2, b.Top - 2, cx + 2, b.Top + 2},
            RUNGCORE_RECT{cx - 2, b.Bottom - 2, cx + 2, b.Bottom + 2},
            RUNGCORE_RECT{b.Right - 2, cy - 2, b.Right + 2, cy + 2},
            RUNGCORE_RECT{b.Left - 2, cy - 2, b.Left + 2, cy + 2}};
}

int32_t HandleAt(const std::array<RUNGCORE_RECT, 5>& handles, QPoint point) {
    // Backwards, so that where the handles of a small box overlap, the one drawn last and seen on
    // top wins.
    for (int32_t h = 4; h >= 1; --h)
        if (PTINRECTSHORT(&handles[static_cast<size_t>(h)], point.x(), point.y()) != 0) return h;
    return 0;
}

int32_t TextBoxAt(const SpacingScene& scene, QPoint point) {
    for (int32_t e = std::min(10, scene.listedCount()); e >= 1; --e)
        if (PTINRECTSHORT(&scene.Listed[static_cast<size_t>(e)], point.x(), point.y()) != 0) return e;
    return 0;
}

RUNGCORE_RECT MoveBoxEdge(const RUNGCORE_RECT& box, int32_t handle, QPoint p) {
    RUNGCORE_RECT moved = box;
    switch (handle) {
    // An edge stops one pixel short of the opposite one, so the box cannot turn over: with Top 10
    // and Bottom 20, a point at y = 35 gives Top 19.
    case 1: moved.Top = std::min(p.y(), box.Bottom - 1); break;
    case 2: moved.Bottom = std::max(p.y(), box.Top + 1); break;
    case 3: moved.Right = std::max(p.x(), box.Left + 1); break;
    case 4: moved.Left = std::min(p.x(), box.Right - 1); break;
    default: break;
    }
    return moved;
}

std::vector<std::pair<int32_t, int32_t>> OverlappingPairs(const SpacingScene& scene) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    // Only pairs with a coloured box count, and j > i lists each once, so the pairs of two scenes
    // can be compared directly.
    for (int32_t i = 1; i <= std::min(10, scene.listedCount()); ++i)
        for (int32_t j = i + 1; j <= scene.listedCount(); ++j)
            if (meet(scene.Listed[static_cast<size_t>(i)], scene.Listed[static_cast<size_t>(j)])) pairs.push_back({i, j});
    return pairs;
}

bool AddsOverlap(const SpacingScene& before, const SpacingScene& after) {
    const auto was = OverlappingPairs(before);
    for (const auto& pair : OverlappingPairs(after))
        if (std::find(was.begin(), was.end(), pair) == was.end()) return true;
    return false;
}

RUNGCORE_RECT PlaceDraggedBox(SpacingScene& scene, int32_t entry, int32_t handle, const RUNGCORE_RECT& wanted,
                              const RUNGCORE_RECT& fallback) {
    // A reference into the scene, so whichever way the function returns, the scene holds the
    // returned box.
    RUNGCORE_RECT& placed = scene.Listed[static_cast<size_t>(entry)];
    // What the box met before the move it may go on meeting: a layout can
    // bring overlaps of its own.
    const std::vector<int32_t> allowed = metBy(scene, entry, fallback);
    const auto isNew = [&](int32_t j) { return std::find(allowed.begin(), allowed.end(), j) == allowed.end(); };
    const auto meetsNew = [&](const RUNGCORE_RECT& box) {
        const std::vector<int32_t> met = metBy(scene, entry, box);
        return std::any_of(met.begin(), met.end(), isNew);
    };
    placed = wanted;
    if (!meetsNew(placed)) return placed;
    // The edge goes back until the box meets none of the others.
    std::vector<RUNGCORE_RECT> others(2);
    // Laid out like Listed: slot 0 a placeholder, slot 1 the moved box, then the obstacles. The
    // answer is read back from slot 1, and the pointers are taken after the last push_back, which
    // could move the storage.
    others[1] = wanted;
    for (int32_t j = 1; j <= scene.listedCount(); ++j)
        if (j != entry && isNew(j)) others.push_back(scene.Listed[static_cast<size_t>(j)]);
    GETLASTVALIDPOINT(handle, others.data(), &others[1], static_cast<int32_t>(others.size()) - 1);
    placed = others[1];
    // It must leave a box that meets nothing new; otherwise it stays.
    if (!isBox(placed) || meetsNew(placed)) placed = fallback;
    return placed;
}

RUNGCORE_RECT SettleDraggedBox(const SpacingGeometry& geometry, const SpacingScene& start, int32_t entry,
                               int32_t handle, RUNGCORE_RECT box, const RUNGCORE_RECT& fallback, int32_t xScroll,
                               int32_t yScroll, const RUNGCORE_RECT& clip, const RUNGCORE_RECT& verticalSymbolBox,
                               const RUNGCORE_RECT& horizontalSymbolBox) {
    // Cells share a format, so a new box shifts its counterparts in other cells as well. Each turn
    // stores the box in a copy of the geometry, builds the whole scene and, if a pair overlaps
    // that did not at the start, takes the dragged edge back one pixel: a right edge wanted at 30
    // that adds overlaps at 30 and 29 settles at 28. The box shrinks each turn, so the loop ends,
    // with the fallback once nothing is left of it.
    while (isBox(box)) {
        SpacingGeometry trial = geometry;
        StoreTextBox(trial, entry, box, verticalSymbolBox, horizontalSymbolBox);
        if (!AddsOverlap(start, BuildSpacingScene(trial, xScroll, yScroll, clip))) return box;
        switch (handle) {
        case 1: ++box.Top; break;
        case 2: --box.Bottom; break;
        case 3: --box.Right; break;
        default: ++box.Left; break;
        }
    }
    return fallback;
}

TextBoxPlace TextBoxPlaceOf(int32_t entry) {
    // Indexed by entry, with an unused first place. Boxes 0 and 1 of the id formats belong to the
    // vertical cell, 2 and 3 to the horizontal one; the description has one for each. Entry 7 is
    // thus box 3 of the wire ids.
    static constexpr TextBoxPlace kPlaces[11] = {{},
                                                 {kWireIdFormat, 0},
                                                 {kWireIdFormat, 1},
                                                 {kTerminalIdFormat, 0},
                                                 {kTerminalIdFormat, 1},
                                                 {kDescriptionFormat, 0},
                                                 {kWireIdFormat, 2},
                                                 {kWireIdFormat, 3},
                                                 {kTerminalIdFormat, 2},
                                                 {kTerminalIdFormat, 3},
                                                 {kDescriptionFormat, 1}};
    return entry >= 1 && entry <= 10 ? kPlaces[entry] : TextBoxPlace{};
}

void StoreTextBox(SpacingGeometry& g, int32_t entry, const RUNGCORE_RECT& box, const RUNGCORE_RECT& vertical,
                  const RUNGCORE_RECT& horizontal) {
    if (entry < 1 || entry > 10) return;
    const TextBoxPlace place = TextBoxPlaceOf(entry);
    const RUNGCORE_RECT& symbol = entry <= 5 ? vertical : horizontal;
    FONTOPTIONS& f = g.Formats[static_cast<size_t>(place.Format)];
    const auto b = static_cast<size_t>(place.Box);
    // Offsets run from the symbol's upper left corner and are negative for a box starting left of
    // or above it: columns 40 to 69 with the symbol at 50 give width 30 and offset -10. Box and
    // symbol must come from the same scroll position, so that the scroll cancels out.
    f.BoxWidth[b] = box.Right - box.Left + 1;
    f.BoxHeight[b] = box.Bottom - box.Top + 1;
    f.BoxLCofs[b] = box.Left - symbol.Left;
    f.BoxURofs[b] = box.Top - symbol.Top;
}

}  // namespace qv::app
