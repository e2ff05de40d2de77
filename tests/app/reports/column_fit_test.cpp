#include <gtest/gtest.h>

#include "app/reports/column_fit.h"
#include "tests/app/reports/report_support.h"

namespace {

using qv::app::FitColumnWidths;

// Widths worked out by hand: the layout's widths where the texts fit, a
// column widened for its text, spare room given back in proportion, and the
// widest texts narrowed alike to wrap.
TEST(ColumnFit, WidthsForTheTextsWithinTheRoom) {
    struct Case {
        const char* what;
        std::vector<int32_t> least, needed;
        int32_t room;
        std::vector<int32_t> widths;
    };
    const Case cases[] = {
        {"every text fits its layout", {50, 30, 20}, {40, 10, 15}, 200, {50, 30, 20}},
        {"a longer text widens its column", {50, 30, 20}, {40, 10, 35}, 200, {50, 30, 35}},
        {"the room exactly", {50, 30, 20}, {40, 10, 35}, 115, {50, 30, 35}},
        // 135 wide in 110: 25 of the 30 spare (10 and 20) go, 9 and 16.
        {"spare room given back", {50, 30, 20}, {40, 10, 55}, 110, {41, 14, 55}},
        // The texts need 140 in 100: the widest is narrowed to 50.
        {"one text wraps", {50, 30, 20}, {40, 10, 90}, 100, {40, 10, 50}},
        {"two texts wrap alike", {50, 30, 20}, {80, 10, 90}, 100, {45, 10, 45}},
        {"no room at all", {50, 30}, {40, 10}, 0, {1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitColumnWidths(c.least, c.needed, c.room), c.widths) << c.what;
}

// The table's edges from its texts in the writer's fonts: each text and a
// gap of two average widths (10 pixels each in the recording writer).
TEST(ColumnFit, EdgesFromTheLongestTextOfEachColumn) {
    qv::test::RecordingWriter writer;
    writer.right = 1000;
    const qv::app::TableTexts table{{10, true, false, true},
                                    {"Name", "Class"},
                                    {9, false, false, false},
                                    {{"K1", "Normally Closed Pushbutton"}, {"Standard Library", "Relay"}}};
    // Layout 5 and 20 characters: "Standard Library" needs 160 + 20, the
    // class name 260 + 20.
    EXPECT_EQ(qv::app::FitColumnEdges(writer, 80, {5, 20}, table), (std::vector<int32_t>{80, 260, 540}));
    EXPECT_EQ(writer.lines.size(), 0u) << "measuring writes nothing";
}

}  // namespace
