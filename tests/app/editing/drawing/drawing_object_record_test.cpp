/*
 * Checks how a drawing object's settings are laid out in its record, where one field serves
 * different settings depending on the object's type. The settings go through
 * BuildDrawingObjectRecord, the result is opened again with UnpackSymbolDrawEditRecord, and its
 * fields are compared with a table holding one row per type. A second test covers the size a new
 * object needs.
 */
#include <gtest/gtest.h>

#include "app/core/util/drawing_object_record.h"
#include "app/core/util/record_converters.h"
#include "app/editing/drawing/drawing_object_record.h"

namespace {

using namespace qv::app;

// A text box whose text the symbol editor keeps itself.
constexpr int32_t kOwnTextBoxType = -10;

// Apart from the type, no two settings share a value, so a setting stored in the wrong field shows
// up as a wrong number.
DrawingObjectSpec values(int32_t type) {
    DrawingObjectSpec v;
    v.Type = type;
    v.Flags = 2;
    v.Group = 7;
    v.PenStyle = 3;
    v.PenWidth = 4;
    v.CornerSize = 70;
    v.ForeColor = 0x0000FF;
    v.FillColor = 0x00FF00;
    v.TextColor = 0xFF0000;
    v.FontIndex = 5;
    v.FontSize = 12;
    v.FontFlags = 17;
    v.LineHeight = 15;
    v.TextIndex = 9;
    v.Point1 = {10, 20};
    v.Point2 = {30, 40};
    v.ArcStart = {11, 21};
    v.ArcEnd = {31, 41};
    return v;
}

// Every field of the record after building: type, corners, then fields 8..15.
struct RecordCase {
    int32_t Type;
    SYMBOLDRAWEDIT Expected;
};

// The fields are reused by type. Type 7 keeps its arc ends 11, 21, 31, 41 in FontIndex to
// TextIndex, and types 8 and 20 keep the corner size 70 in FontIndex. Types 10 and 14 keep the
// line height 15 in LineStyle and the text colour in ForeColor. Type -10 is stored as type 10,
// with its text index 9 in FillColor.
TEST(DrawingObjectRecord, EachTypeUsesItsOwnFields) {
    // Flags, Group, Status, Type, DisplayBits, X1, Y1, X2, Y2, FontIndex, FontSize, FontFlags, TextIndex,
    // LineStyle, LineWidth, ForeColor, FillColor.
    const RecordCase cases[] = {
        {1, {2, 7, 0, 1, 0, 10, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0x0000FF, 0}},
        {7, {2, 7, 0, 7, 0, 10, 20, 30, 40, 11, 21, 31, 41, 0, 0, 0x0000FF, 0}},
        {8, {2, 7, 0, 8, 0, 10, 20, 30, 40, 70, 0, 0, 0, 3, 4, 0x0000FF, 0x00FF00}},
        {20, {2, 7, 0, 20, 0, 10, 20, 30, 40, 70, 0, 0, 0, 3, 4, 0x0000FF, 0x00FF00}},
        {10, {2, 7, 0, 10, 0, 10, 20, 30, 40, 5, 12, 17, 9, 15, 0, 0xFF0000, 0}},
        {14, {2, 7, 0, 14, 0, 10, 20, 30, 40, 5, 12, 17, 9, 15, 0, 0xFF0000, 0}},
        {kOwnTextBoxType, {2, 7, 0, 10, 0, 10, 20, 30, 40, 5, 12, 0, 0, 0, 0, 0xFF0000, 9}},
        {3, {2, 7, 0, 3, 0, 10, 20, 30, 40, 0, 0, 0, 0, 3, 4, 0x0000FF, 0x00FF00}},
        {2, {2, 7, 0, 2, 0, 10, 20, 30, 40, 0, 0, 0, 0, 3, 4, 0x0000FF, 0x00FF00}},
    };
    for (const RecordCase& c : cases) {
        const SYMBOLDRAWEDIT o = UnpackSymbolDrawEditRecord(BuildDrawingObjectRecord(values(c.Type)));
        const SYMBOLDRAWEDIT& e = c.Expected;
        SCOPED_TRACE(c.Type);
        EXPECT_EQ(o.Flags, e.Flags);
        EXPECT_EQ(o.Group, e.Group);
        EXPECT_EQ(o.Status, 0);
        EXPECT_EQ(o.Type, e.Type);
        EXPECT_EQ(o.X1, e.X1);
        EXPECT_EQ(o.Y1, e.Y1);
        EXPECT_EQ(o.X2, e.X2);
        EXPECT_EQ(o.Y2, e.Y2);
        EXPECT_EQ(o.FontIndex, e.FontIndex);
        EXPECT_EQ(o.FontSize, e.FontSize);
        EXPECT_EQ(o.FontFlags, e.FontFlags);
        EXPECT_EQ(o.TextIndex, e.TextIndex);
        EXPECT_EQ(o.LineStyle, e.LineStyle);
        EXPECT_EQ(o.LineWidth, e.LineWidth);
        EXPECT_EQ(o.ForeColor, e.ForeColor);
        EXPECT_EQ(o.FillColor, e.FillColor);
    }
}

// Type 2 passes even with both points equal. Type 3 passes from one unit each way and fails at
// width 0, type 10 at height 0.
TEST(DrawingObjectRecord, ANewObjectNeedsWidthAndHeightUnlessItIsALine) {
    EXPECT_TRUE(IsValidNewObjectSize(2, 5, 5, 5, 5));
    EXPECT_TRUE(IsValidNewObjectSize(3, 5, 5, 6, 6));
    EXPECT_FALSE(IsValidNewObjectSize(3, 5, 5, 5, 30));
    EXPECT_FALSE(IsValidNewObjectSize(10, 5, 5, 30, 5));
}

}  // namespace
