#pragma once

#include <cstdint>
#include <string>

// Values that the drawing layer shares with its callers. Colours are the
// window system's 32-bit RGB (red in the low byte); rectangles exclude their
// right and bottom edges, as the window system's drawing calls take them.

#define QV_GFX_API __attribute__((visibility("default")))

namespace qv::gfx {

using Colour = int32_t;

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int32_t x, int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

inline Rect intersect(const Rect& a, const Rect& b) {
    Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.empty()) r = Rect{};
    return r;
}

// The standard pen styles, numbered as the diagram files store them.
enum class PenStyle : int32_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Null = 5,
    InsideFrame = 6,
};

inline PenStyle penStyleFrom(int32_t value) {
    return value >= 0 && value <= 6 ? static_cast<PenStyle>(value) : PenStyle::Solid;
}

struct Pen {
    PenStyle style = PenStyle::Solid;
    int32_t width = 1;  // 0 and 1 both give one pixel
    Colour colour = 0;
};

enum class BrushStyle : uint8_t { Hollow, Solid, DiagonalCross };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour = 0xFFFFFF;
};

// How pen and brush pixels combine with what is there.
enum class RasterOp : uint8_t {
    Copy,    // the pen's colour
    Xor,     // destination XOR pen colour
    Invert,  // NOT destination
    And,     // destination AND pen colour
};

enum class BackgroundMode : uint8_t { Transparent, Opaque };

// Bit-block transfers between device contexts.
enum class BlitOp : uint8_t {
    SourceCopy,
    SourceAnd,
    SourceInvert,  // XOR
    SourcePaint,   // OR
    DestinationInvert,
    PatternCopy,  // the current brush
    Blackness,
    Whiteness,
};

struct Font {
    std::string face;     // as stored in diagrams ("Arial", "Small Fonts", ...)
    int32_t height = 0;   // below 0: character height; above 0: cell height; 0: default
    int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const Font&) const = default;
};

// Text layout flags, by the window system's numbering.
enum TextFlag : uint32_t {
    TextLeft = 0x0,
    TextCenter = 0x1,
    TextRight = 0x2,
    TextVCenter = 0x4,
    TextBottom = 0x8,
    TextWordBreak = 0x10,
    TextSingleLine = 0x20,
    TextNoClip = 0x100,
    TextCalcRect = 0x400,
    TextNoPrefix = 0x800,
};

struct Size {
    int32_t width = 0;
    int32_t height = 0;
};

// Flood-fill kinds: fill up to a border colour, or fill the area of one colour.
enum class FloodKind : uint8_t { Border, Surface };

}  // namespace qv::gfx
