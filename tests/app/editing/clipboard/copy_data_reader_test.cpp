/*
 * Feeds hand-built copy files to ReadCopyDataFile and checks the CopyDataRead answer and, on
 * Loaded, the fields of the CopyDataFile it fills. contactAndCoilFile gives a complete two-cell
 * template, kind 7 and version 1.4 unless told otherwise, which the tests read whole, cut short,
 * patch at fixed offsets or lengthen. Counted lists such as the symbols and cell texts store an
 * upper bound and keep an element 0, so a bound of 2 loads as three elements. The sizes and
 * offsets used further down follow from the layout sum in the first test and have to change with
 * it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/editing/clipboard/copy_data_reader.h"
#include "tests/app/editing/clipboard/copy_data_bytes.h"

namespace {

using qv::app::CopyCellIndex;
using qv::app::CopyDataFile;
using qv::app::CopyDataRead;
using qv::app::ReadCopyDataFile;

// strnlen stops at the first NUL and never reads past size, so a field without a terminator is
// fine. For a field of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0 and the whole
// text is erased.
std::string trimmed(const char* text, size_t size) {
    std::string out(text, strnlen(text, size));
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

TEST(CopyDataReader, ReadsTheContactAndCoilTemplateFieldByField) {
    const std::vector<uint8_t> bytes = qv::test::contactAndCoilFile();
    // Sum of the layout: fixed 291, block 152, 12 cells of 57, the lists
    // (560 + 46 + 288 + 9), 6 crossovers, the groups (42 + 10 + 7 + 6 + 18
    // + 6), points (21 + 4), transformers (26 + 6), fonts 4, count 4.
    ASSERT_EQ(bytes.size(), 2190u);
    CopyDataFile file;
    ASSERT_EQ(ReadCopyDataFile(bytes, 7, file), CopyDataRead::Loaded);
    EXPECT_EQ(file.Kind, 7);
    EXPECT_FLOAT_EQ(file.Version, 1.4f);
    EXPECT_EQ(trimmed(file.Description.c_str(), 50), "Contact and coil");
    EXPECT_EQ(file.CellBlockFlag, 1);
    EXPECT_EQ(file.DrawingObjectCount, 0);
    EXPECT_EQ(file.Block.StartRung, 3);
    EXPECT_EQ(file.Block.StartCol, 2);
    EXPECT_EQ(file.Block.StartLayer, 1);
    EXPECT_EQ(file.Block.Width, 2);
    EXPECT_EQ(file.Block.Height, 1);
    EXPECT_EQ(file.Block.CellsPerRow[1], 2);
    EXPECT_EQ(file.Block.RowCount, 1);
    // Width 2 and height 1 act as upper bounds: columns 0 to 2, two layers and rows 0 to 1 make 3
    // * 2 * 2 = 12 elements.
    ASSERT_EQ(file.Cells.size(), 12u);
    // Column fastest, then layer, then row: (1, 1, 1) is element 10.
    EXPECT_EQ(CopyCellIndex(file.Block, 1, 1, 1), 10u);
    // Row 1 skips 6 elements and layer 1 another 3, so column 1 is element 1 + 3 + 6 = 10 and
    // column 2 is 11.
    const auto& contact = file.Cells[10];
    const auto& coil = file.Cells[11];
    // The unary plus promotes a field to int, so that byte-sized ones compare and print as
    // numbers, not as characters.
    EXPECT_EQ(+contact.SymbolPtr, 1);
    // The sign tells the cell's part in a contact group: the coil's 1 is the group it owns, the
    // contact's -1 makes it a member of group 1.
    EXPECT_EQ(+contact.AssignmentPtr, -1);
    EXPECT_EQ(+coil.SymbolPtr, 2);
    EXPECT_EQ(+coil.DescriptionPtr, 1);
    EXPECT_EQ(+coil.AssignmentPtr, 1);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(+file.Cells[i].SymbolPtr, 0) << i;
    ASSERT_EQ(file.Symbols.size(), 3u);
    EXPECT_EQ(trimmed(file.Symbols[1].SymbolName, 25), qv::test::kTestContact);
    EXPECT_EQ(trimmed(file.Symbols[2].LibraryName, 50), qv::test::kTestLibrary);
    EXPECT_EQ(+file.Symbols[2].Class, 7);
    EXPECT_EQ(+file.Symbols[2].DrawPtr, 5);
    ASSERT_EQ(file.DrawRanges.size(), 11u);
    ASSERT_EQ(file.DrawSteps.size(), 11u);
    EXPECT_EQ(+file.DrawSteps[7].Color1, 7);
    EXPECT_EQ(+file.DrawSteps[7].Type, 5);
    EXPECT_EQ(+file.DrawSteps[4].Type, 3);
    EXPECT_EQ(+file.DrawSteps[4].Y2, 12);
    ASSERT_EQ(file.CellTexts.size(), 2u);
    EXPECT_EQ(file.CellTexts[1], "CR1");
    ASSERT_EQ(file.AssignmentMembers.size(), 2u);
    EXPECT_EQ(+file.AssignmentMembers[1].Rung, 1);
    EXPECT_EQ(+file.AssignmentMembers[1].Layer, 1);
    EXPECT_EQ(+file.AssignmentMembers[1].Col, 1);
    EXPECT_EQ(+file.AssignmentMembers[1].ChildClass, 24);
    // Start and End are inclusive, so group 1 holds member 1 alone. That member's place is counted
    // within the block, not from StartRung 3 and StartCol 2, and leads back to cell element 10,
    // the contact.
    EXPECT_EQ(file.AssignmentGroups[1].Start, 1);
    EXPECT_EQ(file.AssignmentGroups[1].End, 1);
    EXPECT_EQ(file.PowerPoints.size(), 1u);
    EXPECT_EQ(file.PowerPointLines.size(), 2u);
    EXPECT_EQ(file.Transformers.size(), 1u);
    EXPECT_EQ(file.TransformerColors.size(), 3u);
    EXPECT_EQ(file.FontNames.size(), 1u);
    EXPECT_TRUE(file.MultiCellSymbols.empty());
}

// 2190 - 71 - 180 - 24 = 1915 bytes: the block shrinks from 152 to 81, each of the 12 cells from
// 57 to 42, and one pair of group lists, 18 + 6 bytes, is absent.
TEST(CopyDataReader, AVersion13FileHasTheOldBlockAndCellsAndNoSwitchGroupLists) {
    const std::vector<uint8_t> bytes = qv::test::contactAndCoilFile(1.3f);
    // 81-byte block, 42-byte cells and no switch-group lists (22 bytes).
    ASSERT_EQ(bytes.size(), 2190u - 71u - 12u * 15u - 24u);
    CopyDataFile file;
    ASSERT_EQ(ReadCopyDataFile(bytes, 7, file), CopyDataRead::Loaded);
    EXPECT_EQ(file.Block.StartRung, 3);
    EXPECT_EQ(file.Block.StartCol, 2);
    EXPECT_EQ(file.Block.CellsPerRow[1], 2);
    EXPECT_EQ(file.Block.PaneFlag[1], 1);
    ASSERT_EQ(file.Cells.size(), 12u);
    EXPECT_EQ(+file.Cells[10].SymbolPtr, 1);
    EXPECT_EQ(+file.Cells[10].LtLine, 1);
    EXPECT_EQ(+file.Cells[10].AssignmentPtr, -1);
    EXPECT_EQ(+file.Cells[11].DescriptionPtr, 1);
    EXPECT_EQ(+file.Cells[11].Assignment2Ptr, 0);
    // Lists this version lacks still come out with their element 0, just like lists that are
    // present but empty.
    EXPECT_EQ(file.SwitchGroupMembers.size(), 1u);
    EXPECT_EQ(file.SwitchGroups.size(), 1u);
    // The lists after the missing ones are read at their places.
    EXPECT_EQ(file.PowerPoints.size(), 1u);
    EXPECT_EQ(file.Transformers.size(), 1u);
    EXPECT_EQ(file.CellTexts[1], "CR1");
}

// Version 1.0 traced from 1911: 12 cells lose 9 bytes each (108), the one transformer element goes
// from 24 to 9 bytes (15) and the font table's 4 bytes go, which leaves 1784.
TEST(CopyDataReader, EveryOlderVersionReadsToTheSameCells) {
    // Sizes: 1.2 as 1.3 less the multi-cell count; 1.0 also has 33-byte
    // cells, 9-byte transformers and no font table.
    const struct {
        float version;
        size_t size;
    } versions[] = {{1.3f, 1915u}, {1.2f, 1911u}, {1.1f, 1911u}, {1.01f, 1911u}, {1.0f, 1784u}};
    for (const auto& v : versions) {
        const std::vector<uint8_t> bytes = qv::test::contactAndCoilFile(v.version);
        EXPECT_EQ(bytes.size(), v.size) << v.version;
        CopyDataFile file;
        ASSERT_EQ(ReadCopyDataFile(bytes, 7, file), CopyDataRead::Loaded) << v.version;
        ASSERT_EQ(file.Cells.size(), 12u);
        EXPECT_EQ(+file.Cells[10].SymbolPtr, 1) << v.version;
        EXPECT_EQ(+file.Cells[10].AssignmentPtr, -1) << v.version;
        EXPECT_EQ(+file.Cells[11].SymbolPtr, 2) << v.version;
        EXPECT_EQ(+file.Cells[11].DescriptionPtr, 1) << v.version;
        EXPECT_EQ(+file.Cells[11].Enabled, 1) << v.version;
        EXPECT_EQ(file.CellTexts[1], "CR1") << v.version;
        EXPECT_EQ(file.Transformers.size(), 1u) << v.version;
        EXPECT_EQ(file.FontNames.size(), v.version > 1.0f ? 1u : 0u) << v.version;
        // The cuts start at the header's length, so kind and version pass and Damaged has to come
        // from the missing rest. One length in seven is tried here; versions 1.4 and 1.3 get each
        // length in a test of their own.
        for (size_t n = 133; n < bytes.size(); n += 7) {
            CopyDataFile cut;
            EXPECT_EQ(ReadCopyDataFile(std::span<const uint8_t>(bytes.data(), n), 7, cut), CopyDataRead::Damaged)
                << v.version << " cut at " << n;
        }
    }
}

TEST(CopyDataReader, KindAndVersionAreCheckedBeforeAnythingElse) {
    // A header alone: nothing after it may matter for these two answers.
    qv::test::ByteBuilder newer;
    qv::test::addHeader(newer, 7, 1.5f);
    CopyDataFile file;
    EXPECT_EQ(ReadCopyDataFile(newer.bytes(), 7, file), CopyDataRead::NewerVersion);
    // For a caller asking for kind 5 the same bytes are both too new and of the wrong kind.
    // WrongKind wins, so the kind is compared before the version.
    EXPECT_EQ(ReadCopyDataFile(newer.bytes(), 5, file), CopyDataRead::WrongKind);
    EXPECT_EQ(ReadCopyDataFile(qv::test::contactAndCoilFile(1.4f, 5), 7, file), CopyDataRead::WrongKind);
    EXPECT_EQ(ReadCopyDataFile(qv::test::contactAndCoilFile(1.4f, 5), 5, file), CopyDataRead::Loaded);
    // Shorter than a header.
    EXPECT_EQ(ReadCopyDataFile(std::span<const uint8_t>(newer.bytes().data(), 100), 7, file), CopyDataRead::Damaged);
}

TEST(CopyDataReader, EveryTruncationOfTheFileIsRefused) {
    for (float version : {1.4f, 1.3f}) {
        const std::vector<uint8_t> bytes = qv::test::contactAndCoilFile(version);
        for (size_t n = 133; n < bytes.size(); ++n) {
            CopyDataFile file;
            EXPECT_EQ(ReadCopyDataFile(std::span<const uint8_t>(bytes.data(), n), 7, file), CopyDataRead::Damaged)
                << version << " cut at " << n;
        }
    }
}

// One 16-bit value written over a good file at byte offset at; what names the case in a failure.
struct Patch {
    const char* what;
    size_t at;
    int16_t value;
};

// The stray pointers each go one past a bound: symbol 3 where the last is 2, text 2 where the last
// is 1, step 11 where the last is 10.
TEST(CopyDataReader, NegativeBoundsAbsurdSizesAndStrayPointersAreRefused) {
    // Offsets in the 1.4 file: block at 291 (Width at 311, Height at 315),
    // cells at 443, symbol list bound at 1127, range list bound at 1687.
    const Patch patches[] = {
        {"negative symbol bound", 1127, -1},
        {"negative range bound", 1687, -3},
        {"block width beyond the grid", 311, 30000},
        {"block without width", 311, 0},
        {"walk wider than the block", 323, 3},  // CellsPerRow(1)
        {"contact naming symbol 3", 443 + 10 * 57, 3},
        {"coil text 2 of 1", 443 + 11 * 57 + 21, 2},
        {"range past the steps", 1687 + 2 + 4 * 10 + 2, 11},  // range 10's last
    };
    for (const Patch& p : patches) {
        std::vector<uint8_t> bytes = qv::test::contactAndCoilFile();
        // The block's fields are 32 bits wide, but their upper halves are 0 in this file, so
        // changing the low two bytes is enough on a little-endian host.
        std::memcpy(bytes.data() + p.at, &p.value, 2);
        CopyDataFile file;
        EXPECT_EQ(ReadCopyDataFile(bytes, 7, file), CopyDataRead::Damaged) << p.what;
    }
}

TEST(CopyDataReader, AFileWithNothingEndsAfterItsFixedPartAndIgnoresWhatFollows) {
    qv::test::ByteBuilder b;
    qv::test::addFixedPart(b, 5, 1.4f, 0, 0);
    ASSERT_EQ(b.size(), 291u);
    CopyDataFile file;
    EXPECT_EQ(ReadCopyDataFile(b.bytes(), 5, file), CopyDataRead::Loaded);
    EXPECT_EQ(file.CellBlockFlag, 0);
    std::vector<uint8_t> longer = qv::test::contactAndCoilFile();
    longer.insert(longer.end(), {1, 2, 3});
    EXPECT_EQ(ReadCopyDataFile(longer, 7, file), CopyDataRead::Loaded);
}

}  // namespace
