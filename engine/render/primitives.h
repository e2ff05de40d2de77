#pragma once

#include <cstdint>

#include "engine/render/render_access.h"

namespace rungcore::render {

// Exclusive corners of the box between two inclusive corners in any order.
struct Corners {
    int32_t left, top, right, bottom;
};
Corners adjustRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Selects a pen (and a brush) made for one drawing call and gives the
// device context its own back when it goes. A pen style the window system
// does not know leaves the selected pen in place.
class ScopedPen {
public:
    ScopedPen(DeviceContext& dc, int32_t style, int32_t width, int32_t colour);
    ~ScopedPen();
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

    void hollowBrush();
    void solidBrush(int32_t colour);
    void hatchBrush(int32_t colour);

private:
    DeviceContext& dc_;
    qv::gfx::Pen pen_;
    qv::gfx::Brush brush_;
};

void lineAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
             int32_t style, int32_t width);
void rectangleAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t colour, int32_t style, int32_t width);
void rectangleFillAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      int32_t penColour, int32_t fillColour, int32_t style, int32_t width);
void ellipseAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                int32_t style, int32_t width);
void ellipseFillAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int32_t penColour, int32_t fillColour, int32_t style, int32_t width);
void arcAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t startX,
            int32_t startY, int32_t endX, int32_t endY, int32_t colour, int32_t style,
            int32_t width, int32_t keepCorners);
void roundRectAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t cornerWidth, int32_t cornerHeight, int32_t colour, int32_t style,
                  int32_t width);
void roundRectFillAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      int32_t cornerWidth, int32_t cornerHeight, int32_t penColour,
                      int32_t fillColour, int32_t style, int32_t width);
void straightLineAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     int32_t colour, int32_t width, int32_t dash, int32_t gap);

// The window system's rectangle intersection on an inclusive box: it meets
// the clip only when it overlaps by more than its last column and row.
bool meetsClip(const RUNGCORE_RECT& box, const RUNGCORE_RECT& clip);
// Both boxes inclusive, corners in any order.
bool boxesShareAPixel(const RUNGCORE_RECT& a, const RUNGCORE_RECT& b);

}  // namespace rungcore::render
