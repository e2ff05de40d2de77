// The symbol editor in the running program: from the library window's New
// Symbol through the class chooser into the editor, symbols drawn with the
// mouse and saved into the library, placed from the library window into a
// lamp circuit and run; then one of them redrawn with a gap, saved again
// once the user agreed to the points it no longer joins, and the running
// diagram follows its new map byte.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <map>

#include "app/core/widgets/file_dialog_state.h"
#include "app/symbol_editor/symbol_editor_hooks.h"
#include "app/symbol_editor/symbol_library_save.h"
#include "app/symbols/library/library_create.h"
#include "app/symbols/library/symbol_extract.h"
#include "app/symbols/window/class_types_dialog.h"
#include "app/symbols/window/symbol_library_window.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/simulation/run_fixture.h"
#include "tests/app/symbol_editor/editor_test_support.h"
#include "tests/support/scoped_env.h"

namespace {

using qv::test::GridMouse;
using simtest::Cell;

class SymbolEditorEndToEnd : public qv::test::EditingTest {
protected:
    const Cell handSwitch{1, 1, 1}, link{1, 1, 2}, lamp{1, 1, 3};

    // Rung 1 between the rails: two empty cells, then a pilot light.
    std::string buildLampCircuit() {
        simtest::Ladder ladder{1, 3, &qv::test::loadShippedClasses};
        ladder.place(lamp, qv::test::extractStandard("Red Pilot Light"), 0, "LAMP");
        const std::string path = folder.file("lamp.lad").string();
        int32_t error = 0;
        SAVEDIAGRAM(&error, path.c_str(), "Lamp", "", "");
        EXPECT_EQ(error, 0);
        return path;
    }

    bool openLampCircuit() {
        const std::string path = buildLampCircuit();
        if (!start()) return false;
        if (app->files.openDiagramFile(*app, path) != 0) return false;
        // The file holds no layout of its own: the first preset.
        qv::app::ApplyDisplaySetting(*app, 1, 1, 1);
        RESETGLBDISPLAYOUTLINES();
        app->Redraw();
        editor = qv::app::FindDiagramEditor(*app);
        inputState = std::make_unique<qv::app::InputStateFilter>();
        qApp->installEventFilter(inputState.get());
        tickOnMouse = std::make_unique<qv::test::TickOnMouse>(*app);
        for (int32_t p = 0; p <= 1; ++p) pane(p)->installEventFilter(tickOnMouse.get());
        return editor != nullptr;
    }

    // The library window of the test's own library, as the program makes it.
    qv::app::SymbolLibraryWindow* showLibrary() {
        qv::app::FileDialogState& slot = app->settings.RecentFileUse[qv::app::kSlotSymbolLibrary];
        slot.Folder = folder.path().string();
        slot.FileName = "E2E.SLB";
        slot.Description = "End To End";
        // Start-up made the window with the shipped library: made again, it
        // reads this one.
        delete window().findChild<qv::app::SymbolLibraryWindow*>();
        qv::app::CallHook(app->editingHooks.ShowSymbolLibraryWindow, true);
        auto* library = window().findChild<qv::app::SymbolLibraryWindow*>();
        if (library) library->CheckForUpdate();
        return library;
    }

    // New Symbol: the class chosen in the chooser, then `draw` in the editor.
    static void newSymbol(qv::app::SymbolLibraryWindow& library, int32_t symbolClass,
                          std::function<void(qv::app::SymbolEditorWindow&)> draw) {
        qv::test::onNextModal([symbolClass, draw](QWidget* chooser) {
            auto* classes = static_cast<qv::app::ClassTypesDialog*>(chooser);
            classes->findChild<QListWidget*>("lstOwnerDraw(1)")->setCurrentRow(
                classes->GetListIndexFromSymbolClassID(symbolClass));
            qv::test::onNextModal([draw](QWidget* shown) {
                ASSERT_EQ(shown->objectName(), QStringLiteral("frmSymbolEditor"));
                draw(*static_cast<qv::app::SymbolEditorWindow*>(shown));
            });
            QTest::mouseClick(chooser->findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
        });
        library.SymbolLibraryMenuFileSelect(0);
    }

    // Save As under `name`, then Exit.
    static void saveAsAndExit(qv::app::SymbolEditorWindow& symbolEditor, const char* name) {
        qv::test::onNextModal([name](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>("txtSymbolName"), name);
            QTest::mouseClick(dialog->findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
        });
        symbolEditor.SEMenuFileSelect(0);
        EXPECT_FALSE(symbolEditor.model().Changed());
        symbolEditor.SEMenuFileSelect(3);
    }

    static void tool(qv::app::SymbolEditorWindow& symbolEditor, int32_t n) {
        auto* button = symbolEditor.findChild<QWidget*>(QStringLiteral("SSRibbon1(%1)").arg(n));
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    // The library window's current symbol by name, then a left press on
    // the empty cell places it.
    void placeFromLibrary(qv::app::SymbolLibraryWindow& library, const std::string& name, const Cell& at) {
        int32_t position = 0;
        for (size_t p = 1; p < library.DisplayList().size(); ++p) {
            const qv::app::LibraryPick pick = [&] {
                QTest::mouseClick(library.findChild<QWidget*>("Picture1(0)"), Qt::LeftButton, {},
                                  library.CellCentre(static_cast<int32_t>(p)));
                return library.CurrentPick();
            }();
            if (trimmed(pick.Name) == name) {
                position = static_cast<int32_t>(p);
                break;
            }
        }
        ASSERT_NE(position, 0) << name << " is not in the library window";
        leftClick(cellCentre(at.rung, at.layer, at.col));
        ASSERT_GT(GETLADINDEXSYMBOLPTR(at.rung, at.layer, at.col), 0) << name << " was not placed";
    }

    static std::string trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }

    // Switches on, runs a few passes and tells whether the lamp is lit.
    static bool lampLitAfterPasses(const Cell& lampCell) {
        for (int i = 0; i < 4; ++i) TESTALL();
        return GETLADINDEXFRAME(lampCell.rung, lampCell.layer, lampCell.col) == 1;
    }
};

TEST_F(SymbolEditorEndToEnd, SymbolsDrawnInTheEditorArePlacedAndRunAsTheirDrawingSays) {
    ASSERT_EQ(qv::app::WriteEmptyLibrary(folder.file("E2E.SLB"), "End To End"), 0);
    ASSERT_TRUE(openLampCircuit());
    qv::app::SymbolLibraryWindow* library = showLibrary();
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(library->SymbolCount(), 0);

    // A normally open switch of two frames: open at rest, closed operated.
    newSymbol(*library, 3, [&](qv::app::SymbolEditorWindow& symbolEditor) {
        EXPECT_EQ(symbolEditor.model().FrameCount, 2);
        GridMouse mouse(symbolEditor);
        tool(symbolEditor, 2);
        mouse.drag(0, 15, 8, 15);
        mouse.drag(22, 15, 30, 15);
        mouse.drag(8, 15, 21, 7);
        symbolEditor.ChangeFrame(1);
        mouse.drag(0, 15, 30, 15);
        qv::test::saveScreenshot(symbolEditor, "symbol_editor_end_to_end_switch");
        saveAsAndExit(symbolEditor, "HAND SWITCH");
    });
    // A plain link that conducts because its line runs left to right.
    newSymbol(*library, 1, [&](qv::app::SymbolEditorWindow& symbolEditor) {
        tool(symbolEditor, 2);
        GridMouse(symbolEditor).drag(0, 15, 30, 15);
        saveAsAndExit(symbolEditor, "LINK");
    });
    ASSERT_EQ(library->SymbolCount(), 2) << "the library window follows the saves";
    placeFromLibrary(*library, "HAND SWITCH", handSwitch);
    placeFromLibrary(*library, "LINK", link);
    const int32_t linkSymbol = GETLADINDEXSYMBOLPTR(link.rung, link.layer, link.col);
    EXPECT_EQ(GETLADSYMBOLMAPVALUE(linkSymbol), 1);
    EXPECT_EQ(GETLADSYMBOLMAPVALUE(GETLADINDEXSYMBOLPTR(handSwitch.rung, handSwitch.layer, handSwitch.col)), 0);
    qv::test::saveWindowShot(window(), "symbol_editor_end_to_end_diagram");

    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    EXPECT_FALSE(lampLitAfterPasses(lamp)) << "the switch is open at rest";
    simtest::setFrame(handSwitch, 1);
    CONTACTSTATECHANGED(handSwitch.rung, handSwitch.layer, handSwitch.col);
    EXPECT_TRUE(lampLitAfterPasses(lamp)) << "operated, the switch closes and the link conducts";
    simtest::switchOffDiagram();

    // The link redrawn with a gap: saved again, the diagram follows.
    QTest::mouseClick(library->findChild<QWidget*>("Picture1(0)"), Qt::LeftButton, {}, library->CellCentre(2));
    ASSERT_EQ(trimmed(library->CurrentPick().Name), "LINK");
    qv::test::onNextModal([&](QWidget* dialog) {
        auto& symbolEditor = *static_cast<qv::app::SymbolEditorWindow*>(dialog);
        EXPECT_EQ(symbolEditor.SymbolName(), "LINK");
        GridMouse mouse(symbolEditor);
        mouse.click(15, 15);
        symbolEditor.SEMenuEditSelect(3);
        tool(symbolEditor, 2);
        mouse.drag(0, 15, 10, 15);
        mouse.drag(20, 15, 30, 15);
        // The save names the points the gap parts, and goes on at Yes.
        host.clearRecords();
        host.answerNext(qv::mb::kIdYes);
        symbolEditor.SEMenuFileSelect(1);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "The changed drawing no longer joins these connection points, so power will not pass between "
                  "them: Left Side and Right Side. Do you wish to save the symbol anyway?");
        EXPECT_FALSE(symbolEditor.model().Changed());
        symbolEditor.SEMenuFileSelect(3);
    });
    library->SymbolLibraryMenuEditSelect(0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(link.rung, link.layer, link.col), linkSymbol);
    EXPECT_EQ(GETLADSYMBOLMAPVALUE(linkSymbol), 0);
    LADINDEX cell{};
    GETLADINDEX(link.rung, link.layer, link.col, &cell);
    EXPECT_EQ(cell.MapValue, 0) << "the cell takes the new map byte";
    EXPECT_EQ(library->SymbolCount(), 2);

    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    simtest::setFrame(handSwitch, 1);
    CONTACTSTATECHANGED(handSwitch.rung, handSwitch.layer, handSwitch.col);
    EXPECT_FALSE(lampLitAfterPasses(lamp)) << "the gap in the link's drawing stops the power";
    simtest::switchOffDiagram();
}

// Every file of a folder, hidden ones too, with its bytes.
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = qv::test::readBytes(entry.path());
    return files;
}

// The shipped data as an installation has it, which the program only
// reads: a new symbol saved into the shipped standard library goes into
// the user's own copy of it, which the library window shows from then on
// and which places the symbol. The shipped folder stays byte for byte.
TEST_F(SymbolEditorEndToEnd, ASymbolSavedIntoTheShippedLibraryGoesIntoTheUsersOwnCopy) {
    const std::filesystem::path shipped = folder.path() / "share";
    std::filesystem::copy(qv::dataFolder(), shipped, std::filesystem::copy_options::recursive);
    qv::test::ScopedEnv data("QUELLORVANE_DATA", shipped.string());
    const auto before = folderContents(shipped);
    ASSERT_TRUE(openLampCircuit());
    auto* library = window().findChild<qv::app::SymbolLibraryWindow*>();
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(library->Settings().LibraryDescription, "Standard Library");
    // Tall enough to show every symbol.
    library->resize(403, 900);
    qv::app::CallHook(app->editingHooks.ShowSymbolLibraryWindow, true);
    library->CheckForUpdate();
    const int32_t shippedCount = library->SymbolCount();
    ASSERT_GT(shippedCount, 0);

    newSymbol(*library, 1, [&](qv::app::SymbolEditorWindow& symbolEditor) {
        tool(symbolEditor, 2);
        GridMouse(symbolEditor).drag(0, 15, 30, 15);
        saveAsAndExit(symbolEditor, "MY LINK");
    });
    EXPECT_EQ(library->SymbolCount(), shippedCount + 1) << "the library window shows the user's copy";
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "Symbol Libraries" / "STANDARD.SLB"));
    EXPECT_EQ(folderContents(shipped), before) << "the shipped data folder was written";
    placeFromLibrary(*library, "MY LINK", link);
    EXPECT_EQ(folderContents(shipped), before);
}

}  // namespace

namespace {

// A symbol the diagram uses, saved again under another class: its cells go
// back to the first frame, which the new class surely has; saved again
// under its own class, they keep the frame they show.
class DiagramSymbolRefresh : public qv::test::ShellTest {};

TEST_F(DiagramSymbolRefresh, AClassChangeResetsTheFramesOfItsCells) {
    ASSERT_TRUE(start());
    app->CreateDiagram(3, 3, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Refresh", "", 0);
    const auto library = folder.file("REFRESH.SLB");
    qv::test::writeLibrary(library, "Refresh", {{"X", 7, 7, qv::test::recordOf(2)}});
    int32_t k = 0;
    ASSERT_EQ(qv::app::ExtractLibrarySymbol(library, 1, k, "Refresh"), 0);
    const int32_t symbols = GETUBLADSYMBOL();
    LADINDEX cell{};
    cell.SymbolPtr = k;
    cell.Enabled = 1;
    cell.Frame = 2;
    SETLADINDEX(2, 1, 2, &cell);

    qv::app::SymbolToSave same;
    same.Name = "X";
    same.Class = 7;
    same.ClassType = 7;
    same.Objects.push_back(qv::test::lineObject(3, 0, 4));
    qv::app::SymbolSaveOutcome outcome = qv::app::WriteSymbolToLibrary(library, same, "Refresh", folder.file("M"));
    ASSERT_EQ(outcome.Result, 0);
    EXPECT_TRUE(qv::app::RefreshDiagramSymbol(*app, library, "Refresh", "X", outcome.Number));
    EXPECT_EQ(GETLADINDEXFRAME(2, 1, 2), 2) << "the same class keeps the frame";

    qv::app::SymbolToSave other = same;
    other.Class = 3;
    other.ClassType = 2;
    outcome = qv::app::WriteSymbolToLibrary(library, other, "Refresh", folder.file("M"));
    ASSERT_EQ(outcome.Result, 0);
    EXPECT_TRUE(qv::app::RefreshDiagramSymbol(*app, library, "Refresh", "X", outcome.Number));
    EXPECT_EQ(GETLADSYMBOLCLASS(k), 3);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), k);
    EXPECT_EQ(GETLADINDEXFRAME(2, 1, 2), 0) << "a switch has no third frame";
    EXPECT_EQ(GETUBLADSYMBOL(), symbols);
    // A symbol the diagram does not hold is left alone.
    EXPECT_FALSE(qv::app::RefreshDiagramSymbol(*app, library, "Refresh", "Y", 1));
}

}  // namespace
