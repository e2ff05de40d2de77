// A second start of the program hands its file over to the running one
// through the local socket, as a file manager's double click does. The
// running program asks about its unsaved changes first; the second start
// waits until the program has taken its file, and one that goes meanwhile
// (killed), its socket with it, leaves the program as it would have been.

#include <csignal>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editing/cells/cell_texts.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/shell/window/hand_over_fixture.h"

namespace {

using namespace std::chrono_literals;
using qv::test::kQuestion;
using qv::test::runLoopUntil;
using qv::test::SecondStartHandOver;
using qv::test::waitInANestedLoop;
namespace mb = qv::mb;

TEST_F(SecondStartHandOver, AnsweredNoOrCancelWhileTheSecondStartHasGoneOpensOrKeeps) {
    struct Case {
        int32_t answer;
        std::string title;  // what the program shows after
        bool changed;
    };
    for (const Case& c : {Case{mb::kIdNo, "first.lad", false}, Case{mb::kIdCancel, "<No Title>", true}}) {
        SCOPED_TRACE(c.answer == mb::kIdNo ? "No" : "Cancel");
        app->NewDiagramFromDefaults(0, 1);
        change();
        host.clearRecords();
        host.answerNext(c.answer);
        auto second = startSecond({folder.file("first.lad").string()});
        host.duringNextBox([&] {
            second->signal(SIGKILL);
            EXPECT_TRUE(second->waitForEnd(10s));
            waitInANestedLoop();
        });
        ASSERT_TRUE(runLoopUntil([&] { return questionAsked(1); }, 30s));
        // Whatever the answer set going is done, and the program is still there.
        runLoopUntil([] { return false; }, 100ms);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, kQuestion);
        EXPECT_EQ(host.messageBoxes()[0].style, mb::kYesNoCancel | mb::kIconExclamation);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2) != 0, c.changed);
    }
}

// Yes saves first, with the save's own questions (an untitled diagram's
// Save As), and opens the handed file once the save is done; a Save As
// cancelled keeps the changed diagram.
TEST_F(SecondStartHandOver, AnsweredYesSavesThroughSaveAsAndThenOpens) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "Save As answered" : "Save As cancelled");
        app->NewDiagramFromDefaults(0, 1);
        change();
        host.clearRecords();
        host.answerNext(mb::kIdYes);
        bool saveAsSeen = false;
        qv::test::whenModalOpens([&](QWidget& dialog) {
            saveAsSeen = dialog.windowTitle() == " Save Ladder Diagram";
            // The loop runs a while with the dialog open.
            waitInANestedLoop();
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            if (!named || !name) {
                static_cast<QDialog&>(dialog).reject();
                return;
            }
            // Set whole, so no completion list takes the Return key.
            name->setText(QString::fromStdString(folder.file("Saved first.LAD").string()));
            qv::test::pressReturnOrGiveUp(dialog, *name);
        });
        secondStart("second.lad");
        ASSERT_TRUE(runLoopUntil([&] { return questionAsked(1); }));
        runLoopUntil([] { return false; }, 100ms);
        EXPECT_TRUE(saveAsSeen);
        ASSERT_EQ(host.messageBoxes().size(), 1u) << host.messageBoxes().back().text;
        EXPECT_EQ(host.messageBoxes()[0].text, kQuestion);
        EXPECT_EQ(std::filesystem::exists(folder.file("Saved first.LAD")), named);
        EXPECT_EQ(title(), named ? "second.lad" : "<No Title>");
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2) != 0, !named);
    }
}

// Text typed in place and not stored yet is a change the question asks
// about: stored first, it stays with the diagram the answer Cancel keeps.
TEST_F(SecondStartHandOver, TextTypedInPlaceIsStoredBeforeTheQuestion) {
    app->NewDiagramFromDefaults(0, 1);
    window().show();
    QApplication::setActiveWindow(&window());
    app->editingHooks.OpenCellTextEdit(0, 3, 1, 2, qv::app::kCellDescription);
    QApplication::processEvents();
    auto* box = window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, "PUMP 7");
    app->ClearDiagramModified();
    host.clearRecords();
    host.answerNext(mb::kIdCancel);
    secondStart("first.lad");
    ASSERT_TRUE(runLoopUntil([&] { return questionAsked(1); }));
    runLoopUntil([] { return false; }, 100ms);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, kQuestion);
    EXPECT_EQ(qv::app::CellText(3, 1, 2, qv::app::kCellDescription), "PUMP 7");
    EXPECT_EQ(title(), "<No Title>");
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

// Hand-overs that come while the question is open wait their turn: no
// second question opens over the first, and each is taken after it in the
// order they came.
TEST_F(SecondStartHandOver, TwoHandOversWhileTheQuestionIsOpenAreTakenOneAfterTheOther) {
    change();
    size_t boxesWhileFirstOpen = 0;
    host.answerNext(mb::kIdCancel);  // keeps the changes: the next asks again
    host.answerNext(mb::kIdNo);
    std::unique_ptr<qv::test::ProgramProcess> second, third;
    host.duringNextBox([&] {
        // One after the other: each has reached the program before the next
        // starts.
        second = startSecond({folder.file("second.lad").string()});
        ASSERT_TRUE(awaitWaiting(1));
        third = startSecond({folder.file("third.lad").string()});
        ASSERT_TRUE(awaitWaiting(2));
        waitInANestedLoop();
        boxesWhileFirstOpen = host.messageBoxes().size();
        EXPECT_EQ(title(), "<No Title>");
    });
    secondStart("first.lad");
    ASSERT_TRUE(second && third);
    ASSERT_TRUE(runLoopUntil([&] { return title() == "third.lad"; }));
    expectHandedOver(*second);
    expectHandedOver(*third);
    runLoopUntil([] { return false; }, 100ms);
    EXPECT_EQ(boxesWhileFirstOpen, 1u);
    // first.lad: Cancel; second.lad: asked again, No; third.lad: nothing
    // changed since second.lad opened, no question.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[1].text, kQuestion);
    ASSERT_GE(app->settings.RecentFiles.size(), 2u);
    EXPECT_EQ(app->settings.RecentFiles[0], folder.file("third.lad").string());
    EXPECT_EQ(app->settings.RecentFiles[1], folder.file("second.lad").string());
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

}  // namespace

namespace {

// A hand-over that comes while another dialog of the program is open waits
// until that dialog's command is done: the command goes on with the
// document it began with (here a Save As saves the changed diagram, not
// the one handed over), and the hand-over follows.
TEST_F(SecondStartHandOver, WaitsForADialogOpenMeanwhile) {
    app->document.File.DiagramDescription = "Changed here";
    change();
    host.answerNext(mb::kIdNo);  // were it asked over the dialog
    size_t boxesWhileDialogOpen = 99;
    std::string titleWhileDialogOpen;
    std::unique_ptr<qv::test::ProgramProcess> second;
    qv::test::whenModalOpens([&](QWidget& dialog) {
        second = startSecond({folder.file("first.lad").string()});
        EXPECT_TRUE(awaitWaiting(1));
        waitInANestedLoop();
        boxesWhileDialogOpen = host.messageBoxes().size();
        titleWhileDialogOpen = title();
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        if (!name) {
            static_cast<QDialog&>(dialog).reject();
            return;
        }
        name->setText(QString::fromStdString(folder.file("mine.LAD").string()));
        qv::test::pressReturnOrGiveUp(dialog, *name);
    });
    app->FileSaveAsCommand();
    EXPECT_EQ(boxesWhileDialogOpen, 0u);
    EXPECT_EQ(titleWhileDialogOpen, "<No Title>");
    EXPECT_NE(qv::test::readBytes(folder.file("mine.LAD")).find("Changed here"), std::string::npos);
    // Saved: the handed file opens without a question.
    ASSERT_TRUE(runLoopUntil([&] { return title() == "first.lad"; }, 5s)) << title();
    EXPECT_TRUE(host.messageBoxes().empty());
    ASSERT_NE(second, nullptr);
    expectHandedOver(*second);
}

// A hand-over that comes while the simulation runs waits until the power
// is off: the run goes on with its own diagram.
TEST_F(SecondStartHandOver, WaitsForTheRunToEnd) {
    QWidget* power = find("PowerSwitchImage(0)");
    ASSERT_NE(power, nullptr);
    int32_t switchDuringRun = -1;
    std::string titleDuringRun;
    std::unique_ptr<qv::test::ProgramProcess> second;
    QTimer reached;
    // Each press is a click: its button is let go (a button held would
    // hold the hand-over by itself).
    QTimer::singleShot(50, power, [&] {
        QTest::mouseRelease(power, Qt::LeftButton);
        second = startSecond({folder.file("first.lad").string()});
        // Once the file has reached the program, the run goes on a while.
        QObject::connect(&reached, &QTimer::timeout, power, [&] {
            if (app->HandOversWaiting() != 1) return;
            reached.stop();
            QTimer::singleShot(300, power, [&] {
                switchDuringRun = GETGLBPOWERSWITCH();
                titleDuringRun = title();
                QTest::mousePress(power, Qt::LeftButton);  // off
                QTest::mouseRelease(power, Qt::LeftButton);
            });
        });
        reached.start(10);
    });
    // Never held for ever; long enough for a second start under the
    // sanitizers, which takes seconds.
    QTimer::singleShot(60s, power, [] { SETGLBPOWERSWITCH(0); });
    QTest::mousePress(power, Qt::LeftButton);  // on: the run goes on until off
    EXPECT_EQ(switchDuringRun, 1);
    EXPECT_EQ(titleDuringRun, "<No Title>");
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    ASSERT_TRUE(runLoopUntil([&] { return title() == "first.lad"; }, 5s)) << title();
    EXPECT_TRUE(host.messageBoxes().empty());
    ASSERT_NE(second, nullptr);
    expectHandedOver(*second);
}

// A hand-over that comes while a handler of the program lets the loop run
// waits until the handler is done: the handler goes on with the document it
// began with. Some handlers only repaint; others run the loop until the
// mouse is let go, asking it to wait for events (the panel buttons' press).
TEST_F(SecondStartHandOver, WaitsForAHandlerThatLetsTheLoopRun) {
    for (const QEventLoop::ProcessEventsFlags flags : {QEventLoop::ProcessEventsFlags(QEventLoop::AllEvents),
                                                       QEventLoop::ProcessEventsFlags(QEventLoop::WaitForMoreEvents)}) {
        SCOPED_TRACE(flags.testFlag(QEventLoop::WaitForMoreEvents) ? "waiting for events" : "repainting");
        std::string titleInTheHandler;
        bool handled = false;
        const std::string name = flags.testFlag(QEventLoop::WaitForMoreEvents) ? "second.lad" : "first.lad";
        std::unique_ptr<qv::test::ProgramProcess> second;
        QTimer::singleShot(0, &window(), [&] {
            second = startSecond({folder.file(name).string()});
            // The file reaches the program while the handler lets the loop
            // run, and the handler goes on a while after.
            for (int i = 0; i < 3000 && app->HandOversWaiting() == 0; ++i) {
                QCoreApplication::processEvents(flags, 50);
                QThread::msleep(5);
            }
            for (int i = 0; i < 20; ++i) {
                QCoreApplication::processEvents(flags, 50);
                QThread::msleep(5);
            }
            titleInTheHandler = title();
            handled = true;
        });
        const std::string before = title();
        ASSERT_TRUE(runLoopUntil([&] { return handled && title() == name; }, 60s)) << title();
        EXPECT_EQ(titleInTheHandler, before);
        ASSERT_NE(second, nullptr);
        expectHandedOver(*second);
    }
}

}  // namespace

namespace {

using qv::test::runLoopUntil;
using qv::test::SecondStartHandOver;

// A second start given a name relative to the folder it was started in
// hands over that file, wherever the running program was started: the
// program keeps its own working folder, where another file of the name
// may stand.
TEST_F(SecondStartHandOver, HandsOverARelativeNameAsResolvedWhereItWasStarted) {
    std::filesystem::create_directory(folder.file("sub"));
    // The running program works in a folder of its own.
    ASSERT_NE(std::filesystem::current_path(), folder.path());
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::filesystem::path startedIn;
        std::string opened;
    };
    const std::vector<Case> cases = {
        {"a bare name", {"first.lad"}, folder.path(), "first.lad"},
        {"through its parent", {"../second.lad"}, folder.file("sub"), "second.lad"},
        {"with /load", {"/load", "third.lad"}, folder.path(), "third.lad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->NewDiagramFromDefaults(0, 1);
        host.clearRecords();
        secondStartWith(c.arguments, c.startedIn);
        ASSERT_TRUE(runLoopUntil([&] { return title() == c.opened; }, std::chrono::seconds(5))) << title();
        runLoopUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
        ASSERT_FALSE(app->settings.RecentFiles.empty());
        EXPECT_EQ(app->settings.RecentFiles[0], folder.file(c.opened).string());
    }
}

// A window minimised from its maximised state comes back maximised, one
// minimised from a window of its own size comes back at that size.
TEST_F(SecondStartHandOver, AMinimisedWindowComesBackAsItWas) {
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "a window of its own size");
        if (maximised) {
            window().showMaximized();
        } else {
            window().showNormal();
            window().setGeometry(100, 80, 900, 600);
        }
        QApplication::processEvents();
        const QRect before = window().geometry();
        window().showMinimized();
        QApplication::processEvents();
        ASSERT_TRUE(window().isMinimized());
        secondStart("first.lad");
        ASSERT_TRUE(runLoopUntil([&] { return !window().isMinimized() && title() == "first.lad"; },
                                 std::chrono::seconds(5)));
        runLoopUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(window().isMaximized(), maximised);
        EXPECT_EQ(window().geometry(), before);
        app->NewDiagramFromDefaults(0, 1);
    }
}

// A hand-over that comes while a mouse button is held waits for its
// release: the drag goes on in the document it began in, and no question
// comes in the middle of it.
TEST_F(SecondStartHandOver, WaitsUntilNoMouseButtonIsHeld) {
    QWidget other(&window(), Qt::Tool);
    other.resize(100, 100);
    other.show();
    QApplication::processEvents();
    struct Case {
        const char* what;
        QWidget* pressed;
        Qt::MouseButton button;
    };
    const std::vector<Case> cases = {
        {"the left button on the diagram", window().diagramWindow(0), Qt::LeftButton},
        {"the left button on another window of the program", &other, Qt::LeftButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->NewDiagramFromDefaults(0, 1);
        change();
        host.clearRecords();
        host.answerNext(qv::mb::kIdNo);
        const QPoint at(60, 60);
        QTest::mousePress(c.pressed, c.button, {}, at);
        ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
        auto second = startSecond({folder.file("first.lad").string()});
        ASSERT_TRUE(awaitWaiting(1));
        runLoopUntil([] { return false; }, std::chrono::milliseconds(500));
        EXPECT_TRUE(host.messageBoxes().empty()) << "a question while the button is held";
        EXPECT_EQ(title(), "<No Title>");
        QTest::mouseRelease(c.pressed, c.button, {}, at);
        ASSERT_TRUE(runLoopUntil([&] { return title() == "first.lad"; }, std::chrono::seconds(5))) << title();
        expectHandedOver(*second);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, qv::test::kQuestion);
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    }
}

// A gesture on a pane goes on until it has ended, also once no button is
// held (its release reached another window, and its timer ends it a moment
// later): a hand-over meanwhile would replace the diagram under it.
TEST_F(SecondStartHandOver, WaitsForAGestureOnAPaneToEnd) {
    app->NewDiagramFromDefaults(0, 1);
    change();
    host.clearRecords();
    host.answerNext(qv::mb::kIdNo);
    bool underWay = true;
    app->editingHooks.PaneGestureUnderWay = [&underWay] { return underWay; };
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
    auto second = startSecond({folder.file("first.lad").string()});
    ASSERT_TRUE(awaitWaiting(1));
    runLoopUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_TRUE(host.messageBoxes().empty()) << "a question while the gesture was under way";
    EXPECT_EQ(title(), "<No Title>");
    underWay = false;
    ASSERT_TRUE(runLoopUntil([&] { return title() == "first.lad"; }, std::chrono::seconds(5))) << title();
    expectHandedOver(*second);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, qv::test::kQuestion);
}

}  // namespace
