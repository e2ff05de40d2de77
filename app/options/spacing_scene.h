#pragma once

// What the spacing preview shows, worked out without drawing: three rungs
// by three columns of cells laid out with the spacing and the text formats
// being edited, the rectangles a coloured text box may not overlap, and
// the moving of one edge of such a box.

#include <QPoint>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::app {

// Formats by their place in the dialog.
enum TextFormatIndex : int { kDescriptionFormat = 0, kWireIdFormat = 1, kTerminalIdFormat = 2 };

struct SpacingGeometry {
    SYMBOLSIZE Size{};
    std::array<FONTOPTIONS, 3> Formats{};
};

// The preview's cell geometry: no margins, 3 x 3 cells.
DISPLAY PreviewDisplayOf(const SYMBOLSIZE& size);

struct PreviewTextBox {
    RUNGCORE_RECT Rect{};
    int32_t Palette = 8;  // colour index of its outline
};

struct PreviewCell {
    int32_t Rung = 0, Layer = 0, Column = 0;
    RUNGCORE_RECT SymbolBox{};
};

struct SpacingScene {
    // rects[1..n]: 1..10 the coloured boxes of the middle cells, then what
    // they may not overlap. Element 0 is unused.
    std::vector<RUNGCORE_RECT> Listed;
    std::vector<PreviewTextBox> TextBoxes;  // every text box, in drawing order
    std::vector<PreviewCell> Cells;         // the 18 symbol boxes, in drawing order
    std::vector<RUNGCORE_RECT> Crossovers;  // the six crossover boxes
    int32_t listedCount() const { return static_cast<int32_t>(Listed.size()) - 1; }
};

// Everything in pixels of the picture: positions less the scroll values.
SpacingScene BuildSpacingScene(const SpacingGeometry& geometry, int32_t xScroll, int32_t yScroll,
                               const RUNGCORE_RECT& clip);

// The first coloured box (1..10) that meets another listed rectangle, 0
// when none does.
int32_t OverlappingTextBox(const SpacingScene& scene);

// Every coloured box (1..10) with each later listed rectangle it meets.
std::vector<std::pair<int32_t, int32_t>> OverlappingPairs(const SpacingScene& scene);
// True when `after` has a meeting that `before` did not have. A layout may
// overlap already (a preset or a layout file is taken as it is); a change
// may only not make it worse.
bool AddsOverlap(const SpacingScene& before, const SpacingScene& after);

// The box and its four handles: 1 top, 2 bottom, 3 right, 4 left.
std::array<RUNGCORE_RECT, 5> BoxHandles(const RUNGCORE_RECT& box);
// The handle under the point (tested 4, 3, 2, 1), 0 for none.
int32_t HandleAt(const std::array<RUNGCORE_RECT, 5>& handles, QPoint point);
// The highest of the coloured boxes that contains the point, 0 for none.
int32_t TextBoxAt(const SpacingScene& scene, QPoint point);

// The box with the handle's edge moved to the point, at least one pixel
// high and wide.
RUNGCORE_RECT MoveBoxEdge(const RUNGCORE_RECT& box, int32_t handle, QPoint point);

// Puts `wanted` as coloured box `entry` of the scene; where it meets a
// rectangle that `fallback` (the box before the move) did not meet, the
// edge of `handle` goes back towards the inside until it meets none. A box
// that cannot be placed so gives `fallback`.
RUNGCORE_RECT PlaceDraggedBox(SpacingScene& scene, int32_t entry, int32_t handle, const RUNGCORE_RECT& wanted,
                              const RUNGCORE_RECT& fallback);

// A box placed by PlaceDraggedBox changes its format, and with it the same
// box of every other cell: moves its edge further back until the whole
// preview meets nothing that `start` (the preview when the drag began) did
// not; `fallback` when no box is left.
RUNGCORE_RECT SettleDraggedBox(const SpacingGeometry& geometry, const SpacingScene& start, int32_t entry,
                               int32_t handle, RUNGCORE_RECT box, const RUNGCORE_RECT& fallback, int32_t xScroll,
                               int32_t yScroll, const RUNGCORE_RECT& clip, const RUNGCORE_RECT& verticalSymbolBox,
                               const RUNGCORE_RECT& horizontalSymbolBox);

// Writes coloured box `entry` into its format, measured from the symbol box
// of the middle cell of its layer.
void StoreTextBox(SpacingGeometry& geometry, int32_t entry, const RUNGCORE_RECT& box,
                  const RUNGCORE_RECT& verticalSymbolBox, const RUNGCORE_RECT& horizontalSymbolBox);

// Where entry 1..10 lives: its format and box number.
struct TextBoxPlace {
    int32_t Format = 0;
    int32_t Box = 0;
};
TextBoxPlace TextBoxPlaceOf(int32_t entry);

}  // namespace qv::app
