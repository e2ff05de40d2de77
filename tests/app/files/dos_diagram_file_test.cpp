/*
 * Checks the DOS diagram parser against files built byte by byte. DosFixture lays down the fixed
 * part of the file, and a test then writes single fields into it or appends the variable tail:
 * coil records, an end mark, texts, crossovers and the first rung number. ParseDosDiagram turns
 * the bytes into a DosDiagram, from which the rung and column conversions are checked as well.
 * Fixed offsets must be written before anything is appended, because the tail starts at the
 * buffer's end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/files/dos_diagram_file.h"
#include "tests/support/byte_builder.h"

using namespace qv::app;
using qv::test::ByteBuilder;

namespace {

// k, rung and column count from 1. A plane is 7 columns of 50 rungs, column by column, in 2-byte
// values: (1, 3, 2) lies at 3464 + 2 * (50 + 2) = 3568.
size_t cellValueAt(int k, int rung, int column) {
    return 3464 + 2 * ((k - 1) * 350 + (column - 1) * 50 + (rung - 1));
}

// A DOS file with one list entry in list 2 (L = 4 + 8 + 4 + 4 = 20).
struct DosFixture {
    static constexpr size_t L = 20;
    ByteBuilder b;
    DosFixture() {
        b.text(0, "THE QUELLORVANE DOS FILE      ");
        // Each number is a list's highest index, so n stands for n + 1 entries of 4 bytes, and the
        // lists push the later fields back by L.
        b.i16(7552, 0).i16(7554, 1).i16(7556, 0).i16(7558, 0);
        b.fill(7560, L, 0);
        // The blanks end at 13086 + L, so the first appended record starts right where the fixed
        // fields stop.
        b.fill(7588 + L, 13086 - 7588, ' ');  // labels, wire labels, captions, title blank
        b.fill(7560 + L, 28, 0);              // panel button cells
    }
    ByteBuilder& withRecords() {
        // Coil at (3, 2): two records of one child each, the second with an odd byte.
        b.addI16(3).addI16(2).addI16(2).addU8(4).addU8(5);
        // Three bytes give one pair, (6, 1); the 9 is dropped but must still be stepped over to
        // reach what follows.
        b.addI16(3).addI16(2).addI16(3).addU8(6).addU8(1).addU8(9);
        return b;
    }
};

TEST(DosDiagramFile, FieldsAreReadFromTheirPlaces) {
    DosFixture f;
    f.b.i16(cellValueAt(1, 3, 2), 3).i16(cellValueAt(1, 4, 5), 4).i16(cellValueAt(5, 4, 5), 30);
    f.b.i16(cellValueAt(1, 10, 1), 5).i16(cellValueAt(3, 10, 1), 9).i16(cellValueAt(5, 10, 1), 7);
    f.b.i16(6964 + 2 * ((2 - 1) * 49 + (12 - 1)), 1);  // link rung 12, boundary 2
    f.b.i16(7560 + f.L + 2 * 1, 3).i16(7560 + f.L + 2 * (7 + 1), 2);  // button 2 at (3, 2)
    f.b.text(7588 + f.L + 5 * ((2 - 1) * 350 + (2 - 1) * 50 + (3 - 1)), "CR1  ");
    f.b.text(11088 + f.L + 5 * ((5 - 1) * 50 + (4 - 1)), "W7   ");
    f.b.text(12838 + f.L + 10 * ((2 - 1) * 7 + (2 - 1)), "START     ");
    f.b.text(12978 + f.L + 35, "12/01/93");
    f.withRecords();
    // -111 stands where a record's rung would be and ends the records. Then come the text count
    // and 48 characters per text, four lines of 12.
    f.b.addI16(-111).addI16(1).addText("ABCDEFGHIJKL").addText(std::string(36, 'x'));
    const size_t crossovers = f.b.size();
    // Crossovers start at rung 2, so boundary 3, rung 5 is read back as crossovers[2][3].
    f.b.addZeros(576).i16(crossovers + 2 * ((3 - 1) * 48 + (5 - 2)), -6);
    f.b.addI16(100);

    DosDiagram d;
    ASSERT_TRUE(ParseDosDiagram(f.b.bytes(), d));
    EXPECT_EQ(d.code(3, 2), 3);
    EXPECT_EQ(d.value(5, 4, 5), 30);
    EXPECT_EQ(d.code(10, 1), 5);
    EXPECT_EQ(d.value(3, 10, 1), 0);  // code 5 has no timer values
    EXPECT_EQ(d.value(5, 10, 1), 0);
    EXPECT_EQ(d.links[1][11], 1);
    EXPECT_EQ(d.buttonCells[0][1], 3);
    EXPECT_EQ(d.buttonCells[1][1], 2);
    EXPECT_EQ(d.labels[1][1][2], "CR1  ");
    EXPECT_EQ(d.wireLabels[4][3], "W7   ");
    EXPECT_EQ(d.captions[1][1], "START     ");
    EXPECT_EQ(d.title[1], "12/01/93");
    const auto& children = d.coilChildren.at({3, 2});
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], std::make_pair(uint8_t{4}, uint8_t{5}));
    EXPECT_EQ(children[1], std::make_pair(uint8_t{6}, uint8_t{1}));
    ASSERT_EQ(d.textRecords.size(), 1u);
    EXPECT_EQ(d.textRecords[0][0], "ABCDEFGHIJKL");
    EXPECT_EQ(d.crossovers[2][3], -6);
    EXPECT_EQ(d.firstRungNumber, 100);
    EXPECT_EQ(LastUsedDosRung(d), 12);  // the link reaches below the last code
}

TEST(DosDiagramFile, RecordsRunningToTheEndLeaveTheRestOut) {
    DosFixture f;
    f.withRecords();
    DosDiagram d;
    // A file may stop after a complete record without the end mark; the later fields then keep
    // their empty values.
    ASSERT_TRUE(ParseDosDiagram(f.b.bytes(), d));
    EXPECT_TRUE(d.textRecords.empty());
    EXPECT_EQ(d.firstRungNumber, 0);
    EXPECT_EQ(d.coilChildren.size(), 1u);
}

TEST(DosDiagramFile, EveryTruncationInsideAFieldIsRefused) {
    DosFixture f;
    f.withRecords();
    const size_t recordsStart = 13086 + f.L;
    // Taken before the tail is appended, so size() is still the end of the second record. The
    // first takes 6 bytes plus 2 child bytes, hence the 8.
    const size_t recordEnds[] = {recordsStart, recordsStart + 8, f.b.size()};
    f.b.addI16(-111).addI16(0).addZeros(576).addI16(1);
    const std::vector<uint8_t>& whole = f.b.bytes();
    DosDiagram d;
    for (size_t length = 0; length < whole.size(); ++length) {
        const bool atRecordEnd =
            std::find(std::begin(recordEnds), std::end(recordEnds), length) != std::end(recordEnds);
        EXPECT_EQ(ParseDosDiagram({whole.data(), length}, d), atRecordEnd) << length;
    }
    EXPECT_TRUE(ParseDosDiagram(whole, d));
}

TEST(DosDiagramFile, NegativeCountsAreRefused) {
    DosFixture negativeList;
    negativeList.b.i16(7554, -2);
    DosDiagram d;
    EXPECT_FALSE(ParseDosDiagram(negativeList.b.bytes(), d));
    DosFixture negativeRecord;
    negativeRecord.b.addI16(3).addI16(2).addI16(-4);
    EXPECT_FALSE(ParseDosDiagram(negativeRecord.b.bytes(), d));
    DosFixture negativeTexts;
    // 578 zeros cover the 576 crossover bytes and the rung number, so the count of -1 is the one
    // thing wrong.
    negativeTexts.b.addI16(-111).addI16(-1).addZeros(578);
    EXPECT_FALSE(ParseDosDiagram(negativeTexts.b.bytes(), d));
}

TEST(DosDiagramFile, SelectorSwitchesInsertRungs) {
    DosFixture f;
    // Codes 27 and 28 each push their own rung and those below down by one: with switches on 4 and
    // 6, rung 4 becomes 5 and rung 6 becomes 8.
    f.b.i16(cellValueAt(1, 4, 3), 27).i16(cellValueAt(1, 10, 1), 3).i16(cellValueAt(1, 6, 2), 28);
    DosDiagram d;
    ASSERT_TRUE(ParseDosDiagram(f.b.bytes(), d));
    EXPECT_EQ(LastUsedDosRung(d), 10);
    EXPECT_EQ(ConvertedRung(d, 0), 0);
    EXPECT_EQ(ConvertedRung(d, 3), 3);
    EXPECT_EQ(ConvertedRung(d, 4), 5);
    EXPECT_EQ(ConvertedRung(d, 6), 8);
    EXPECT_EQ(ConvertedRung(d, 10), 12);
    EXPECT_EQ(ConvertedColumn(1), 2);
}

}  // namespace
