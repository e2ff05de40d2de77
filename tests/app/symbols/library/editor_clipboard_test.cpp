/*
 * Checks how selected drawing objects are copied to a clipboard, measured and placed, and how
 * small number lists are edited. The tests build their objects with one shared helper, whose
 * Status says how an object takes part in the selection. Element 0 of an object list is a
 * placeholder, so real objects count from 1 and a list of n objects has size n + 1.
 */
#include <gtest/gtest.h>

#include "app/symbols/library/editor_clipboard.h"

using namespace qv::app;

namespace {

// Starts from a zeroed record, so fields not set here, such as DisplayBits, read 0 until a test
// fills them in.
SYMBOLDRAWEDIT_PACKED object(uint8_t type, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                             int16_t status = 0) {
    SYMBOLDRAWEDIT_PACKED o{};
    o.Type = type;
    o.X1 = x1;
    o.Y1 = y1;
    o.X2 = x2;
    o.Y2 = y2;
    o.Status = status;
    o.Group = 1;
    return o;
}

TEST(EditorClipboard, AGroupIsCopiedWithItsBoxCornerAtTheOrigin) {
    DrawEditObjects objects(1);
    objects.push_back(object(2, 12, 20, 8, 10, 2));   // member
    objects.push_back(object(3, 5, 6, 9, 9, 0));      // not selected
    SYMBOLDRAWEDIT_PACKED arc = object(7, 10, 12, 14, 16, 2);
    arc.FontIndex = 14;
    arc.FontSize = 14;
    arc.FontFlags = 10;
    arc.TextIndex = 12;
    objects.push_back(arc);
    objects.push_back(object(3, 8, 10, 14, 20, 4));   // the group box
    DrawEditObjects clipboard;
    ASSERT_TRUE(CopySelectedObjectsToClipboard(clipboard, objects));
    // Size 3 is element 0, the first member and the arc. The box gives the origin (8, 10) but is
    // not copied itself. The first member's X1 becomes 12 - 8 = 4 and its Y1 20 - 10 = 10.
    ASSERT_EQ(clipboard.size(), 3u);
    EXPECT_EQ(clipboard[1].X1, 4);
    EXPECT_EQ(clipboard[1].Y1, 10);
    EXPECT_EQ(clipboard[1].X2, 0);
    EXPECT_EQ(clipboard[1].Y2, 0);
    EXPECT_EQ(clipboard[2].X1, 2);
    EXPECT_EQ(clipboard[2].FontIndex, 6);   // arc start x
    EXPECT_EQ(clipboard[2].FontSize, 4);    // arc start y
    EXPECT_EQ(clipboard[2].FontFlags, 2);   // arc end x
    EXPECT_EQ(clipboard[2].TextIndex, 2);   // arc end y
}

TEST(EditorClipboard, ObjectsLeftOfTheOneSelectedAloneGoNegative) {
    DrawEditObjects objects(1);
    objects.push_back(object(2, 3, 3, 6, 6, 2));
    // If its zero second corner counted, the origin would be (0, 0) instead of (10, 12).
    objects.push_back(object(1, 10, 12, 0, 0, 1));  // a point: its own corner
    DrawEditObjects clipboard;
    ASSERT_TRUE(CopySelectedObjectsToClipboard(clipboard, objects));
    EXPECT_EQ(clipboard[1].X1, -7);
    EXPECT_EQ(clipboard[1].Y1, -9);
    EXPECT_EQ(clipboard[2].X1, 0);
    EXPECT_EQ(clipboard[2].Y1, 0);
}

TEST(EditorClipboard, NothingSelectedKeepsTheOldClipboard) {
    DrawEditObjects objects(1);
    objects.push_back(object(2, 3, 3, 6, 6, 0));
    DrawEditObjects clipboard(1);
    clipboard.push_back(object(2, 1, 1, 2, 2));
    EXPECT_FALSE(CopySelectedObjectsToClipboard(clipboard, objects));
    EXPECT_EQ(clipboard.size(), 2u);
}

TEST(EditorClipboard, ExtentAndPasteOffset) {
    DrawEditObjects clipboard(1);
    clipboard.push_back(object(2, 0, 0, 5, 3));
    int32_t width = 0, height = 0;
    GetClipboardExtent(clipboard, width, height);
    // Both end coordinates count: 0 to 5 is 6 wide and 0 to 3 is 4 high.
    EXPECT_EQ(width, 6);
    EXPECT_EQ(height, 4);
    int32_t dx = 0, dy = 0;
    ClampPasteOffset(clipboard[1], 28, 0, 30, 30, dx, dy);
    // The far corner may reach the limit itself, here 25 + 5 = 30 and below 27 + 3 = 30.
    EXPECT_EQ(dx, 25);
    EXPECT_EQ(dy, 0);
    ClampPasteOffset(clipboard[1], 3, 29, 30, 30, dx, dy);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 27);
    // A point counts only with its first corner.
    DrawEditObjects points(1);
    points.push_back(object(1, -2, 4, 9, 9));
    GetClipboardExtent(points, width, height);
    // The negative side counts by its distance from the origin: |-2| + 1 = 3.
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 5);
}

TEST(EditorClipboard, TheDisplayBitSharedBySelectedObjects) {
    DrawEditObjects objects(1);
    EXPECT_EQ(GetSelectedObjectsDisplayBit(objects, 1), -1);
    objects.push_back(object(2, 0, 0, 1, 1, 1));
    objects.push_back(object(2, 0, 0, 1, 1, 2));
    objects.push_back(object(2, 0, 0, 1, 1, 2));
    objects.push_back(object(2, 0, 0, 1, 1, 0));  // not selected: not asked
    objects[1].DisplayBits = 2;
    objects[2].DisplayBits = 0;
    objects[3].DisplayBits = 2;
    // Bit 1 has the value 2, which object 2 lacks; a mixed selection gives -1 just as an empty one
    // does.
    EXPECT_EQ(GetSelectedObjectsDisplayBit(objects, 1), -1);
    objects[2].DisplayBits = 3;
    EXPECT_EQ(GetSelectedObjectsDisplayBit(objects, 1), 1);
    EXPECT_EQ(GetSelectedObjectsDisplayBit(objects, 2), 0);
}

TEST(EditorClipboard, ArraysAndNumberLists) {
    DrawEditObjects objects(1);
    EXPECT_EQ(AppendDrawEditObject(objects), 1);
    EXPECT_EQ(AppendDrawEditObject(objects), 2);
    EXPECT_EQ(objects[2].Type, 0);

    std::vector<int32_t> list{7, 4, 9, 1};
    // Both list helpers return the index of the last element afterwards, not the size.
    EXPECT_EQ(RemoveNumberAt(list, 2), 2);
    EXPECT_EQ(list, (std::vector<int32_t>{7, 4, 1}));
    EXPECT_EQ(AppendNumber(list, 5), 3);
    EXPECT_EQ(list, (std::vector<int32_t>{7, 4, 1, 5}));
}

}  // namespace
