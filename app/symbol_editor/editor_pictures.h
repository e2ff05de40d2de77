#pragma once

// The symbol editor's pictures: a frame drawn one pixel per unit, that
// picture blown up ten times onto the drawing grid with its grid lines, the
// rulers around the grid, the handles of the selection, and the one-pixel
// probe that finds the object under a unit.

#include <QRect>
#include <cstdint>

#include "engine/rungcore/drawing_object_array.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/render_types.h"

namespace qv::app {

// Background of the frame pictures and so of the grid.
inline constexpr int32_t kEditorPictureBackground = 0xC0C0C0;

// Clears the picture and draws the objects of (frame, view) in array order,
// leaving out the group box and dragged objects; selected ones are drawn
// dark grey, text boxes with their text and a frame.
void DrawFramePicture(int32_t dc, const SYMBOLDRAWEDITARRAY& objects, int32_t frame, int32_t view);

// Each pixel of the picture becomes a 10 x 10 block of the grid, then the
// grid lines are drawn over it.
void RenderGridFromPicture(int32_t pictureDc, int32_t gridDc, int32_t gridUnits);
// The grid lines (dark grey) and the red lines around the centre unit.
void DrawGrid(int32_t gridDc, int32_t gridUnits);
// The ticks around the grid frame: one per unit, longer every fifth.
void DrawGridRulers(int32_t dc, const QRect& gridFrame, int32_t gridUnits, int32_t background);

// The centre pixel of a unit on the grid.
inline RUNGCORE_POINT UnitCentre(RUNGCORE_POINT unit) { return {10 * unit.X + 4, 10 * unit.Y + 4}; }
inline RUNGCORE_POINT PixelToUnit(RUNGCORE_POINT pixel) { return {pixel.X / 10, pixel.Y / 10}; }

// The handles of an object in grid pixels: each handle square covers the
// inside of its unit's cell.
RESIZEHANDLESET EditorHandles(const SYMBOLDRAWEDIT_PACKED& object);
void DrawEditorHandles(int32_t gridDc, const SYMBOLDRAWEDIT_PACKED& object);
// 0 none, 1..8 a handle, 9 inside, for the pointer at a grid pixel.
int32_t EditorHandleHotSpot(const SYMBOLDRAWEDIT_PACKED& object, RUNGCORE_POINT pixel);

// The one-pixel probe.
class ObjectProbe {
public:
    ObjectProbe();
    ~ObjectProbe();
    ObjectProbe(const ObjectProbe&) = delete;
    ObjectProbe& operator=(const ObjectProbe&) = delete;

    // The last object of (frame, view) drawn over unit u, 0 none: a
    // filled shape anywhere inside, an outline on its line.
    int32_t HitTestObject(const SYMBOLDRAWEDITARRAY& objects, int32_t frame, int32_t view,
                          RUNGCORE_POINT u);
    // True when unit u lies on the ellipse of the box as drawn one pixel
    // per unit.
    bool OnEllipse(const RUNGCORE_POINT box[2], RUNGCORE_POINT u);

private:
    int32_t dc_ = 0;
    int32_t bitmap_ = 0;
};

}  // namespace qv::app
