/*
 * Drives the engine through its exported functions and reads each setting back: start-up values,
 * modified flags, scroll offsets, window geometry, colours, picture slots, mouse buttons and the
 * Escape key. The engine's state lives outside the tests, so the fixture calls LIBMAIN(0, 1, 0)
 * before each of them. The mark watch outlives that call, so the test that sets it must also take
 * it off. The picture test looks into the handle table as well, and the input test feeds the
 * platform's input state directly.
 */
#include <gtest/gtest.h>

#include "engine/rungcore.h"
#include "platform/handles/handle_table.h"
#include "platform/input/input_state.h"
#include "tests/support/scripted_host.h"

namespace {

class WindowRecords : public ::testing::Test {
protected:
    void SetUp() override { LIBMAIN(0, 1, 0); }
    qv::test::ScriptedHost host;
};

TEST_F(WindowRecords, AttachValues) {
    EXPECT_EQ(GETDLLVERSION(), 802);
    XOVER xover{};
    GETDLLXOVERSTRUCTURE(&xover);
    EXPECT_EQ(xover.BoxSize[0], 15);
    EXPECT_EQ(xover.BoxSize[1], 15);
    EXPECT_EQ(xover.MaxSelections, 0);
    EXPECT_EQ(LIBMAIN(0, 0, 0), 0);
    EXPECT_EQ(LIBMAIN(0, 2, 0), 0);
}

TEST_F(WindowRecords, ModifiedFlagOps) {
    // The argument 2 reads the flag; the other values used here are stored as given, so 5 reads
    // back as 5 and not as a plain 1.
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(1), 0);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
    ACCESSDIAGRAMMODIFIEDFLAG(5);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 5);
    SETAUTOSAVEDIAGRAMMODIFIEDFLAG();
    EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 1);
    RESETAUTOSAVEDIAGRAMMODIFIEDFLAG();
    EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
    // An edit's mark sets both.
    ACCESSDIAGRAMMODIFIEDFLAG(0);
    MARKDIAGRAMMODIFIED();
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
    EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 1);
}

// Kept at namespace scope so that the watch lambda needs no capture. It holds its value between
// tests, hence the reset at the start of the one that uses it.
int watchedMarks = 0;

// The watch sees each mark, the flags set already or not, and no clearing of
// them; the engine set up again keeps it.
TEST_F(WindowRecords, EveryMarkIsWatched) {
    watchedMarks = 0;
    SETDIAGRAMMARKWATCH([] { ++watchedMarks; });
    MARKDIAGRAMMODIFIED();
    MARKDIAGRAMMODIFIED();
    EXPECT_EQ(watchedMarks, 2);
    ACCESSDIAGRAMMODIFIEDFLAG(0);
    RESETAUTOSAVEDIAGRAMMODIFIEDFLAG();
    EXPECT_EQ(watchedMarks, 2);
    LIBMAIN(0, 1, 0);
    MARKDIAGRAMMODIFIED();
    EXPECT_EQ(watchedMarks, 3);
    // Setting the engine up again does not drop the watch, so without this the later tests would
    // still run it.
    SETDIAGRAMMARKWATCH(nullptr);
    MARKDIAGRAMMODIFIED();
    EXPECT_EQ(watchedMarks, 3);
}

TEST_F(WindowRecords, ScrollOffsetsKeepSixteenBits) {
    SETDLLVSCROLLGLOBALS(40000, 0);
    // Only the low sixteen bits are kept, read as signed: 40000 - 65536 = -25536.
    EXPECT_EQ(GETDLLVSCROLL(0), -25536);
    EXPECT_EQ(GETDLLVSCROLL(1), 0);
    SETDLLHSCROLLGLOBALS(-7, 1);
    EXPECT_EQ(GETDLLHSCROLL(1), -7);
    SETDLLHSCROLLGLOBALS(5, 2);  // only windows 0 and 1 scroll
    EXPECT_EQ(GETDLLHSCROLL(2), 0);
}

TEST_F(WindowRecords, GeometryPerWindowAndArgumentOrders) {
    const DISPLAY display{80, 64, 1000, 800, 10, 11, 12, 13, 95};
    SETDLLDISPLAYSTRUCTURE(&display, 2);
    EXPECT_EQ(GETDISPLAYCELLSIZEX(2), 80);
    EXPECT_EQ(GETDISPLAYLOWERMARGIN(2), 13);
    EXPECT_EQ(GETDISPLAYOVERLAPSIZE(2), 95);
    // Window 0 was given no geometry and 3 is past the last window; both read as 0.
    EXPECT_EQ(GETDISPLAYCELLSIZEX(0), 0);
    EXPECT_EQ(GETDISPLAYCELLSIZEX(3), 0);

    const SYMBOLSIZE size{31, 20, 15, 2};
    SETDLLSYMBOLSIZESTRUCTURE(&size, 1);
    EXPECT_EQ(GETSYMBOLSIZE(1), 31);
    EXPECT_EQ(GETSYMBOLVERTLINE(1), 15);

    FONTOPTIONS format{};
    format.FontSize = 8.25f;
    format.BoxWidth[3] = 44;
    // The window number comes first here, but last in the display and symbol size calls.
    SETDLLWIREIDSTRUCTURE(1, &format);
    FONTOPTIONS back{};
    GETDLLWIREIDSTRUCTURE(1, &back);
    EXPECT_EQ(back.FontSize, 8.25f);
    EXPECT_EQ(back.BoxWidth[3], 44);
    // The description format is a record of its own. The buffer still holds 44 from the read
    // above, so the 0 proves that this call overwrote it.
    GETDLLDESCRIPTIONSTRUCTURE(1, &back);
    EXPECT_EQ(back.BoxWidth[3], 0);
    SETDLLTERMINALIDZOOM100STRUCTURE(&format);
    GETDLLTERMINALIDZOOM100STRUCTURE(&back);
    EXPECT_EQ(back.BoxWidth[3], 44);
}

TEST_F(WindowRecords, ColourLookups) {
    for (int32_t i = 0; i < 16; ++i) SETDLLQBCOLORS(i, i * 0x111111);
    // Index 2 already holds 2 * 0x111111 = 0x222222.
    SETDLLQBCOLORS(9, 0x222222);  // the same colour twice: the lower index wins
    EXPECT_EQ(GETQBCOLORINDEXFROMCOLOR(0x222222), 2);
    EXPECT_EQ(GETQBCOLORINDEXFROMCOLOR(0x123456), -1);

    SCHEMEINFO scheme{};
    // The basic colours start at slot 13, so these two are colours 4 and 12, and the lookup gives
    // the lower.
    scheme.Slot[13 + 4] = 0x0000FF;
    scheme.Slot[13 + 12] = 0x0000FF;
    SETDLLSCHEMEINFO(0, &scheme);
    EXPECT_EQ(GETSCHEMEBASICCOLORINDEXFROMCOLOR(0x0000FF), 4);
    EXPECT_EQ(GETSCHEMEBASICCOLORINDEXFROMCOLOR(0x00FF00), -1);
}

TEST_F(WindowRecords, PictureSlotsReleaseTheirHandles) {
    const int32_t bitmap = qv::HandleTable::add(qv::HandleKind::Bitmap, std::make_shared<int>(1));
    const int32_t dc = qv::HandleTable::add(qv::HandleKind::DeviceContext, std::make_shared<int>(2));
    const BITMAPOBJECT slot{bitmap, dc, 0};
    SETDLLBITMAPOBJECTARRAY(3, &slot);
    // Both slots name the same two handles; the delete on slot 0 must not release them.
    SETDLLBITMAPOBJECTARRAY(0, &slot);
    DELETEBITMAPOBJECTBITMAP(0);
    BITMAPOBJECT back{};
    GETDLLBITMAPOBJECTARRAY(0, &back);
    EXPECT_EQ(back.hBitmap, bitmap);  // slot 0 is left alone

    DELETEBITMAPOBJECTBITMAP(3);
    GETDLLBITMAPOBJECTARRAY(3, &back);
    EXPECT_EQ(back.hBitmap, 0);
    EXPECT_EQ(back.hDC, 0);
    EXPECT_EQ(qv::HandleTable::find(bitmap, qv::HandleKind::Bitmap), nullptr);
    EXPECT_EQ(qv::HandleTable::find(dc, qv::HandleKind::DeviceContext), nullptr);
    DELETEBITMAPOBJECTBITMAP(3);  // an empty slot stays empty
    // The argument is the highest index, not a count.
    SIZEDLLBITMAPOBJECTARRAY(2);
    EXPECT_EQ(GETUBBITMAPOBJECTARRAY(), 2);
}

TEST_F(WindowRecords, MouseButtonsReportWhatIsDownNow) {
    struct Case {
        int32_t mask;
        int32_t expected;
    };
    // With several buttons down, left goes before right and right before middle.
    const Case cases[] = {{0, 0},
                          {QV_MOUSE_LEFT, 1},
                          {QV_MOUSE_RIGHT, 2},
                          {QV_MOUSE_MIDDLE, 3},
                          {QV_MOUSE_LEFT | QV_MOUSE_RIGHT, 1},
                          {QV_MOUSE_RIGHT | QV_MOUSE_MIDDLE, 2}};
    for (const Case& c : cases) {
        qvInputSetMouseButtons(c.mask);
        EXPECT_EQ(GETMOUSEBUTTON(), c.expected) << c.mask;
    }
    // A press that was released before the poll is not reported.
    qvInputSetMouseButtons(QV_MOUSE_LEFT);
    qvInputSetMouseButtons(0);
    EXPECT_EQ(GETMOUSEBUTTON(), 0);

    EXPECT_EQ(GETESCKEY(), 0);
    qvInputSetKeyDown(27, 1);
    EXPECT_EQ(GETESCKEY(), 1);
    qvInputSetKeyDown(27, 0);
    EXPECT_EQ(GETESCKEY(), 0);
}

}  // namespace
