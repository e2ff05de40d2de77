#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstring>
#include <filesystem>

#include "app/core/util/fixed_text.h"
#include "app/core/widgets/file_dialog_state.h"
#include "app/core/widgets/progress_window.h"
#include "app/files/diagram_document.h"
#include "app/shell/panes/cell_text_editor.h"
#include "app/shell/window/dos_import_host.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/shell/shown_shell_fixture.h"
#include "tests/engine/sim/diagram_builder.h"
#include "tests/support/byte_builder.h"

namespace {

using namespace qv::app;
namespace mb = qv::mb;
using qv::test::ByteBuilder;
using qv::test::ShownShellTest;

// A DOS-version diagram written field by field. All four lists are empty
// (each count 0 holds one pair of int16): L = 4 x 4 bytes.
constexpr size_t L = 16;

size_t valueAt(int k, int rung, int column) { return 3464 + 2 * ((k - 1) * 350 + (column - 1) * 50 + (rung - 1)); }
size_t linkAt(int rung, int boundary) { return 6964 + 2 * ((boundary - 1) * 49 + (rung - 1)); }
size_t buttonCellAt(int k, int button) { return 7560 + L + 2 * ((k - 1) * 7 + (button - 1)); }
size_t labelAt(int line, int rung, int column) {
    return 7588 + L + 5 * ((line - 1) * 350 + (column - 1) * 50 + (rung - 1));
}
size_t wireLabelAt(int rung, int column) { return 11088 + L + 5 * ((column - 1) * 50 + (rung - 1)); }
size_t captionAt(int line, int button) { return 12838 + L + 10 * ((line - 1) * 7 + (button - 1)); }
constexpr size_t kTitle = 12978 + L;  // fields of 35, 8, 32, 4, 19 and 10 characters
constexpr size_t kRecords = 13086 + L;

std::string padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// DOS rung 1: STOP (NC pushbutton, code 14), START (NO pushbutton, 13),
// four line cells, relay CR (3); rung 2: CR's seal-in contact (NO, 12)
// under START, joined by links at boundaries 1 and 2. Buttons 1 and 2 are
// START and STOP; the title block names the pump station.
// The fixed part of a file with an empty grid and blank texts.
ByteBuilder emptyDosFile() {
    ByteBuilder b;
    b.text(0, padded("THE QUELLORVANE DOS DIAGRAM", 30));
    b.fill(7588 + L, kRecords - (7588 + L), ' ');
    b.i16(7552, 0).i16(7554, 0).i16(7556, 0).i16(7558, 0);
    return b;
}

ByteBuilder startStopFile() {
    ByteBuilder b = emptyDosFile();
    b.i16(valueAt(1, 1, 1), 14).i16(valueAt(1, 1, 2), 13);
    for (int c = 3; c <= 6; ++c) b.i16(valueAt(1, 1, c), 1);
    b.i16(valueAt(1, 1, 7), 3).i16(valueAt(1, 2, 2), 12);
    b.i16(linkAt(1, 1), 1).i16(linkAt(1, 2), 1);
    b.i16(buttonCellAt(1, 1), 1).i16(buttonCellAt(2, 1), 2);  // button 1 on START
    b.i16(buttonCellAt(1, 2), 1).i16(buttonCellAt(2, 2), 1);  // button 2 on STOP
    b.text(labelAt(1, 1, 1), "STOP ").text(labelAt(1, 1, 2), "START").text(labelAt(1, 1, 7), "CR   ");
    b.text(labelAt(2, 1, 7), " 1   ").text(labelAt(1, 2, 2), "CR   ");
    b.text(wireLabelAt(1, 7), "W2   ");
    b.text(captionAt(1, 1), "START     ").text(captionAt(2, 1), "PUMP      ");
    b.text(captionAt(1, 2), "STOP      ");
    b.text(kTitle, "PUMP STATION").text(kTitle + 35, "12/13/26").text(kTitle + 43, "J. SMITH");
    // CR lists its contact at (2, 2): two bytes, one pair.
    b.addI16(1).addI16(7).addI16(2).addU8(2).addU8(2);
    b.addI16(-111).addI16(0);
    b.addZeros(576);
    b.addI16(1);  // first rung number 1: automatic numbering
    return b;
}

LADINDEX cellAt(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    return cell;
}

std::string trimmed(const char* text, size_t size) { return TrimBlanks(std::string(text, strnlen(text, size))); }

// The symbol's name and the library it came from.
std::pair<std::string, std::string> symbolAt(int32_t rung, int32_t col) {
    const int32_t n = GETLADINDEXSYMBOLPTR(rung, 1, col);
    if (n <= 0) return {};
    LADSYMBOL symbol{};
    GETLADSYMBOLSTRUCTURE(n, &symbol);
    return {trimmed(symbol.SymbolName, sizeof symbol.SymbolName), trimmed(symbol.LibraryName, sizeof symbol.LibraryName)};
}

std::string drawingText(int32_t index) {
    char text[256] = {};
    GETDRAWINGTEXT(0, index, text, sizeof text);
    return text;
}

bool relayPowered() {
    const LADINDEX relay = cellAt(1, 1, 8);
    return relay.Frame != 0 && (relay.Status & 1) != 0;
}

void passes() {
    for (int i = 0; i < 4; ++i) TESTALL();
}

class DosImportInTheProgram : public ShownShellTest {
protected:
    void SetUp() override {
        ShownShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app->files.saveSettings = [](Application&) {};
        host.clearRecords();
    }

    // File > Open with the file's whole path typed into the dialog.
    void openThroughTheFileMenu(const std::filesystem::path& path) {
        qv::test::whenModalOpens([path](QWidget& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            // Set whole, so no completion list takes the Return key.
            name->setText(QString::fromStdString(path.string()));
            QTest::keyClick(name, Qt::Key_Return);
        });
        window().action(QStringLiteral("mnuFileOpen"))->trigger();
        QApplication::processEvents();
    }
};

TEST_F(DosImportInTheProgram, FileOpenConvertsAStartStopRungThatThenRuns) {
    const std::filesystem::path path = folder.file("PUMP.DGM");
    qv::test::writeBytes(path, startStopFile().str());
    openThroughTheFileMenu(path);

    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The file being loaded was created with a DOS version of The Quellorvane. When saved it will be saved "
              "in the Window's format. Be sure to save it in a different location or under a different name if you "
              "do not want the original file format changed.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(host.messageBoxes()[0].style & mb::kIconMask, mb::kIconInformation);

    // Two DOS rungs: 2 + 4 rungs of 11 columns, taken as a loaded document.
    EXPECT_EQ(app->document.DiagramSize.MaxRungs, 6);
    EXPECT_EQ(app->document.DiagramSize.MaxCols, 11);
    EXPECT_EQ(app->document.File.LoadedFileVersion, 1.0f);
    EXPECT_EQ(app->document.File.DiagramDescription, "<No Description>");
    EXPECT_EQ(app->settings.RecentFileUse[kSlotLadderDiagram].FileName, "PUMP.DGM");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_EQ(cellAt(1, 1, 1).Property1, 0.0f);  // numbered automatically

    // Symbols one column right of their DOS cells, from the DOS library.
    const std::string dosLibrary = "DOS Format Conversion Library";
    EXPECT_EQ(symbolAt(1, 2), std::make_pair(std::string("NC Pushbutton"), dosLibrary));
    EXPECT_EQ(symbolAt(1, 3), std::make_pair(std::string("NO Pushbutton"), dosLibrary));
    EXPECT_EQ(symbolAt(1, 8), std::make_pair(std::string("Control Relay"), dosLibrary));
    EXPECT_EQ(symbolAt(2, 3), std::make_pair(std::string("NO Contact"), dosLibrary));
    for (int32_t c = 4; c <= 7; ++c) EXPECT_EQ(cellAt(1, 1, c).SymbolPtr, -1) << c;
    // The supply: L1 where the new diagram has it, L2 moved to column 9,
    // the rails down rung 2 and the links around START.
    POWERPOINT l2{};
    GETPOWERPOINTSTRUCTURE(2, &l2);
    EXPECT_EQ(std::make_tuple(l2.Rung, l2.Layer, l2.Col), std::make_tuple(1, 0, 9));
    EXPECT_EQ(cellAt(1, 0, 3).SymbolPtr, 0);
    for (int32_t c : {2, 3, 4, 9}) EXPECT_EQ(cellAt(2, 0, c).SymbolPtr, -1) << c;

    EXPECT_EQ(CellText(1, 1, 2, kCellDescription), "STOP\r\n");
    EXPECT_EQ(CellText(1, 1, 8, kCellDescription), "CR\r\n1");
    EXPECT_EQ(CellText(1, 1, 8, kCellRbWire), "W2");
    EXPECT_EQ(CellText(2, 1, 3, kCellDescription), "CR\r\n");

    // CR's seal-in contact is its child, a normally open contact.
    ASSERT_GT(cellAt(1, 1, 8).AssignmentPtr, 0);
    EXPECT_LT(cellAt(2, 1, 3).AssignmentPtr, 0);
    LADASSIGNMENTPTRS range{};
    GETLADASSIGNMENTPTRSSTRUCTURE(cellAt(1, 1, 8).AssignmentPtr, &range);
    ASSERT_EQ(range.End - range.Start, 0);
    LADASSIGNMENT child{};
    GETLADASSIGNMENTSTRUCTURE(range.Start, &child);
    EXPECT_EQ(std::make_tuple(child.Rung, child.Layer, child.Col, child.ChildClass, child.Mode),
              std::make_tuple(2, 1, 3, 24, 0));

    // Panel buttons 0 and 1 press START and STOP.
    PBASSIGNMENT button{};
    GETPANELBUTTONSTRUCTURE(0, &button);
    EXPECT_STREQ(button.Caption, "START PUMP");
    EXPECT_EQ(std::make_tuple(button.Rung[1], button.Col[1], button.ClassType[1], button.Action[1]),
              std::make_tuple(1, 3, 14, 2));
    GETPANELBUTTONSTRUCTURE(1, &button);
    EXPECT_STREQ(button.Caption, "STOP ");

    // The title block: the template's ten objects, its texts 1..3 the
    // first, third and fifth field as the file holds them.
    ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 10);
    SYMBOLDRAWEDIT title{};
    GETDRAWINGOBJECTSTRUCTURE(0, 5, &title);
    EXPECT_EQ(title.Type, 10);
    EXPECT_EQ(title.X1, 4 + 560) << "anchored where the import put it";
    EXPECT_EQ(drawingText(title.TextIndex), padded("PUMP STATION", 35));
    GETDRAWINGOBJECTSTRUCTURE(0, 6, &title);
    EXPECT_EQ(drawingText(title.TextIndex), padded("J. SMITH", 32));
    GETDRAWINGOBJECTSTRUCTURE(0, 8, &title);
    EXPECT_EQ(drawingText(title.TextIndex), "12/13/26");
    app->Redraw();
    QApplication::processEvents();
    qv::test::saveWindowShot(window(), "dos_import_start_stop");

    // Run: START seals the relay in, STOP drops it out.
    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    passes();
    EXPECT_FALSE(relayPowered());
    int32_t shorted = 0;
    PUSHBUTTONCONTROLHEADPRESSED(1, 1, 3, &shorted);
    passes();
    EXPECT_TRUE(relayPowered());
    PUSHBUTTONCONTROLHEADRELEASED(1, 1, 3, &shorted);
    passes();
    EXPECT_TRUE(relayPowered()) << "held through the seal-in contact";
    PUSHBUTTONCONTROLHEADPRESSED(1, 1, 2, &shorted);
    passes();
    EXPECT_FALSE(relayPowered());
    PUSHBUTTONCONTROLHEADRELEASED(1, 1, 2, &shorted);
    passes();
    EXPECT_FALSE(relayPowered()) << "the seal is open";
    simtest::switchOffDiagram();
}

// DOS rung 1: NO pushbutton, lines, an off-delay timer coil (5 s); rung 2:
// a two-position selector switch; rung 3: its second contact and the
// timer's delayed contact; rung 4: the contact-location marker; rung 5: a
// text block over two cells. No title: the title block stays out.
ByteBuilder selectorAndTimerFile() {
    ByteBuilder b = emptyDosFile();
    b.i16(valueAt(1, 1, 1), 13);
    for (int c = 2; c <= 6; ++c) b.i16(valueAt(1, 1, c), 1);
    b.i16(valueAt(1, 1, 7), 4).i16(valueAt(4, 1, 7), 0).i16(valueAt(5, 1, 7), 5);
    b.i16(valueAt(1, 2, 1), 27);
    b.i16(valueAt(1, 3, 1), 12).i16(valueAt(1, 3, 3), 15).i16(valueAt(3, 3, 3), 0);
    b.i16(valueAt(1, 4, 7), 40);
    b.i16(valueAt(1, 5, 1), 76).i16(valueAt(2, 5, 1), 1).i16(valueAt(1, 5, 2), 76).i16(valueAt(2, 5, 2), 1);
    b.i16(buttonCellAt(1, 1), 2).i16(buttonCellAt(2, 1), 1);  // button 1 on the selector switch
    b.text(captionAt(1, 1), "MODE      ");
    b.addI16(1).addI16(7).addI16(2).addU8(3).addU8(3);  // the timer lists (3, 3)
    b.addI16(-111).addI16(1);
    for (const char* line : {"PUMP RUNS   ", "ON LEVEL    ", "            ", "            "}) b.addText(line);
    b.addZeros(576);
    b.addI16(100);
    return b;
}

TEST_F(DosImportInTheProgram, SelectorSwitchesTimersMarkersAndTextBlocksComeThroughTheEditor) {
    const std::filesystem::path path = folder.file("MODES.DGM");
    qv::test::writeBytes(path, selectorAndTimerFile().str());
    ASSERT_EQ(app->files.openDiagramFile(*app, path.string()), 0);
    EXPECT_EQ(host.messageBoxes().size(), 1u);

    // Five DOS rungs and one selector switch: 5 + 1 + 4 rungs; DOS rungs 2
    // and on move one down for the selector's head.
    EXPECT_EQ(app->document.DiagramSize.MaxRungs, 10);
    EXPECT_EQ(cellAt(1, 1, 1).Property1, 100.0f);
    EXPECT_EQ(symbolAt(2, 2).first, "2-Position Selector");
    EXPECT_EQ(symbolAt(3, 2).first, "NC Contact");
    EXPECT_EQ(symbolAt(4, 2).first, "NO Contact");
    EXPECT_EQ(symbolAt(4, 4).first, "NC Timed Opening Contact");
    EXPECT_EQ(symbolAt(5, 8).first, "Contact Locations");

    auto children = [](int32_t rung, int32_t col) {
        std::vector<LADASSIGNMENT> found;
        const int32_t group = cellAt(rung, 1, col).AssignmentPtr;
        if (group <= 0) return found;
        LADASSIGNMENTPTRS range{};
        GETLADASSIGNMENTPTRSSTRUCTURE(group, &range);
        for (int32_t n = range.Start; n <= range.End; ++n) {
            LADASSIGNMENT child{};
            GETLADASSIGNMENTSTRUCTURE(n, &child);
            found.push_back(child);
        }
        return found;
    };
    // The head switches both contacts in position 1.
    const std::vector<LADASSIGNMENT> selector = children(2, 2);
    ASSERT_EQ(selector.size(), 2u);
    EXPECT_EQ(std::make_tuple(selector[0].Rung, selector[0].Col, selector[0].ChildClass, selector[0].Positions),
              std::make_tuple(3, 2, 23, 2));
    EXPECT_EQ(std::make_tuple(selector[1].Rung, selector[1].Col, selector[1].ChildClass, selector[1].Positions),
              std::make_tuple(4, 2, 24, 2));
    // The timer's contact is delayed; an off-delay of 5 s.
    const std::vector<LADASSIGNMENT> timer = children(1, 8);
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_EQ(std::make_tuple(timer[0].Rung, timer[0].Col, timer[0].ChildClass, timer[0].Mode),
              std::make_tuple(4, 4, 23, 1));
    EXPECT_EQ(cellAt(1, 1, 8).Property2, 5.0f);
    EXPECT_EQ(cellAt(1, 1, 8).Property1, 0.0f);

    // With the marker in the diagram, the timer's rung shows it right of
    // the rail; rungs without a relay coil do not.
    EXPECT_EQ(symbolAt(1, 9).first, "Contact Locations");
    EXPECT_EQ(symbolAt(1, 10).first, "Contact Locations");
    EXPECT_EQ(cellAt(3, 1, 9).SymbolPtr, 0);

    PBASSIGNMENT button{};
    GETPANELBUTTONSTRUCTURE(0, &button);
    EXPECT_EQ(std::make_tuple(button.Rung[1], button.Col[1], button.ClassType[1], button.Action[1]),
              std::make_tuple(2, 2, 19, 2));

    // One text box of 24 characters a line; no title block.
    ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 1);
    SYMBOLDRAWEDIT box{};
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &box);
    EXPECT_EQ(box.Type, 10);
    EXPECT_EQ(drawingText(box.TextIndex), "PUMP RUNS   PUMP RUNS   \r\nON LEVEL    ON LEVEL    \r\n" + std::string(24, ' ') +
                                              "\r\n" + std::string(24, ' '));
    app->Redraw();
    QApplication::processEvents();
    qv::test::saveWindowShot(window(), "dos_import_selector_timer");
}

TEST_F(DosImportInTheProgram, SavingTheImportAsksOnceAndWritesTheCurrentFormat) {
    const std::filesystem::path path = folder.file("PUMP.DGM");
    qv::test::writeBytes(path, startStopFile().str());
    ASSERT_EQ(app->files.openDiagramFile(*app, path.string()), 0);
    host.clearRecords();

    host.answerNext(mb::kIdYes);
    ASSERT_EQ(app->files.saveDiagram(*app), 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("This file was originally saved using an earlier version", 0), 0u);
    EXPECT_EQ(app->document.File.LoadedFileVersion, kCurrentDiagramVersion);

    // Opened again it is a diagram of this version with the same cells and
    // title block; from then on each save writes the same bytes.
    std::string saves[2];
    for (std::string& saved : saves) {
        host.clearRecords();
        ASSERT_EQ(app->files.openDiagramFile(*app, path.string()), 0);
        EXPECT_TRUE(host.messageBoxes().empty());
        EXPECT_EQ(symbolAt(1, 8).first, "Control Relay");
        EXPECT_GT(cellAt(1, 1, 8).AssignmentPtr, 0);
        ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 10);
        SYMBOLDRAWEDIT title{};
        GETDRAWINGOBJECTSTRUCTURE(0, 5, &title);
        EXPECT_EQ(drawingText(title.TextIndex), padded("PUMP STATION", 35));
        ASSERT_EQ(app->files.saveDiagram(*app), 0);
        EXPECT_TRUE(host.messageBoxes().empty());
        saved = qv::test::readBytes(path);
    }
    EXPECT_EQ(saves[0].size(), saves[1].size());
    EXPECT_TRUE(saves[0] == saves[1]);
}

TEST_F(DosImportInTheProgram, ABrokenDosFileIsReportedAndLeavesTheOpenDiagram) {
    const std::string whole = startStopFile().str();
    const std::filesystem::path path = folder.file("broken.dgm");
    // The diagram open before: named, with a change not yet saved.
    const DIAGRAMSIZE size = app->document.DiagramSize;
    app->settings.RecentFileUse[kSlotLadderDiagram] = {"kept.lad", folder.path().string() + "/", "Kept"};
    app->document.File.DiagramDescription = "Kept";
    SIZEDRAWINGOBJECTARRAY(0, 1);
    ACCESSDIAGRAMMODIFIEDFLAG(1);
    for (size_t length : {size_t{5000}, size_t{12000}, kRecords + 5}) {
        SCOPED_TRACE(length);
        qv::test::writeBytes(path, whole.substr(0, length));
        host.clearRecords();
        EXPECT_EQ(app->files.openDiagramFile(*app, path.string()), 1);
        ASSERT_EQ(host.messageBoxes().size(), 2u);
        EXPECT_EQ(host.messageBoxes()[1].text,
                  "An unknown error has occured while accessing the file '" + path.string() + "'.");
        EXPECT_EQ(host.messageBoxes()[1].caption, "The Quellorvane 8.0 [Error]");
        // Nothing of the file came in and nothing of the open diagram went.
        EXPECT_EQ(app->document.DiagramSize.MaxRungs, size.MaxRungs);
        EXPECT_EQ(app->document.DiagramSize.MaxCols, size.MaxCols);
        EXPECT_EQ(app->settings.RecentFileUse[kSlotLadderDiagram].FileName, "kept.lad");
        EXPECT_EQ(app->document.File.DiagramDescription, "Kept");
        EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 1);
        for (int32_t n = 1; n <= GETUBLADSYMBOL(); ++n) {
            LADSYMBOL symbol{};
            GETLADSYMBOLSTRUCTURE(n, &symbol);
            EXPECT_NE(trimmed(symbol.LibraryName, sizeof symbol.LibraryName), "DOS Format Conversion Library");
        }
        EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "the unsaved change is still there to be saved";
        EXPECT_EQ(window().findChild<QWidget*>(QStringLiteral("frmStatusBar")), nullptr);
    }
}

TEST_F(DosImportInTheProgram, TheProgressWindowIsCentredOverTheMainWindowWithoutTakingTheFocus) {
    ShellDosImportHost dos(*app);
    dos.showProgress();
    ProgressWindow* progress = dos.progressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->caption()->text(), QStringLiteral("Converting DOS File"));
    EXPECT_TRUE(progress->testAttribute(Qt::WA_ShowWithoutActivating));
    const QRect main = window().frameGeometry();
    EXPECT_NEAR(progress->geometry().center().x(), main.center().x(), 1);
    EXPECT_NEAR(progress->geometry().center().y(), main.center().y(), 1);
    dos.setProgress(35);
    EXPECT_EQ(progress->percent(), 35);
    // The bar fills in the third standard colour (dark cyan).
    EXPECT_EQ(progress->bar().pixelColor(2, 2), QColor(0x00, 0x80, 0x80));
    qv::test::saveWindowShot(*progress, "dos_import_progress");
    dos.closeProgress();
    EXPECT_EQ(dos.progressWindow(), nullptr);
}

}  // namespace
