#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QToolTip>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "app/core/context/qt_host.h"
#include "app/core/widgets/file_dialog.h"
#include "platform/host/message_box.h"
#include "app/shell/panes/lens_pane.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/poll_tick.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/shell/window/zoom_controls.h"
#include "app/simulation/tool_windows.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"
#include "tests/app/shell/hand_ticked_shell_fixture.h"

namespace {

using qv::app::LensPane;
using qv::test::HandTickedShellTest;

constexpr int32_t kEscape = 27;
// The medium view: 85 x 65 pane pixels five times larger inside a frame of
// 2; the rested pixel takes view pixels 212..216 across and 162..166 down.
constexpr int kSpotLeft = 2 + 42 * 5, kSpotTop = 2 + 32 * 5;
const QPoint kViewSpot(kSpotLeft + 2, kSpotTop + 2);

class LensPaneTest : public HandTickedShellTest {
protected:
    void SetUp() override {
        HandTickedShellTest::SetUp();
        if (IsSkipped()) return;
        lens().Clock = [this] { return clock; };
        lens().PointerPosition = [this] { return pointer; };
        app->settings.ZoomWindowDelay = 50;
    }
    LensPane& lens() { return *find<LensPane>("LensPane81"); }
    qv::app::DiagramWindow* pane() { return window().diagramWindow(0); }
    void pointAt(QPoint client) { pointer = pane()->mapToGlobal(client); }
    // The pointer comes to `client` and stays there for the delay.
    void restAt(QPoint client) {
        pointAt(client);
        lens().Poll();
        clock += 50;
        lens().Poll();
    }
    void tick() { qv::app::PollDiagramWindowsAt(*app, pointer, QApplication::widgetAt(pointer)); }
    QPoint scroll() { return {window().hScroll(0)->value(), window().vScroll(0)->value()}; }
    // The first view pixel of the enlarged rested pixel: it lies under the
    // pointer, in the middle of the view unless the screen's edge moved it.
    QPoint spotCorner() {
        const QPoint inFrame = lens().mapFromGlobal(pointer) - QPoint(2, 2);
        return QPoint(2, 2) + QPoint(inFrame.x() / 5 * 5, inFrame.y() / 5 * 5);
    }

    int64_t clock = 1000;
    QPoint pointer;
};

TEST_F(LensPaneTest, StartUpConfiguresItFromTheSettingsAndLeavesItDisarmed) {
    LensPane& l = lens();
    EXPECT_FALSE(l.isVisible());
    EXPECT_FALSE(l.MagnifyEnabled());
    EXPECT_FALSE(l.Busy());
    EXPECT_EQ(l.DragMode(), 0);
    EXPECT_EQ(l.parentWidget(), &window());
    // The settings' defaults: medium, one second (the fixture changed the
    // delay afterwards, and the zoom window follows it).
    EXPECT_EQ(l.style().Magnification, 5);
    EXPECT_FLOAT_EQ(l.ZoomDelay(), 50.0f);
}

struct SizeCase {
    int32_t Size;
    int32_t Height, Width, Magnification;
};

TEST_F(LensPaneTest, TheDisplaySizeChoosesTheAreaAndTheEnlargement) {
    const SizeCase cases[] = {{0, 55, 75, 4}, {1, 65, 85, 5}, {2, 55, 75, 7}, {7, 65, 85, 5}};
    for (const SizeCase& c : cases) {
        app->settings.ZoomWindowSize = c.Size;
        qv::app::ConfigureZoomWindow(*app);
        const qv::app::LensStyle& style = lens().style();
        EXPECT_EQ(style.AreaHeight, c.Height) << c.Size;
        EXPECT_EQ(style.AreaWidth, c.Width) << c.Size;
        EXPECT_EQ(style.Magnification, c.Magnification) << c.Size;
        EXPECT_EQ(style.EdgeMargin, 10);
        EXPECT_EQ(style.FrameWidth, 2);
        EXPECT_EQ(style.CrosshairColor, 0xFF0000);  // QB colour 9
        EXPECT_EQ(style.MarkerColor, 0x000080);     // QB colour 4
        EXPECT_EQ(style.GuideColor, 0x808000);      // QB colour 3
    }
    // The delay is the setting's, also when it changes later.
    app->settings.ZoomWindowDelay = 250;
    EXPECT_FLOAT_EQ(lens().ZoomDelay(), 250.0f);
    // The environment options apply what they changed.
    app->editingHooks.ShowEnvironmentOptions = [this] { app->settings.ZoomWindowSize = 2; };
    qv::app::OptionsMenuCommand(*app, 2);
    EXPECT_EQ(lens().style().Magnification, 7);
}

TEST_F(LensPaneTest, ADrawingToolArmsItAndItsEndDisarmsIt) {
    LensPane& l = lens();
    l.SetPointDrag(1);
    l.SetConstraint(3);
    l.SetFirstPointPicked(1);
    l.SetSecondPointPicked(1);
    qv::app::DrawMenuCommand(*app, 4);
    EXPECT_EQ(l.DragMode(), 1);
    EXPECT_EQ(l.FirstWindow(), window().diagramWindow(0));
    EXPECT_EQ(l.SecondWindow(), window().diagramWindow(1));
    EXPECT_EQ(l.OwnerWindow(), &window());
    EXPECT_EQ(l.PointDrag(), 0);
    EXPECT_EQ(l.Constraint(), 0);
    EXPECT_EQ(l.FirstPointPicked(), 0);
    EXPECT_EQ(l.SecondPointPicked(), 0);
    // Bound to the setting while armed.
    EXPECT_TRUE(l.MagnifyEnabled());
    app->settings.ZoomWindowEnabled = false;
    EXPECT_FALSE(l.MagnifyEnabled());
    app->settings.ZoomWindowEnabled = true;
    EXPECT_TRUE(l.MagnifyEnabled());
    qv::app::CancelDrawingTool(*app, 0);
    EXPECT_FALSE(l.MagnifyEnabled());
    EXPECT_FALSE(l.MagnifyEnabled() && app->settings.ZoomWindowEnabled == false);
    // Escape in the tick ends the tool and disarms it as well.
    qv::app::DrawMenuCommand(*app, 0);
    EXPECT_TRUE(l.MagnifyEnabled());
    qvInputSetKeyDown(kEscape, 1);
    tick();
    qvInputSetKeyDown(kEscape, 0);
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0);
    EXPECT_FALSE(l.MagnifyEnabled());
}

TEST_F(LensPaneTest, ARestOfTheDelayOpensItUnderThePointer) {
    qv::app::DrawMenuCommand(*app, 4);
    // Where the view fits on the screen whole.
    const QPoint middle = pane()->mapFromGlobal(window().screen()->availableGeometry().center());
    pointAt(middle);
    lens().Poll();
    clock += 49;
    lens().Poll();
    EXPECT_FALSE(lens().Busy());
    // A move, however small, starts the rest again.
    pointAt(middle + QPoint(3, -3));
    clock += 1;
    lens().Poll();
    EXPECT_FALSE(lens().Busy());
    clock += 49;
    lens().Poll();
    EXPECT_FALSE(lens().Busy());
    clock += 1;
    lens().Poll();
    ASSERT_TRUE(lens().Busy());
    EXPECT_TRUE(lens().isVisible());
    EXPECT_EQ(lens().openPane(), pane());
    EXPECT_EQ(lens().size(), QSize(85 * 5 + 4, 65 * 5 + 4));
    // The pixel under the pointer comes up under it, enlarged.
    EXPECT_EQ(lens().mapFromGlobal(pointer), kViewSpot);
    EXPECT_EQ(lens().PanePointAt(kViewSpot), QPointF(middle + QPoint(3, -3)) + QPointF(0.5, 0.5));
    lens().Close();
    EXPECT_FALSE(lens().Busy());
    // After a close the pointer has to move before it rests again.
    clock += 500;
    lens().Poll();
    EXPECT_FALSE(lens().Busy());
    pointer = find("picwindow(3)")->mapToGlobal(QPoint(3, 3));
    lens().Poll();
    clock += 50;
    lens().Poll();
    EXPECT_TRUE(lens().Busy());
    // Near the screen's corner it keeps its margin of 10 pixels.
    const QRect room = window().screen()->availableGeometry().adjusted(10, 10, -10, -10);
    EXPECT_TRUE(room.contains(lens().frameGeometry())) << lens().x() << "," << lens().y();
}

// Near an edge of the screen the view moves to stay on it, and the area it
// shows moves with it: the rested pixel still lies under the pointer, so a
// press that does not move picks what a press on the pane there would, as
// it does in the middle of the screen.
TEST_F(LensPaneTest, NearTheScreensEdgesTheRestedPixelStaysUnderThePointer) {
    const QRect room = window().screen()->availableGeometry().adjusted(10, 10, -10, -10);
    // The part of the pane the screen shows: the pane reaches past its
    // frame, which clips it.
    QRect shown = room;
    for (const QWidget* w = pane(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        shown = shown.intersected(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    const QPoint middle = shown.center();
    const struct {
        const char* Edge;
        QPoint Global;
    } cases[] = {
        {"middle", middle},
        {"left", QPoint(shown.left() + 30, middle.y())},
        {"right", QPoint(shown.right() - 30, middle.y())},
        {"top", QPoint(middle.x(), shown.top() + 30)},
        {"bottom", QPoint(middle.x(), shown.bottom() - 20)},
        {"bottom left corner", QPoint(shown.left() + 30, shown.bottom() - 20)},
    };
    qv::app::DrawMenuCommand(*app, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edge);
        const QPoint client = pane()->mapFromGlobal(c.Global);
        pointAt(client + QPoint(40, 40));  // moved away first
        lens().Poll();
        restAt(client);
        ASSERT_TRUE(lens().isOpen());
        EXPECT_TRUE(room.contains(lens().frameGeometry())) << lens().x() << "," << lens().y();
        const QPoint under = lens().mapFromGlobal(pointer);
        if (std::string(c.Edge) != "middle") {
            EXPECT_NE(under, kViewSpot) << "the screen's edge moved the view";
        }
        const QPointF shows = lens().PanePointAt(under);
        EXPECT_EQ(QPoint(static_cast<int>(std::floor(shows.x())), static_cast<int>(std::floor(shows.y()))), client)
            << "the view shows " << shows.x() << "," << shows.y();
        // A press there without a move picks the point under the pointer.
        QTest::mouseClick(&lens(), Qt::LeftButton, {}, under);
        EXPECT_EQ(lens().FirstPointPicked(), 1);
        EXPECT_EQ(QPoint(lens().FirstX, lens().FirstY), client + scroll());
        lens().SetFirstPointPicked(0);
    }
}

// Before a drag the view serves the drawing tool chosen: however the tool
// ends (a new diagram and a diagram opened end it too), a rest opens no
// view and one open closes; where the tool stays chosen a rest opens it as
// before.
TEST_F(LensPaneTest, ARestOpensItOnlyWhileADrawingToolIsChosen) {
    app->files.saveSettings = [](qv::app::Application&) {};
    const std::string other = savedDiagram("other.lad");
    const struct {
        const char* Name;
        std::function<void()> End;
    } endings[] = {
        {"the tool's record cleared under it", [this] { app->editing.CurrentDrawingTool.Type = 0; }},
        {"a new diagram", [this] { app->NewDiagramFromDefaults(0, 1); }},
        {"a diagram opened", [this, &other] { ASSERT_EQ(app->files.openDiagramFile(*app, other), 0); }},
    };
    int step = 0;
    const auto somewhereNew = [&step] {
        ++step;
        return QPoint(200 + 20 * (step % 10), 150 + 10 * (step % 7));
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.Name);
        for (const bool viewOpen : {false, true}) {
            SCOPED_TRACE(viewOpen ? "the view open as the tool ends" : "the view shut");
            qv::app::DrawMenuCommand(*app, 0);
            if (viewOpen) {
                restAt(somewhereNew());
                ASSERT_TRUE(lens().isOpen());
            }
            ending.End();
            const bool chosen = app->editing.CurrentDrawingTool.Type > 0;
            lens().Poll();
            if (!chosen) {
                EXPECT_FALSE(lens().isOpen()) << "a view for a tool that is gone";
            }
            lens().Close();
            restAt(somewhereNew());
            EXPECT_EQ(lens().isOpen(), chosen);
            lens().Close();
            qv::app::CancelDrawingTool(*app, 0);
        }
    }
}

TEST_F(LensPaneTest, ItsOwnTimerWatchesThePointerWhileItIsArmed) {
    lens().Clock = nullptr;  // the steady clock
    app->settings.ZoomWindowDelay = 20;
    pointAt(QPoint(300, 200));
    qv::app::DrawMenuCommand(*app, 4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lens().isOpen(); }, 2000));
    qv::app::CancelDrawingTool(*app, 0);
    EXPECT_FALSE(lens().isOpen());
    // Disarmed, it stays shut however long the pointer rests.
    QTest::qWait(100);
    EXPECT_FALSE(lens().isOpen());
}

TEST_F(LensPaneTest, APointerMovingOnOrPressedBeforeADragNeverOpensIt) {
    qv::app::DrawMenuCommand(*app, 4);
    for (int i = 0; i < 10; ++i) {
        pointAt(QPoint(100 + 10 * i, 200));
        clock += 40;
        lens().Poll();
    }
    EXPECT_FALSE(lens().Busy());
    // With the button down and no drag going on, a rest is no rest.
    qvInputSetMouseButtons(QV_MOUSE_LEFT);
    restAt(QPoint(300, 200));
    clock += 100;
    lens().Poll();
    EXPECT_FALSE(lens().Busy());
    qvInputSetMouseButtons(0);
    // Off the diagram windows neither.
    pointer = window().mapToGlobal(QPoint(5, 5));
    lens().Poll();
    clock += 100;
    lens().Poll();
    EXPECT_FALSE(lens().Busy());
    // Nor while a dialog is open over the pane.
    QDialog dialog(&window());
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    restAt(QPoint(300, 200));
    clock += 100;
    lens().Poll();
    EXPECT_FALSE(lens().Busy());
    // Once it is gone, the rest counts from then.
    dialog.hide();
    lens().Poll();
    EXPECT_FALSE(lens().Busy());
    clock += 50;
    lens().Poll();
    EXPECT_TRUE(lens().Busy());
}

// The rest is the pointer's: a press, or a click between two looks, starts
// it again. A drag pressed just before the delay ran out gets no view
// while it goes on; held still for the whole delay, it gets one.
TEST_F(LensPaneTest, APressOrAClickStartsTheRestAgain) {
    qv::app::InputStateFilter input;  // counts the presses
    qApp->installEventFilter(&input);
    const struct {
        const char* Name;
        bool Drag;  // the press begins a drag and stays down
    } cases[] = {{"a drag's press", true}, {"a click", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        qv::app::DrawMenuCommand(*app, 4);
        pointAt(QPoint(300, 200));
        lens().Poll();
        clock += 45;
        lens().Poll();
        if (c.Drag) {
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
            lens().SetPointDrag(1);
        } else {
            QTest::mouseClick(pane(), Qt::LeftButton, {}, QPoint(300, 200));
        }
        lens().Poll();  // the first look after it
        for (int ms = 5; ms < 50; ms += 5) {
            clock += 5;
            lens().Poll();
            EXPECT_FALSE(lens().Busy()) << ms << " ms after the press";
        }
        clock += 5;
        lens().Poll();
        EXPECT_TRUE(lens().Busy()) << "a rest of the whole delay since the press";
        qvInputSetMouseButtons(0);
        qv::app::CancelDrawingTool(*app, 0);
    }
    qApp->removeEventFilter(&input);
}

TEST_F(LensPaneTest, UnarmedOrSwitchedOffItNeverOpens) {
    restAt(QPoint(300, 200));
    clock += 1000;
    lens().Poll();
    EXPECT_FALSE(lens().Busy());
    app->settings.ZoomWindowEnabled = false;
    qv::app::DrawMenuCommand(*app, 4);
    restAt(QPoint(310, 200));
    clock += 1000;
    lens().Poll();
    EXPECT_FALSE(lens().Busy());
    // The setting switched on while armed takes effect.
    app->settings.ZoomWindowEnabled = true;
    lens().Poll();
    pointAt(QPoint(330, 200));
    lens().Poll();
    clock += 50;
    lens().Poll();
    EXPECT_TRUE(lens().Busy());
    // Ending the tool closes the open view.
    qv::app::CancelDrawingTool(*app, 0);
    EXPECT_FALSE(lens().Busy());
    EXPECT_FALSE(lens().isVisible());
}

TEST_F(LensPaneTest, AClickPicksTheFirstPointInReferencePixelsAt100Percent) {
    window().vScroll(0)->setValue(60);
    QApplication::processEvents();
    ASSERT_EQ(scroll().y(), 60);
    qv::app::DrawMenuCommand(*app, 4);
    restAt(QPoint(300, 200));
    ASSERT_TRUE(lens().Busy());
    // Two pixels right and one down of the rested one.
    QTest::mouseClick(&lens(), Qt::LeftButton, {}, kViewSpot + QPoint(2 * 5, 1 * 5));
    EXPECT_FALSE(lens().Busy());
    EXPECT_FALSE(lens().isVisible());
    EXPECT_EQ(lens().FirstPointPicked(), 1);
    EXPECT_EQ(lens().SecondPointPicked(), 0);
    EXPECT_EQ(lens().FirstX, 302 + scroll().x());
    EXPECT_EQ(lens().FirstY, 201 + 60);
}

TEST_F(LensPaneTest, At50PercentEachPanePixelHoldsTwoReferencePixels) {
    window().ZoomDiagramWindow(0, 0.5f, true, 1, false, true, 0);
    QApplication::processEvents();
    ASSERT_FLOAT_EQ(GETSCREENZOOMVALUE(0), 0.5f);
    // Inside the symbol box of rung 4, column 3 (horizontal cell).
    DISPLAY display{}, reference{};
    SYMBOLSIZE size{}, referenceSize{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
    GETDLLDISPLAYSTRUCTURE(&reference, 2);
    GETDLLSYMBOLSIZESTRUCTURE(&referenceSize, 2);
    RUNGCORE_RECT box{}, referenceBox{};
    GETSYMBOLBOXXY(&display, &size, 4, 1, 3, &box, scroll().x(), scroll().y());
    GETSYMBOLBOXXY(&reference, &referenceSize, 4, 1, 3, &referenceBox, 0, 0);
    int32_t rung = 0, layer = 0, col = 0, dx = 0, dy = 0;
    const QPoint spot(box.Left + 5, box.Top + 4);
    GETSYMBOLGRIDREFERENCEFROMPOINT(0, spot.x(), spot.y(), scroll().x(), scroll().y(), &rung, &layer, &col, &dx, &dy);
    ASSERT_EQ((std::array<int32_t, 3>{rung, layer, col}), (std::array<int32_t, 3>{4, 1, 3}));
    qv::app::DrawMenuCommand(*app, 4);
    struct PickCase {
        QPoint ViewPixel;
        QPoint Expected;
    };
    // The first two fifths of the rested pixel are its left (top) reference
    // pixel, the last three its right (bottom) one.
    // (From the rested pixel's first view pixel.)
    const PickCase cases[] = {
        {QPoint(0, 0), QPoint(referenceBox.Left + 10, referenceBox.Top + 8)},
        {QPoint(1, 1), QPoint(referenceBox.Left + 10, referenceBox.Top + 8)},
        {QPoint(2, 4), QPoint(referenceBox.Left + 11, referenceBox.Top + 9)},
        {QPoint(5, 0), QPoint(referenceBox.Left + 12, referenceBox.Top + 8)},
    };
    for (const PickCase& c : cases) {
        pointAt(QPoint(spot.x() + 30, spot.y()));  // moved away first
        lens().Poll();
        restAt(spot);
        ASSERT_TRUE(lens().Busy());
        QTest::mouseClick(&lens(), Qt::LeftButton, {}, spotCorner() + c.ViewPixel);
        EXPECT_EQ(lens().FirstPointPicked(), 1);
        EXPECT_EQ(QPoint(lens().FirstX, lens().FirstY), c.Expected) << c.ViewPixel.x() << "," << c.ViewPixel.y();
        lens().SetFirstPointPicked(0);
    }
}

TEST_F(LensPaneTest, EscapeClosesWithoutAPickAndTheTickWaitsMeanwhile) {
    int ticks = 0;
    app->settings.AutoSaveEnabled = 1;
    app->editingHooks.AutoSaveTick = [&] { ++ticks; };
    qv::app::DrawMenuCommand(*app, 4);
    restAt(QPoint(300, 200));
    ASSERT_TRUE(lens().Busy());
    tick();
    EXPECT_EQ(ticks, 0);  // the tick returns at once while it is open
    qvInputSetKeyDown(kEscape, 1);
    lens().Poll();
    EXPECT_FALSE(lens().isVisible());
    EXPECT_EQ(lens().FirstPointPicked(), 0);
    // The Escape that closed it does not also end the drawing tool.
    EXPECT_TRUE(lens().Busy());
    tick();
    EXPECT_EQ(ticks, 0);
    EXPECT_GT(app->editing.CurrentDrawingTool.Type, 0);
    qvInputSetKeyDown(kEscape, 0);
    EXPECT_FALSE(lens().Busy());
    tick();
    EXPECT_EQ(ticks, 1);
    EXPECT_GT(app->editing.CurrentDrawingTool.Type, 0);
}

// Escape typed into another window of the program (the options window,
// whose text the user was typing) closes the view too, though the input
// state holds the main window's keys alone; it ends no drawing tool.
TEST_F(LensPaneTest, EscapeTypedIntoAnotherWindowClosesItToo) {
    qv::app::InputStateFilter input;
    qApp->installEventFilter(&input);
    QWidget options(&window(), Qt::Tool);
    auto* text = new QLineEdit(&options);
    options.show();
    QApplication::processEvents();
    qv::app::DrawMenuCommand(*app, 4);
    restAt(QPoint(300, 200));
    ASSERT_TRUE(lens().isOpen());
    QApplication::setActiveWindow(&options);
    text->setFocus();
    QTest::keyPress(text, Qt::Key_Escape);
    EXPECT_FALSE(lens().isOpen());
    EXPECT_EQ(lens().FirstPointPicked(), 0);
    tick();
    QTest::keyRelease(text, Qt::Key_Escape);
    tick();
    EXPECT_GT(app->editing.CurrentDrawingTool.Type, 0) << "the tool stays chosen";
    // Typed on the pane, it closes the view and waits for its release
    // before the tick sees keys again.
    QApplication::setActiveWindow(&window());
    pane()->setFocus();
    pointAt(QPoint(350, 220));
    lens().Poll();
    restAt(QPoint(350, 240));
    ASSERT_TRUE(lens().isOpen());
    QTest::keyPress(pane(), Qt::Key_Escape);
    EXPECT_FALSE(lens().isOpen());
    EXPECT_TRUE(lens().Busy()) << "until Escape is let go";
    tick();
    EXPECT_GT(app->editing.CurrentDrawingTool.Type, 0);
    QTest::keyRelease(pane(), Qt::Key_Escape);
    EXPECT_FALSE(lens().Busy());
    tick();
    EXPECT_GT(app->editing.CurrentDrawingTool.Type, 0);
    qApp->removeEventFilter(&input);
}

TEST_F(LensPaneTest, ARightClickOrAPressOutsideClosesWithoutAPick) {
    qv::app::DrawMenuCommand(*app, 4);
    restAt(QPoint(300, 200));
    QTest::mouseClick(&lens(), Qt::RightButton, {}, kViewSpot);
    EXPECT_FALSE(lens().Busy());
    pointAt(QPoint(350, 250));
    lens().Poll();
    restAt(QPoint(350, 250));
    ASSERT_TRUE(lens().Busy());
    pointer = lens().mapToGlobal(QPoint(-20, -20));
    qvInputSetMouseButtons(QV_MOUSE_LEFT);
    lens().Poll();
    qvInputSetMouseButtons(0);
    EXPECT_FALSE(lens().Busy());
    EXPECT_EQ(lens().FirstPointPicked(), 0);
}

TEST_F(LensPaneTest, APressPickedInItGoesOnToTheDrawingTool) {
    std::vector<int32_t> buttons;
    app->editingHooks.PlaceDrawingObject = [&](int32_t, int32_t, QPoint, int32_t button, int32_t) {
        buttons.push_back(button);
    };
    pane()->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != pane()) GTEST_SKIP() << "the offscreen window took no focus";
    qv::app::DrawMenuCommand(*app, 4);
    restAt(QPoint(300, 200));
    ASSERT_TRUE(lens().Busy());
    pointer = lens().mapToGlobal(kViewSpot);
    qvInputSetMouseButtons(QV_MOUSE_LEFT);
    lens().Poll();
    EXPECT_EQ(lens().FirstPointPicked(), 1);
    EXPECT_EQ(QPoint(lens().FirstX, lens().FirstY), QPoint(300, 200) + scroll());
    // The press starts the drag with the point picked.
    qv::app::PollDiagramWindowsAt(*app, pointer, pane());
    qvInputSetMouseButtons(0);
    EXPECT_EQ(buttons, std::vector<int32_t>{1});
}

struct ConstraintCase {
    int32_t Constraint;
    QPoint Expected;  // from a first point at (100, 100)
};

TEST_F(LensPaneTest, DuringADragTheReleaseInItPicksTheSecondPointUnderTheConstraint) {
    // Unconstrained the pick is (300 + 3, 200 + 2) with no scroll: the
    // first point (100, 100) and a preset second point (150, 160).
    const ConstraintCase cases[] = {
        {0, QPoint(303, 202) + QPoint(0, 0)},
        {1, QPoint(150, 202)},
        {2, QPoint(303, 160)},
        {3, QPoint(303, 303)},
    };
    ASSERT_EQ(scroll(), QPoint(0, 0));
    for (const ConstraintCase& c : cases) {
        qv::app::DrawMenuCommand(*app, 4);
        LensPane& l = lens();
        l.SetPointDrag(1);
        l.SetConstraint(c.Constraint);
        l.FirstX = 100, l.FirstY = 100, l.SecondX = 150, l.SecondY = 160;
        qvInputSetMouseButtons(QV_MOUSE_LEFT);
        pointAt(QPoint(20, 20));
        l.Poll();
        restAt(QPoint(300, 200));
        ASSERT_TRUE(l.Busy());
        pointer = l.mapToGlobal(kViewSpot + QPoint(3 * 5, 2 * 5));
        l.Poll();  // held: nothing yet
        EXPECT_TRUE(l.Busy());
        qvInputSetMouseButtons(0);
        l.Poll();
        EXPECT_FALSE(l.Busy());
        EXPECT_EQ(l.SecondPointPicked(), 1);
        EXPECT_EQ(l.FirstPointPicked(), 0);
        EXPECT_EQ(QPoint(l.SecondX, l.SecondY), c.Expected) << c.Constraint;
        qv::app::CancelDrawingTool(*app, 0);
    }
    // Released outside it: no pick.
    qv::app::DrawMenuCommand(*app, 4);
    lens().SetPointDrag(1);
    qvInputSetMouseButtons(QV_MOUSE_LEFT);
    restAt(QPoint(300, 200));
    ASSERT_TRUE(lens().Busy());
    pointer = lens().mapToGlobal(QPoint(-5, 10));
    qvInputSetMouseButtons(0);
    lens().Poll();
    EXPECT_FALSE(lens().Busy());
    EXPECT_EQ(lens().SecondPointPicked(), 0);
}

TEST_F(LensPaneTest, TheOpenViewShowsTheDiagramEnlargedWithItsGuide) {
    const QPoint spot = drawSymbol(3, 1, 2, CLASS_CONTACT_NO);
    qv::app::DrawMenuCommand(*app, 4);
    lens().SetPointDrag(1);
    lens().FirstX = spot.x() - 20, lens().FirstY = spot.y() - 15;
    qvInputSetMouseButtons(QV_MOUSE_LEFT);
    restAt(spot);
    ASSERT_TRUE(lens().Busy());
    const QPoint corner = spotCorner();
    pointer = lens().mapToGlobal(corner + QPoint(2, 2) + QPoint(40, 30));
    lens().Poll();
    // Away from the grid lines, crosshair and guide, the view's pixels are
    // the buffer's.
    const QImage& buffer = *pane()->backBufferImage();
    const QImage& view = lens().picture();
    for (const QPoint d : {QPoint(-15, 12), QPoint(10, -25), QPoint(25, 20), QPoint(-12, -5)})
        EXPECT_EQ(view.pixel(corner.x() + 5 * d.x() + 2, corner.y() + 5 * d.y() + 2),
                  buffer.pixel(spot + d) | 0xFF000000u)
            << d.x() << "," << d.y();
    qv::test::saveWindowShot(lens(), "LensPane81_open_over_a_contact");
    qvInputSetMouseButtons(0);
    lens().Poll();
    EXPECT_EQ(lens().SecondPointPicked(), 1);
    EXPECT_EQ(QPoint(lens().SecondX, lens().SecondY), spot + QPoint(8, 6));
}

// Any window the program opens closes the open view first: the view stays
// on top of every window, and left open it covered part of a dialog opened
// under it (Environment Options by Ctrl+U) until the first click.
TEST_F(LensPaneTest, AnyWindowTheProgramOpensClosesItFirst) {
    // Who looks at each window as it is shown: the view has closed by then.
    struct ShownWatch : QObject {
        LensPane* lens = nullptr;
        std::vector<std::pair<QString, bool>> shown;  // a window's name, the view still open then
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (event->type() == QEvent::Show && widget && widget->isWindow() && widget != lens)
                shown.emplace_back(widget->objectName() + "/" + widget->metaObject()->className(), lens->isVisible());
            return false;
        }
    } watch;
    watch.lens = &lens();
    qApp->installEventFilter(&watch);
    // A modal window is closed by a step of its own event loop.
    const auto closeModalSoon = [] {
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
    };
    const struct {
        const char* Name;
        std::function<void()> Open;
        std::function<void()> Close;
    } cases[] = {
        {"Environment Options by its shortcut",
         [&] {
             closeModalSoon();
             window().action(QStringLiteral("mnuOptionsSetup"))->trigger();
         },
         [] {}},
        {"a message box",
         [&] {
             closeModalSoon();
             qv::app::ShowQtMessageBox("A question", "The Quellorvane 8.0", qv::mb::kYesNo);
         },
         [] {}},
        {"a file dialog",
         [&] {
             closeModalSoon();
             qv::app::FileDialogRequest request;
             request.Kind = 1;
             request.StartFolder = folder.path().string();
             qv::app::RunFileDialog(&window(), request);
         },
         [] {}},
        {"the symbol library window", [&] { qv::app::ShowSymbolLibrary(*app, true); },
         [&] { qv::app::ShowSymbolLibrary(*app, false); }},
        {"a menu opened from the keyboard",
         [&] { window().action(QStringLiteral("mnuFile"))->menu()->popup(window().mapToGlobal(QPoint(10, 30))); },
         [&] { window().action(QStringLiteral("mnuFile"))->menu()->hide(); }},
    };
    int x = 250;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        qv::app::DrawMenuCommand(*app, 4);
        x += 20;
        pointAt(QPoint(x, 180));  // moved: the view may open again
        lens().Poll();
        restAt(QPoint(x, 200));
        ASSERT_TRUE(lens().isOpen());
        watch.shown.clear();
        c.Open();
        ASSERT_FALSE(watch.shown.empty()) << "a window was shown";
        for (const auto& [name, viewOpen] : watch.shown) EXPECT_FALSE(viewOpen) << name.toStdString();
        EXPECT_FALSE(lens().isOpen());
        EXPECT_FALSE(lens().isVisible());
        c.Close();
    }
    // A tool tip is no window the user works in: the view stays.
    qv::app::DrawMenuCommand(*app, 4);
    pointAt(QPoint(x + 20, 180));
    lens().Poll();
    restAt(QPoint(x + 20, 200));
    ASSERT_TRUE(lens().isOpen());
    QToolTip::showText(window().mapToGlobal(QPoint(20, 20)), QStringLiteral("a tip"), &window());
    EXPECT_TRUE(lens().isOpen());
    QToolTip::hideText();
    qApp->removeEventFilter(&watch);
}

}  // namespace

namespace {

// The offscreen platform with two screens of 1280 x 1024 side by side.
constexpr char kTwoScreens[] =
    R"({"screens": [{"name": "left", "x": 0, "y": 0, "width": 1280, "height": 1024},)"
    R"( {"name": "right", "x": 1280, "y": 0, "width": 1280, "height": 1024}]})";
constexpr char kOnTwoScreens[] = "QV_TEST_ON_TWO_SCREENS";

// Runs the current test again in a test program of its own on two screens;
// its output when it failed there, empty when it passed.
std::string failureOnTwoScreens(const std::filesystem::path& folder) {
    const std::filesystem::path config = folder / "two_screens.json";
    qv::test::writeBytes(config, kTwoScreens);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + QString::fromStdString(config.string()));
    environment.insert(QString::fromLatin1(kOnTwoScreens), QStringLiteral("1"));
    // The one test runs whole there, whatever share of the tests this run has.
    for (const char* sharding : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE", "GTEST_OUTPUT"})
        environment.remove(QString::fromLatin1(sharding));
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    if (!child.waitForFinished(120000)) child.kill();
    const QByteArray output = child.readAll();
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                        output.contains("[  PASSED  ] 1 test.");
    return passed ? std::string() : "on two screens:\n" + output.toStdString();
}

}  // namespace

// Two screens side by side, the main window across their boundary: a rest
// over either screen's part opens the view on the pointer's screen, with the
// rested pixel under the pointer, near the boundary too.
TEST_F(LensPaneTest, TheViewOpensOnThePointersScreen) {
    if (!qEnvironmentVariableIsSet(kOnTwoScreens)) {
        const std::string failure = failureOnTwoScreens(folder.path());
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "the platform gave two screens";
    window().move(700, 100);
    QApplication::processEvents();
    ASSERT_EQ(window().screen(), QGuiApplication::screenAt(QPoint(100, 100))) << "the main window is the left one's";
    // The part of the pane the screens show: the pane reaches past its
    // frame, which clips it.
    QRect shown(pane()->mapToGlobal(QPoint(0, 0)), pane()->size());
    for (const QWidget* w = pane()->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        shown = shown.intersected(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    ASSERT_LT(shown.left(), 1200);
    ASSERT_GT(shown.right(), 1500);
    const int y = shown.center().y();
    const struct {
        const char* Where;
        QPoint Global;
    } cases[] = {
        {"on the left screen", QPoint(1000, y)},
        {"on the right screen beside the boundary", QPoint(1300, y)},
        {"on the right screen", QPoint(1500, y)},
    };
    qv::app::DrawMenuCommand(*app, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        const QPoint client = pane()->mapFromGlobal(c.Global);
        pointAt(client + QPoint(40, 40));  // moved away first
        lens().Poll();
        restAt(client);
        ASSERT_TRUE(lens().isOpen());
        const QRect room = QGuiApplication::screenAt(c.Global)->availableGeometry().adjusted(10, 10, -10, -10);
        EXPECT_TRUE(room.contains(lens().frameGeometry())) << lens().x() << "," << lens().y();
        const QPoint under = lens().mapFromGlobal(pointer);
        ASSERT_TRUE(lens().rect().contains(under)) << "the view lies under the pointer";
        const QPointF shows = lens().PanePointAt(under);
        EXPECT_EQ(QPoint(static_cast<int>(std::floor(shows.x())), static_cast<int>(std::floor(shows.y()))), client)
            << "the view shows " << shows.x() << "," << shows.y();
        lens().Close();
    }
}

namespace {

// Environment Options (Ctrl+U) apply the zoom window's look and delay; the
// view of the drawing tool still chosen goes on following the setting, on
// its own timer: it opened never again, whatever the answer, until a tool
// was chosen anew. Without a tool it stays disarmed.
TEST_F(LensPaneTest, EnvironmentOptionsLeaveTheChosenToolsViewFollowingTheSetting) {
    lens().Clock = nullptr;  // the steady clock, the view's own timer
    app->settings.ZoomWindowDelay = 20;
    const struct {
        const char* Name;
        std::function<void()> Answer;  // what the dialog changed
        bool Opens;
        bool Drag = false;  // a drag is under way
    } cases[] = {
        {"Cancel", [] {}, true},
        {"OK without a change", [this] { app->settings.ZoomWindowDelay = 20; }, true},
        {"a larger view", [this] { app->settings.ZoomWindowSize = 2; }, true},
        {"switched off", [this] { app->settings.ZoomWindowEnabled = false; }, false},
        // The view looked while it was off, which stopped its timer.
        {"switched off and on again",
         [this] {
             app->settings.ZoomWindowEnabled = false;
             lens().Poll();
             app->settings.ZoomWindowEnabled = true;
         },
         true},
        {"Cancel during a drag", [] {}, true, true},
    };
    int step = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        app->settings.ZoomWindowEnabled = true;
        app->settings.ZoomWindowSize = 1;
        qv::app::DrawMenuCommand(*app, 4);
        if (c.Drag) {
            lens().SetPointDrag(1);
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
        }
        app->editingHooks.ShowEnvironmentOptions = c.Answer;
        qv::app::OptionsMenuCommand(*app, 2);
        ASSERT_GT(app->editing.CurrentDrawingTool.Type, 0) << "the tool stays chosen";
        EXPECT_EQ(lens().MagnifyEnabled(), c.Opens);
        pointAt(QPoint(300 + 10 * step++, 200));
        if (c.Opens) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return lens().isOpen(); }, 2000)) << "a rest opens the view";
        } else {
            QTest::qWait(150);
            EXPECT_FALSE(lens().isOpen());
        }
        qvInputSetMouseButtons(0);
        qv::app::CancelDrawingTool(*app, 0);
        EXPECT_FALSE(lens().isOpen());
    }
    // Switched off, then on by the next visit: the tool chosen meanwhile
    // gets its view.
    app->settings.ZoomWindowEnabled = false;
    qv::app::DrawMenuCommand(*app, 4);
    app->editingHooks.ShowEnvironmentOptions = [this] { app->settings.ZoomWindowEnabled = true; };
    qv::app::OptionsMenuCommand(*app, 2);
    pointAt(QPoint(420, 230));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lens().isOpen(); }, 2000)) << "switched on, it opens";
    qv::app::CancelDrawingTool(*app, 0);
    // No tool chosen: it stays disarmed.
    app->editingHooks.ShowEnvironmentOptions = [] {};
    qv::app::OptionsMenuCommand(*app, 2);
    EXPECT_FALSE(lens().MagnifyEnabled());
    pointAt(QPoint(440, 240));
    QTest::qWait(150);
    EXPECT_FALSE(lens().isOpen());
}

}  // namespace

namespace {

// The view opens only where the pointer rests on a pane's visible part:
// not on the tool bar over the part of the pane beyond its frame, after the
// layout moved as before it, nor on a window lying over the pane (the
// drawing options window the Display Options button shows, a window of the
// program's), where it opened on the rectangles of the pane and its frame.
TEST_F(LensPaneTest, ItOpensOnlyOnAPanesVisiblePart) {
    QWidget* frame0 = find("picwindow(3)");
    QWidget* frame1 = find("picwindow(4)");
    QWidget* tools = find("pnlToolBar(11)");
    const auto topOf = [](QWidget* frame, int dx, int dy) { return frame->mapToGlobal(QPoint(frame->width() / 2 + dx, dy)); };
    const auto overPane = [](QWidget* cover, QPoint global) {
        cover->setGeometry(QRect(global - QPoint(60, 40), QSize(160, 120)));
        cover->show();
        cover->raise();
        QApplication::processEvents();
    };
    QPointer<QWidget> options;
    QWidget other(&window(), Qt::Tool);
    other.setObjectName(QStringLiteral("otherWindow"));
    const struct {
        const char* Name;
        std::function<QPoint()> Rest;  // sets the scene up, gives the screen point rested on
        bool Opens;
    } cases[] = {
        {"the pane", [&] { return topOf(frame0, 0, 40); }, true},
        {"the tool bar 15 pixels above the pane", [&] { return topOf(frame0, 0, -15); }, false},
        {"the tool bar 1 pixel above the pane", [&] { return topOf(frame0, 0, -1); }, false},
        {"the tool bar after the Display Options button hid",
         [&] {
             qv::app::SetDrawingToolOptionsWindowVisible(*app, false);
             find("SSCommand2(0)")->hide();
             QApplication::processEvents();
             return topOf(frame0, 0, -15);
         },
         false},
        {"the tool bar after it was hidden and shown again",
         [&] {
             qv::app::ViewMenuCommand(*app, 9);
             qv::app::ViewMenuCommand(*app, 9);
             EXPECT_TRUE(tools->isVisible());
             return topOf(frame0, 0, -15);
         },
         false},
        {"the drawing options window over the pane",
         [&] {
             qv::app::ShowDrawingOptionsCommand(*app);
             options = qv::app::FindToolWindow(*app, "frmDrawingToolOptions");
             EXPECT_TRUE(options && options->isVisible());
             const QPoint at = topOf(frame0, -200, 200);
             if (options) overPane(options, at);
             return at;
         },
         false},
        {"the pane beside the drawing options window", [&] { return topOf(frame0, -200, 350); }, true},
        {"another window of the program over the pane",
         [&] {
             if (options) options->hide();
             const QPoint at = topOf(frame0, 100, 150);
             overPane(&other, at);
             return at;
         },
         false},
        {"the second pane below the divider",
         [&] {
             other.hide();
             qv::app::ViewMenuCommand(*app, 1);
             EXPECT_TRUE(frame1->isVisible());
             return topOf(frame1, 0, 20);
         },
         true},
        {"the divider 15 pixels above the second pane", [&] { return topOf(frame1, 0, -15); }, false},
        {"the first pane's scroll bar above the second pane",
         [&] { return frame0->mapToGlobal(QPoint(frame0->width() / 2, frame0->height() + 5)); }, false},
    };
    qv::app::DrawMenuCommand(*app, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QPoint at = c.Rest();
        QWidget* shown = QApplication::widgetAt(at);
        ASSERT_EQ(shown == pane() || shown == window().diagramWindow(1), c.Opens)
            << "the screen shows " << (shown ? shown->objectName().toStdString() : "nothing") << " there";
        pointer = at + QPoint(30, 30);
        lens().Poll();
        pointer = at;
        lens().Poll();
        clock += 50;
        lens().Poll();
        clock += 50;
        lens().Poll();
        EXPECT_EQ(lens().isOpen(), c.Opens);
        if (lens().isOpen()) {
            EXPECT_EQ(lens().openPane(), shown);
        }
        lens().Close();
    }
    qv::app::ViewMenuCommand(*app, 10);
}

}  // namespace
