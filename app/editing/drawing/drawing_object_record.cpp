#include "app/editing/drawing/drawing_object_record.h"

#include <cstdlib>

namespace qv::app {

namespace {

constexpr int32_t kPoint = 1, kLine = 2, kArc = 7, kTextBox = 10, kPageCount = 14;

bool rounded(int32_t type) { return type == 8 || type == 9 || type == 19 || type == 20; }

void corners(SYMBOLDRAWEDIT& o, const DrawingObjectValues& v) {
    o.X1 = v.Point1.X, o.Y1 = v.Point1.Y;
    o.X2 = v.Point2.X, o.Y2 = v.Point2.Y;
}

}  // namespace

SYMBOLDRAWEDIT BuildDrawingObjectRecord(const DrawingObjectValues& v) {
    SYMBOLDRAWEDIT o{};
    o.Flags = v.Flags;
    o.Group = v.Group;
    o.Type = std::abs(v.Type);
    if (v.Type == kPoint) {
        o.X1 = v.Point1.X, o.Y1 = v.Point1.Y;
        o.ForeColor = v.ForeColor;
    } else if (v.Type == kArc) {
        corners(o, v);
        o.FontIndex = v.ArcStart.X, o.FontSize = v.ArcStart.Y;
        o.FontFlags = v.ArcEnd.X, o.TextIndex = v.ArcEnd.Y;
        o.ForeColor = v.ForeColor;
    } else if (rounded(v.Type)) {
        corners(o, v);
        o.FontIndex = v.CornerSize;
        o.LineStyle = v.PenStyle, o.LineWidth = v.PenWidth;
        o.ForeColor = v.ForeColor, o.FillColor = v.FillColor;
    } else if (v.Type == kTextBox || v.Type == kPageCount) {
        corners(o, v);
        o.FontIndex = v.FontIndex, o.FontSize = v.FontSize, o.FontFlags = v.FontFlags;
        o.TextIndex = v.TextIndex, o.LineStyle = v.LineHeight;
        o.ForeColor = v.TextColor;
    } else if (v.Type == kOwnTextBoxType) {
        corners(o, v);
        o.FontIndex = v.FontIndex, o.FontSize = v.FontSize;
        o.ForeColor = v.TextColor;
        o.FillColor = v.TextIndex;
    } else {
        corners(o, v);
        o.LineStyle = v.PenStyle, o.LineWidth = v.PenWidth;
        o.ForeColor = v.ForeColor, o.FillColor = v.FillColor;
    }
    return o;
}

bool IsValidNewObjectSize(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return type == kLine || (x2 - x1 != 0 && y2 - y1 != 0);
}

}  // namespace qv::app
