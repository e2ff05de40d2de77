#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QToolButton>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWindow>
#include <QTest>
#include <QCursor>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/core/context/qt_host.h"
#include "app/shell/panes/cell_text_editor.h"
#include "app/shell/window/poll_tick.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"
#include "tests/app/shell/hand_ticked_shell_fixture.h"
#include "tests/support/window_system_keys.h"

namespace {

using qv::test::HandTickedShellTest;
using Acted = std::vector<std::string>;

constexpr int32_t kShift = 16, kControl = 17, kTab = 9, kEscape = 27, kDelete = 46, kRight = 39;

class PollTickTest : public HandTickedShellTest {
protected:
    void SetUp() override {
        HandTickedShellTest::SetUp();
        if (IsSkipped()) return;
        app->interaction.Clock = [this] { return clock; };
    }
    qv::app::DiagramWindow* pane() { return window().diagramWindow(0); }
    void tickOver(QWidget* under, QPoint local = QPoint(30, 30)) {
        qv::app::PollDiagramWindowsAt(*app, under ? under->mapToGlobal(local) : local, under);
    }
    void key(int32_t vk, bool down) { qvInputSetKeyDown(vk, down ? 1 : 0); }
    // What the keys the tick reads do to the diagram, with drawing objects
    // selected for them to act on.
    void recordDiagramKeys(Acted& acted) {
        app->editingHooks.TotalResizeFlagsSet = [] { return 1; };
        app->editingHooks.DeleteSelectedDrawingObjects = [&acted] { acted.push_back("delete"); };
        app->editingHooks.UnselectAll = [&acted] { acted.push_back("unselect"); };
        app->editingHooks.NudgeDrawingObjects = [&acted](int32_t arrow) {
            acted.push_back("nudge " + std::to_string(arrow));
        };
        app->editingHooks.SelectNextDrawingObject = [&acted](bool back) { acted.push_back(back ? "back" : "next"); };
    }
    // The cell's text box typed in place, open over a description with the
    // keyboard in it; null when the offscreen window took no focus.
    QPlainTextEdit* openCellTextBox() {
        QApplication::setActiveWindow(&window());
        app->editingHooks.OpenCellTextEdit(0, 3, 1, 2, 2);
        QApplication::processEvents();
        for (auto* box : window().findChildren<QPlainTextEdit*>(QStringLiteral("Text1(0)")))
            if (box->isEnabled() && box->hasFocus()) return box;
        return nullptr;
    }
    // The presses the tick hands over to the editing, with the program's
    // button tracking and the focus on the pane; false when the offscreen
    // window took no focus.
    bool recordPressesHandedOver(std::vector<QPoint>& presses) {
        app->editingHooks.DiagramMouseDown = [&presses](int32_t, QPoint pos, int32_t, bool) { presses.push_back(pos); };
        qApp->installEventFilter(&buttonTracking);
        pane()->setFocus();
        QApplication::processEvents();
        return QApplication::focusWidget() == pane();
    }
    double clock = 100.0;
    qv::app::InputStateFilter buttonTracking;
};

TEST(PointerShapes, EachCodeHasItsShape) {
    const std::pair<int32_t, Qt::CursorShape> cases[] = {
        {0, Qt::CrossCursor},       {1, Qt::SizeFDiagCursor}, {3, Qt::SizeFDiagCursor}, {2, Qt::SizeBDiagCursor},
        {4, Qt::SizeBDiagCursor},   {5, Qt::SizeVerCursor},   {7, Qt::SizeVerCursor},   {6, Qt::SizeHorCursor},
        {8, Qt::SizeHorCursor},     {9, Qt::SizeAllCursor},   {10, Qt::ArrowCursor},    {11, Qt::ArrowCursor},
        {-1, Qt::WaitCursor},       {12, Qt::WaitCursor},
    };
    for (const auto& [code, shape] : cases) EXPECT_EQ(qv::app::PointerShapeOf(code, Qt::WaitCursor), shape) << code;
}

TEST_F(PollTickTest, ShiftOverTheWindowShowsTheArrow) {
    key(kShift, true);
    tickOver(pane());
    EXPECT_EQ(app->interaction.PointerWindow, 0);
    EXPECT_EQ(pane()->cursor().shape(), Qt::ArrowCursor);
    // Elsewhere the window under the pointer is none.
    tickOver(find("pnlToolBar(11)"));
    EXPECT_EQ(app->interaction.PointerWindow, -1);
}

TEST_F(PollTickTest, AShiftRightNudgeRepeatsAfterAPause) {
    int steps = 0;
    app->editingHooks.NudgeDrawingObjects = [&](int32_t arrow) {
        EXPECT_EQ(arrow, 4);
        ++steps;
    };
    key(kShift, true);
    key(kRight, true);
    tickOver(nullptr);
    EXPECT_EQ(steps, 1);
    clock += 0.1;
    tickOver(nullptr);
    EXPECT_EQ(steps, 1);
    clock += 0.06;
    tickOver(nullptr);
    EXPECT_EQ(steps, 2);
    tickOver(nullptr);
    tickOver(nullptr);
    EXPECT_EQ(steps, 4);
    // Letting go starts over.
    key(kRight, false);
    tickOver(nullptr);
    key(kRight, true);
    tickOver(nullptr);
    tickOver(nullptr);
    EXPECT_EQ(steps, 5);
    // An arrow without Shift or Ctrl does nothing.
    key(kShift, false);
    clock += 1;
    tickOver(nullptr);
    EXPECT_EQ(steps, 5);
}

TEST_F(PollTickTest, EscapeUnselectsOncePerPress) {
    int unselects = 0;
    app->editingHooks.UnselectAll = [&] { ++unselects; };
    app->editing.CurrentHighlightArea[0].Flag = 1;
    key(kEscape, true);
    tickOver(nullptr);
    tickOver(nullptr);  // still held: nothing more
    EXPECT_EQ(unselects, 1);
    key(kEscape, false);
    tickOver(nullptr);
    key(kEscape, true);
    tickOver(nullptr);
    EXPECT_EQ(unselects, 2);
    key(kEscape, false);
}

TEST_F(PollTickTest, EscapeCancelsTheDrawingTool) {
    app->editing.CurrentDrawingTool.Type = 17;
    key(kEscape, true);
    tickOver(nullptr);
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0);
}

// A dialog that closes on Escape's press (the tip of the day, a message box)
// never sees its release: the window system gives it to no window of the
// program's. Escape is not held for good once the main window is active
// again: a drawing tool chosen then stays chosen, and the keys act.
TEST_F(PollTickTest, AnEscapeThatClosedADialogIsNotHeldOnceTheMainWindowIsActive) {
    qv::app::InputStateFilter input;
    qApp->installEventFilter(&input);
    int deletes = 0;
    app->editingHooks.DeleteSelectedDrawingObjects = [&] { ++deletes; };
    app->editingHooks.TotalResizeFlagsSet = [] { return 1; };
    QDialog tip(&window());
    tip.show();
    QApplication::processEvents();
    QTest::keyPress(&tip, Qt::Key_Escape);
    ASSERT_FALSE(tip.isVisible());
    QApplication::setActiveWindow(&window());
    QApplication::processEvents();
    EXPECT_EQ(qvInputKeyDown(kEscape), 0);
    app->editing.CurrentDrawingTool.Type = 17;
    tickOver(pane());
    tickOver(pane());
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 17);
    app->editing.CurrentDrawingTool.Type = 0;
    key(kDelete, true);
    tickOver(nullptr);
    key(kDelete, false);
    EXPECT_EQ(deletes, 1);
    // Shift held into the window that became active stays held.
    QTest::keyPress(pane(), Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::setActiveWindow(&tip);
    QApplication::setActiveWindow(&window());
    QApplication::processEvents();
    EXPECT_EQ(qvInputKeyDown(kShift), 1);
    QTest::keyRelease(pane(), Qt::Key_Shift);
    EXPECT_EQ(qvInputKeyDown(kShift), 0);
}

// Keys are the main window's: held there, they are let go when another
// window of the program becomes active, and the window system's repeats of
// a key still held, given to that window as presses of their own, hold
// nothing for the main window; nor do keys typed there (Delete in the
// options window's text, Shift+Right in the library's list).
TEST_F(PollTickTest, KeysAreLetGoWhenAnotherWindowOfTheProgramBecomesActive) {
    qv::app::InputStateFilter input;
    qApp->installEventFilter(&input);
    int nudges = 0, deletes = 0;
    app->editingHooks.NudgeDrawingObjects = [&](int32_t) { ++nudges; };
    app->editingHooks.DeleteSelectedDrawingObjects = [&] { ++deletes; };
    app->editingHooks.TotalResizeFlagsSet = [] { return 1; };
    QWidget library(&window(), Qt::Tool);
    library.setObjectName(QStringLiteral("frmSymbolLibrary"));
    auto* list = new QLineEdit(&library);
    library.show();
    QApplication::processEvents();  // the window system's activation of it
    const auto tickMany = [&] {
        for (int i = 0; i < 5; ++i) {
            clock += 0.2;
            tickOver(pane());
        }
    };
    const struct {
        const char* Name;
        std::function<void()> Type;  // into the other window
    } cases[] = {
        {"the held keys repeated into it", [&] { QTest::keyPress(list, Qt::Key_Right, Qt::ShiftModifier); }},
        {"Shift and Right pressed in it",
         [&] {
             QTest::keyPress(list, Qt::Key_Shift, Qt::ShiftModifier);
             QTest::keyPress(list, Qt::Key_Right, Qt::ShiftModifier);
         }},
        {"Delete typed in it", [&] { QTest::keyPress(list, Qt::Key_Delete); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QApplication::setActiveWindow(&window());
        pane()->setFocus();
        QApplication::processEvents();
        QTest::keyPress(pane(), Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyPress(pane(), Qt::Key_Right, Qt::ShiftModifier);
        nudges = 0;
        tickOver(pane());
        EXPECT_EQ(nudges, 1) << "held for the main window";
        QApplication::setActiveWindow(&library);
        list->setFocus();
        QApplication::processEvents();
        c.Type();
        nudges = 0;
        tickMany();
        EXPECT_EQ(nudges, 0) << "the selection stays";
        EXPECT_EQ(deletes, 0);
        EXPECT_EQ(qvInputKeyDown(kRight), 0);
        EXPECT_EQ(qvInputKeyDown(kShift), 0);
        QTest::keyRelease(list, Qt::Key_Right);
        QTest::keyRelease(list, Qt::Key_Shift);
        QTest::keyRelease(list, Qt::Key_Delete);
    }
    // Back in the main window its keys act again.
    QApplication::setActiveWindow(&window());
    pane()->setFocus();
    QApplication::processEvents();
    QTest::keyPress(pane(), Qt::Key_Delete);
    tickOver(pane());
    QTest::keyRelease(pane(), Qt::Key_Delete);
    EXPECT_EQ(deletes, 1);
    qApp->removeEventFilter(&input);
}

// The keys the main window reads as typed act from its tool windows where
// nothing there takes them, once per press, with Shift and Ctrl as they
// came with the key; held for the main window only until let go. Where the
// control with the focus or the window itself takes the key, it is theirs.
TEST_F(PollTickTest, KeysNothingInAToolWindowTakesActInTheMainWindow) {
    qv::app::InputStateFilter input;
    qApp->installEventFilter(&input);
    Acted acted;
    recordDiagramKeys(acted);
    // As the library window: its list of libraries and its buttons.
    QWidget library(&window(), Qt::Tool);
    auto* libraries = new QComboBox(&library);
    libraries->addItems({"Standard Library", "Mine"});
    auto* zoomOut = new QToolButton(&library);
    zoomOut->move(0, 40);
    // As the volume window: a dialog, which closes on Escape.
    QDialog volume(&window(), Qt::Tool);
    const struct {
        QWidget* window;
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Acted expected;
    } cases[] = {
        {&library, libraries, Qt::Key_Delete, {}, {"delete"}},
        {&library, libraries, Qt::Key_Escape, {}, {"unselect"}},
        {&library, libraries, Qt::Key_Right, Qt::ShiftModifier, {"nudge 4"}},
        {&library, libraries, Qt::Key_Tab, Qt::ControlModifier, {"next"}},
        {&library, libraries, Qt::Key_Down, {}, {}},
        {&library, zoomOut, Qt::Key_Delete, {}, {"delete"}},
        {&library, zoomOut, Qt::Key_Left, Qt::ControlModifier, {}},
        {&volume, &volume, Qt::Key_Delete, {}, {"delete"}},
        {&volume, &volume, Qt::Key_Tab, Qt::ShiftModifier | Qt::ControlModifier, {"back"}},
        {&volume, &volume, Qt::Key_Escape, {}, {}},
    };
    for (const auto& c : cases) {
        const std::string name =
            QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString() + " in " +
            c.focus->metaObject()->className();
        SCOPED_TRACE(name);
        QApplication::setActiveWindow(&window());
        pane()->setFocus();
        QApplication::processEvents();
        c.window->show();
        QApplication::setActiveWindow(c.window);
        c.focus->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), c.window);
        acted.clear();
        for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control})
            if (c.modifiers & (modifier == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier))
                QTest::keyPress(c.focus, modifier, c.modifiers);
        qv::test::typeKey(QTest::Press, c.focus, c.key, c.modifiers);
        for (int i = 0; i < 3; ++i) {
            clock += 0.01;
            tickOver(nullptr);
        }
        qv::test::typeKey(QTest::Release, c.focus, c.key, c.modifiers);
        QTest::keyRelease(c.focus, Qt::Key_Shift);
        QTest::keyRelease(c.focus, Qt::Key_Control);
        tickOver(nullptr);
        EXPECT_EQ(acted, c.expected);
        EXPECT_EQ(qvInputKeyDown(kShift), 0);
        EXPECT_EQ(qvInputKeyDown(kControl), 0);
        EXPECT_EQ(qvInputKeyDown(qv::app::VirtualKeyOf(c.key)), 0);
    }
    EXPECT_EQ(libraries->currentIndex(), 1) << "Down chose the next library";
    EXPECT_FALSE(volume.isVisible()) << "Escape closed the dialog";
    qApp->removeEventFilter(&input);
}

TEST_F(PollTickTest, DeleteRunsTheDeleteCommandOncePerPress) {
    int deletes = 0;
    app->editingHooks.DeleteSelectedDrawingObjects = [&] { ++deletes; };
    app->editingHooks.TotalResizeFlagsSet = [] { return 1; };
    key(kDelete, true);
    tickOver(nullptr);
    tickOver(nullptr);
    EXPECT_EQ(deletes, 1);
    key(kDelete, false);
    tickOver(nullptr);
    key(kDelete, true);
    tickOver(nullptr);
    EXPECT_EQ(deletes, 2);
}

// Keys typed into a modal dialog are the dialog's: the tick leaves the
// diagram alone until it is closed.
TEST_F(PollTickTest, KeysTypedIntoAModalDialogDoNotReachTheDiagram) {
    int deletes = 0, steps = 0;
    app->editingHooks.DeleteSelectedDrawingObjects = [&] { ++deletes; };
    app->editingHooks.NudgeDrawingObjects = [&](int32_t) { ++steps; };
    app->editingHooks.TotalResizeFlagsSet = [] { return 1; };
    QDialog dialog(&window());
    auto* text = new QLineEdit(&dialog);
    text->setText(QStringLiteral("K1"));
    qv::test::whenModalOpens([&](QWidget&) {
        text->setFocus();
        key(kDelete, true);
        tickOver(nullptr);
        key(kDelete, false);
        key(kShift, true);
        key(kRight, true);
        tickOver(nullptr);
        tickOver(nullptr);
        key(kRight, false);
        key(kShift, false);
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(deletes, 0);
    EXPECT_EQ(steps, 0);
    key(kDelete, true);
    tickOver(nullptr);
    key(kDelete, false);
    EXPECT_EQ(deletes, 1);
}

TEST_F(PollTickTest, CtrlTabSelectsTheNextObjectShiftGoesBack) {
    std::vector<bool> steps;
    app->editingHooks.SelectNextDrawingObject = [&](bool back) { steps.push_back(back); };
    key(kControl, true);
    key(kTab, true);
    tickOver(nullptr);
    tickOver(nullptr);
    key(kTab, false);
    key(kShift, true);
    tickOver(nullptr);
    key(kTab, true);
    tickOver(nullptr);
    EXPECT_EQ(steps, (std::vector<bool>{false, true}));
}

TEST_F(PollTickTest, APressGoesToTheEditingOnlyWithTheFocusOnADiagramWindow) {
    std::vector<int32_t> presses;
    app->editingHooks.DiagramMouseDown = [&](int32_t w, QPoint pos, int32_t button, bool) {
        presses.push_back(w);
        EXPECT_EQ(pos, QPoint(30, 30));
        EXPECT_EQ(button, 1);
    };
    window().zoomCombo(0)->setFocus();
    QApplication::processEvents();
    qvInputSetMouseButtons(QV_MOUSE_LEFT);
    tickOver(pane());
    EXPECT_TRUE(presses.empty());
    pane()->setFocusPolicy(Qt::StrongFocus);
    pane()->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != pane()) GTEST_SKIP() << "the offscreen window took no focus";
    // A press that began off the diagram windows is not handed on.
    tickOver(pane());
    EXPECT_TRUE(presses.empty());
    qvInputSetMouseButtons(0);
    tickOver(pane());
    qvInputSetMouseButtons(QV_MOUSE_LEFT);
    tickOver(pane());
    tickOver(pane());  // held: handed on once
    EXPECT_EQ(presses, std::vector<int32_t>{0});
    EXPECT_EQ(GETLASTWINDOWUSEDINDEX(), 0);
    qvInputSetMouseButtons(0);
}

TEST_F(PollTickTest, ADrawingToolGetsEveryTickOverItsWindow) {
    int calls = 0;
    app->editingHooks.PlaceDrawingObject = [&](int32_t w, int32_t handle, QPoint, int32_t, int32_t code) {
        EXPECT_EQ(w, 0);
        EXPECT_EQ(handle, 0);
        EXPECT_EQ(code, -1);
        ++calls;
    };
    app->editing.CurrentDrawingTool.Type = 2;
    pane()->setCursor(Qt::WaitCursor);
    tickOver(pane());
    tickOver(pane());
    EXPECT_EQ(calls, 2);
    // The tool keeps its own pointer.
    EXPECT_EQ(pane()->cursor().shape(), Qt::WaitCursor);
    app->editing.CurrentDrawingTool.Type = 0;
}

TEST_F(PollTickTest, HiddenDrawingLayerIgnoresObjects) {
    int asked = 0;
    app->editingHooks.DrawingObjectAt = [&](int32_t, QPoint) { return ++asked, 3; };
    app->editingHooks.DrawingObjectTypeName = [](int32_t) { return QStringLiteral("Circle"); };
    SETGLBDISPLAYDRAWINGLAYER(-1);
    SETGLBDISPLAYGRIDLAYER(0);
    tickOver(pane());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(find<QLabel>("pnlstatus(8)")->text(), QStringLiteral("Circle"));
    EXPECT_EQ(pane()->cursor().shape(), Qt::ArrowCursor);
    SETGLBDISPLAYDRAWINGLAYER(0);
    tickOver(pane(), QPoint(31, 30));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pane()->cursor().shape(), Qt::CrossCursor);
    // The object's type leaves the status line with the pointer.
    EXPECT_EQ(find<QLabel>("pnlstatus(8)")->text(), QString());
    SETGLBDISPLAYDRAWINGLAYER(-1);
    SETGLBDISPLAYGRIDLAYER(-1);
}

TEST_F(PollTickTest, TheTickEndsWithTheAutoSaveCheckWhenItIsOn) {
    int checks = 0;
    app->editingHooks.AutoSaveTick = [&] { ++checks; };
    app->settings.AutoSaveEnabled = 1;
    tickOver(nullptr);
    app->settings.AutoSaveEnabled = 0;
    tickOver(nullptr);
    EXPECT_EQ(checks, 1);
}

TEST_F(PollTickTest, TheTimersTickHandsEachPressOverWhereItHappened) {
    std::vector<QPoint> presses;
    if (!recordPressesHandedOver(presses)) GTEST_SKIP() << "the offscreen window took no focus";
    // The pane reaches past its frame: a point well inside the frame.
    const QPoint at(200, 210);
    QTest::mousePress(pane(), Qt::LeftButton, {}, at);
    QCursor::setPos(pane()->mapToGlobal(at + QPoint(25, 7)));
    qv::app::PollDiagramWindows(*app);
    qv::app::PollDiagramWindows(*app);  // held: handed over once
    // Let go and pressed again before the next tick: a new press still.
    const QPoint again = at + QPoint(25, 7);
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, again);
    QTest::mousePress(pane(), Qt::LeftButton, {}, again);
    qv::app::PollDiagramWindows(*app);
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, again);
    qv::app::PollDiagramWindows(*app);
    EXPECT_EQ(presses, (std::vector<QPoint>{at, again}));
    EXPECT_EQ(app->interaction.Poll.LastButton, 0);
}

// A click too short for any timer tick (a touchpad's tap) is handed over
// at once wherever the design-mode tick edits: the power off, and the
// symbol grid hidden (a legend), where the drawing layer is edited. A run
// takes its clicks itself.
TEST_F(PollTickTest, AClickBetweenTwoTicksIsHandedOverWhereverTheDesignTickEdits) {
    std::vector<QPoint> presses;
    if (!recordPressesHandedOver(presses)) GTEST_SKIP() << "the offscreen window took no focus";
    const QPoint at(200, 210);
    const std::pair<int32_t, size_t> cases[] = {{0, 1}, {3, 1}, {1, 0}};
    window().pollTimer()->start();
    for (const auto& [power, handedOver] : cases) {
        SETGLBPOWERSWITCH(power);
        presses.clear();
        // Pressed and let go with no event processed between: no timer tick.
        QTest::mouseClick(pane(), Qt::LeftButton, {}, at);
        EXPECT_EQ(presses.size(), handedOver) << "power switch " << power;
        if (!presses.empty()) {
            EXPECT_EQ(presses[0], at);
        }
    }
    window().pollTimer()->stop();
    SETGLBPOWERSWITCH(0);
}

// A key pressed and let go between two ticks is never seen held by one: a
// key typed on a pane runs the tick's keys at once.
TEST_F(PollTickTest, AKeyTypedOnAPaneBetweenTwoTicksActs) {
    qv::app::InputStateFilter input;
    qApp->installEventFilter(&input);
    pane()->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != pane()) GTEST_SKIP() << "the offscreen window took no focus";
    int deletes = 0, nudges = 0, nextObjects = 0;
    app->editingHooks.DeleteSelectedDrawingObjects = [&] { ++deletes; };
    app->editingHooks.NudgeDrawingObjects = [&](int32_t) { ++nudges; };
    app->editingHooks.SelectNextDrawingObject = [&](bool) { ++nextObjects; };
    app->editingHooks.TotalResizeFlagsSet = [] { return 1; };
    struct Case {
        Qt::Key modifier;
        Qt::Key key;
        const int* count;
    };
    const Case cases[] = {{Qt::Key_unknown, Qt::Key_Delete, &deletes},
                          {Qt::Key_Shift, Qt::Key_Right, &nudges},
                          {Qt::Key_Control, Qt::Key_Tab, &nextObjects}};
    window().pollTimer()->start();
    for (const Case& c : cases) {
        // Pressed and let go with no event processed between: no timer tick.
        const Qt::KeyboardModifiers held =
            c.modifier == Qt::Key_Shift ? Qt::ShiftModifier : c.modifier == Qt::Key_Control ? Qt::ControlModifier : Qt::NoModifier;
        if (c.modifier != Qt::Key_unknown) QTest::keyPress(pane(), c.modifier, held);
        QTest::keyClick(pane(), c.key, held);
        if (c.modifier != Qt::Key_unknown) QTest::keyRelease(pane(), c.modifier);
        EXPECT_EQ(*c.count, 1) << QKeySequence(c.key).toString().toStdString();
    }
    app->editingHooks.TotalResizeFlagsSet = [] { return 0; };
    app->editing.CurrentDrawingTool.Type = 17;
    QTest::keyClick(pane(), Qt::Key_Escape);
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0);
    window().pollTimer()->stop();
}

// The timer ticks quickly while anything moves and slowly once two ticks in
// a row found nothing new: a resting program sleeps.
TEST_F(PollTickTest, TheTimerSlowsDownAtRestAndTheFirstInputSpeedsItUp) {
    QTimer& timer = *window().pollTimer();
    EXPECT_EQ(timer.interval(), 16);
    for (int i = 0; i < 3; ++i) qv::app::PollDiagramWindows(*app);
    EXPECT_EQ(timer.interval(), 250);
    EXPECT_FALSE(timer.isActive()) << "a stopped timer stays stopped";
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), pane()->mapToGlobal(QPointF(40, 40)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pane(), &move);
    EXPECT_EQ(timer.interval(), 16);
    // A key held keeps the quick pace (an arrow repeats on every tick).
    key(kShift, true);
    for (int i = 0; i < 3; ++i) qv::app::PollDiagramWindows(*app);
    EXPECT_EQ(timer.interval(), 16);
    key(kShift, false);
    for (int i = 0; i < 3; ++i) qv::app::PollDiagramWindows(*app);
    EXPECT_EQ(timer.interval(), 250);
    QTest::keyClick(find("cmboDisplaySettings"), Qt::Key_A);
    EXPECT_EQ(timer.interval(), 16);
}

TEST_F(PollTickTest, TheTimerRunsTheTick) {
    int checks = 0;
    app->editingHooks.AutoSaveTick = [&] { ++checks; };
    app->settings.AutoSaveEnabled = 1;
    window().pollTimer()->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return checks > 2; }, 2000));
    window().pollTimer()->stop();
}

}  // namespace

namespace {

// The keys typed into a box for text are the box's, whatever it does with
// them: the cell's text typed in place in the main window, a line and a spin
// box of a tool window. Each key pressed and held as a hand holds it (its
// modifiers first, the tick running meanwhile), then let go: the box keeps
// the keyboard and stays open, and nothing acts on the diagram (no nudge,
// no next object, no delete, no unselect), though objects are selected.
TEST_F(PollTickTest, KeysTypedIntoABoxForTextAreItsOwn) {
    qv::app::InputStateFilter input;
    qApp->installEventFilter(&input);
    Acted acted;
    recordDiagramKeys(acted);
    QWidget tool(&window(), Qt::Tool);
    auto* line = new QLineEdit(QStringLiteral("12 34"), &tool);
    auto* spin = new QSpinBox(&tool);
    spin->move(0, 40);
    spin->setValue(5);
    const QKeyCombination keys[] = {
        Qt::ControlModifier | Qt::Key_Left,  Qt::ShiftModifier | Qt::Key_Left,
        Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Left, Qt::ShiftModifier | Qt::Key_Up,
        Qt::ControlModifier | Qt::Key_Down,  Qt::ControlModifier | Qt::Key_Right,
        Qt::ControlModifier | Qt::Key_Tab,   Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Tab,
        Qt::Key_Delete,
    };
    const auto type = [&](QWidget& control, QKeyCombination k) {
        QWindow* target = control.window()->windowHandle();
        const Qt::KeyboardModifiers all = k.keyboardModifiers();
        const bool ctrl = all & Qt::ControlModifier, shift = all & Qt::ShiftModifier;
        if (ctrl) QTest::keyPress(target, Qt::Key_Control, Qt::ControlModifier);
        tickOver(nullptr);
        if (shift) QTest::keyPress(target, Qt::Key_Shift, all);
        tickOver(nullptr);
        qv::test::typeKey(QTest::Press, target, k.key(), all);
        for (int i = 0; i < 3; ++i) {
            clock += 0.2;
            tickOver(nullptr);
        }
        qv::test::typeKey(QTest::Release, target, k.key(), all);
        if (shift) QTest::keyRelease(target, Qt::Key_Shift, all & ~Qt::ShiftModifier);
        if (ctrl) QTest::keyRelease(target, Qt::Key_Control, {});
        tickOver(nullptr);
    };
    for (const QKeyCombination k : keys) {
        const std::string name = QKeySequence(k).toString().toStdString();
        {
            SCOPED_TRACE(name + " in the cell's text typed in place");
            QPlainTextEdit* box = openCellTextBox();
            if (!box) GTEST_SKIP() << "the offscreen window took no focus";
            box->setPlainText(QStringLiteral("PB1 Z"));
            box->moveCursor(QTextCursor::End);
            acted.clear();
            type(*box, k);
            EXPECT_EQ(acted, Acted{});
            EXPECT_TRUE(box->isVisible() && box->isEnabled()) << "still open";
            EXPECT_EQ(QApplication::focusWidget(), box) << "the keyboard is still the box's";
            if (k == (Qt::ControlModifier | Qt::Key_Left)) {
                EXPECT_EQ(box->textCursor().position(), 4) << "a word back";
            }
            if (k == (Qt::ShiftModifier | Qt::Key_Left)) {
                EXPECT_EQ(box->textCursor().selectedText(), QStringLiteral("Z"));
            }
            app->editingHooks.CommitTextEdits();
        }
        for (QWidget* control : {static_cast<QWidget*>(line), static_cast<QWidget*>(spin)}) {
            SCOPED_TRACE(name + " in a " + control->metaObject()->className() + " of a tool window");
            pane()->setFocus();
            tool.show();
            QApplication::setActiveWindow(&tool);
            control->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), control);
            acted.clear();
            type(*control, k);
            EXPECT_EQ(acted, Acted{});
            EXPECT_EQ(QApplication::focusWidget(), control);
        }
        EXPECT_EQ(qvInputKeyDown(kShift), 0);
        EXPECT_EQ(qvInputKeyDown(kControl), 0);
    }
    // Shift and Ctrl alone hold in the main window as ever: a click on the
    // pane with Shift held after typing is a Shift click.
    QPlainTextEdit* box = openCellTextBox();
    ASSERT_NE(box, nullptr);
    QTest::keyPress(window().windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(qvInputKeyDown(kShift), 1);
    QTest::keyRelease(window().windowHandle(), Qt::Key_Shift);
    app->editingHooks.CommitTextEdits();
    qApp->removeEventFilter(&input);
}

// Escape typed into the cell's text box in place is the box's: it stores the
// text and ends the typing, and only that, even held over the ticks after
// (the selection stays); the next Escape typed on the pane unselects.
TEST_F(PollTickTest, EscapeInTheCellTextBoxStoresTheTextAndDoesNothingMore) {
    qv::app::InputStateFilter input;
    qApp->installEventFilter(&input);
    int unselects = 0;
    app->editingHooks.UnselectAll = [&] { ++unselects; };
    app->editing.CurrentHighlightArea[0].Flag = 1;
    QPlainTextEdit* box = openCellTextBox();
    if (!box) GTEST_SKIP() << "the offscreen window took no focus";
    box->setPlainText(QStringLiteral("PUMP 1"));
    qv::test::typeKey(QTest::Press, window().windowHandle(), Qt::Key_Escape);
    for (int i = 0; i < 3; ++i) tickOver(nullptr);
    qv::test::typeKey(QTest::Release, window().windowHandle(), Qt::Key_Escape);
    tickOver(nullptr);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(qv::app::CellText(3, 1, 2, 2), "PUMP 1");
    EXPECT_EQ(app->editing.TextEditWindow, -1);
    EXPECT_EQ(unselects, 0);
    pane()->setFocus();
    QApplication::processEvents();
    qv::test::typeKey(QTest::Press, window().windowHandle(), Qt::Key_Escape);
    tickOver(nullptr);
    qv::test::typeKey(QTest::Release, window().windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(unselects, 1);
    qApp->removeEventFilter(&input);
}

}  // namespace
