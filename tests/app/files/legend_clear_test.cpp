/*
 * Tests that clearing a legend empties the engine's legend arrays, its sizes and offsets, the
 * picture slots with their temporary files, and the flag in the document's state. The engine's
 * state is global, so each test begins with LIBMAIN before anything is filled. The last test sets
 * the limit: slots shown by the drawing layer are shared and must survive.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/files/file_utilities.h"
#include "app/files/legend_clear.h"
#include "engine/rungcore.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::TempFolder;
using qv::test::writeBytes;

namespace {

// Fills every part that the clearing must reset. One object shows slot 3, yet all nine slots get a
// file, so files that no object shows are covered too.
void makeLegend(const TempFolder& folder) {
    SIZELEGENDOBJECTARRAY(2);
    SYMBOLDRAWEDIT picture{};
    picture.Type = DOT_PICTURE;
    picture.TextIndex = 3;
    SETLEGENDOBJECTSTRUCTURE(1, &picture);
    SIZELEGENDTEXTARRAY(1);
    SETLEGENDTEXT(1, "Motor");
    SIZELEGENDFONTTABLEARRAY(1);
    SETLEGENDFONTNAME(1, "Arial");
    SETLEGENDWIDTH(400);
    SETLEGENDHEIGHT(300);
    SETLEGENDXOFS(12);
    SETLEGENDYOFS(34);
    // Three slots here against nine expected afterwards: clearing also brings the slot array back
    // to its full size.
    SIZEDLLBITMAPOBJECTARRAY(3);
    for (int32_t slot = 1; slot <= 9; ++slot) writeBytes(folder.file(BitmapTempFileName(slot)), "BM");
}

}  // namespace

TEST(LegendClear, RemovesEveryPartOfTheLegend) {
    TempFolder folder;
    LIBMAIN(0, 1, 0);
    makeLegend(folder);
    // Slot numbers end at 9, so bitmap_10.tmp is no picture of the legend and must stay.
    writeBytes(folder.file("bitmap_10.tmp"), "kept");
    writeBytes(folder.file("other.lad"), "kept");
    DiagramFileState file;
    file.LegendFlag = "1";

    ClearLegend(folder.path(), file);

    EXPECT_EQ(GETUBLEGENDOBJECTS(), 0);
    EXPECT_EQ(GETUBLEGENDTEXT(), 0);
    EXPECT_EQ(GETUBLEGENDFONTTABLE(), 0);
    EXPECT_EQ(GETTOTALLEGENDBITMAPOBJECTPTR(3), 0);
    EXPECT_EQ(GETUBBITMAPOBJECTARRAY(), 9);
    for (int32_t slot = 1; slot <= 9; ++slot) {
        // Filled with ones, so a zero handle below must have come from the engine.
        BITMAPOBJECT bitmap{1, 1, 1};
        GETDLLBITMAPOBJECTARRAY(slot, &bitmap);
        EXPECT_EQ(bitmap.hBitmap, 0) << slot;
        EXPECT_FALSE(std::filesystem::exists(folder.file(BitmapTempFileName(slot)))) << slot;
    }
    EXPECT_EQ(GETLEGENDWIDTH(), 0);
    EXPECT_EQ(GETLEGENDHEIGHT(), 0);
    EXPECT_EQ(GETLEGENDXOFS(), 0);
    EXPECT_EQ(GETLEGENDYOFS(), 0);
    EXPECT_TRUE(file.LegendFlag.empty());
    EXPECT_TRUE(std::filesystem::exists(folder.file("bitmap_10.tmp")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("other.lad")));
}

TEST(LegendClear, ClearingNoLegendIsHarmless) {
    TempFolder folder;
    LIBMAIN(0, 1, 0);
    DiagramFileState file;
    ClearLegend(folder.path(), file);
    ClearLegend(folder.path() / "missing", file);
    EXPECT_EQ(GETUBLEGENDOBJECTS(), 0);
    EXPECT_EQ(GETUBBITMAPOBJECTARRAY(), 9);
}

TEST(LegendClear, ThePicturesOfTheDrawingLayerStay) {
    TempFolder folder;
    LIBMAIN(0, 1, 0);
    makeLegend(folder);
    // makeLegend left three slots; slot 5 has to exist before a bitmap can be put there.
    SIZEDLLBITMAPOBJECTARRAY(9);
    SIZEDRAWINGOBJECTARRAY(0, 1);
    SYMBOLDRAWEDIT picture{};
    picture.Type = DOT_PICTURE;
    picture.TextIndex = 5;
    SETDRAWINGOBJECTSTRUCTURE(0, 1, &picture);
    BITMAPOBJECT shown{};
    // A made-up handle that is just compared, and set back to zero at the end.
    shown.hBitmap = 77;
    SETDLLBITMAPOBJECTARRAY(5, &shown);
    DiagramFileState file;

    ClearLegend(folder.path(), file);

    EXPECT_EQ(GETUBLEGENDOBJECTS(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file(BitmapTempFileName(3)))) << "the legend's own";
    EXPECT_TRUE(std::filesystem::exists(folder.file(BitmapTempFileName(5)))) << "the drawing layer's";
    BITMAPOBJECT kept{};
    GETDLLBITMAPOBJECTARRAY(5, &kept);
    EXPECT_EQ(kept.hBitmap, 77);
    shown.hBitmap = 0;
    SETDLLBITMAPOBJECTARRAY(5, &shown);  // not a real bitmap: nothing to release
}
