#pragma once

// The entities of an exported drawing, collected in memory: every writer
// takes diagram pixels (y growing downwards), turns y over the drawing's
// height and keeps the box of everything written, so that the header can
// give the real extents.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qv::app {

inline constexpr const char* kDxfGridLayer = "Grid";
inline constexpr const char* kDxfObjectLayer = "DrawingObjects";

struct DxfPoint {
    int32_t x = 0, y = 0;
    bool operator==(const DxfPoint&) const = default;
};

// The extents of what was written, in file coordinates.
struct DxfExtents {
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void add(double x, double y);
};

class DxfWriter {
public:
    explicit DxfWriter(int32_t extentY) : extentY_(extentY) {}

    // One pair: the group code without padding, then its value, each on a
    // line of its own ended by CR LF. Every text value is made safe first.
    void pair(int32_t code, std::string_view value);
    void integer(int32_t code, int32_t value);
    void number(int32_t code, double value, int digits = 7);

    // Entities, in diagram pixels.
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view layer);
    void point(int32_t x, int32_t y, std::string_view layer);
    void circle(double cx, int32_t cy, double radius, std::string_view layer);
    // Counter-clockwise from `start` to `end` degrees, as the file's angles run.
    void arc(int32_t cx, int32_t cy, double radius, double start, double end, std::string_view layer);
    // The text's insertion point is its baseline's left end.
    void text(int32_t x, double y, double height, std::string_view value, std::string_view layer);
    // An open polyline of width 1 through the points; consecutive repeats
    // are dropped and nothing is written unless two distinct points remain.
    void polyline(const std::vector<DxfPoint>& points, std::string_view layer);
    // Five vertices from (x1, y1) round the box and back, corners as given.
    void rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view layer);

    // From now on the text goes on into `file` as it is made, a piece at a
    // time, so that a large drawing is never held whole; bytes() keeps the
    // part not written yet.
    void spillTo(std::FILE* file) { spill_ = file; }
    // Writes the rest into the spill file; false once a write failed.
    bool finishSpill();
    // The system's error of the spill file's write that failed (no room
    // for it among them); 0 while none has.
    int spillError() const { return spillError_; }

    double fileY(double y) const { return extentY_ - y; }
    const std::string& bytes() const { return bytes_; }
    const DxfExtents& extents() const { return extents_; }
    int32_t entityCount() const { return entities_; }

private:
    void spillFull();

    int32_t extentY_;
    std::string bytes_;
    std::FILE* spill_ = nullptr;
    bool spillFailed_ = false;
    int spillError_ = 0;
    DxfExtents extents_;
    int32_t entities_ = 0;
};

}  // namespace qv::app
