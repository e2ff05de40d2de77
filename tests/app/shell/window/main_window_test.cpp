/*
 * Drives the whole main window and checks what it shows against what the engine holds: panes and
 * their bitmaps, splits, zoom, scroll bars, titles and window geometry. The tests follow one
 * order: start() must succeed, then the window is resized and shown as needed, and events are
 * processed where the layout has to settle before it is measured. Two helpers write a small ladder
 * diagram into the engine, save it and open it again, so the drawing tests work on a document that
 * came through the normal opening path. Engine state is read back through its global getters,
 * while widgets are looked up by object name.
 */
#include <fcntl.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QScreen>
#include <QToolButton>
#include <cmath>

#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_extract.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/shell/standard_symbols.h"
#include "tests/support/gui_support.h"

namespace {

using qv::test::ShellTest;
using qv::test::standardSymbol;
namespace mb = qv::mb;


// Puts one cell into the engine's diagram. A description is appended as a new entry of the
// engine's text array and the cell keeps its index; with a null description the cell keeps the
// index it had. Equal texts are not shared: "CR1" placed twice makes two entries.
void place(int32_t rung, int32_t layer, int32_t col, int32_t symbol, const char* description = nullptr) {
    LADINDEX cell{};
    // The cell is read first so that the fields not set below survive the write back.
    GETLADINDEX(rung, layer, col, &cell);
    cell.SymbolPtr = symbol;
    cell.LtLine = cell.RbLine = 1;
    cell.Enabled = 1;
    if (description) {
        // The next index is the upper bound plus one: a bound of 4 gives index 5. The array has to
        // grow to it before the text is set there.
        const int32_t n = GETUBDESCRIPTIONTEXT() + 1;
        RESIZEDESCRIPTIONTEXTARRAY(n);
        SETDESCRIPTIONTEXT(n, description);
        cell.DescriptionPtr = n;
    }
    // The engine sees the changes only through this call, since `cell` is a local structure.
    SETLADINDEX(rung, layer, col, &cell);
}

// Two rungs between two rails: a stop button and a relay coil, the relay's
// contact and a pilot light; saved and loaded back as a diagram file.
void loadSampleDiagram(qv::app::Application& app, const std::filesystem::path& file) {
    // Symbols are fetched before any cell refers to them, because a cell stores just the number it
    // is given here.
    const int32_t contactNo = standardSymbol(CLASS_CONTACT_NO);
    const int32_t contactNc = standardSymbol(CLASS_CONTACT_NC);
    const int32_t coil = standardSymbol(CLASS_RELAY_STANDARD);
    const int32_t light = standardSymbol(CLASS_INDICATOR_LIGHT);
    // Rung 1 holds the new diagram's power points; the rails run below them.
    for (int32_t r = 2; r <= 8; ++r) {
        // The rails are columns 1 and 8 on layer 0; the rungs' own cells go to layer 1, so column
        // 1 carries both.
        place(r, 0, 1, -1);
        place(r, 0, 8, -1);
    }
    // Each rung is first laid as plain line cells in columns 1 to 7, then columns 2, 3 and 6 are
    // overwritten with symbols. The other order would replace the symbols with lines. Rung 3
    // becomes STOP, START and the CR1 coil; rung 5 the CR1 contact, START and the coil; rung 7 the
    // CR1 contact, START and RUN LIGHT.
    for (int32_t rung : {3, 5, 7}) {
        for (int32_t c = 1; c <= 7; ++c) place(rung, 1, c, -1);
        place(rung, 1, 2, rung == 3 ? contactNc : contactNo, rung == 3 ? "STOP" : "CR1");
        place(rung, 1, 3, contactNo, "START");
        place(rung, 1, 6, rung == 7 ? light : coil, rung == 7 ? "RUN LIGHT" : "CR1");
    }
    SETRUNGUSAGEARRAY(0, 0);
    int32_t error = 0;
    SAVEDIAGRAM(&error, file.string().c_str(), "Sample", "", "");
    // A failed ASSERT returns from this helper only, which is also why the helper has to be void.
    ASSERT_EQ(error, 0);
    // Opened the way the File menu opens a diagram.
    ASSERT_EQ(app.files.openDiagramFile(app, file.string()), 0);
}

TEST_F(ShellTest, MainWindowAt1280x800ShowsALoadedDiagram) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1280, 800);
    w.show();
    // A window system may apply a resize later than the call, so the test waits up to two seconds
    // for the size before it goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(1280, 800); }, 2000));
    QApplication::processEvents();
    loadSampleDiagram(*app, folder.file("Sample Motor Control.lad"));
    QApplication::processEvents();
    // Opening the file also puts its full path at the head of the recent list, and its menu item
    // appears.
    EXPECT_EQ(app->settings.RecentFiles[0], folder.file("Sample Motor Control.lad").string());
    EXPECT_TRUE(w.action(QStringLiteral("mnuFileMRU(0)"))->isVisible());
    // The diagram reached the window: its picture is not one plain colour.
    const QImage picture = w.diagramWindow(0)->grab().toImage();
    // The pixel at (2, 2) serves as the background colour. If it covered the whole picture the
    // count would equal width times height, so a smaller count proves that something was drawn.
    const int32_t background = qv::test::colourAt(picture, 2, 2);
    EXPECT_LT(qv::test::countColour(picture, background), picture.width() * picture.height());
    EXPECT_EQ(find<QLabel>("pnlToolBar(3)")->text(), QStringLiteral("Sample Motor Control.lad"));
    // Under a real X server (xvfb-run with QT_QPA_PLATFORM=xcb) the picture
    // is kept apart from the offscreen one.
    const bool x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
    qv::test::saveWindowShot(w, x11 ? "MainWindow_1280x800_loaded_diagram_xvfb" : "MainWindow_1280x800_loaded_diagram");
}

// The panes' bitmaps have their panes' sizes after start-up; a layout that
// keeps the sizes keeps the bitmaps (still the engine's, drawn into), and
// one that changes them gives bitmaps of the new sizes.
TEST_F(ShellTest, PaneBitmapsAreMadeAnewOnlyWhenThePanesSizeChanges) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    qv::app::DiagramWindow& pane = *w.diagramWindow(0);
    ASSERT_NE(pane.backBufferImage(), nullptr);
    ASSERT_NE(pane.screenImage(), nullptr);
    EXPECT_EQ(pane.backBufferImage()->size(), pane.size());
    EXPECT_EQ(pane.screenImage()->size(), pane.size());
    // The handles are noted to tell a kept bitmap from a new one of the same size, which a
    // comparison of sizes could not.
    const int32_t buffer = pane.backBuffer().hBitmap, screen = pane.screenDc();

    w.LayOutForClientSize();
    EXPECT_EQ(pane.backBuffer().hBitmap, buffer);
    EXPECT_EQ(pane.screenDc(), screen);
    // The kept buffer is still where the engine draws: a redraw over a
    // buffer painted green covers it.
    pane.backBufferImage()->fill(Qt::green);
    app->Redraw();
    EXPECT_NE(pane.backBufferImage()->pixel(2, 2), QColor(Qt::green).rgb());

    w.resize(800, 560);
    QApplication::processEvents();
    // Rules out an empty pane, for which the size comparisons below would prove nothing.
    EXPECT_NE(pane.size(), QSize(0, 0));
    EXPECT_EQ(pane.backBufferImage()->size(), pane.size());
    EXPECT_EQ(pane.screenImage()->size(), pane.size());
}

TEST_F(ShellTest, SplitVerticallyThenHorizontallyThenUnsplit) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();
    w.action(QStringLiteral("mnuViewSplit1"))->trigger();
    EXPECT_EQ(app->settings.SplitState, qv::app::kSplitVertical);
    // The item of the split in force turns into the way out of it, while the other item offers the
    // other direction; the matching tool bar button 9 is disabled.
    EXPECT_EQ(w.action(QStringLiteral("mnuViewSplit1"))->text(), QStringLiteral("&UnSplit Screen"));
    EXPECT_EQ(w.action(QStringLiteral("mnuViewSplit2"))->text(), QStringLiteral("Split Screen &Horizontally"));
    EXPECT_TRUE(find("WindowDivider")->isVisible());
    EXPECT_TRUE(find("picwindow(4)")->isVisible());
    EXPECT_FALSE(find("ribToolBar(9)")->isEnabled());
    EXPECT_EQ(w.diagramWindow(1)->backBufferImage()->size(), w.diagramWindow(1)->size());
    qv::test::saveWindowShot(w, "MainWindow_split_vertically");

    // Goes straight from one split to the other, without unsplitting in between.
    QTest::mouseClick(find<QToolButton>("ribToolBar(8)"), Qt::LeftButton);
    EXPECT_EQ(app->settings.SplitState, qv::app::kSplitHorizontal);
    EXPECT_EQ(w.action(QStringLiteral("mnuViewSplit2"))->text(), QStringLiteral("Split Screen &Vertically"));
    const QRect divider = find("WindowDivider")->geometry();
    EXPECT_EQ(divider.height(), 9);
    // The lower pane begins where the nine pixel divider ends: a divider at y 300 puts the pane at
    // 309.
    EXPECT_EQ(find("picwindow(4)")->y(), divider.y() + divider.height());
    qv::test::saveWindowShot(w, "MainWindow_split_horizontally");

    QTest::mouseClick(find<QToolButton>("ribToolBar(7)"), Qt::LeftButton);
    EXPECT_EQ(app->settings.SplitState, qv::app::kSplitNone);
    EXPECT_FALSE(find("picwindow(4)")->isVisible());
    DISPLAYSTARTSTOP range{};
    GETDISPLAYSTARTSTOPSTRUCTURE(1, &range);
    // After the unsplit the second view's range ends at rung -1, so it no longer claims any rungs.
    EXPECT_EQ(range.RungEnd, -1);
    // Each split was counted once; the unsplit added to neither counter.
    EXPECT_EQ(app->shell.UsageStatistics.SplitVertical, 1);
    EXPECT_EQ(app->shell.UsageStatistics.SplitHorizontal, 1);
}

TEST_F(ShellTest, DividerDragStopsAtItsLimits) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1280, 800);
    w.show();
    w.action(QStringLiteral("mnuViewSplit1"))->trigger();
    QWidget* divider = find("WindowDivider");
    QWidget* client = w.centralWidget();
    const QPoint grip(4, 40);
    QTest::mousePress(divider, Qt::LeftButton, {}, grip);
    // 5000 pixels is far beyond the window, so where the divider stops is set by its limit and not
    // by the mouse.
    QTest::mouseMove(divider, grip + QPoint(5000, 0));
    QTest::mouseRelease(divider, Qt::LeftButton, {}, grip + QPoint(5000, 0));
    EXPECT_EQ(divider->x(), client->width() - 160);
    // The setting holds fifteen times the pixel position: in a client area 1280 wide the divider
    // stops at 1120 and 16800 is stored.
    EXPECT_EQ(app->settings.DividerLeft, divider->x() * 15);
    const QPoint at = divider->rect().topLeft() + grip;
    QTest::mousePress(divider, Qt::LeftButton, {}, at);
    // No move event is sent this time, so the release position alone has to carry the divider to
    // its left limit of 150.
    QTest::mouseRelease(divider, Qt::LeftButton, {}, at - QPoint(5000, 0));
    EXPECT_EQ(divider->x(), 150);
}

TEST_F(ShellTest, ZoomStepsAreWholePercents) {
    ASSERT_TRUE(start());
    auto& w = window();
    QToolButton* out = find<QToolButton>("ZoomWindowOut(0)");
    QToolButton* in = find<QToolButton>("ZoomWindowIn(0)");
    QComboBox* list = find<QComboBox>("ZoomPercentComboBox(0)");
    // Eight clicks lead from 100% down to 20%, the lowest step, where the button that zooms out is
    // disabled.
    const char* expected[] = {"90%", "80%", "70%", "60%", "50%", "40%", "30%", "20%"};
    for (const char* text : expected) {
        QTest::mouseClick(out, Qt::LeftButton);
        EXPECT_EQ(list->currentText(), QString::fromLatin1(text));
    }
    EXPECT_FLOAT_EQ(GETSCREENZOOMVALUE(0), 0.2f);
    EXPECT_FALSE(out->isEnabled());
    QTest::mouseClick(in, Qt::LeftButton);
    QTest::mouseClick(in, Qt::LeftButton);
    EXPECT_EQ(list->currentText(), QStringLiteral("40%"));
    QTest::mouseClick(out, Qt::LeftButton);
    EXPECT_EQ(list->currentText(), QStringLiteral("30%"));
    // The engine's value must be 0.3 after steps in both directions, so the steps may not pile up
    // rounding errors.
    EXPECT_FLOAT_EQ(GETSCREENZOOMVALUE(0), 0.3f);
    EXPECT_TRUE(out->isEnabled());
    list->setCurrentIndex(0);
    // Qt emits activated only for a choice the user makes, not for setCurrentIndex, so the test
    // emits it to have entry 0, 100%, applied.
    emit list->activated(0);
    EXPECT_FLOAT_EQ(GETSCREENZOOMVALUE(0), 1.0f);
    EXPECT_FALSE(in->isEnabled());
    EXPECT_EQ(w.diagramWindow(0)->backBufferImage()->size(), w.diagramWindow(0)->size());
}

// A number typed into the zoom box is the zoom, the nearest the list
// offers: the zoom shown is the zoom used.
TEST_F(ShellTest, AZoomTypedIntoTheBoxIsTheZoomShown) {
    ASSERT_TRUE(start());
    window().show();
    QComboBox* list = find<QComboBox>("ZoomPercentComboBox(0)");
    list->setFocus();
    // Values outside the list go to its ends (200 and 1000 to 100%, 5 to 20%), and 75, halfway
    // between two entries, goes up to 80%.
    const std::pair<const char*, const char*> typed[] = {
        {"200", "100%"}, {"60", "60%"}, {"5", "20%"}, {"75", "80%"}, {"1000", "100%"}};
    for (const auto& [digits, shown] : typed) {
        SCOPED_TRACE(digits);
        // Nothing clears the box between rounds, so the digits have to replace the percentage
        // shown there.
        QTest::keyClicks(list, digits);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(list->currentText().toStdString(), shown);
        // Rounding is needed because a float such as 0.6 times 100 need not be exactly 60.
        EXPECT_EQ(std::to_string(std::lround(100 * GETSCREENZOOMVALUE(0))) + "%", list->currentText().toStdString());
    }
}

TEST_F(ShellTest, ScrollArrowStepsGrowAndAClickResetsThem) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1024, 700);
    w.show();
    QApplication::processEvents();
    QScrollBar* bar = w.vScroll(0);
    ASSERT_TRUE(bar->isEnabled());
    // Sets a known starting step, so that the series checked below begins at 1.
    bar->setSingleStep(1);
    std::vector<int> steps;
    for (int i = 0; i < 10; ++i) {
        const int before = bar->value();
        // This is the action an arrow click performs: it moves the bar by its present single step,
        // which the window then enlarges. The moves grow by one up to 8, then jump to 31 and stay
        // there.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        steps.push_back(bar->value() - before);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 31, 31}));
    EXPECT_EQ(GETDLLVSCROLL(0), bar->value());
    // A click starts again at a step that visibly moves the diagram.
    QTest::mousePress(w.hScroll(0), Qt::LeftButton, {}, QPoint(2, 2));
    // The press was on the horizontal bar, yet the vertical bar's step is reset as well.
    EXPECT_EQ(bar->singleStep(), 8);
    QTest::mouseRelease(w.hScroll(0), Qt::LeftButton, {}, QPoint(2, 2));
}

TEST_F(ShellTest, ToolBarHiddenLeavesAOnePixelStrip) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1024, 700);
    w.show();
    w.action(QStringLiteral("mnuToolBar"))->trigger();
    EXPECT_EQ(w.action(QStringLiteral("mnuToolBar"))->text(), QStringLiteral("Show &ToolBar"));
    // With the tool bar hidden its bottom is 1 and not 0, and the pane moves up to that line.
    EXPECT_EQ(w.toolBarBottom(), 1);
    EXPECT_EQ(find("picwindow(3)")->y(), 1);
    w.action(QStringLiteral("mnuToolBar"))->trigger();
    EXPECT_EQ(find("picwindow(3)")->y(), w.toolBarBottom());
}

TEST_F(ShellTest, NewLegendIsSixByTwentyFourWithTheGridHidden) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1024, 700);
    w.show();
    app->NewLegend();
    EXPECT_EQ(app->document.File.EditMode, qv::app::kLegend);
    EXPECT_EQ(find<QLabel>("pnlToolBar(5)")->text(), QStringLiteral("6'' x 24''"));
    EXPECT_EQ(GETGLBDISPLAYGRIDLAYER(), 0);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 3);
    EXPECT_FALSE(find("picZoomPercent(0)")->isVisible());
    EXPECT_FALSE(w.action(QStringLiteral("mnuRun"))->isVisible());
    // Message 0 stands for the text of the present mode, which is now that of a legend.
    w.ShowStatusMessage(0);
    EXPECT_EQ(find<QLabel>("pnlstatus(1)")->text(), QStringLiteral("Legend Design"));
    qv::test::saveWindowShot(w, "MainWindow_new_legend");
}

TEST_F(ShellTest, ALongTitleEndsInDotsAndKeepsTheWholeNameInItsTip) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1024, 700);
    w.show();
    // 300 of a wide letter cannot fit the label at this window width, so the title must be
    // shortened.
    const std::string name(300, 'W');
    w.ShowDiagramTitle(name);
    auto* title = find<QLabel>("pnlToolBar(3)");
    EXPECT_TRUE(title->text().endsWith(QStringLiteral("...")));
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width());
    EXPECT_EQ(title->toolTip(), QString::fromStdString(name));
}

}  // namespace

namespace {

TEST_F(ShellTest, TheFirstRestoreGivesACentredWindowOfThreeQuarters) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.showMaximized();
    QApplication::processEvents();
    // The window has not been shown at normal size before, so this is its first restore. A screen
    // of 1920 by 1080 would give 1440 by 810, centred.
    w.showNormal();
    QApplication::processEvents();
    const QRect screen = w.screen()->geometry();
    EXPECT_EQ(w.geometry().size(), QSize(screen.width() * 3 / 4, screen.height() * 3 / 4));
    EXPECT_EQ(w.geometry().center(), screen.center());
    EXPECT_GE(w.minimumWidth(), 350);
}

}  // namespace

namespace {

TEST_F(ShellTest, AScrollShowsWhatAFullRedrawShows) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(640, 500);
    w.show();
    QApplication::processEvents();
    loadSampleDiagram(*app, folder.file("scroll.lad"));
    // The third step goes back up from 137 to 40, so vertical scrolling is checked in both
    // directions.
    for (const auto& [vertical, value] : {std::pair{true, 137}, std::pair{false, 61}, std::pair{true, 40}}) {
        QScrollBar* bar = vertical ? w.vScroll(0) : w.hScroll(0);
        ASSERT_TRUE(bar->isEnabled());
        bar->setValue(std::min(value, bar->maximum()));
        // A copy is taken because Redraw paints into this same image; without it the picture would
        // be compared with itself.
        const QImage scrolled = w.diagramWindow(0)->screenImage()->copy();
        app->Redraw();
        const QImage redrawn = w.diagramWindow(0)->screenImage()->copy();
        EXPECT_EQ(GETDLLVSCROLL(0), w.vScroll(0)->value());
        EXPECT_EQ(GETDLLHSCROLL(0), w.hScroll(0)->value());
        EXPECT_TRUE(scrolled == redrawn) << (vertical ? "vertical " : "horizontal ") << value;
    }
}

}  // namespace

namespace {

TEST_F(ShellTest, ZoomOutAtTheTopStaysThereAndZoomInRecentres) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(640, 500);
    w.show();
    QApplication::processEvents();
    QTest::mouseClick(find<QToolButton>("ZoomWindowOut(0)"), Qt::LeftButton);
    EXPECT_EQ(w.vScroll(0)->value(), 0);
    EXPECT_EQ(w.hScroll(0)->value(), 0);
    // Half way down there is room above and below, so a zoom that lost its place would show.
    w.vScroll(0)->setValue(w.vScroll(0)->maximum() / 2);
    DISPLAYSTARTSTOP before{};
    GETDISPLAYSTARTSTOPSTRUCTURE(0, &before);
    // The middle of the shown rungs: 10 to 20 gives 15. That rung must still be in view after
    // zooming in, though fewer rungs may fit.
    const int32_t middleRung = before.RungStart + (before.RungEnd - before.RungStart) / 2;
    QTest::mouseClick(find<QToolButton>("ZoomWindowIn(0)"), Qt::LeftButton);
    EXPECT_FLOAT_EQ(GETSCREENZOOMVALUE(0), 1.0f);
    DISPLAYSTARTSTOP after{};
    GETDISPLAYSTARTSTOPSTRUCTURE(0, &after);
    EXPECT_LE(after.RungStart, middleRung);
    EXPECT_GE(after.RungEnd, middleRung);
    EXPECT_GT(w.vScroll(0)->value(), 0);
}

}  // namespace
