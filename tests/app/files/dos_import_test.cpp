/*
 * Opens DOS diagrams through the ordinary document path and checks what the import leaves behind.
 * dosFile builds the bytes, open writes them to disk and calls OpenDiagramFile, and
 * DosDocumentHost passes a RecordingDosHost on to the importer. That host writes cells into the
 * real engine arrays and keeps texts, groups and progress in its own members, so the tests read
 * results from both places. The names file and the symbol library are written during set-up into
 * the folder used as program folder; the failure tests remove them again or cut the diagram short.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/util/fixed_text.h"
#include "app/files/diagram_document.h"
#include "app/files/dos_import.h"
#include "app/files/dos_support_files.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "sound/rungcorese.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/byte_builder.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::ByteBuilder;
using qv::test::TempFolder;
using qv::test::writeBytes;

namespace {

constexpr size_t L = 4;  // the four lists: only list 1, with one pair (n1 = 0)

// Plane k = 1 holds the cell codes and the higher planes their values. The 30 of the timer coil,
// plane 5 at (3, 1), lies at 3464 + 2 * (4 * 350 + 2) = 6268.
size_t valueAt(int k, int rung, int column) {
    return 3464 + 2 * ((k - 1) * 350 + (column - 1) * 50 + (rung - 1));
}
size_t labelAt(int line, int rung, int column) {
    return 7588 + L + 5 * ((line - 1) * 350 + (column - 1) * 50 + (rung - 1));
}

// DOS rung 1: relay coil, line, its contact; rung 2: a selector switch;
// rung 3: a timer coil (on-delay, 30 s) and its delayed contact; rung 4:
// three text-block cells.
std::string dosFile() {
    ByteBuilder b;
    b.text(0, "THE QUELLORVANE DOS DIAGRAM   ");
    b.i16(7552, 0).i16(7554, -1).i16(7556, -1).i16(7558, -1);  // one list of 4 bytes: L = 4
    b.fill(7560, L, 0);
    b.fill(7588 + L, 13086 - 7588, ' ');
    b.fill(7560 + L, 28, 0);
    b.i16(valueAt(1, 1, 1), 3).i16(valueAt(1, 1, 2), 1).i16(valueAt(1, 1, 3), 11);
    b.i16(valueAt(1, 2, 1), 27);
    b.i16(valueAt(1, 3, 1), 4).i16(valueAt(4, 3, 1), 1).i16(valueAt(5, 3, 1), 30);
    b.i16(valueAt(1, 3, 2), 12).i16(valueAt(3, 3, 2), 0);
    // Plane 2 names the text record of each cell, here 1, 2, 1, so the first text is used twice in
    // the joined box.
    for (int c = 1; c <= 3; ++c) b.i16(valueAt(1, 4, c), 76).i16(valueAt(2, 4, c), c == 2 ? 2 : 1);
    // This link leaves DOS rung 1 downwards. The selector on rung 2 gets a rung inserted above it,
    // so the import has to carry the link across that rung.
    b.i16(6964 + 2 * 0, 1);  // link: rung 1, boundary 1
    b.text(labelAt(1, 1, 1), "CR1  ").text(labelAt(1, 1, 2), " A   ").text(labelAt(2, 1, 2), "B    ");
    b.text(11088 + L + 5 * 0, "W1   ");
    // The second caption line lies 70 bytes on, after the first lines of 7 buttons at 10
    // characters each.
    b.text(12838 + L, "START     ").text(12838 + L + 70, "PUMP      ");
    // The cells are stored as 7 rungs followed by 7 columns, so a button's column lies 14 bytes
    // after its rung.
    b.i16(7560 + L, 1).i16(7560 + L + 14, 1);          // button 1 on the coil
    b.i16(7560 + L + 2, 2).i16(7560 + L + 14 + 2, 1);  // button 2 on the selector switch
    b.i16(7560 + L + 4, 60).i16(7560 + L + 14 + 4, 1);  // button 3 off the grid
    // Coil records, then the end mark and the rest.
    b.addI16(1).addI16(1).addI16(2).addU8(1).addU8(3);
    b.addI16(3).addI16(1).addI16(2).addU8(3).addU8(2);
    b.addI16(-111).addI16(2);
    for (const char* line : {"First line  ", "Second line ", "            ", "            "}) b.addText(line);
    for (const char* line : {"MIDDLE      ", "            ", "            ", "END         "}) b.addText(line);
    const size_t crossovers = b.size();
    // The first crossover entry belongs to rung 2, since a crossover needs a rung above it. The
    // offset is taken before the zeros are appended, so it points at their start.
    b.addZeros(576).i16(crossovers + 0, 6);  // rung 2, boundary 1
    b.addI16(100);
    return b.str();
}

// Stands in for the program around the importer. Cell changes go straight to the engine, where the
// import's own engine calls and the test can see them; what has no engine array here is kept in
// maps keyed by cell.
class RecordingDosHost : public DosImportHost {
public:
    void createDiagram(int32_t rungs, int32_t columns) override {
        created = {rungs, columns};
        const DIAGRAMSIZE size{static_cast<int16_t>(rungs), static_cast<int16_t>(columns)};
        // The engine's arrays must have their new size before a cell, crossover, button or power
        // point is stored in them.
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(rungs, columns);
        SIZELADXOVERARRAY(rungs, columns);
        SIZEPANELBUTTONASSIGNMENTARRAY(19);
        SIZEDRAWINGOBJECTARRAY(0, 0);
        SIZEDRAWINGTEXTARRAY(0, 0);
        SIZEPOWERPOINTARRAY(2);
        // A new diagram starts with its two power points side by side, in columns 2 and 3 of layer
        // 0. The importer has to move the second one to the right rail, column 9, and clear the
        // cell it leaves.
        for (int32_t n = 1; n <= 2; ++n) {
            POWERPOINT point{};
            point.Rung = 1;
            point.Col = n + 1;
            SETPOWERPOINTSTRUCTURE(n, &point);
            LADINDEX cell{};
            cell.SymbolPtr = 1;
            SETLADINDEX(1, 0, n + 1, &cell);
        }
    }
    void placeSymbol(int32_t rung, int32_t layer, int32_t col, int32_t index) override {
        LADINDEX cell{};
        cell.SymbolPtr = index;
        cell.Enabled = 1;
        cell.LtLine = cell.RbLine = 1;
        SETLADINDEX(rung, layer, col, &cell);
    }
    void placeLineCell(int32_t rung, int32_t layer, int32_t col) override {
        LADINDEX cell{};
        // -1 marks a plain line rather than an index into the symbol array, so it must not be used
        // to look up a symbol.
        cell.SymbolPtr = -1;
        SETLADINDEX(rung, layer, col, &cell);
    }
    void deleteSymbolAt(int32_t rung, int32_t layer, int32_t col) override {
        // An all-zero cell is an empty one, which is why the test expects 0 where the second power
        // point stood.
        const LADINDEX empty{};
        SETLADINDEX(rung, layer, col, &empty);
    }
    void setCellText(int32_t rung, int32_t layer, int32_t col, int32_t kind, const std::string& text) override {
        texts[{rung, layer, col, kind}] = text;
    }
    void createAssignmentGroup(int32_t rung, int32_t layer, int32_t col,
                               const std::vector<LADASSIGNMENT>& children) override {
        groups[{rung, layer, col}] = children;
    }
    int32_t findLoadedSymbolByClassType(int32_t) override { return 0; }
    std::string mainFontName() override { return "Arial"; }
    // The text box test relies on this number: it expects 19 in LineStyle, and four lines of 19
    // make 76, one more than the box's Y2 - Y1 of 75.
    int32_t textHeightAt12(const std::string&) override { return 19; }
    void setProgress(int32_t percent) override { progress.push_back(percent); }

    // Stays (0, 0) until createDiagram is called, which lets the truncation test prove that no
    // diagram was begun.
    std::pair<int32_t, int32_t> created{};
    std::map<std::tuple<int32_t, int32_t, int32_t, int32_t>, std::string> texts;
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::vector<LADASSIGNMENT>> groups;
    std::vector<int32_t> progress;
};

// Supplies the document code with the folder and the import host. It counts requests for a default
// diagram, which come when an import fails and not when it succeeds.
class DosDocumentHost : public DiagramDocumentHost {
public:
    explicit DosDocumentHost(const std::filesystem::path& programFolder) : programFolder_(programFolder) {}
    void newDiagramFromDefaults(int32_t) override { ++newDiagrams; }
    OldDiagramEnvironment oldDiagramEnvironment() override {
        OldDiagramEnvironment environment;
        environment.programFolder = programFolder_;
        // The environment holds a plain pointer to a member, so this host has to outlive the open
        // call.
        environment.dosImport = &dos;
        return environment;
    }
    double secondsSinceMidnight() override { return 0; }
    RecordingDosHost dos;
    int newDiagrams = 0;

private:
    std::filesystem::path programFolder_;
};

// Prepares the engine and a temporary program folder for each test. Engine arrays are global and
// outlive a test, so set-up resets the ones whose counts are checked.
class DosImport : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        CLEARALLSOUNDEFFECTCHANNELS(2);
        SETDLLWORKPATH(folder.path().c_str());
        ASSERT_EQ(LOADDLLDATAFILE((qv::dataFolder() / "TQXXYDLL.DAT").c_str()), 1);
        // Empties the symbol array, so the count checked after an import is the number of symbols
        // that import extracted.
        SIZELADSYMBOLARRAY(0);
        ByteBuilder names;
        // The number is the highest code, not a count: 76 is followed by 77 names, for codes 0 to
        // 76.
        names.addI16(76);
        for (int code = 0; code <= 76; ++code) {
            const std::string name = code == 1 ? "Head A" : code == 2 ? "Head B" : "S" + std::to_string(code);
            names.addI16(static_cast<int16_t>(name.size())).addText(name);
        }
        writeBytes(folder.file("DOSNAMES.DAT"), names.str());
        using qv::test::recordOf;
        // Holds just the symbols this diagram needs. A name here must match the one DOSNAMES.DAT
        // gives for the code: code 3 becomes S3 and is looked up under that name.
        qv::test::writeLibrary(folder.file("DOS.SLB"), kDosLibraryName,
                               {{"S3", 7, 20, recordOf(1)},
                                {"S4", 7, 20, recordOf(1)},
                                {"S11", 5, 23, recordOf(1)},
                                {"S12", 5, 24, recordOf(1)},
                                {"S27", 5, 24, recordOf(1)},
                                {"Head A", 4, 20, recordOf(1)}});
        file.EditMode = 0;
    }
    void TearDown() override { CLEARALLSOUNDEFFECTCHANNELS(2); }

    // Returns the error number from OpenDiagramFile, 0 on success. Message boxes pile up over
    // several calls, so a test that opens twice has to clear them in between.
    int32_t open(const std::string& bytes) {
        writeBytes(folder.file("old.dgm"), bytes);
        DiagramDocumentContext context{file, settings, host, folder.path().string(), folder.path().string()};
        int32_t error = 0;
        OpenDiagramFile(context, error, folder.file("old.dgm").string());
        return error;
    }
    static std::string nameOf(int32_t rung, int32_t col) {
        LADSYMBOL symbol{};
        // Cells hold an index into the symbol array, so the name takes two steps. Use it for
        // symbol cells on layer 1, not for line cells, whose -1 is no index.
        GETLADSYMBOLSTRUCTURE(GETLADINDEXSYMBOLPTR(rung, 1, col), &symbol);
        return TrimName(symbol.SymbolName, sizeof symbol.SymbolName);
    }
    static std::string TrimName(const char* text, size_t size) {
        // The name is a fixed-width field that may fill its whole width without a terminator, so
        // the length is bounded by the field's size.
        std::string out(text, strnlen(text, size));
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }

    TempFolder folder;
    qv::test::ScriptedHost boxes;
    Settings settings;
    DiagramFileState file;
    DosDocumentHost host{folder.path()};
};

TEST_F(DosImport, ADosDiagramOpensAsANewDiagramOfTheCurrentFormat) {
    ASSERT_EQ(open(dosFile()), 0);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text,
              "The file being loaded was created with a DOS version of The Quellorvane. When saved it will be saved "
              "in the Window's format. Be sure to save it in a different location or under a different name if you "
              "do not want the original file format changed.");
    EXPECT_EQ(host.newDiagrams, 0);
    EXPECT_EQ(file.DiagramDescription, "<No Description>");
    EXPECT_EQ(file.LoadedFileVersion, 1.0f);
    RecordingDosHost& dos = host.dos;

    // Four DOS rungs and one selector switch: 4 + 1 + 4 rungs of 11 columns.
    EXPECT_EQ(dos.created, std::make_pair(9, 11));
    LADINDEX numbers{};
    GETLADINDEX(1, 1, 1, &numbers);
    // The file's first rung number, 100, ends up in Property1 of the cell at rung 1, column 1.
    EXPECT_EQ(numbers.Property1, 100.0f);

    // DOS rung 2 moves down one for the selector's head, the later rungs too.
    EXPECT_EQ(nameOf(1, 2), "S3");
    // Code 1 becomes a line cell and takes no symbol from the library, although the names file has
    // an entry for code 1.
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), -1);
    EXPECT_EQ(nameOf(1, 4), "S11");
    EXPECT_EQ(nameOf(2, 2), "Head A");
    EXPECT_EQ(nameOf(3, 2), "S27");
    EXPECT_EQ(nameOf(4, 2), "S4");
    EXPECT_EQ(nameOf(4, 3), "S12");
    EXPECT_EQ(GETUBLADSYMBOL(), 6);  // each symbol extracted once

    // The second power point on the right rail; the rails; the link bridged.
    POWERPOINT point{};
    GETPOWERPOINTSTRUCTURE(2, &point);
    EXPECT_EQ(std::make_tuple(point.Rung, point.Layer, point.Col), std::make_tuple(1, 0, 9));
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 0, 9), 1);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 0, 3), 0);
    // The rails reach down to rung 5, which is DOS rung 4 after the shift by one selector.
    for (int32_t r = 2; r <= 5; ++r) {
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(r, 0, 2), -1) << r;
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(r, 0, 9), -1) << r;
    }
    // Inserted rung 2 and DOS rung 2, now rung 3, both carry the line, so the link from rung 1 is
    // unbroken. The crossover of DOS rung 2 moves to rung 3 with it.
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 0, 3), -1);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 0, 3), -1);
    EXPECT_EQ(GETLADXOVER(3, 2), 1);

    using Key = std::tuple<int32_t, int32_t, int32_t, int32_t>;
    // The two label lines are joined by a line break even when the second is blank. Trailing
    // blanks go, but the leading one of " A" stays.
    EXPECT_EQ(dos.texts.at(Key{1, 1, 2, 2}), "CR1\r\n");
    EXPECT_EQ(dos.texts.at(Key{1, 1, 2, 6}), "W1");
    EXPECT_EQ(dos.texts.at(Key{1, 1, 3, 2}), " A\r\nB");
    EXPECT_EQ(dos.texts.count(Key{1, 1, 4, 2}), 0u);  // blank labels give no description

    using Cell = std::tuple<int32_t, int32_t, int32_t>;
    const auto& relay = dos.groups.at(Cell{1, 1, 2});
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_EQ(std::make_tuple(relay[0].Rung, relay[0].Col, relay[0].ChildClass), std::make_tuple(1, 4, 23));
    // The file has no child record for the selector; its group comes from the switch itself, with
    // children one and two rungs below the head.
    const auto& selector = dos.groups.at(Cell{2, 1, 2});
    ASSERT_EQ(selector.size(), 2u);
    EXPECT_EQ(std::make_tuple(selector[0].Rung, selector[0].ChildClass, selector[0].Positions),
              std::make_tuple(3, 23, 2));
    EXPECT_EQ(std::make_tuple(selector[1].Rung, selector[1].ChildClass, selector[1].Positions),
              std::make_tuple(4, 24, 2));
    const auto& timer = dos.groups.at(Cell{4, 1, 2});
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_EQ(std::make_tuple(timer[0].Col, timer[0].ChildClass, timer[0].Mode), std::make_tuple(3, 24, 1));
    LADINDEX coil{};
    GETLADINDEX(4, 1, 2, &coil);
    // Property1 of the coil takes the 30 stored in plane 5.
    EXPECT_EQ(coil.Property1, 30.0f);

    PBASSIGNMENT button{};
    GETPANELBUTTONSTRUCTURE(0, &button);
    EXPECT_STREQ(button.Caption, "START PUMP");
    EXPECT_EQ(std::make_tuple(button.Rung[1], button.Col[1], button.ClassType[1], button.Count),
              std::make_tuple(1, 2, 0, 1));
    GETPANELBUTTONSTRUCTURE(1, &button);
    // DOS rung 2 converts to 3, but a button on a selector switch is tied to the head, which sits
    // one rung higher at 2.
    EXPECT_EQ(std::make_tuple(button.Rung[1], button.Col[1], button.ClassType[1], button.Action[1]),
              std::make_tuple(2, 2, 19, 2));
    GETPANELBUTTONSTRUCTURE(2, &button);
    // Rung 60 does not exist in the grid, so the button keeps one entry with rung 0 and column 1
    // instead of a cell.
    EXPECT_EQ(std::make_tuple(button.Rung[1], button.Layer[1], button.Col[1], button.ClassType[1], button.Count),
              std::make_tuple(0, 1, 1, 0, 1));

    // Three text cells make one box whose lines are 36 characters long.
    ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 1);
    SYMBOLDRAWEDIT box{};
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &box);
    EXPECT_EQ(box.Type, 10);
    EXPECT_EQ(box.FontSize, 12);
    EXPECT_EQ(box.LineStyle, 19);
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
    // DOS columns 1 to 3 become 2 to 4, so the box ends at the left edge of column 5.
    EXPECT_EQ(box.X2, GETSYMBOLLC(&display, &size, 5, 1));
    EXPECT_EQ(box.Y2 - box.Y1, 75);
    char text[256] = {};
    GETDRAWINGTEXT(0, box.TextIndex, text, sizeof text);
    // The first lines of texts 1, 2 and 1 are set side by side with their padding, 3 * 12 = 36
    // characters, which keeps the columns aligned.
    EXPECT_EQ(std::string(text).substr(0, 36), "First line  MIDDLE      First line  ");
    EXPECT_EQ(dos.progress.back(), 100);
}

TEST_F(DosImport, MissingNamesOrSymbolsFailTheImportWithTheirMessages) {
    std::filesystem::remove(folder.file("DOS.SLB"));
    EXPECT_EQ(open(dosFile()), 1);
    // The notice about the DOS format comes first, then the file access error, then the message
    // that names the failed step.
    ASSERT_EQ(boxes.messageBoxes().size(), 3u);
    EXPECT_EQ(boxes.messageBoxes()[2].text,
              "Error adding symbols to diagram. The file 'DOS.SLB' may be bad or missing.");
    EXPECT_EQ(host.newDiagrams, 1);

    boxes.clearRecords();
    // The library is still missing at this point, yet the message is about the names, so a names
    // failure is reported ahead of a library failure.
    std::filesystem::remove(folder.file("DOSNAMES.DAT"));
    EXPECT_EQ(open(dosFile()), 1);
    ASSERT_EQ(boxes.messageBoxes().size(), 3u);
    EXPECT_EQ(boxes.messageBoxes()[2].text,
              "Error extracting DOS symbol names from data file. The file 'DOSNAMES.DAT' may be bad or missing.");
}

TEST_F(DosImport, ATruncatedDosFileIsRefused) {
    const std::string whole = dosFile();
    // The cuts fall in the cell values, the labels, the title and the last crossover. Losing 3
    // bytes removes the 2-byte rung number and half of the value before it.
    for (size_t length : {size_t{4000}, size_t{7600}, size_t{13000}, whole.size() - 3}) {
        boxes.clearRecords();
        host.dos.created = {};
        EXPECT_EQ(open(whole.substr(0, length)), 1) << length;
        // The file is parsed in full before a diagram is created, so a refused file never reaches
        // createDiagram.
        EXPECT_EQ(host.dos.created, std::make_pair(0, 0));
        ASSERT_EQ(boxes.messageBoxes().size(), 2u) << length;
        EXPECT_EQ(boxes.messageBoxes()[1].text, "An unknown error has occured while accessing the file '" +
                                                     folder.file("old.dgm").string() + "'.");
    }
}

}  // namespace
