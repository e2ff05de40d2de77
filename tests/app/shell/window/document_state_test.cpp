#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QToolButton>

#include <cstring>
#include <filesystem>
#include <tuple>

#include "app/core/context/fonts.h"
#include "app/editing/cells/cell_selection.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/poll_tick.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/shell/document_state_checks.h"
#include "tests/app/shell/hand_ticked_shell_fixture.h"

namespace {

namespace mb = qv::mb;
using qv::test::HandTickedShellTest;

constexpr int32_t kPushbutton = 13;  // NO pushbutton class
constexpr int32_t kDeleteKey = 46;

class DocumentStateTest : public HandTickedShellTest {
protected:
    void SetUp() override {
        HandTickedShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app->files.saveSettings = [](qv::app::Application&) {};
        host.clearRecords();
    }

    // An undo step and a highlighted block over the power points, as an
    // edit of the document before would leave them.
    void leaveUndoAndHighlight() {
        auto& hooks = app->editingHooks;
        hooks.SaveUndoSnapshot(1);
        ASSERT_TRUE(window().action(QStringLiteral("mnuEditUndo"))->isEnabled());
        ASSERT_TRUE(hooks.HighlightCellBlock(1, 1, 2, 3, false));
        ASSERT_NE(app->editing.CurrentHighlightArea[0].Flag, 0);
    }

    static void setButton(int32_t b, int32_t rung, int32_t col, int32_t classType, const char* caption) {
        PBASSIGNMENT button{};
        GETPANELBUTTONSTRUCTURE(b, &button);
        button.Count = 1;
        button.Rung[1] = rung, button.Layer[1] = 1, button.Col[1] = col;
        button.ClassType[1] = classType;
        button.Action[1] = 2;
        std::memset(button.Caption, ' ', sizeof button.Caption);
        std::memcpy(button.Caption, caption, std::strlen(caption));
        SETPANELBUTTONSTRUCTURE(b, &button);
    }

    static std::string captionOf(int32_t b) {
        PBASSIGNMENT button{};
        GETPANELBUTTONSTRUCTURE(b, &button);
        std::string text(button.Caption, strnlen(button.Caption, sizeof button.Caption));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
};

// A diagram saved with its own crossover styles, a font this system lacks
// for its descriptions, metrics measured elsewhere and a panel button whose
// cell has since lost its pushbutton.
TEST_F(DocumentStateTest, OpeningTakesTheFilesCrossoversFontsMetricsAndPanelButtons) {
    const int32_t pushbutton = qv::test::standardSymbol(kPushbutton);
    ASSERT_GT(pushbutton, 0);
    drawSymbol(3, 1, 4, kPushbutton);
    setButton(0, 5, 2, GETLADSYMBOLCLASSTYPE(pushbutton), "START");
    setButton(1, 3, 4, GETLADSYMBOLCLASSTYPE(pushbutton), "JOG");
    SETXOVERCONNECTION(1);
    SETXOVERNOCONNECTION(1);
    const int32_t missing = ADDFONTNAMETOFONTTABLE("Quellorvane Missing Face");
    FONTOPTIONS description{};
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    description.FontIndex = missing;
    description.CharHeight = 2;
    SETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    for (int32_t w = 0; w < 2; ++w) SETDLLDESCRIPTIONSTRUCTURE(w, &description);
    const std::filesystem::path file = folder.file("PANEL.LAD");
    int32_t error = 0;
    SAVEDIAGRAM(&error, file.string().c_str(), "Panel", "", "");
    ASSERT_EQ(error, 0);

    // The program goes on with other styles and an edit behind it.
    app->NewDiagramFromDefaults(0, 1);
    SETXOVERCONNECTION(0);
    SETXOVERNOCONNECTION(0);
    SETXOVERSELECTIONS();
    leaveUndoAndHighlight();
    qv::app::ToolsMenuCommand(*app, 2);  // the log open, as the user left it
    host.clearRecords();

    ASSERT_EQ(app->files.openDiagramFile(*app, file.string()), 0);

    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The diagram being loaded is using the font 'QUELLORVANE MISSING FACE', which cannot be found on this "
              "system. The font 'ARIAL' will be substituted for it.");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconInformation);
    EXPECT_EQ(qv::app::FontTableName(missing), "Arial");
    // One crossing kind with a dot, one with a gap.
    EXPECT_EQ(GETXOVERMAXSELECTIONS(), 1);
    // The button on the emptied cell is disarmed and says so; the other stays.
    EXPECT_EQ(captionOf(0), "*START");
    PBASSIGNMENT button{};
    GETPANELBUTTONSTRUCTURE(0, &button);
    EXPECT_EQ(button.Count, 0);
    GETPANELBUTTONSTRUCTURE(1, &button);
    EXPECT_EQ(button.Count, 1);
    EXPECT_EQ(captionOf(1), "JOG");
    qv::test::expectFreshDocument(*app);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

TEST_F(DocumentStateTest, FileNewLeavesNoUndoNorHighlightOfTheDiagramBefore) {
    leaveUndoAndHighlight();
    qv::app::ViewMenuCommand(*app, 3);  // the panel buttons open
    qv::app::ViewMenuCommand(*app, 4);  // and the library
    host.answerNext(mb::kIdYes);  // "Are you sure ...?"
    qv::app::FileMenuCommand(*app, 0);
    ASSERT_EQ(GETUBPOWERPOINT(), 3);
    qv::test::expectFreshDocument(*app);
    // The Delete key finds nothing to delete in the new diagram, and Undo
    // has nothing to bring back.
    qvInputSetKeyDown(kDeleteKey, 1);
    qv::app::PollKeyboard(*app);
    qvInputSetKeyDown(kDeleteKey, 0);
    window().action(QStringLiteral("mnuEditUndo"))->trigger();
    EXPECT_EQ(GETUBPOWERPOINT(), 3);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

// Reference boxes turned off, then a new diagram shows them again: menu,
// ribbon and drawing agree, and the next View, Reference Boxes turns them
// off at once.
TEST_F(DocumentStateTest, ReferenceBoxesOfANewDiagramAreOnAndTheFirstClickTurnsThemOff) {
    auto* boxes = window().findChild<QToolButton*>(QStringLiteral("ribReferenceBoxes"));
    QAction* item = window().action(QStringLiteral("mnuViewFrames"));
    qv::app::ViewMenuCommand(*app, 6);
    ASSERT_FALSE(boxes->isChecked());
    ASSERT_EQ(GETGLBDISPLAYOUTLINES(), 0);
    host.answerNext(mb::kIdYes);  // "Are you sure ...?"
    qv::app::FileMenuCommand(*app, 0);
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(boxes->isChecked());
    EXPECT_EQ(boxes->toolTip(), QStringLiteral("Reference Boxes Are ON"));
    EXPECT_NE(GETGLBDISPLAYOUTLINES(), 0);
    qv::app::ViewMenuCommand(*app, 6);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(boxes->isChecked());
    EXPECT_EQ(GETGLBDISPLAYOUTLINES(), 0);
}

TEST_F(DocumentStateTest, ANewLegendLeavesNoUndoNorHighlightOfTheDiagramBefore) {
    leaveUndoAndHighlight();
    host.answerNext(mb::kIdYes);
    qv::app::FileMenuCommand(*app, 2);
    ASSERT_EQ(app->document.File.EditMode, qv::app::kLegend);
    qv::test::expectNoUndoAndNoSelection(*app);
    qv::test::expectFontsPresentAndMeasured();
    // Undo cannot bring the diagram back into the legend.
    window().action(QStringLiteral("mnuEditUndo"))->trigger();
    EXPECT_EQ(app->document.File.EditMode, qv::app::kLegend);
    EXPECT_EQ(GETUBPOWERPOINT(), 0);
}

// The highlight frame and its hit test follow the cells to a new zoom.
TEST_F(DocumentStateTest, ZoomingKeepsTheHighlightFrameOnItsCells) {
    ASSERT_TRUE(app->editingHooks.HighlightCellBlock(1, 1, 2, 3, false));
    const RUNGCORE_RECT at100 = app->editing.CurrentHighlightArea[0].Rect[0];
    window().ZoomDiagramWindow(0, 0.5f, true, 1, false, false, 0);
    ASSERT_FLOAT_EQ(GETSCREENZOOMVALUE(0), 0.5f);
    HIGHLIGHTAREA fresh = app->editing.CurrentHighlightArea[0];
    qv::app::ComputeHighlightRects(0, fresh, 1, 1);
    const RUNGCORE_RECT& kept = app->editing.CurrentHighlightArea[0].Rect[0];
    EXPECT_EQ(std::make_tuple(kept.Left, kept.Top, kept.Right, kept.Bottom),
              std::make_tuple(fresh.Rect[0].Left, fresh.Rect[0].Top, fresh.Rect[0].Right, fresh.Rect[0].Bottom));
    // A press on a highlighted cell at 50 % lands in the block.
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
    RUNGCORE_RECT box{};
    GETSYMBOLBOXXY(&display, &size, 2, 1, 2, &box, window().hScroll(0)->value(), window().vScroll(0)->value());
    const QPoint centre((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    EXPECT_NE(app->editingHooks.HitTestHighlightedArea(0, centre), 0);
    // Where the block stood at 100 % there is nothing of it now.
    EXPECT_EQ(app->editingHooks.HitTestHighlightedArea(0, QPoint(at100.Right - 3, at100.Bottom - 3)), 0);
    qv::test::saveWindowShot(window(), "zoomed_highlight_50");
}

// The DOS import names its texts' font after the main window's, which is
// the window system's own family name; opening the import checks the table.
TEST_F(DocumentStateTest, TheWindowSystemsFamilyNamesPassTheFontCheck) {
    EXPECT_TRUE(qv::app::FontExists(window().font().family().toStdString()));
    EXPECT_TRUE(qv::app::FontExists("Sans Serif"));
    EXPECT_TRUE(qv::app::FontExists("Arial"));
    EXPECT_FALSE(qv::app::FontExists("Quellorvane Missing Face"));
    EXPECT_FALSE(qv::app::FontExists("Sans Serif Missing"));
}

}  // namespace
