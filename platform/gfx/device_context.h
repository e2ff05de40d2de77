#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/gfx_types.h"

class QImage;
class QPainter;

namespace qv::gfx {

class Surface;

// A device context: the selected surface and the drawing state that the
// engine's primitives rely on (pen, brush, font, text and background
// colours, raster operation, clip rectangle, current position).
//
// Pixel rules, as the window system draws them:
// - lineTo leaves out the end point; one-pixel pens only are styled.
// - rectangle, ellipse, roundRect and arc take exclusive right and bottom
//   edges: the shape covers left..right-1 and top..bottom-1. With the null
//   pen a rectangle's fill is one pixel smaller to the right and bottom.
// - The pen and brush pixels of one call are each touched once, so drawing
//   a shape twice with Xor or Invert gives the picture back.
// - Nothing is antialiased.
class QV_GFX_API DeviceContext {
public:
    DeviceContext();
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Returns what was selected before (null for none).
    std::shared_ptr<Surface> select(std::shared_ptr<Surface> surface);
    const std::shared_ptr<Surface>& surface() const { return surface_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // State; every setter returns the previous value.
    Pen setPen(const Pen& pen);
    const Pen& pen() const { return pen_; }
    Brush setBrush(const Brush& brush);
    const Brush& brush() const { return brush_; }
    Font setFont(const Font& font);
    const Font& font() const { return font_; }
    Colour setTextColour(Colour colour);
    Colour textColour() const { return textColour_; }
    Colour setBackgroundColour(Colour colour);
    Colour backgroundColour() const { return backgroundColour_; }
    BackgroundMode setBackgroundMode(BackgroundMode mode);
    BackgroundMode backgroundMode() const { return backgroundMode_; }
    RasterOp setRasterOp(RasterOp op);
    RasterOp rasterOp() const { return rop_; }
    // Null removes the clip (the whole surface is drawable).
    void setClip(const Rect* clip);
    bool hasClip() const { return hasClip_; }
    // The drawable part of the surface: the clip within the surface bounds.
    Rect clipBox() const {
        const Rect bounds{0, 0, width_, height_};
        return hasClip_ ? intersect(clip_, bounds) : bounds;
    }
    Point moveTo(int32_t x, int32_t y);
    Point position() const { return position_; }

    // Shapes with the current pen (and brush where they have an inside).
    void lineTo(int32_t x, int32_t y);
    // A line from (x1, y1) to (x2, y2) with a pen of its own, the selected
    // one left in place; the current position ends at the end point as
    // after moveTo and lineTo. The end point is left out, or with withEnd
    // set to the pen's colour as setPixel does.
    void line(const Pen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool withEnd = false);
    // Many lines with one pen, in order, each as line() draws it.
    struct Segment {
        int32_t x1, y1, x2, y2;
    };
    void lines(const Pen& pen, const Segment* segments, size_t count, bool withEnds);
    void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Counter-clockwise on the screen from the ray towards the start point
    // to the ray towards the end point; equal rays give the whole ellipse.
    void arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
             int32_t startY, int32_t endX, int32_t endY);
    void roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                   int32_t cornerHeight);
    // The pixel itself, whatever the raster operation.
    void setPixel(int32_t x, int32_t y, Colour colour);
    // -1 outside the clip box or on a surface that cannot be read.
    Colour pixel(int32_t x, int32_t y) const;
    // Fills with a brush; the raster operation does not apply.
    void fillRect(const Rect& rect, const Brush& brush);

    // Text of the engine (Windows-1252) in the current font and text colour.
    // Returns the height of the text; with TextCalcRect nothing is drawn and
    // rect's right and bottom are set to the text's extent.
    int32_t drawText(std::string_view text, Rect& rect, uint32_t flags);
    Size textExtent(std::string_view text);
    // The pixels a line of text sets, from the top-left corner of its cell
    // (right and bottom exclusive); empty for a text that sets none.
    Rect textInk(std::string_view text);

    // Copies (or combines) w x h pixels from source (sx, sy) to (x, y). The
    // source may be this context; overlapping areas copy as if buffered.
    bool bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, DeviceContext* source, int32_t sx,
                int32_t sy, BlitOp op);
    // Scanline fill with the current brush from (x, y): up to pixels of the
    // colour (Border), or over pixels of the colour (Surface). Neighbours are
    // the four sides, or all eight with eightConnected. A pixel for which
    // `within` answers false stops the fill as the border colour does.
    using FloodLimit = std::function<bool(int32_t x, int32_t y)>;
    bool floodFill(int32_t x, int32_t y, Colour colour, FloodKind kind,
                   bool eightConnected = false, const FloodLimit& within = {});

private:
    void drawClosedShape(int32_t left, int32_t top, int32_t right, int32_t bottom, int kind,
                         int32_t cornerWidth, int32_t cornerHeight, const Point* arcRays);

    std::shared_ptr<Surface> surface_;
    // Of the selected surface, kept at hand for every drawing call.
    QImage* image_ = nullptr;
    QPainter* painter_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    Pen pen_;
    Brush brush_;
    Font font_;
    Colour textColour_ = 0;
    Colour backgroundColour_ = 0xFFFFFF;
    BackgroundMode backgroundMode_ = BackgroundMode::Transparent;
    RasterOp rop_ = RasterOp::Copy;
    bool hasClip_ = false;
    Rect clip_;
    Point position_;
    int32_t styleStep_ = 0;  // where a styled pen's pattern continues
};

}  // namespace qv::gfx
