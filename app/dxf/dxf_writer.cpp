/*
 * Turns drawing entities into group code and value pairs appended to one byte buffer. Each entity
 * writes its pairs through pair(), turns y over with fileY() and gives the same file coordinates
 * to the extents, so box and entity count follow what is written. Once a spill file is set, the
 * buffer goes out to it whenever a pair brings it to the piece size, and finishSpill() has to
 * follow the last pair to write the rest. Without a spill file the whole text stays in bytes().
 */
#include "app/dxf/dxf_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "app/dxf/dxf_values.h"

namespace qv::app {

namespace {

constexpr const char* kLineEnd = "\r\n";
// What the writer holds before it goes on into its spill file.
constexpr size_t kSpillPiece = 1 << 20;

// Whether the direction `angle` (degrees) lies on the counter-clockwise
// sweep from start to end.
bool onSweep(double angle, double start, double end) {
    // std::fmod keeps the sign of its first argument, so a negative remainder is lifted by a full
    // turn: -90 gives 270.
    auto norm = [](double a) {
        a = std::fmod(a, 360.0);
        return a < 0 ? a + 360.0 : a;
    };
    const double span = norm(end - start);
    // Measuring from the start lets a sweep cross 0 degrees: from 350 to 20 the span is 30, so 0
    // (10 on) lies on it and 90 (100 on) does not.
    return norm(angle - start) <= span;
}

}  // namespace

void DxfExtents::add(double x, double y) {
    // The first point sets both corners; starting from the zeros would pull the origin into every
    // box.
    if (!any) {
        any = true;
        minX = maxX = x;
        minY = maxY = y;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void DxfWriter::pair(int32_t code, std::string_view value) {
    bytes_ += std::to_string(code);
    bytes_ += kLineEnd;
    bytes_ += DxfValueLine(value);
    bytes_ += kLineEnd;
    // Tested after a whole pair, so a piece never ends in the middle of one.
    if (spill_ && bytes_.size() >= kSpillPiece) spillFull();
}

void DxfWriter::spillFull() {
    // After one failed write no other is tried, which keeps spillError_ at the first failure's
    // errno.
    if (!spillFailed_ && std::fwrite(bytes_.data(), 1, bytes_.size(), spill_) != bytes_.size()) {
        spillFailed_ = true;
        spillError_ = errno;
    }
    // Emptied even after a failure, so the buffer does not grow on; finishSpill() then reports the
    // loss.
    bytes_.clear();
}

bool DxfWriter::finishSpill() {
    if (spill_ && !bytes_.empty()) spillFull();
    return !spillFailed_;
}

void DxfWriter::integer(int32_t code, int32_t value) { pair(code, std::to_string(value)); }

void DxfWriter::number(int32_t code, double value, int digits) { pair(code, DxfNumber(value, digits)); }

void DxfWriter::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view layer) {
    ++entities_;
    pair(0, "LINE");
    pair(8, layer);
    number(10, x1);
    number(20, fileY(y1));
    number(30, 0);
    number(11, x2);
    number(21, fileY(y2));
    number(31, 0);
    extents_.add(x1, fileY(y1));
    extents_.add(x2, fileY(y2));
}

void DxfWriter::point(int32_t x, int32_t y, std::string_view layer) {
    ++entities_;
    pair(0, "POINT");
    pair(8, layer);
    // Fifteen significant digits hold a 32-bit coordinate, at most ten digits long, exactly.
    number(10, x, 15);
    number(20, fileY(y), 15);
    number(30, 0, 15);
    extents_.add(x, fileY(y));
}

void DxfWriter::circle(double cx, int32_t cy, double radius, std::string_view layer) {
    ++entities_;
    pair(0, "CIRCLE");
    pair(8, layer);
    number(10, cx);
    number(20, fileY(cy));
    number(30, 0);
    number(40, radius);
    number(39, 0);
    extents_.add(cx - radius, fileY(cy) - radius);
    extents_.add(cx + radius, fileY(cy) + radius);
}

void DxfWriter::arc(int32_t cx, int32_t cy, double radius, double start, double end, std::string_view layer) {
    ++entities_;
    const double y = fileY(cy);
    pair(0, "ARC");
    pair(8, layer);
    number(10, cx);
    number(20, y);
    number(30, 0);
    number(40, radius);
    number(50, start);
    number(51, end);
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    for (double a : {start, end}) extents_.add(cx + radius * std::cos(a * kDegree), y + radius * std::sin(a * kDegree));
    // Between its ends an arc reaches furthest only at a quarter direction. With radius 10 from 45
    // to 135 degrees both ends lie 7.07 above the centre, but the top, at 90, lies 10 above.
    for (int quarter = 0; quarter < 4; ++quarter)
        if (onSweep(90.0 * quarter, start, end))
            extents_.add(cx + radius * std::cos(quarter * 90.0 * kDegree), y + radius * std::sin(quarter * 90.0 * kDegree));
}

void DxfWriter::text(int32_t x, double y, double height, std::string_view value, std::string_view layer) {
    ++entities_;
    pair(0, "TEXT");
    pair(8, layer);
    number(10, x);
    number(20, fileY(y));
    number(30, 0);
    number(40, height);
    pair(1, value);
    // A character of the standard style is at most as wide as it is high.
    extents_.add(x, fileY(y));
    extents_.add(x + height * static_cast<double>(value.size()), fileY(y) + height);
}

void DxfWriter::polyline(const std::vector<DxfPoint>& points, std::string_view layer) {
    // Repeats are dropped before anything is written, because the vertex count decides whether
    // there is an entity at all: A, A, B leaves two points, A, A leaves one and writes nothing.
    std::vector<DxfPoint> kept;
    kept.reserve(points.size());
    for (const DxfPoint& p : points)
        if (kept.empty() || !(kept.back() == p)) kept.push_back(p);
    if (kept.size() < 2) return;
    ++entities_;
    pair(0, "POLYLINE");
    pair(8, layer);
    number(40, 1);
    integer(70, 0);
    number(41, 1);
    integer(66, 1);
    for (const DxfPoint& p : kept) {
        pair(0, "VERTEX");
        pair(8, layer);
        number(10, p.x);
        number(20, fileY(p.y));
        number(30, 0);
        number(40, 0);
        number(41, 0);
        extents_.add(p.x, fileY(p.y));
    }
    pair(0, "SEQEND");
}

void DxfWriter::rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view layer) {
    // A box without width loses its repeated corners in polyline() and becomes three vertices,
    // down the line and back; one without width and height writes nothing.
    polyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}, layer);
}

}  // namespace qv::app
