/*
 * Checks the conversions between the working records and their packed byte forms by filling one
 * form and comparing what comes out of the other. Several cases go there and back, which holds a
 * pack and its unpack to the same layout. Where byte offsets matter, ByteBuilder lays the input
 * down at explicit positions and the result is compared with known bytes or numbers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/core/util/record_converters.h"
#include "app/core/util/run_time_error.h"
#include "tests/support/byte_builder.h"

using qv::test::ByteBuilder;
using namespace qv::app;

namespace {

TEST(ProgramRecordConverters, CellPropertiesSurviveAndTheSoundChannelDoesNot) {
    LADINDEX cell{};
    cell.SymbolPtr = 9;
    cell.Property1 = 2.5f;
    cell.Property2 = 7.0f;
    cell.SoundEffectIndex = 5;
    cell.Spare3 = 77;
    const LADINDEX_PACKED packed = PackLadIndexRecord(cell);
    // EXPECT_EQ takes its arguments by reference. The unary plus hands it a copy of the value, so
    // no reference is bound to a field of a packed record, which may lie unaligned.
    EXPECT_EQ(+packed.Property1, 2.5f);
    EXPECT_EQ(+packed.Property2, 7.0f);
    // Packing writes 0 in place of the 5 and the 77 set above, so neither survives a round trip.
    EXPECT_EQ(+packed.SoundEffectIndex, 0);
    EXPECT_EQ(+packed.Spare3, 0);
    const LADINDEX back = UnpackLadIndexRecord(packed);
    EXPECT_EQ(back.SymbolPtr, 9);
    EXPECT_EQ(back.Property1, 2.5f);
    EXPECT_EQ(back.Property2, 7.0f);

    // Unpacking keeps the sound channel that a packed cell does carry.
    LADINDEX_PACKED withSound{};
    withSound.SoundEffectIndex = 12;
    EXPECT_EQ(UnpackLadIndexRecord(withSound).SoundEffectIndex, 12);
}

TEST(ProgramRecordConverters, PackingRefusesValuesThatDoNotFit) {
    struct Case {
        const char* name;
        void (*pack)();
    };
    // The values lie outside what the packed fields hold: 256 is above a byte's 255 and -1 below
    // its 0, while 32768 and 40000 are above the signed 16-bit limit of 32767. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    const Case cases[] = {
        {"layer 256", [] { PackCommonPointRecord(COMMONPOINT{1, 256, 1}); }},
        {"negative byte", [] {
             LADINDEX cell{};
             cell.Enabled = -1;
             PackLadIndexRecord(cell);
         }},
        {"rung 32768", [] { PackCommonPointRecord(COMMONPOINT{32768, 0, 1}); }},
        {"display size", [] {
             DISPLAY d{};
             d.TotalSizeX = 40000;
             PackDisplayRecord(d);
         }},
    };
    for (const Case& c : cases) {
        try {
            c.pack();
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << " packed";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.number(), 6) << c.name;
        }
    }
    // The outermost values that fit must pack without an error, which pins the limits from the
    // inside.
    EXPECT_EQ(+PackCommonPointRecord(COMMONPOINT{-32768, 255, 32767}).Col, 32767);
}

TEST(ProgramRecordConverters, SymbolNamesWidenWithBlanks) {
    LADSYMBOL_PACKED packed{};
    std::memset(packed.LibraryName, ' ', 50);
    std::memcpy(packed.LibraryName, "STD", 3);
    std::memset(packed.SymbolName, ' ', 25);
    const LADSYMBOL symbol = SymbolFileToEngineRecord(packed);
    // The name grows from 50 to 56 characters: 3 letters and 53 blanks, with no zero bytes in the
    // added part.
    EXPECT_EQ(std::string(symbol.LibraryName, 56), "STD" + std::string(53, ' '));
    EXPECT_EQ(std::string(symbol.SymbolName, 32), std::string(32, ' '));
    const LADSYMBOL_PACKED back = SymbolEngineToFileRecord(symbol);
    // Comparing the whole record means that narrowing may cut only the added blanks, and that the
    // fields left zero must come back zero.
    EXPECT_EQ(std::memcmp(&back, &packed, sizeof packed), 0);
}

TEST(ProgramRecordConverters, SymbolEditObjectBecomesADrawingStep) {
    const ByteBuilder edit = ByteBuilder(36).i16(0, 1).i16(2, 2).i16(4, 1).u8(6, 7).u8(7, 3)
                                 .i16(8, 1).i16(10, 2).i16(12, 3).i16(14, 4).i16(16, 5)
                                 .i16(18, 6).i16(20, 7).i16(22, 8).i16(24, 9).i16(26, 10)
                                 .i32(28, 0x0000FF).i32(32, 0x00FF00);
    // The step is 10 bytes shorter than the edit object: the three words at 0 to 5 and the two at
    // 24 to 27 are dropped. The bytes at 6 and 7 move to the front, the eight words from 8 on
    // follow at 2, and the two 32-bit values move from 28 and 32 to 18 and 22.
    const SYMBOLDRAW_PACKED step = SymbolDrawEditToSymbolDraw(edit.as<SYMBOLDRAWEDIT_PACKED>());
    const ByteBuilder expected = ByteBuilder(26).u8(0, 7).u8(1, 3).i16(2, 1).i16(4, 2).i16(6, 3)
                                     .i16(8, 4).i16(10, 5).i16(12, 6).i16(14, 7).i16(16, 8)
                                     .i32(18, 0x0000FF).i32(22, 0x00FF00);
    EXPECT_EQ(qv::test::bytesOf(step), expected.bytes());
}

TEST(ProgramRecordConverters, OldHighlightRecordReadsItsEightyOneBytes) {
    ByteBuilder old(81);
    old.i16(0, 1).i16(2, 4).i16(4, 2).u8(6, 1).u8(7, 1).i16(8, 3).i16(10, 2).i16(12, 3)
        .i16(14, 4).i16(16, 2).u8(18, 1).u8(19, 0).u8(20, 1);
    // Seven rectangles of four 16-bit numbers fill bytes 21 to 76, so the next field starts at 77.
    // Each number tells where it came from: 403 is item 3 of rectangle 4.
    for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 4; ++k)
            old.i16(21 + 8 * r + 2 * k, static_cast<int16_t>(100 * r + k));
    old.i16(77, -2).i16(79, 5);
    const HIGHLIGHTAREA area = UnpackOldHighlightArea(old.as<HIGHLIGHTAREA_OLD_PACKED>());
    EXPECT_EQ(area.Flag, 1);
    EXPECT_EQ(area.StartRung, 4);
    EXPECT_EQ(area.StartLayer, 1);
    EXPECT_EQ(area.CellsPerRow[1], 4);
    EXPECT_EQ(area.RowCount, 2);
    EXPECT_EQ(area.PaneFlag[0], 1);
    EXPECT_EQ(area.PaneFlag[1], 0);
    EXPECT_EQ(area.Rect[1].Left, 100);
    EXPECT_EQ(area.MovedRect[0].Left, 300);
    EXPECT_EQ(area.MovedRect[1].Bottom, 403);
    // Both deltas expect 601, item 1 of rectangle 6, so the last rectangle of the old record fills
    // the two of them.
    EXPECT_EQ(area.Delta[0].Top, 601);
    EXPECT_EQ(area.Delta[1].Top, 601);
    EXPECT_EQ(area.MoveRows, -2);
    EXPECT_EQ(area.MoveCols, 5);
}

TEST(ProgramRecordConverters, PanelButtonAndTransformerTexts) {
    PBASSIGNMENT button{};
    std::memset(button.Caption, ' ', 64);
    std::memcpy(button.Caption, "Start", 5);
    button.Count = 2;
    const PBASSIGNMENT_PACKED packed = PackPanelButtonRecord(button);
    // The packed caption is four characters shorter. Only trailing blanks are lost here, and
    // widening puts them back.
    EXPECT_EQ(std::string(packed.Caption, 60), "Start" + std::string(55, ' '));
    const PBASSIGNMENT wide = UnpackPanelButtonRecord(packed);
    EXPECT_EQ(std::string(wide.Caption, 64), "Start" + std::string(59, ' '));
    EXPECT_EQ(wide.Count, 2);

    XFMR_PACKED xfmr{};
    std::memcpy(xfmr.Label, "H1H2", 4);
    const XFMR wideXfmr = UnpackXfmrRecord(xfmr);
    // The packed labels stand side by side, two characters each, and every one is padded with
    // blanks to four.
    EXPECT_EQ(std::string(wideXfmr.Label[0], 4), "H1  ");
    EXPECT_EQ(std::string(wideXfmr.Label[1], 4), "H2  ");
}

}  // namespace
