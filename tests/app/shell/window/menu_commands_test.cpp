/*
 * Runs the main window's menu and tool bar commands and checks their effects on the application's
 * state, the engine's settings, the captions and the buttons. Commands reach their work through
 * app->editingHooks, so a test replaces a hook to record a call or supply an answer, then triggers
 * the item by its object name. Message boxes are answered and recorded by the host: an answer has
 * to be queued before the command that asks, and the records are cleared where a later count must
 * start at zero. Hooks often capture locals of the test by reference, which works because they are
 * called while the test is still running.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "app/core/widgets/file_dialog.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/shell/window/application.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/toolbar_commands.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/files/widget_test_app.h"
#include "tests/app/marks_outside.h"
#include "tests/app/shell/shown_shell_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

using qv::test::ShownShellTest;
namespace mb = qv::mb;

// Gives the tests short ways to reach actions, tool buttons and layer check boxes by name, and a
// file dialog that needs no window.
class MenuCommandsTest : public ShownShellTest {
protected:
    void SetUp() override {
        ShownShellTest::SetUp();
        if (IsSkipped()) return;
    }
    QAction* item(const char* name) { return window().action(QString::fromLatin1(name)); }
    // Qt ignores a trigger on an action that was explicitly disabled, so tests of such items
    // enable them first. The ASSERT ends this helper only, with the missing name in its message.
    void trigger(const char* name) {
        QAction* action = item(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // Runs the same update as an opening menu without showing one, so that enabled states and
    // captions match the state just set.
    void openEditMenu() { qv::app::UpdateEditMenu(*app); }
    // An Edit item chosen the way the user does: the menu opens first.
    void editCommand(const char* name) {
        // The update has to come first: without it the item could still be disabled from an
        // earlier state and the trigger would do nothing.
        openEditMenu();
        trigger(name);
    }
    QToolButton* ribbon(int i) { return find<QToolButton>(QStringLiteral("ribDrawingTool(%1)").arg(i).toLatin1()); }
    QCheckBox* layer(int i) { return find<QCheckBox>(QStringLiteral("sschkLayer(%1)").arg(i).toLatin1()); }
    // The file dialog answers with `path` without a window.
    void chooseFile(const std::filesystem::path& path) {
        // The path is captured by value, since the hook outlives this call. Cancel 0 reports a
        // choice made, and the folder is returned with a closing slash, apart from the name:
        // /a/b.lad gives "/a/" and "b.lad".
        app->editingHooks.ChooseFile = [path, this](QWidget*, const qv::app::FileDialogRequest& request) {
            lastDialogKind = request.Kind;
            qv::app::FileDialogResult result;
            result.Cancel = 0;
            result.RetPath = path.parent_path().string() + "/";
            result.RetName = path.filename().string();
            return result;
        };
    }
    // The kind of dialog the last command asked for, by which a test tells that the right one was
    // requested; 0 while none was.
    int32_t lastDialogKind = 0;
};

// One row of the table below. The flags up to `clipboard` are the state to set up; the fields from
// `selectCaption` on are what the menu must then show.
struct EditMenuCase {
    const char* name;
    bool cells, objects, grid, drawing;
    int32_t clipboard;
    const char* selectCaption;
    bool selectEnabled, cutEnabled, pasteEnabled, renumberEnabled;
};

// The rows bear out these rules: cut, copy, delete and save template need a selected cell or
// object, paste needs clipboard content, and renumber needs selected cells with the grid shown.
// The select item is on when something is selected or at least one layer is shown, and its caption
// names what it would act on.
TEST_F(MenuCommandsTest, EditMenuEnablingFollowsTheSelectionAndLayers) {
    const EditMenuCase cases[] = {
        {"nothing, both layers hidden", false, false, false, false, 0, "&Select All", false, false, false, false},
        {"nothing, both layers", false, false, true, true, 0, "&Select All", true, false, false, false},
        {"nothing, grid only", false, false, true, false, 1, "&Select Entire Diagram &Grid", true, false, true, false},
        {"nothing, drawing only", false, false, false, true, 0, "&Select All Drawing Objects", true, false, false, false},
        {"cells", true, false, true, true, 0, "&Unselect Diagram Grid", true, true, false, true},
        {"objects", false, true, true, true, 0, "&Unselect Drawing Objects", true, true, false, false},
        {"both", true, true, true, true, 2, "&Unselect All", true, true, true, true},
        {"cells, grid hidden", true, false, false, true, 0, "&Unselect Diagram Grid", true, true, false, false},
    };
    for (const EditMenuCase& c : cases) {
        app->editing.CurrentHighlightArea[0].Flag = c.cells ? 1 : 0;
        const bool objects = c.objects;
        // Reports object 7 as selected only if the asked mask includes bit 1, so a search for
        // other states finds nothing. `objects` is copied because the hook stays installed after
        // this round of the loop.
        app->editingHooks.FindObjectWithStatus = [objects](int32_t mask) { return objects && (mask & 1) ? 7 : 0; };
        // A shown layer is written as -1 and a hidden one as 0.
        SETGLBDISPLAYGRIDLAYER(c.grid ? -1 : 0);
        SETGLBDISPLAYDRAWINGLAYER(c.drawing ? -1 : 0);
        app->interaction.ClipboardContent = c.clipboard;
        openEditMenu();
        EXPECT_EQ(item("mnuEditSelectUnselect")->text().toStdString(), c.selectCaption) << c.name;
        EXPECT_EQ(item("mnuEditSelectUnselect")->isEnabled(), c.selectEnabled) << c.name;
        // These four depend on the selection alone: in the last row the grid is hidden, yet
        // selected cells keep them enabled while renumber goes off.
        for (const char* name : {"mnuEditCut", "mnuEditCopy", "mnuEditDelete", "mnuEditSaveTemplate"})
            EXPECT_EQ(item(name)->isEnabled(), c.cutEnabled) << c.name << " " << name;
        EXPECT_EQ(item("mnuEditPaste")->isEnabled(), c.pasteEnabled) << c.name;
        EXPECT_EQ(item("mnuEditRenumber")->isEnabled(), c.renumberEnabled) << c.name;
        EXPECT_EQ(item("mnuEditInsertDelete")->isEnabled(), c.grid) << c.name;  // the diagram is 50 x 15
        // The options belong to drawing objects, so selected cells turn the item off even when
        // objects are selected too.
        EXPECT_EQ(item("mnuEditOptions")->isEnabled(), c.objects && !c.cells) << c.name;
    }
    // The options item stays off while the options window is shown.
    app->editing.CurrentHighlightArea[0].Flag = 0;
    app->settings.ToolWindowPlacements[qv::app::kToolDrawingOptions].Visible = -1;
    openEditMenu();
    EXPECT_FALSE(item("mnuEditOptions")->isEnabled());
    // The last row hid the grid layer; both layers are set back to shown before the test ends.
    SETGLBDISPLAYGRIDLAYER(-1);
    SETGLBDISPLAYDRAWINGLAYER(-1);
}

TEST_F(MenuCommandsTest, OpeningTheEditMenuCommitsTextEditsAndSetsItsItems) {
    int commits = 0;
    app->editingHooks.CommitTextEdits = [&] { ++commits; };
    app->interaction.ClipboardContent = 1;
    QMenu* edit = window().findChild<QMenu*>(QStringLiteral("mnuEdit"));
    ASSERT_NE(edit, nullptr);
    // popup returns at once, where exec would block the test until the menu closed. Events are
    // then processed so that the menu is really open for the checks and the picture.
    edit->popup(window().mapToGlobal(QPoint(40, 40)));
    QApplication::processEvents();
    // Opening the menu itself must end a text being typed, and just once, so that the commands act
    // on the finished text.
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(item("mnuEditPaste")->isEnabled());
    qv::test::saveWindowShot(*edit, "Menu_Edit");
    edit->close();
}

TEST_F(MenuCommandsTest, CutWithNothingCopiedDeletesNothing) {
    int deletes = 0;
    int32_t copied = 0;
    // The copy reports how much it copied through a captured variable, so one hook serves both
    // halves of the test: 0 first, 5 later.
    app->editingHooks.CopySelectionToClipboardFile = [&] { return copied; };
    app->editingHooks.DeleteSelectedDrawingObjects = [&] { ++deletes; };
    app->editing.CurrentHighlightArea[0].Flag = 1;
    // Left empty so that the highlighted cells stay as they are; only deletions of drawing objects
    // are counted.
    app->editingHooks.DeleteHighlightedCells = [] {};
    editCommand("mnuEditCut");
    // The copy returned 0, so the cut must stop there; going on would delete what the clipboard
    // does not hold.
    EXPECT_EQ(deletes, 0);
    copied = 5;
    editCommand("mnuEditCut");
    EXPECT_EQ(deletes, 1);
    // After the cut buttons 10 and 14 are off; 14 is Copy, which needs a selection.
    EXPECT_FALSE(find("ribToolBar(10)")->isEnabled());
    EXPECT_FALSE(find("ribToolBar(14)")->isEnabled());
}

// The paste's edit begins once the clipboard file was read and room found
// for its cells: a paste that brings nothing is no edit and marks nothing.
TEST_F(MenuCommandsTest, PasteMarksTheDiagramModifiedOnlyWhenSomethingCame) {
    std::vector<int32_t> edits;
    // The hook is copied before it is replaced, so that the recording one can pass each edit on to
    // it. Calling the member from inside the new hook would call that hook again without end.
    const auto runEdit = app->editingHooks.RunEdit;
    app->editingHooks.RunEdit = [&](int32_t action, const std::function<void()>& edit) {
        edits.push_back(action);
        runEdit(action, edit);
    };
    // A line cell at rung 5, column 6, for the last paste to copy. It is placed outside RunEdit,
    // so it leaves no entry in `edits`.
    qv::test::byHand([&] { qv::app::PlaceLineCell(*app, 5, 1, 6, 1); });
    const DIAGRAMSIZE size = app->document.DiagramSize;
    const auto pasteAfterCopyOf = [&](int32_t firstRung, int32_t firstCol, int32_t lastRung, int32_t lastCol) {
        ASSERT_TRUE(qv::app::HighlightCellBlock(*app, firstRung, firstCol, lastRung, lastCol, false));
        editCommand("mnuEditCopy");
        // The flag is cleared between copy and paste, so whatever marks the diagram afterwards is
        // the paste.
        app->ClearDiagramModified();
        editCommand("mnuEditPaste");
    };
    // Nothing came: no clipboard file (its box answered Cancel), or cells
    // with no room for them (the whole diagram's block).
    app->interaction.ClipboardContent = 1;
    // The clipboard still claims content, so the item stays enabled and the command gets as far as
    // reading the file, which is gone.
    std::filesystem::remove(app->shell.WorkFolder / "COPYDATA.TMP");
    app->ClearDiagramModified();
    editCommand("mnuEditPaste");
    EXPECT_TRUE(find("ribToolBar(10)")->isEnabled());
    pasteAfterCopyOf(1, 1, size.MaxRungs, size.MaxCols);
    // One box for the missing file and one for the lack of room; the successful paste below must
    // add none.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[1].text, "The diagram does not have an area available that is large enough to "
                                           "support the number of diagram cells you are trying to paste.");
    EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_TRUE(edits.empty()) << "no edit was begun";
    // A single cell, copied from where the line cell was placed, finds room.
    pasteAfterCopyOf(5, 6, 5, 6);
    EXPECT_EQ(host.messageBoxes().size(), 2u);
    // Exactly one edit ran in the whole test, with action code 3; the two failed pastes never
    // reached RunEdit.
    EXPECT_EQ(edits, (std::vector<int32_t>{3})) << "the paste runs as its undoable edit";
    EXPECT_NE(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

TEST_F(MenuCommandsTest, SelectAllOnAnEmptyDiagramSaysNothingToSelect) {
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    const LADINDEX empty{};
    // Rungs and columns count from 1, so both loops include their maximum, while layers 0 and 1
    // are both emptied. In a diagram of 50 by 15 that makes 1500 cells. One line cell left behind
    // would be something to select.
    for (int32_t r = 1; r <= size.MaxRungs; ++r)
        for (int32_t c = 1; c <= size.MaxCols; ++c)
            for (int32_t l = 0; l < 2; ++l) SETLADINDEX(r, l, c, &empty);
    // With the drawing layer hidden the command looks only for cells, finds none and says so.
    SETGLBDISPLAYGRIDLAYER(-1);
    SETGLBDISPLAYDRAWINGLAYER(0);
    editCommand("mnuEditSelectUnselect");
    ASSERT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(host.messageBoxes().back().text, "Nothing to select.");
    EXPECT_EQ(host.messageBoxes().back().caption, "The Quellorvane 8.0");
    // Only the drawing layer shown and no objects: silence.
    host.clearRecords();
    SETGLBDISPLAYGRIDLAYER(0);
    SETGLBDISPLAYDRAWINGLAYER(-1);
    editCommand("mnuEditSelectUnselect");
    EXPECT_TRUE(host.messageBoxes().empty());
    // Something selected: the item unselects.
    int cleared = 0;
    // Counts the call in place of clearing anything. With the highlight flag set the same menu
    // item must take the unselect path, even though the grid layer is hidden.
    app->editingHooks.ClearAllSelections = [&] { ++cleared; };
    app->editing.CurrentHighlightArea[0].Flag = 1;
    editCommand("mnuEditSelectUnselect");
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(host.messageBoxes().empty());
    // Shows the grid layer again, which the middle part of the test had hidden.
    SETGLBDISPLAYGRIDLAYER(-1);
}

TEST_F(MenuCommandsTest, SplitItemsFollowTheirCaptions) {
    // The second item changes its meaning with the state: the first trigger splits horizontally,
    // and the same item then offers and makes the vertical split. The first item leads back to no
    // split.
    trigger("mnuViewSplit2");
    EXPECT_EQ(app->settings.SplitState, qv::app::kSplitHorizontal);
    EXPECT_EQ(item("mnuViewSplit2")->text(), QStringLiteral("Split Screen &Vertically"));
    trigger("mnuViewSplit2");
    EXPECT_EQ(app->settings.SplitState, qv::app::kSplitVertical);
    trigger("mnuViewSplit1");
    EXPECT_EQ(app->settings.SplitState, qv::app::kSplitNone);
    // The present state again does nothing.
    host.clearRecords();
    // The records were cleared just before, so anything presented would come from this one call.
    qv::app::ViewMenuCommand(*app, 10);
    EXPECT_TRUE(host.presented().empty());
}

// The item and the layer's check box stand for one setting and must change together. While the
// grid is hidden the power switch holds 3, its disabled state; showing the grid again brings it
// back to 0.
TEST_F(MenuCommandsTest, HidingTheGridLayerDisablesThePowerSwitch) {
    trigger("mnuViewGrid");
    EXPECT_EQ(GETGLBDISPLAYGRIDLAYER(), 0);
    EXPECT_FALSE(layer(0)->isChecked());
    EXPECT_FALSE(item("mnuViewGrid")->isChecked());
    EXPECT_EQ(GETGLBPOWERSWITCH(), 3);
    EXPECT_EQ(layer(0)->toolTip(), QStringLiteral("Grid Layer Is OFF"));
    trigger("mnuViewGrid");
    EXPECT_NE(GETGLBDISPLAYGRIDLAYER(), 0);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    EXPECT_EQ(layer(0)->toolTip(), QStringLiteral("Grid Layer Is ON"));
    // Check box 1 is the grid layer's lock. The test compares it with the engine's value instead
    // of expecting a fixed state.
    QTest::mouseClick(layer(1), Qt::LeftButton);
    EXPECT_EQ(GETGLBDISPLAYGRIDLAYERLOCK(), layer(1)->isChecked() ? 1 : 0);
}

TEST_F(MenuCommandsTest, HidingTheDrawingLayerReleasesAndDisablesTheTools) {
    // A tool is chosen first so that there is a pressed button for the hidden layer to release.
    trigger("mnuDrawCircle");
    EXPECT_TRUE(ribbon(2)->isChecked());
    trigger("mnuViewDrawingLayer");
    EXPECT_EQ(GETGLBDISPLAYDRAWINGLAYER(), 0);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_FALSE(ribbon(i)->isChecked()) << i;
        EXPECT_FALSE(ribbon(i)->isEnabled()) << i;
    }
    // The whole Draw menu goes off with its layer, so no tool can be started for objects that
    // would not be seen.
    EXPECT_FALSE(item("mnuDraw")->isEnabled());
    EXPECT_FALSE(item("mnuViewDrawingLayer")->isChecked());
    trigger("mnuViewDrawingLayer");
    // Showing the layer again enables the tools.
    EXPECT_TRUE(ribbon(1)->isEnabled());
    EXPECT_TRUE(item("mnuDraw")->isEnabled());
}

TEST_F(MenuCommandsTest, ReferenceBoxesItemAndButtonAgree) {
    auto* boxes = find<QToolButton>("ribReferenceBoxes");
    ASSERT_TRUE(boxes->isChecked());
    // The setting is changed once through the menu item and once through the button, and each time
    // the other one has to follow.
    trigger("mnuViewFrames");
    EXPECT_FALSE(boxes->isChecked());
    EXPECT_FALSE(item("mnuViewFrames")->isChecked());
    EXPECT_EQ(GETGLBDISPLAYOUTLINES(), 0);
    EXPECT_EQ(boxes->toolTip(), QStringLiteral("Reference Boxes Are OFF"));
    QTest::mouseClick(boxes, Qt::LeftButton);
    EXPECT_TRUE(item("mnuViewFrames")->isChecked());
    EXPECT_NE(GETGLBDISPLAYOUTLINES(), 0);
}

TEST_F(MenuCommandsTest, DrawMenuStartsToolsAndTheirRibbonsFollow) {
    std::vector<bool> optionUpdates;
    // Records whether each update asks for the options to be shown; releasing a tool must end with
    // false.
    app->editingHooks.UpdateDrawingToolOptions = [&](bool show) { optionUpdates.push_back(show); };
    trigger("mnuDrawCircle");
    // The tool's type is not its button's number: the circle is type 17 on button 2, the line type
    // 2 on button 1.
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 17);
    EXPECT_TRUE(ribbon(2)->isChecked());
    trigger("mnuDrawLine");
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 2);
    EXPECT_TRUE(ribbon(1)->isChecked());
    // Choosing another tool must let the first button up, so that just one shows the active tool.
    EXPECT_FALSE(ribbon(2)->isChecked());
    // The same item again restarts the tool; the ribbon stays down.
    trigger("mnuDrawLine");
    EXPECT_TRUE(ribbon(1)->isChecked());
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 2);
    // Releasing the ribbon ends the tool.
    QTest::mouseClick(ribbon(1), Qt::LeftButton);
    // A click on the pressed button lets it up, and that ends the tool: type 0 means none.
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0);
    EXPECT_EQ(optionUpdates.back(), false);
    // With snapping on, a tool shows the snap grid while it is active.
    SETSNAPGRIDENABLED(-1);
    trigger("mnuDrawBox");
    EXPECT_NE(GETSNAPGRIDVISIBLE(), 0);
    // Ending the tool and letting its button up are two separate calls here; after both the snap
    // grid is hidden again.
    qv::app::CancelDrawingTool(*app, 0);
    qv::app::SetDrawingToolButtons(*app, 0);
    EXPECT_EQ(GETSNAPGRIDVISIBLE(), 0);
    SETSNAPGRIDENABLED(0);
    // A filled tool draws its filled twin.
    app->editing.CurrentDrawingTool.FillType = 1;
    QTest::mouseClick(ribbon(4), Qt::LeftButton);
    // Button 4 stands for type 15. With a fill type of 1 the tool must take the type the engine
    // converts 15 to, not 15 itself.
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, CONVERTDRAWINGOBJECTFILLEDTYPE(15, 1));
    qv::app::CancelDrawingTool(*app, 0);
}

// Needs no window, as both functions only map numbers. Going from a button to its type and back
// must return the same button for 1 to 10. Numbers without a partner give 0: buttons 0 and 11, and
// type 4.
TEST(DrawingToolRibbons, MappingsAreInverses) {
    for (int32_t r = 1; r <= 10; ++r) EXPECT_EQ(qv::app::DrawingTypeToRibbon(qv::app::RibbonToDrawingType(r)), r);
    EXPECT_EQ(qv::app::RibbonToDrawingType(0), 0);
    EXPECT_EQ(qv::app::RibbonToDrawingType(11), 0);
    EXPECT_EQ(qv::app::DrawingTypeToRibbon(4), 0);
    EXPECT_EQ(qv::app::RibbonToDrawingType(9), 13);
}

TEST_F(MenuCommandsTest, ToolBarButtonsRunOnAnyMouseButtonAndComeBackUp) {
    // The buttons act on the press; each press is let go again.
    QTest::mousePress(find("ribToolBar(9)"), Qt::RightButton);
    // Checked before the release, which proves that the press alone runs the command; the right
    // button works like the left.
    EXPECT_EQ(app->settings.SplitState, qv::app::kSplitVertical);
    QTest::mouseRelease(find("ribToolBar(9)"), Qt::RightButton);
    QTest::mousePress(find("ribToolBar(7)"), Qt::LeftButton);
    EXPECT_EQ(app->settings.SplitState, qv::app::kSplitNone);
    EXPECT_FALSE(find("ribToolBar(7)")->isEnabled());
    QTest::mouseRelease(find("ribToolBar(7)"), Qt::LeftButton);
    int undoCalls = 0;
    // Despite its name the counter counts copies. The comma expression counts the call and then
    // returns 0, as if nothing had been copied.
    app->editingHooks.CopySelectionToClipboardFile = [&] { return ++undoCalls, 0; };
    // Copy is enabled while something is selected.
    find("ribToolBar(14)")->setEnabled(true);
    QTest::mousePress(find("ribToolBar(14)"), Qt::LeftButton);
    EXPECT_EQ(undoCalls, 1);
    QTest::mouseRelease(find("ribToolBar(14)"), Qt::LeftButton);
    // Button 1 turns dashed lines on and button 0 turns them off.
    QTest::mouseClick(find<QToolButton>("ribLineStyle(1)"), Qt::LeftButton);
    EXPECT_EQ(app->editing.DashedLines, 1);
    QTest::mouseClick(find<QToolButton>("ribLineStyle(0)"), Qt::LeftButton);
    EXPECT_EQ(app->editing.DashedLines, 0);
}

TEST_F(MenuCommandsTest, ToolWindowItemsToggleTheirCaptionsAndPlacements) {
    std::vector<bool> panel, log, volume;
    app->editingHooks.ShowPanelButtonsWindow = [&](bool s) { panel.push_back(s); };
    app->editingHooks.ShowLogWindow = [&](bool s) { log.push_back(s); };
    app->editingHooks.ShowVolumeWindow = [&](bool s) { volume.push_back(s); };
    // The caption starts with an access letter; once the window has been shown and hidden again
    // the caption comes back without it.
    EXPECT_EQ(item("mnuViewPanelButtons")->text(), QStringLiteral("Display &Panel Buttons"));
    trigger("mnuViewPanelButtons");
    EXPECT_EQ(item("mnuViewPanelButtons")->text(), QStringLiteral("Hide Panel Buttons"));
    // The placement stores visibility as -1 or 0, and the hook receives the matching true or
    // false.
    EXPECT_EQ(app->settings.ToolWindowPlacements[qv::app::kToolPanelButtons].Visible, -1);
    trigger("mnuViewPanelButtons");
    EXPECT_EQ(item("mnuViewPanelButtons")->text(), QStringLiteral("Display Panel Buttons"));
    EXPECT_EQ(app->settings.ToolWindowPlacements[qv::app::kToolPanelButtons].Visible, 0);
    EXPECT_EQ(panel, (std::vector<bool>{true, false}));

    trigger("mnuToolsLog");
    EXPECT_EQ(item("mnuToolsLog")->text(), QStringLiteral("Hide Circuit Simulation &Log"));
    // The tool bar's button 4 is the same switch as the log item: it hides the window the item
    // showed and changes the item's caption.
    QTest::mousePress(find("ribToolBar(4)"), Qt::LeftButton);
    EXPECT_EQ(item("mnuToolsLog")->text(), QStringLiteral("Display Circuit Simulation &Log"));
    EXPECT_EQ(log, (std::vector<bool>{true, false}));

    trigger("mnuViewVolume");
    EXPECT_EQ(item("mnuViewVolume")->text(), QStringLiteral("Hide Volume Controls"));
    EXPECT_EQ(app->settings.ToolWindowPlacements[qv::app::kToolVolume].Visible, -1);
    trigger("mnuViewVolume");
    EXPECT_EQ(item("mnuViewVolume")->text(), QStringLiteral("Display Volume Controls"));

    bool libraryShown = false;
    // For the library the command asks this hook whether the window is visible, so the pair of
    // hooks shares one variable and acts like a real window.
    app->editingHooks.SymbolLibraryVisible = [&] { return libraryShown; };
    app->editingHooks.ShowSymbolLibraryWindow = [&](bool s) { libraryShown = s; };
    trigger("mnuViewSymbolLibrary");
    EXPECT_TRUE(libraryShown);
    EXPECT_EQ(item("mnuViewSymbolLibrary")->text(), QStringLiteral("Hide Symbol &Library"));
    // The selected-symbol picture toggles it too, but not while running.
    QTest::mouseClick(find("picSymbol(0)"), Qt::LeftButton);
    EXPECT_FALSE(libraryShown);
    // Power switch 1 is the running state, in which the click on the picture must be ignored. It
    // is set back to 0 at the end.
    SETGLBPOWERSWITCH(1);
    QTest::mouseClick(find("picSymbol(0)"), Qt::LeftButton);
    EXPECT_FALSE(libraryShown);
    SETGLBPOWERSWITCH(0);
}

TEST_F(MenuCommandsTest, DisplayOptionsButtonShowsTheOptionsWindowAndHidesItself) {
    std::vector<bool> shown;
    app->editingHooks.ShowDrawingToolOptions = [&](bool v) { shown.push_back(v); };
    // The button is made visible first, so that its hiding itself after the click can be seen.
    find("SSCommand2(0)")->show();
    QTest::mouseClick(find<QToolButton>("SSCommand2(0)"), Qt::LeftButton);
    EXPECT_EQ(shown, std::vector<bool>{true});
    EXPECT_FALSE(find("SSCommand2(0)")->isVisible());
    EXPECT_EQ(app->settings.ToolWindowPlacements[qv::app::kToolDrawingOptions].Visible, -1);
}

TEST_F(MenuCommandsTest, BitmapClipPutsTheMenusAsideAndEscapeRestoresExactlyThose) {
    // The clip's saving is another part's; with it there the item is live.
    app->editingHooks.SaveDisplayAreaAsBitmap = [](int32_t) {};
    item("mnuFileSaveBitmap")->setEnabled(true);
    // Tools is disabled beforehand to show that the clip remembers each menu's state. Enabling all
    // of them at the end would wrongly turn this one on.
    item("mnuTools")->setEnabled(false);
    trigger("mnuFileSaveBitmap");
    EXPECT_EQ(app->interaction.BitmapClipMode, 1);
    for (const char* name : {"mnuFile", "mnuEdit", "mnuView", "mnuHelp", "mnuTools"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    // The tool bar is hidden for the clip too, and comes back when it ends.
    EXPECT_EQ(app->settings.ToolBarDisplay, 0);
    qv::app::EndBitmapClipMode(*app);
    EXPECT_EQ(app->interaction.BitmapClipMode, 0);
    for (const char* name : {"mnuFile", "mnuEdit", "mnuView", "mnuHelp"}) EXPECT_TRUE(item(name)->isEnabled()) << name;
    EXPECT_FALSE(item("mnuTools")->isEnabled());
    EXPECT_EQ(app->settings.ToolBarDisplay, 1);
}

// A drawing tool chosen before the clip ends with it, and its button comes
// back up with the tool bar: it came back pressed with no tool behind it,
// so that its first click only let it up.
TEST_F(MenuCommandsTest, BitmapClipEndsTheDrawingToolAndLetsItsButtonUp) {
    app->editingHooks.SaveDisplayAreaAsBitmap = [](int32_t) {};
    item("mnuFileSaveBitmap")->setEnabled(true);
    // The drawing layer is shown and unlocked so that the click below can start a tool.
    SETGLBDISPLAYDRAWINGLAYER(1);
    SETGLBDISPLAYDRAWINGLAYERLOCK(0);
    auto* line = find<QToolButton>("ribDrawingTool(1)");
    line->click();
    ASSERT_TRUE(line->isChecked());
    ASSERT_EQ(app->editing.CurrentDrawingTool.Type, 2);
    trigger("mnuFileSaveBitmap");
    ASSERT_EQ(app->interaction.BitmapClipMode, 1);
    // The clip ends the tool at its start, before EndBitmapClipMode is called; the button is
    // checked only after the tool bar is back.
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0);
    qv::app::EndBitmapClipMode(*app);
    EXPECT_FALSE(line->isChecked()) << "no button pressed without its tool";
    line->click();
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 2) << "one click chooses the tool again";
}

// With the tool bar hidden and the menus greyed, the status line is what
// tells the user how to go on.
TEST_F(MenuCommandsTest, WhileClippingTheStatusLineSaysWhatToDo) {
    app->editingHooks.SaveDisplayAreaAsBitmap = [](int32_t) {};
    item("mnuFileSaveBitmap")->setEnabled(true);
    // Reads the label anew at each call, since its text changes between the checks.
    const auto status = [&] { return find<QLabel>("pnlstatus(1)")->text().toStdString(); };
    trigger("mnuFileSaveBitmap");
    ASSERT_EQ(app->interaction.BitmapClipMode, 1);
    EXPECT_EQ(status(), "Drag a rectangle; Esc stops.");
    qv::test::saveWindowShot(window(), "bitmap_clip_status");
    qv::app::EndBitmapClipMode(*app);
    // Ending the clip puts back the text of the present mode.
    EXPECT_EQ(status(), "Ladder Diagram Design");
}

TEST_F(MenuCommandsTest, DeleteAFileAsksNamesTheFileAndRefusesTheAutoSaveCopy) {
    const auto victim = folder.file("old diagram.lad");
    std::ofstream(victim) << "x";
    chooseFile(victim);
    // The answer is queued before the trigger, because the command does not return until its box
    // has been answered.
    host.answerNext(mb::kIdNo);
    trigger("mnuFileDelete");
    EXPECT_EQ(lastDialogKind, 14);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("old diagram.lad"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(victim));
    host.answerNext(mb::kIdYes);
    trigger("mnuFileDelete");
    EXPECT_FALSE(std::filesystem::exists(victim));
    // A failure is told.
    host.clearRecords();
    // The dialog still returns the path of the file just deleted, so the question is asked and
    // answered Yes, and the deletion then fails. That makes two boxes: the question and the
    // failure.
    host.answerNext(mb::kIdYes);
    trigger("mnuFileDelete");
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_NE(host.messageBoxes()[1].text.find("could not be deleted"), std::string::npos);
    // The auto-save copy is never deleted.
    const auto autoSave = app->shell.WorkFolder / "autosave.tmp";
    std::ofstream(autoSave) << "x";
    chooseFile(autoSave);
    host.clearRecords();
    // No answer is queued because no question may be asked: the single box is the refusal, and the
    // file stays.
    trigger("mnuFileDelete");
    EXPECT_TRUE(std::filesystem::exists(autoSave));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("cannot be deleted"), std::string::npos);
}

// A file marked read-only is named so in the question before it goes; a
// deleted file leaves the recent list and its menu item, the others move
// up. A file kept (No) keeps its place.
TEST_F(MenuCommandsTest, DeleteAFileTellsAReadOnlyFileAndTakesADeletedFileOffTheRecentList) {
    const auto open = folder.file("open.lad");
    const auto older = folder.file("older.lad");
    const auto locked = folder.file("locked.lad");
    for (const auto& file : {open, older, locked}) std::ofstream(file) << "x";
    ::chmod(locked.c_str(), 0444);
    // The newest file goes to the front, so adding older, locked, open gives the order open,
    // locked, older. The file to delete thus sits in the middle, with one entry below it to move
    // up.
    for (const auto& file : {older, locked, open}) app->AddRecentFile(file.string());
    ASSERT_EQ(app->settings.RecentFiles[1], locked.string());
    const auto shownItems = [&] {
        int shown = 0;
        // Each visible item adds 1, so the sum is the number of recent files the menu offers.
        for (int i = 0; i < 4; ++i) shown += item(QStringLiteral("mnuFileMRU(%1)").arg(i).toLatin1())->isVisible();
        return shown;
    };
    ASSERT_EQ(shownItems(), 3);

    chooseFile(locked);
    host.answerNext(mb::kIdNo);
    trigger("mnuFileDelete");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The file \"" + locked.string() + "\" is marked read-only. Are you sure you want to delete it?");
    // The second button, No, is the default, so that Enter alone does not delete the file.
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2);
    EXPECT_TRUE(std::filesystem::exists(locked));
    EXPECT_EQ(app->settings.RecentFiles[1], locked.string());

    host.clearRecords();
    host.answerNext(mb::kIdYes);
    trigger("mnuFileDelete");
    // On POSIX systems removing a file needs write access to its folder, not to the file, so the
    // read-only mark does not stop the deletion once Yes was chosen.
    EXPECT_FALSE(std::filesystem::exists(locked));
    // The entry is removed and the list filled up from below, with empty strings at its end.
    EXPECT_EQ(app->settings.RecentFiles, (qv::app::RecentFiles{open.string(), older.string(), "", ""}));
    EXPECT_EQ(shownItems(), 2);
    EXPECT_TRUE(item("mnuFileMRU(1)")->text().contains(QStringLiteral("older.lad")));

    chooseFile(older);
    host.clearRecords();
    host.answerNext(mb::kIdYes);
    trigger("mnuFileDelete");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    // The plain question for a file that can be written to, which shows that the read-only wording
    // depends on the file chosen.
    EXPECT_EQ(host.messageBoxes()[0].text, "Are you sure you want to delete the file \"" + older.string() + "\"?");
    EXPECT_FALSE(std::filesystem::exists(older));
    EXPECT_EQ(app->settings.RecentFiles, (qv::app::RecentFiles{open.string(), "", "", ""}));
    EXPECT_EQ(shownItems(), 1);
}

TEST_F(MenuCommandsTest, DxfExportErrorsNameTheirCodes) {
    chooseFile(folder.file("out.dxf"));
    int32_t result = -3;
    // `result` is captured by reference, so the second export can fail in another way through the
    // same hook.
    app->editingHooks.ExportDxf = [&](const std::string&) { return result; };
    item("mnuFileExportDXF")->setEnabled(true);
    trigger("mnuFileExportDXF");
    EXPECT_EQ(lastDialogKind, 15);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    // The message shows the code without its sign, -3 as 3. A result without a text of its own,
    // such as 7, is called unknown but still shows its number.
    EXPECT_EQ(host.messageBoxes()[0].text, "An error has occured while opening the DXF file. (Error Code 3)");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
    result = 7;
    trigger("mnuFileExportDXF");
    EXPECT_EQ(host.messageBoxes()[1].text, "An unknown error has occured while exporting to the DXF file. (Error Code 7)");
    // The chosen name is remembered although both exports failed.
    EXPECT_EQ(app->settings.RecentFileUse[qv::app::kSlotDxf].FileName, "out.dxf");
}

// The dialogs of commands that have no folder of their own yet start in
// the user's documents folder, and once a diagram has a file, beside it:
// never in the program's own work folder. Export DXF proposes the
// diagram's name, as the print into a PDF file does.
TEST_F(MenuCommandsTest, CommandsWithoutAFolderOfTheirOwnStartBesideTheDocument) {
    qv::test::TempFolder user;
    const std::filesystem::path documents = user.path() / "Documents", plant = user.path() / "Plant";
    std::filesystem::create_directories(documents);
    std::filesystem::create_directories(plant);
    qv::test::ScopedEnv userHome("HOME", user.path().string());
    // On Linux Qt finds the documents folder through a settings file under XDG_CONFIG_HOME and
    // otherwise takes Documents in the home folder. Both variables point into the temporary
    // folder, so the user's own settings cannot change the result.
    qv::test::ScopedEnv config("XDG_CONFIG_HOME", (user.path() / "config").string());
    // This test needs the real dialog, since the folder it opens in is what is checked.
    app->editingHooks.ChooseFile = qv::app::RunFileDialog;
    item("mnuFileExportDXF")->setEnabled(true);
    struct Shown {
        QString folder, name;
    };
    // Runs a command and notes what its file dialog shows. The handler has to be in place before
    // the command starts, because the command blocks in the dialog until the handler rejects it.
    // Rejecting also means that nothing is saved, exported or deleted.
    const auto shownBy = [&](const std::function<void()>& command) {
        Shown shown;
        qv::test::whenModalOpens([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            shown.folder = dialog->directory().absolutePath();
            // The field with this name belongs to Qt's own file dialog; if it is not found the
            // name stays empty.
            if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) shown.name = name->text();
            dialog->reject();
        });
        command();
        return shown;
    };
    const std::function<void()> saveAs = [&] { app->FileSaveAsCommand(); };
    const std::function<void()> exportDxf = [&] { trigger("mnuFileExportDXF"); };
    const std::function<void()> deleteFile = [&] { trigger("mnuFileDelete"); };
    const std::string work = app->shell.WorkFolder.string();
    // rfind with position 0 looks only at the start of the string, so the result 0 means that the
    // folder begins with the work folder. This ensures that the old entries are there for the
    // commands to pass over.
    ASSERT_EQ(app->settings.RecentFileUse[qv::app::kSlotDxf].Folder.rfind(work, 0), 0u)
        << "a fresh start keeps the work folder in every command's entry";

    for (const auto& command : {saveAs, exportDxf, deleteFile})
        EXPECT_EQ(shownBy(command).folder.toStdString(), documents.string());

    // Gives the document a file without saving one. The stored folder ends in a slash, which the
    // dialog's absolute path does not, hence the comparison with `plant` itself.
    app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {"Pump.lad", plant.string() + "/", ""};
    for (const auto& command : {saveAs, exportDxf, deleteFile})
        EXPECT_EQ(shownBy(command).folder.toStdString(), plant.string());
    EXPECT_EQ(shownBy(exportDxf).name.toStdString(), "Pump.dxf");
}

TEST_F(MenuCommandsTest, ReportsWithoutAPrinterSayHowToSetOneUp) {
    std::vector<int32_t> reports;
    app->editingHooks.PrintReport = [&](int32_t n) {
        // Checked from inside the report: the item is off while a report is made, so it cannot be
        // started twice.
        EXPECT_FALSE(item("mnuToolsTechInfo")->isEnabled());
        reports.push_back(n);
    };
    app->editingHooks.HasDefaultPrinter = [] { return false; };
    for (const char* name : {"mnuToolsTechInfo", "mnuToolsInfo"}) item(name)->setEnabled(true);
    trigger("mnuToolsTechInfo");
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("There is no default printer set.", 0), 0u);
    // Both items must be enabled again after the refusal too, or the user could not try once a
    // printer is set up.
    EXPECT_TRUE(item("mnuToolsTechInfo")->isEnabled());
    EXPECT_TRUE(item("mnuToolsInfo")->isEnabled());
    app->editingHooks.HasDefaultPrinter = [] { return true; };
    trigger("mnuToolsInfo");
    trigger("mnuToolsTechInfo");
    // The numbers follow the order of the triggers: mnuToolsInfo asks for report 1 and
    // mnuToolsTechInfo for report 0.
    EXPECT_EQ(reports, (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(item("mnuToolsTechInfo")->isEnabled());
}

TEST_F(MenuCommandsTest, SnapToGridTogglesItsTick) {
    const int32_t before = GETSNAPGRIDENABLED();
    trigger("mnuOptionsSnapToGrid");
    // Compared as zero or not zero, because the engine's value for "on" need not be 1.
    EXPECT_NE(GETSNAPGRIDENABLED() != 0, before != 0);
    EXPECT_EQ(item("mnuOptionsSnapToGrid")->isChecked(), GETSNAPGRIDENABLED() != 0);
    // The second trigger also puts the setting back as the test found it.
    trigger("mnuOptionsSnapToGrid");
    EXPECT_EQ(GETSNAPGRIDENABLED() != 0, before != 0);
}

TEST_F(MenuCommandsTest, PowerPointItemsPassTheirPowerTypesAndHelpItemsTheirNumbers) {
    std::vector<int32_t> types, help, tutorial;
    app->editingHooks.AddPowerPointSet = [&](int32_t type, int32_t, int32_t) { types.push_back(type); };
    app->editingHooks.HelpMenuCommand = [&](int32_t n) { help.push_back(n); };
    app->editingHooks.TutorialMenuCommand = [&](int32_t n) { tutorial.push_back(n); };
    // Placing power is an edit without an undo step.
    std::vector<int32_t> edits;
    // The replacement hook must run the edit as well as note its code, as the command hands its
    // work over in `edit`.
    app->editingHooks.RunEdit = [&](int32_t action, const std::function<void()>& edit) {
        edits.push_back(action);
        qv::test::byHand(edit);  // in the one place's stead
    };
    for (const char* name : {"mnuPowerAdd3PPowerPoint", "mnuPowerAdd1P2PowerPoint", "mnuPowerAdd1P3PowerPoint"})
        trigger(name);
    // The power type is neither the item's position nor the digits in its name: 3P gives 3, 1P2
    // gives 1 and 1P3 gives 2.
    EXPECT_EQ(types, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(edits, (std::vector<int32_t>{0, 0, 0}));
    for (const char* name : {"mnuHelpIndex", "mnuHelpContact", "mnuHelpDownload", "mnuHelpIdeas", "mnuHelpAbout"})
        trigger(name);
    EXPECT_EQ(help, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    trigger("mnuTutorialLoad");
    trigger("mnuTutorialAbout");
    EXPECT_EQ(tutorial, (std::vector<int32_t>{0, 1}));
}

// Each item of the Help menu has an access letter of its own: in the open
// menu the letter chooses its item at once, where a letter two items share
// only moves between them.
TEST_F(MenuCommandsTest, EachHelpItemIsChosenByALetterOfItsOwn) {
    std::vector<int32_t> help;
    app->editingHooks.HelpMenuCommand = [&](int32_t n) { help.push_back(n); };
    QMenu* menu = window().findChild<QMenu*>(QStringLiteral("mnuHelp"));
    ASSERT_NE(menu, nullptr);
    std::map<QString, QString> captionOf;
    for (QAction* action : menu->actions()) {
        // The mnemonic is the letter after the ampersand, as a key sequence; it is empty for a
        // caption without one, such as a separator's.
        const QString letter = QKeySequence::mnemonic(action->text()).toString();
        if (letter.isEmpty()) continue;
        // emplace does not insert when the letter is already taken, and the map then still holds
        // the earlier caption, so the message can name both items.
        EXPECT_TRUE(captionOf.emplace(letter, action->text()).second)
            << action->text().toStdString() << " and " << captionOf[letter].toStdString();
    }
    for (const Qt::Key key : {Qt::Key_I, Qt::Key_S}) {
        menu->popup(window().mapToGlobal(QPoint(10, 10)));
        // The menu must be visible before it is sent the key. It is opened anew for each letter,
        // since choosing an item closes it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        QTest::keyClick(menu, key);
        QApplication::processEvents();
        menu->close();
    }
    EXPECT_EQ(help, (std::vector<int32_t>{0, 3}));
}

TEST_F(MenuCommandsTest, NewLegendAsksFirst) {
    // Answering No must leave the ladder diagram in place; the same command answered Yes switches
    // to the legend.
    host.answerNext(mb::kIdNo);
    trigger("mnuFileNewLegend");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Are you sure you want to start a new legend file?");
    EXPECT_EQ(app->document.File.EditMode, qv::app::kLadderDiagram);
    host.answerNext(mb::kIdYes);
    trigger("mnuFileNewLegend");
    EXPECT_EQ(app->document.File.EditMode, qv::app::kLegend);
}

TEST_F(MenuCommandsTest, ElectricalComponentsLoadTheirKindsOfFile) {
    // Both commands get the same file, so what differs below comes from the command and not from
    // the file's name.
    chooseFile(folder.file("module.plc"));
    std::vector<int32_t> kinds, undo;
    app->editingHooks.RunEdit = [&](int32_t a, const std::function<void()>& edit) {
        undo.push_back(a);
        qv::test::byHand(edit);  // in the one place's stead
    };
    app->editingHooks.LoadMultiCellDataFile = [&](const std::string&, const std::string&, int32_t kind) {
        kinds.push_back(kind);
        return qv::app::MultiCellLoadResult{1, 1, 3, 4};
    };
    trigger("mnuAddTerminalPLCIO");
    EXPECT_EQ(lastDialogKind, 26);
    trigger("mnuAddTerminalSoftStarter");
    EXPECT_EQ(lastDialogKind, 29);
    // Each command carries three unrelated numbers. PLC I/O uses dialog 26, file kind 1 and edit
    // code 14; the soft starter uses 29, 4 and 16. One cannot be worked out from another.
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(undo, (std::vector<int32_t>{14, 16}));
    // The file is remembered under the component's own slot, so other kinds of file keep their
    // last names.
    EXPECT_EQ(app->settings.RecentFileUse[qv::app::kSlotSoftStarter].FileName, "module.plc");
}

}  // namespace

namespace {

TEST_F(MenuCommandsTest, TheRunTitleIsThePowerSwitch) {
    int clicks = 0;
    app->editingHooks.PowerSwitchClicked = [&] { ++clicks; };
    QMenuBar* bar = window().menuBar();
    // The title is an action drawn by the menu bar and no widget of its own, so the click goes to
    // the bar at the middle of the action's rectangle. An empty rectangle would mean that the
    // title is not shown.
    const QRect title = bar->actionGeometry(item("mnuRun"));
    ASSERT_FALSE(title.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, title.center());
    QApplication::processEvents();
    // A click is a press and a release, yet the switch may be thrown only once; a second call
    // would switch the power straight off again.
    EXPECT_EQ(clicks, 1);
    for (QMenu* menu : window().findChildren<QMenu*>()) EXPECT_FALSE(menu->isVisible()) << menu->objectName().toStdString();
}

}  // namespace

namespace {

// A run goes on in loops of its own until the power is switched off; one
// started from the Run title leaves no menu open behind it, which would take
// the user's next click to close itself.
TEST_F(MenuCommandsTest, ARunStartedFromTheRunTitleLeavesNoMenuOpen) {
    int clicks = 0;
    bool menuOpenDuringTheRun = false;
    app->editingHooks.PowerSwitchClicked = [&] {
        ++clicks;
        // Stands for a run: a nested loop that handles events for 200 ms while the hook has not
        // returned. The timer is set before exec, because exec does not return until quit is
        // called.
        QEventLoop run;
        QTimer::singleShot(200, &run, &QEventLoop::quit);
        run.exec();
        // Looked at after the loop has handled events, so a menu that opened or stayed open during
        // the run is caught.
        menuOpenDuringTheRun = QApplication::activePopupWidget() != nullptr;
    };
    QMenuBar* bar = window().menuBar();
    const QRect title = bar->actionGeometry(item("mnuRun"));
    ASSERT_FALSE(title.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, title.center());
    // The hook may be called from the event loop after the click has returned, so the test waits
    // in steps of 10 ms, 500 ms at most. `clicks` is counted before the nested loop starts, but
    // qWait cannot return while the hook is running, so the menu flag is set by the time it is
    // read.
    for (int i = 0; i < 50 && clicks == 0; ++i) QTest::qWait(10);
    // A little more time lets a menu that opens late, or a second call of the switch, show itself
    // before the final checks.
    QTest::qWait(50);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(menuOpenDuringTheRun);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    for (QMenu* menu : window().findChildren<QMenu*>()) EXPECT_FALSE(menu->isVisible()) << menu->objectName().toStdString();
}

}  // namespace
