/*
 * Google Test cases for loading version-1.01 ladder diagrams. The fixture puts the engine into a
 * known state, writes file bytes into a temporary folder and runs them either through
 * OpenDiagramFile or straight through ReadDiagramVersion101. Results are then read back from three
 * places: the engine's own getters, the DiagramFileState and the message boxes recorded by the
 * scripted host. The engine functions take no handle, so their state is shared between tests and
 * has to be set again before each one. The record converters and the cell index formula are also
 * checked directly, without a file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/files/diagram_document.h"
#include "app/files/legend_clear.h"
#include "app/files/old_records.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "sound/rungcorese.h"
#include "tests/app/files/version101_fixture.h"
#include "tests/support/byte_builder.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::ByteBuilder;
using qv::test::TempFolder;
using qv::test::writeBytes;

using namespace qv::test::version101;

namespace {

// Supplies what the opener asks of the program and records what was used, so tests can tell a
// fallback to a new diagram from a load. It copies the work path but holds the file state by
// reference, so that state must outlive the host.
class OldDiagramHost : public DiagramDocumentHost {
public:
    OldDiagramHost(const std::filesystem::path& work, DiagramFileState& file) : work_(work), file_(file) {}
    void newDiagramFromDefaults(int32_t) override {
        newDiagrams++;
        // Five rungs by four columns is the size the truncation test later expects to find
        // untouched. The size structure and both arrays are given the same dimensions.
        const DIAGRAMSIZE size{5, 4};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(5, 4);
        SIZELADXOVERARRAY(5, 4);
    }
    OldDiagramEnvironment oldDiagramEnvironment() override {
        OldDiagramEnvironment environment;
        environment.systemLibrary = qv::dataFolder() / "SYS_LIB._SL";
        // Both callbacks capture this, so the returned environment must not be used after the host
        // is gone.
        environment.clearPanelButtonsBusy = [this] { busyCleared = true; };
        environment.clearLegend = [this] { ClearLegend(work_, file_); };
        return environment;
    }
    double secondsSinceMidnight() override { return 0; }
    int newDiagrams = 0;
    bool busyCleared = false;

private:
    std::filesystem::path work_;
    DiagramFileState& file_;
};

// Holds the engine setup and the objects an open needs. A fatal failure in SetUp, such as the data
// file not loading, keeps the test body from running.
class Version101Diagram : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        CLEARALLSOUNDEFFECTCHANNELS(2);
        SETDLLWORKPATH(folder.path().c_str());
        ASSERT_EQ(LOADDLLDATAFILE((qv::dataFolder() / "TQXXYDLL.DAT").c_str()), 1);
        // An empty symbol array is the baseline: the refusal tests read GETUBLADSYMBOL() == 0 as
        // proof that nothing was loaded.
        SIZELADSYMBOLARRAY(0);
        file.EditMode = 0;
    }
    void TearDown() override { CLEARALLSOUNDEFFECTCHANNELS(2); }

    // Runs the bytes through the program's whole opening path and returns the error code it
    // leaves, 0 on success. Each call rewrites the same old.lad, so a test may call it repeatedly.
    int32_t open(const std::string& bytes) {
        writeBytes(folder.file("old.lad"), bytes);
        DiagramDocumentContext context{file, settings, host, folder.path().string(), folder.path().string()};
        int32_t error = 0;
        OpenDiagramFile(context, error, folder.file("old.lad").string());
        return error;
    }
    static LADINDEX cellAt(int32_t rung, int32_t layer, int32_t col) {
        LADINDEX cell{};
        GETLADINDEX(rung, layer, col, &cell);
        return cell;
    }
    static std::string symbolName(int32_t n) {
        LADSYMBOL symbol{};
        GETLADSYMBOLSTRUCTURE(n, &symbol);
        // The length is bounded by the field size because a name that fills the field need not end
        // in a null.
        return std::string(symbol.SymbolName, strnlen(symbol.SymbolName, sizeof symbol.SymbolName));
    }

    TempFolder folder;
    qv::test::ScriptedHost boxes;
    Settings settings;
    DiagramFileState file;
    // Members are initialised in declaration order, so host must stay below folder and file, which
    // its initialiser uses.
    OldDiagramHost host{folder.path(), file};
};

TEST_F(Version101Diagram, OpensThroughTheProgramWithItsRecordsConverted) {
    // The legend of the diagram open before goes: a version-1.01 diagram has none.
    SIZELEGENDOBJECTARRAY(2);
    // A picture file in the work folder, which must be deleted along with the legend; its absence
    // is checked after the open.
    writeBytes(folder.file("bitmap_1.tmp"), "picture");
    const int32_t error = open(version101File().str());
    // Printed before the assertion on the error code, so a failed open shows the reason the user
    // would have been given.
    for (const auto& box : boxes.messageBoxes()) ADD_FAILURE() << box.text;
    ASSERT_EQ(error, 0);
    EXPECT_EQ(host.newDiagrams, 0);
    EXPECT_TRUE(host.busyCleared);
    EXPECT_EQ(file.LoadedFileVersion, 1.01f);
    EXPECT_EQ(file.DiagramDescription, "Old pump");
    EXPECT_EQ(file.LegendFlag, "");
    EXPECT_EQ(GETUBLEGENDOBJECTS(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("bitmap_1.tmp")));
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    EXPECT_EQ(size.MaxRungs, kRungs);
    EXPECT_EQ(size.MaxCols, kCols);

    // Symbols 1..6 from the system library, then file symbols 6 and 7.
    ASSERT_EQ(GETUBLADSYMBOL(), 8);
    EXPECT_EQ(symbolName(7).substr(0, 5), "Old 6");
    EXPECT_EQ(symbolName(8).substr(0, 5), "Old 7");

    // Old pointer 4 is pointer 3 turned: a transformer middle, whose wire
    // ids are dropped with their texts.
    const LADINDEX transformer = cellAt(1, 1, 1);
    EXPECT_EQ(transformer.SymbolPtr, 3);
    EXPECT_EQ(transformer.Rotated, 1);
    EXPECT_EQ(transformer.LineStyle, 0);
    EXPECT_EQ(transformer.LtWirePtr, -1);
    EXPECT_EQ(transformer.RbWirePtr, -1);
    EXPECT_EQ(GETUBWIREIDTEXT(), 0);

    // Old pointer 7 is pointer 8, styled by file symbol 7's class.
    const LADINDEX contact = cellAt(1, 1, 2);
    EXPECT_EQ(contact.SymbolPtr, 8);
    EXPECT_EQ(contact.LineStyle, GETCLASSLINESTYLE(kContactClass));
    // The expected line ends come from the engine's own line code rather than fixed numbers. In
    // each Point value bit 0 says the end exists and the next four bits hold its code: a value of
    // 9 would mean present, with code 9 >> 1 = 4.
    SYMBOLLINECODE code{};
    GETSYMBOLLINECODESTRUCTURE(&code, contact.LineStyle);
    ASSERT_EQ(code.Point[4] & 1, 1);  // the contact has both line ends
    ASSERT_EQ(code.Point[5] & 1, 1);
    EXPECT_EQ(contact.LtLine & 0x0F, (code.Point[4] >> 1) & 15);
    EXPECT_EQ(contact.RbLine & 0x0F, (code.Point[5] >> 1) & 15);

    // Bits 2 and 4 together fold to a plain line end; one alone stays.
    const LADINDEX line = cellAt(1, 1, 3);
    EXPECT_EQ(line.SymbolPtr, -1);
    EXPECT_EQ(line.LtLine & 0x0F, 1);
    EXPECT_EQ(line.RbLine & 0x0F, 4);
    EXPECT_EQ(line.DescriptionPtr, 2);
    char text[64] = {};
    GETDESCRIPTIONTEXT(2, text, sizeof text);
    EXPECT_STREQ(text, "Line text");

    const LADINDEX turned = cellAt(2, 0, 1);
    EXPECT_EQ(turned.Rotated, 1);
    EXPECT_EQ(turned.Status, -2);
    EXPECT_EQ(turned.Property1, 2.5f);

    EXPECT_EQ(GETLADXOVER(1, 2), 1);
    EXPECT_EQ(GETLADXOVER(1, 1), 0);
    PBASSIGNMENT button{};
    GETPANELBUTTONSTRUCTURE(0, &button);
    // The 61st character must be a space, which shows that all 60 letters arrived and that no
    // further letter follows them.
    EXPECT_EQ(std::string(button.Caption).substr(0, 61), std::string(60, 'L') + " ");
    GETPANELBUTTONSTRUCTURE(1, &button);
    EXPECT_EQ(std::string(button.Caption).substr(0, 5), "Start");
    EXPECT_EQ(button.Count, 1);
    GETFONTNAME(1, text, sizeof text);
    EXPECT_STREQ(text, "Arial");
    POWERPOINT point{};
    GETPOWERPOINTSTRUCTURE(1, &point);
    EXPECT_EQ(point.ColorIndex, 3);
    EXPECT_EQ(point.PointsInSet, 2);
}

TEST_F(Version101Diagram, EveryTruncationIsRefusedWithoutTouchingTheEngine) {
    const std::string whole = version101File().str();
    const std::string path = folder.file("short.lad").string();
    // Tries each proper prefix, from 0 bytes to one byte short of the whole. An empty file gives
    // error 4, any other cut gives 1.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        writeBytes(folder.file("short.lad"), whole.substr(0, length));
        // Records are cleared on each pass so that the count of one box below belongs to this
        // length alone.
        boxes.clearRecords();
        int32_t error = 0;
        std::string text1, text2;
        EXPECT_EQ(ReadDiagramVersion101(error, path, text1, text2, host.oldDiagramEnvironment()), 0);
        EXPECT_EQ(error, length == 0 ? 4 : 1);
        EXPECT_EQ(GETUBLADSYMBOL(), 0);
        ASSERT_EQ(boxes.messageBoxes().size(), 1u);
        // The file named and said to be damaged (or empty), not a run-time error's words.
        EXPECT_EQ(boxes.messageBoxes()[0].text,
                  length == 0 ? "The file '" + path + "' is empty and cannot be loaded."
                              : "The file '" + path + "' is either not a valid ladder diagram file or the file is corrupted.");
    }
}

TEST_F(Version101Diagram, ATruncatedFileOpenedByTheProgramLeavesTheOpenDiagram) {
    const std::string whole = version101File().str();
    const std::string path = folder.file("old.lad").string();
    host.newDiagramFromDefaults(0);  // the diagram open before
    // The setup call above counted as a new diagram; the counter restarts so that only calls made
    // by the opener show.
    host.newDiagrams = 0;
    // The third length is 279. The list relies on the fixture being longer than 700 bytes: substr
    // clamps at the end, so a shorter fixture would be passed whole and would open.
    for (size_t length : {size_t{0}, size_t{140}, size_t{133 + 100 + 42 + 4}, size_t{700}, whole.size() - 1}) {
        SCOPED_TRACE(length);
        boxes.clearRecords();
        EXPECT_NE(open(whole.substr(0, length)), 0);
        EXPECT_EQ(host.newDiagrams, 0);
        DIAGRAMSIZE size{};
        GETDLLDIAGRAMSIZESTRUCTURE(&size);
        EXPECT_EQ(size.MaxRungs, 5);
        EXPECT_EQ(size.MaxCols, 4);
        EXPECT_EQ(GETUBLADSYMBOL(), 0);
        ASSERT_EQ(boxes.messageBoxes().size(), 1u);
        EXPECT_EQ(boxes.messageBoxes()[0].text,
                  length == 0 ? "The file '" + path + "' is empty and cannot be loaded."
                              : "The file '" + path + "' is either not a valid ladder diagram file or the file is corrupted.");
        EXPECT_EQ(boxes.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
        EXPECT_EQ(boxes.messageBoxes()[0].style, 48);
    }
}

TEST_F(Version101Diagram, ADamagedFileIsNotOfferedARetry) {
    const std::string whole = version101File().str();
    // Only the last byte is missing, and a second box would mean the user had been asked again.
    EXPECT_EQ(open(whole.substr(0, whole.size() - 1)), 1);
    EXPECT_EQ(boxes.messageBoxes().size(), 1u) << "reading the same bytes again cannot help";
}

TEST_F(Version101Diagram, ANonPositiveSizeGivesTheSizeMessage) {
    // Zero and a negative count both have to end in error 3, which has its own message and does
    // not name the file.
    for (int16_t rungs : {0, -1}) {
        boxes.clearRecords();
        EXPECT_EQ(open(version101File(rungs).str()), 3);
        ASSERT_EQ(boxes.messageBoxes().size(), 1u);
        EXPECT_EQ(boxes.messageBoxes()[0].text,
                  "The diagram size indicated in this file is not valid. This may be due to the file being "
                  "corrupted or that the file is not a ladder diagram file. Unable to continue loading.");
        EXPECT_EQ(boxes.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
        EXPECT_EQ(GETUBLADSYMBOL(), 0);
    }
}

TEST_F(Version101Diagram, ACellNamingASymbolTheFileLacksIsRefused) {
    ByteBuilder b = version101File();
    // Sums the sizes of everything before the first cell, giving byte offset 439. It must follow
    // the fixture's layout: if a section there changes size, the write below lands in some other
    // field.
    const size_t firstCell = 133 + 100 + 42 + 4 + 54 + 24 + 2 + 2 * 19 + 9 + 33;
    b.i16(firstCell, 40);
    EXPECT_EQ(open(b.str()), 1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, "The file '" + folder.file("old.lad").string() +
                                                "' is either not a valid ladder diagram file or the file is corrupted.");
    EXPECT_EQ(GETUBLADSYMBOL(), 0);
}

// Uses no fixture, so it initialises the engine itself.
TEST(OldRecords, CellsAndTransformersConvert) {
    LIBMAIN(0, 1, 0);
    OldCellRecord old{};
    old.SymbolPtr = 9;
    old.Rotated = 255;
    old.Status = -3;
    old.LtWirePtr = 4;
    old.Property2 = 1.5f;
    const LADINDEX_PACKED a = ConvertCellRecord36(old, 0);
    // The unary plus makes a temporary copy, since EXPECT_EQ takes its arguments by reference and
    // a packed field cannot be bound to one.
    EXPECT_EQ(+a.Rotated, 1);
    EXPECT_EQ(+a.Status, -3);
    EXPECT_EQ(+a.LtWirePtr, 4);
    EXPECT_EQ(+a.Property2, 1.5f);
    EXPECT_EQ(+a.Assignment2Ptr, 0);

    Cell42Record newer{};
    newer.Rotated = 255;
    newer.MapValue = 7;
    // This converter passes the rotation byte through as 255, whereas the one for the older record
    // above turns 255 into 1.
    EXPECT_EQ(+ConvertCellRecord44(newer, 0).Rotated, 255);
    EXPECT_EQ(+ConvertCellRecord44(newer, 0).MapValue, 7);

    // The first, third and seventh values become Rung 3, Col 4 and PowerPointIndex 5.
    const XFMR_PACKED x = ConvertOldXfmrRecord({3, 1, 4, 2, 1, 1, 5});
    EXPECT_EQ(+x.Rung, 3);
    EXPECT_EQ(+x.Col, 4);
    EXPECT_EQ(+x.PowerPointIndex, 5);
    EXPECT_EQ(+x.PrimaryWindingType, 0);
    EXPECT_EQ(std::string(&x.Label[0][0], 14), std::string(14, ' '));

    // Rung by rung, column by column, the vertical cell first; 1-based.
    EXPECT_EQ(OldCellIndex(1, 0, 1, 3), 1);
    EXPECT_EQ(OldCellIndex(1, 1, 1, 3), 2);
    EXPECT_EQ(OldCellIndex(1, 0, 3, 3), 5);
    // Arguments are rung, layer, column and columns per rung. Rung 1 takes 3 * 2 = 6 cells,
    // columns 1 and 2 of rung 2 take 4 more, and layer 1 is the second of its pair: 6 + 4 + 2 =
    // 12.
    EXPECT_EQ(OldCellIndex(2, 1, 3, 3), 12);
}

}  // namespace

namespace {

// Calls the reader directly for two refusals that come with their own messages. The box records
// are not cleared between the calls, so both boxes are expected, in call order.
TEST_F(Version101Diagram, AMissingFileOrAnotherKindIsReportedByTheReader) {
    int32_t error = 0;
    std::string text1, text2;
    const std::string missing = folder.file("gone.lad").string();
    EXPECT_EQ(ReadDiagramVersion101(error, missing, text1, text2, host.oldDiagramEnvironment()), 0);
    EXPECT_EQ(error, 4);
    ByteBuilder otherKind = version101File();
    // Overwrites the 16-bit value at offset 73, leaving the rest of the file valid, so error 2 can
    // come only from this field.
    otherKind.i16(73, 3);
    writeBytes(folder.file("kind.lad"), otherKind.str());
    const std::string kind = folder.file("kind.lad").string();
    EXPECT_EQ(ReadDiagramVersion101(error, kind, text1, text2, host.oldDiagramEnvironment()), 0);
    EXPECT_EQ(error, 2);
    ASSERT_EQ(boxes.messageBoxes().size(), 2u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, "The diagram '" + missing + "' could not be found.");
    EXPECT_EQ(boxes.messageBoxes()[1].text, "The file '" + kind + "' is not a ladder diagram and cannot be loaded.");
    for (const auto& box : boxes.messageBoxes()) EXPECT_EQ(box.caption, "The Quellorvane 8.0 [Error]");
    EXPECT_EQ(GETUBLADSYMBOL(), 0);
}

}  // namespace
