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
#include "tests/support/byte_builder.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::ByteBuilder;
using qv::test::TempFolder;
using qv::test::writeBytes;

namespace {

constexpr int16_t kRungs = 2;
constexpr int16_t kCols = 3;
constexpr uint8_t kContactClass = 24;

std::string padded(const std::string& text, size_t width) {
    std::string out = text;
    out.resize(width, ' ');
    return out;
}

void addVariableText(ByteBuilder& b, const std::string& text) {
    b.addI16(static_cast<int16_t>(text.size())).addText(text);
}

// A version-1.01 diagram of 2 rungs x 3 columns, laid out field by field.
ByteBuilder version101File(int16_t rungs = kRungs) {
    ByteBuilder b;
    // Header: signature, end mark, kind 1, version 1.01, 50 blanks, check value.
    b.addText(padded("The Quellorvane Ladder Diagram File, by BXR Software", 70));
    b.addU8(13).addU8(10).addU8(26).addI16(1).addF32(1.01f).addText(std::string(50, ' ')).addF32(12345.543f);
    b.addText(padded("Old pump", 50)).addText(padded("second text", 50));
    // Counts: power points, transformers, draw ranges, draw items, symbols,
    // six obsolete lists, assignments, their ranges, common points, their
    // ranges, description, wire-id and terminal-id texts, drawing objects,
    // drawing texts, font names.
    const int16_t counts[21] = {1, 0, 1, 1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 1, 1, 1};
    for (int16_t count : counts) b.addI16(count);
    b.addI16(rungs).addI16(kCols);
    for (int w = 0; w < 3; ++w)
        for (int k = 0; k < 9; ++k) b.addI16(static_cast<int16_t>(w == 0 ? 100 + k : 7));
    for (int w = 0; w < 3; ++w)
        for (int k = 0; k < 4; ++k) b.addI16(static_cast<int16_t>(w == 0 ? 40 + k : 3));
    b.addU8(1).addU8(2);  // crossover connection, no connection

    // Power points: record 0 unused, record 1.
    b.addZeros(19);
    b.addU8(1).addI16(1).addU8(1).addU8(2).addU8(1).addU8(1).addU8(0).addU8(1).addU8(3);
    b.addI16(1).addU8(0).addI16(1).addI16(1).addI16(1);
    b.addZeros(9);  // transformers: record 0 only

    // Cells: record 0, then rung by rung, column by column, vertical first.
    const size_t cellsAt = b.size();
    const size_t gridRungs = rungs > 0 ? static_cast<size_t>(rungs) : 0;
    b.addZeros(33 * (2 * gridRungs * kCols + 1));
    auto cell = [&](int rung, int layer, int col) {
        return cellsAt + 33 * (((rung - 1) * kCols + col) * 2 + layer - 1);
    };
    b.i16(cell(1, 1, 1), 4).i16(cell(1, 1, 1) + 5, 1).u8(cell(1, 1, 1) + 17, 1);  // old pointer 4, wire id 1
    b.i16(cell(1, 1, 2), 7).u8(cell(1, 1, 2) + 17, 1);                          // old pointer 7
    b.i16(cell(1, 1, 3), -1).u8(cell(1, 1, 3) + 2, 20).u8(cell(1, 1, 3) + 3, 4)  // a line cell
        .i16(cell(1, 1, 3) + 13, 2).u8(cell(1, 1, 3) + 17, 1);
    if (gridRungs > 1) b.u8(cell(2, 0, 1) + 18, 255).i16(cell(2, 0, 1) + 19, -2).f32(cell(2, 0, 1) + 25, 2.5f);

    b.addZeros(4).addI16(1).addI16(1);  // draw ranges 0 and 1
    b.addZeros(26).addU8(2).addU8(0).addI16(0).addI16(0).addI16(10).addI16(10).addZeros(8).addI32(0).addI32(0);
    // Symbols 0..7: library name, symbol name, class type, class, draw pointer,
    // properties, map value.
    for (int k = 0; k <= 7; ++k) {
        b.addText(padded("Old Library", 50)).addText(padded("Old " + std::to_string(k), 25));
        b.addU8(1).addU8(k == 7 ? kContactClass : 20).addI16(1).addZeros(106).addU8(0);
    }
    const size_t crossoversAt = b.size();
    b.addZeros(gridRungs * kCols).u8(crossoversAt + 1, 1);  // rung 1, column 2
    b.addZeros(6 * 13);                                                   // six obsolete lists
    b.addZeros(20).addZeros(4).addZeros(5).addZeros(4);                   // groups and common points
    for (int button = 0; button < 20; ++button) {
        b.addZeros(77);
        addVariableText(b, button == 0 ? std::string(70, 'L') : button == 1 ? "Start" : "");
        b.addZeros(15).addU8(button == 1 ? 1 : 0);
    }
    for (const char* text : {"", "Motor", "Line text"}) addVariableText(b, text);
    for (const char* text : {"", "W1"}) addVariableText(b, text);
    addVariableText(b, "");
    for (int k = 0; k < 3; ++k) b.addI16(0).addF32(static_cast<float>(8 + k)).addZeros(42);
    b.addZeros(36).addZeros(36);  // drawing objects 0 and 1
    for (const char* text : {"", "Note"}) addVariableText(b, text);
    for (const char* text : {"", "Arial"}) addVariableText(b, text);
    return b;
}

class OldDiagramHost : public DiagramDocumentHost {
public:
    OldDiagramHost(const std::filesystem::path& work, DiagramFileState& file) : work_(work), file_(file) {}
    void newDiagramFromDefaults(int32_t) override {
        newDiagrams++;
        const DIAGRAMSIZE size{5, 4};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(5, 4);
        SIZELADXOVERARRAY(5, 4);
    }
    OldDiagramEnvironment oldDiagramEnvironment() override {
        OldDiagramEnvironment environment;
        environment.systemLibrary = qv::dataFolder() / "SYS_LIB._SL";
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

class Version101Diagram : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        CLEARALLSOUNDEFFECTCHANNELS(2);
        SETDLLWORKPATH(folder.path().c_str());
        ASSERT_EQ(LOADDLLDATAFILE((qv::dataFolder() / "TQXXYDLL.DAT").c_str()), 1);
        SIZELADSYMBOLARRAY(0);
        file.EditMode = 0;
    }
    void TearDown() override { CLEARALLSOUNDEFFECTCHANNELS(2); }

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
        return std::string(symbol.SymbolName, strnlen(symbol.SymbolName, sizeof symbol.SymbolName));
    }

    TempFolder folder;
    qv::test::ScriptedHost boxes;
    Settings settings;
    DiagramFileState file;
    OldDiagramHost host{folder.path(), file};
};

TEST_F(Version101Diagram, OpensThroughTheProgramWithItsRecordsConverted) {
    // The legend of the diagram open before goes: a version-1.01 diagram has none.
    SIZELEGENDOBJECTARRAY(2);
    writeBytes(folder.file("bitmap_1.tmp"), "picture");
    const int32_t error = open(version101File().str());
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
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        writeBytes(folder.file("short.lad"), whole.substr(0, length));
        boxes.clearRecords();
        int32_t error = 0;
        std::string text1, text2;
        EXPECT_EQ(ReadDiagramVersion101(error, path, text1, text2, host.oldDiagramEnvironment()), 0);
        EXPECT_EQ(error, 1);
        EXPECT_EQ(GETUBLADSYMBOL(), 0);
        ASSERT_EQ(boxes.messageBoxes().size(), 1u);
        EXPECT_EQ(boxes.messageBoxes()[0].text,
                  "The following error has occured while trying to load a ladder diagram:\r\r     - Input past end");
    }
}

TEST_F(Version101Diagram, ATruncatedFileOpenedByTheProgramEndsInANewDiagram) {
    const std::string whole = version101File().str();
    const size_t afterHeaderAndTexts = 133 + 100 + 42 + 4;
    for (size_t length : {size_t{0}, size_t{140}, afterHeaderAndTexts, size_t{700}, whole.size() - 1}) {
        SCOPED_TRACE(length);
        boxes.clearRecords();
        host.newDiagrams = 0;
        EXPECT_NE(open(whole.substr(0, length)), 0);
        EXPECT_EQ(host.newDiagrams, 1);
        EXPECT_EQ(GETUBLADSYMBOL(), 0);
        ASSERT_FALSE(boxes.messageBoxes().empty());
        if (length >= afterHeaderAndTexts) {
            ASSERT_EQ(boxes.messageBoxes().size(), 1u);
            EXPECT_EQ(boxes.messageBoxes()[0].text,
                      "The following error has occured while trying to load a ladder diagram:\r\r     - Input "
                      "past end");
            EXPECT_EQ(boxes.messageBoxes()[0].caption, "The Quellorvane 8.0");
            EXPECT_EQ(boxes.messageBoxes()[0].style, 5 + 48);
        }
    }
}

TEST_F(Version101Diagram, RetryReadsTheFileAgain) {
    const std::string whole = version101File().str();
    writeBytes(folder.file("old.lad"), whole.substr(0, whole.size() - 1));
    boxes.answerNext(4);  // Retry: the same short file fails again
    EXPECT_EQ(open(whole.substr(0, whole.size() - 1)), 1);
    EXPECT_EQ(boxes.messageBoxes().size(), 2u);
}

TEST_F(Version101Diagram, ANonPositiveSizeGivesTheSizeMessage) {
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
    const size_t firstCell = 133 + 100 + 42 + 4 + 54 + 24 + 2 + 2 * 19 + 9 + 33;
    b.i16(firstCell, 40);
    EXPECT_EQ(open(b.str()), 1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text,
              "The following error has occured while trying to load a ladder diagram:\r\r     - Subscript/Pointer "
              "out of range");
    EXPECT_EQ(GETUBLADSYMBOL(), 0);
}

TEST(OldRecords, CellsAndTransformersConvert) {
    LIBMAIN(0, 1, 0);
    OldCellRecord old{};
    old.SymbolPtr = 9;
    old.Rotated = 255;
    old.Status = -3;
    old.LtWirePtr = 4;
    old.Property2 = 1.5f;
    const LADINDEX_PACKED a = ConvertCellRecord36(old, 0);
    EXPECT_EQ(a.Rotated, 1);
    EXPECT_EQ(a.Status, -3);
    EXPECT_EQ(a.LtWirePtr, 4);
    EXPECT_EQ(a.Property2, 1.5f);
    EXPECT_EQ(a.Assignment2Ptr, 0);

    Cell42Record newer{};
    newer.Rotated = 255;
    newer.MapValue = 7;
    EXPECT_EQ(ConvertCellRecord44(newer, 0).Rotated, 255);
    EXPECT_EQ(ConvertCellRecord44(newer, 0).MapValue, 7);

    const XFMR_PACKED x = ConvertOldXfmrRecord({3, 1, 4, 2, 1, 1, 5});
    EXPECT_EQ(x.Rung, 3);
    EXPECT_EQ(x.Col, 4);
    EXPECT_EQ(x.PowerPointIndex, 5);
    EXPECT_EQ(x.PrimaryWindingType, 0);
    EXPECT_EQ(std::string(&x.Label[0][0], 14), std::string(14, ' '));

    // Rung by rung, column by column, the vertical cell first; 1-based.
    EXPECT_EQ(OldCellIndex(1, 0, 1, 3), 1);
    EXPECT_EQ(OldCellIndex(1, 1, 1, 3), 2);
    EXPECT_EQ(OldCellIndex(1, 0, 3, 3), 5);
    EXPECT_EQ(OldCellIndex(2, 1, 3, 3), 12);
}

}  // namespace
