/*
 * Checks how Exit() ends the program: the question it asks about an unsaved diagram or legend,
 * what each answer leads to, and what has been written, stopped or closed by the time it returns.
 * Most tests call startModified(), which puts counters in place of the settings writing and the
 * temporary-file clean-up, then queue an answer with host.answerNext() and call Exit(). A
 * cancelled exit has to leave the window shown; a completed one hides it and writes the settings
 * once. One test keeps the real settings writer and watches the file on disk, and the last takes
 * the same question through FileNewCommand().
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

#include "app/core/context/usage_log.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/marks_outside.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using qv::test::ShellTest;
namespace mb = qv::mb;

const char* const kDiagramChanged = "The current diagram has changed. Would you like to save the changes?";

class ShutDown : public ShellTest {
protected:
    void startModified() {
        ASSERT_TRUE(start());
        window().show();
        // The two hooks are replaced after start(), once there is an app to hold them. From here
        // on an exit in these tests writes no settings file and only raises the counters.
        app->files.saveSettings = [this](qv::app::Application&) { ++settingsWritten; };
        app->files.deleteTempFiles = [this](qv::app::Application&, bool) { ++tempFilesDeleted; };
        qv::test::markForSetup(*app);
        // Drops the messages recorded so far, so that a test expecting exactly one box counts only
        // what the exit asks.
        host.clearRecords();
    }
    int settingsWritten = 0;
    int tempFilesDeleted = 0;
};

TEST_F(ShutDown, CancelKeepsTheProgramRunning) {
    startModified();
    // The answer must be queued before the call, as Exit() asks its question and acts on the
    // answer before it returns.
    host.answerNext(mb::kIdCancel);
    EXPECT_FALSE(app->Exit());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, kDiagramChanged);
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kYesNoCancel | mb::kIconExclamation);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
    EXPECT_EQ(settingsWritten, 0);
    // The poll timer has to run on after a cancel; NoClosesAndWritesSettingsAndCounters expects it
    // stopped once the exit goes through.
    EXPECT_TRUE(window().pollTimer()->isActive());
}

// Closing ends the bitmap clip first: a cancelled close leaves the program
// as it was before the clip, menus and pointers back.
TEST_F(ShutDown, ACancelledCloseEndsTheBitmapClipWithItsMenus) {
    startModified();
    // The clip's saving is another part's; with it there the item is live.
    app->editingHooks.SaveDisplayAreaAsBitmap = [](int32_t) {};
    // The hook is set only after start(), so the item is enabled by hand; trigger() does nothing
    // on an action that was explicitly disabled.
    window().action(QStringLiteral("mnuFileSaveBitmap"))->setEnabled(true);
    window().action(QStringLiteral("mnuFileSaveBitmap"))->trigger();
    // Clip mode on and the File menu off must hold before the exit, or the checks after it would
    // pass without the clip ever having begun.
    ASSERT_EQ(app->interaction.BitmapClipMode, 1);
    ASSERT_FALSE(window().action(QStringLiteral("mnuFile"))->isEnabled());
    host.answerNext(mb::kIdCancel);
    EXPECT_FALSE(app->Exit());
    EXPECT_EQ(app->interaction.BitmapClipMode, 0);
    for (const char* menu : {"mnuFile", "mnuEdit", "mnuView", "mnuOptions", "mnuHelp"})
        EXPECT_TRUE(window().action(QString::fromLatin1(menu))->isEnabled()) << menu;
    EXPECT_EQ(window().diagramWindow(0)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(ShutDown, NoClosesAndWritesSettingsAndCounters) {
    startModified();
    // A copy, not a reference: Exit() changes the live statistics, and Ends must come out exactly
    // one higher than here.
    const qv::app::UsageLog before = app->shell.UsageStatistics;
    host.answerNext(mb::kIdNo);
    EXPECT_TRUE(app->Exit());
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(settingsWritten, 1);
    EXPECT_EQ(tempFilesDeleted, 1);
    EXPECT_EQ(app->shell.UsageStatistics.Ends, before.Ends + 1);
    EXPECT_GE(app->shell.UsageStatistics.EndTime, app->shell.UsageStatistics.StartTime);
    // The window is closed but not destroyed, so it can still be asked whether its back buffer's
    // bitmap was let go.
    EXPECT_EQ(window().diagramWindow(0)->backBuffer().hBitmap, 0);
    EXPECT_FALSE(window().pollTimer()->isActive());
}

// Every window of the program goes with the main window, and the program's
// loop ends, however many tool windows are open (each one's close only
// hides it).
TEST_F(ShutDown, ExitClosesEveryWindowAndEndsTheProgramsLoop) {
    startModified();
    for (const char* item : {"mnuViewSymbolLibrary", "mnuToolsLog", "mnuViewPanelButtons", "mnuViewVolume"})
        window().action(QString::fromLatin1(item))->trigger();
    app->shellHooks.ShowDrawingOptions();
    QApplication::processEvents();
    QStringList open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window() && w->isVisible()) open << w->objectName();
    // Four windows come from the menu items and one from ShowDrawingOptions(), which makes the
    // five expected at least.
    ASSERT_GE(open.size(), 5) << open.join(' ').toStdString();

    host.answerNext(mb::kIdNo);
    bool closed = false;
    // Exit() has to run inside the loop, since a quit requested before exec() starts has no
    // effect. The zero timer fires once exec() handles events.
    QTimer::singleShot(0, qApp, [&] { closed = app->Exit(); });
    QTimer limit;
    limit.setSingleShot(true);
    // If the loop doesn't end by itself, this ends it after ten seconds with code 1, so the test
    // fails on exec() returning 1 instead of hanging.
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    limit.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the program's loop ended";
    EXPECT_TRUE(closed);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(settingsWritten, 1);
}

TEST_F(ShutDown, YesThenACancelledSaveAsKeepsEverything) {
    startModified();
    int saves = 0;
    // The save goes to Save As for a new diagram, whose dialog is cancelled.
    app->files.saveDiagram = [&](qv::app::Application&) {
        // Returning 1 tells Exit() that nothing was saved, and it must then give up the exit just
        // as for Cancel, without trying the save a second time.
        ++saves;
        return 1;
    };
    host.answerNext(mb::kIdYes);
    EXPECT_FALSE(app->Exit());
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
    EXPECT_EQ(settingsWritten, 0);
}

TEST_F(ShutDown, YesAndASavedDiagramCloses) {
    startModified();
    app->files.saveDiagram = [](qv::app::Application& a) {
        // A successful save has two parts here: the change mark is cleared and 0 is returned.
        a.ClearDiagramModified();
        return 0;
    };
    host.answerNext(mb::kIdYes);
    EXPECT_TRUE(app->Exit());
    EXPECT_EQ(settingsWritten, 1);
}

TEST_F(ShutDown, TheUseLogFileOfThisRunIsGoneAfterExit) {
    startModified();
    // With no change left to save Exit() asks nothing, which is why no answer is queued and the
    // message list must stay empty.
    app->ClearDiagramModified();
    qv::app::UsageLogContext context;
    const std::string name = qv::app::WriteUsageLogFile(app->shell.UsageStatistics, context,
                                                        app->shell.TempFolder, 4242);
    ASSERT_EQ(name, "800_4242.dat");
    ASSERT_TRUE(std::filesystem::exists(app->shell.TempFolder / name));
    EXPECT_TRUE(app->Exit());
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_FALSE(std::filesystem::exists(app->shell.TempFolder / name));
}

// The settings and the sound channels of new diagrams go into the settings
// file at exit in one replacement of the file: a program killed during the
// write leaves the old file or the new one, never the new settings beside
// the old channels.
TEST_F(ShutDown, TheSettingsFileIsReplacedOnceWithTheSoundChannelsInIt) {
    // startModified() would replace the settings writer and no file would be written, so this test
    // starts plainly. The diagram is unchanged, so no answer is needed either.
    ASSERT_TRUE(start());
    app->settings.NewDiagramRungs = 77;
    app->settings.NewDiagramSoundChannels[3].Volume = 42;
    const std::filesystem::path settings = qv::settingsFolder();
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The folder is watched, not the file: a file renamed over the old name is reported as
    // IN_MOVED_TO on its folder, a write into the existing file as IN_MODIFY. The watch must stand
    // before Exit(), as earlier events are not reported.
    ASSERT_GE(::inotify_add_watch(watch, settings.c_str(), IN_MOVED_TO | IN_MODIFY), 0);

    EXPECT_TRUE(app->Exit());
    int replaced = 0, writtenInPlace = 0;
    alignas(inotify_event) char events[16384];
    // Because of IN_NONBLOCK, read() returns -1 once the queue is empty, which ends the loop
    // instead of waiting for more events.
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && std::strcmp(event->name, "Quellorvane.INI") == 0) {
                if (event->mask & IN_MOVED_TO) ++replaced;
                if (event->mask & IN_MODIFY) ++writtenInPlace;
            }
            // Records vary in length: a fixed header, then len bytes of name with its padding. For
            // "Quellorvane.INI" that is 16 + 16, so the next record starts 32 bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    ::close(watch);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(writtenInPlace, 0);
    const std::string written = qv::test::readBytes(settings / "Quellorvane.INI");
    EXPECT_NE(written.find("\r\nRungs= 77\r\n"), std::string::npos);
    // The volume set at index 3 is expected under the name Channel1, in the same file that carries
    // the rungs.
    EXPECT_NE(written.find("\r\nChannel1_Volume= 42\r\n"), std::string::npos);
}

TEST_F(ShutDown, ALegendAsksAboutTheLegend) {
    startModified();
    // Takes back the diagram's change, so that the mark set after NewLegend() belongs to the
    // legend and the question has to name it.
    app->ClearDiagramModified();
    app->NewLegend();
    qv::test::markForSetup(*app);
    host.clearRecords();
    host.answerNext(mb::kIdCancel);
    EXPECT_FALSE(app->Exit());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The current legend has changed. Would you like to save the changes?");
}

}  // namespace

namespace {

TEST_F(ShutDown, NewDiagramAsksFirstAndCancelKeepsTheDocument) {
    startModified();
    host.answerNext(mb::kIdYes);     // "start a new ladder diagram?"
    host.answerNext(mb::kIdCancel);  // "save the changes?"
    app->FileNewCommand();
    // The answers are used up in the order queued: Yes goes to the first question, Cancel to the
    // second.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Are you sure you want to start a new ladder diagram?");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2);
    EXPECT_EQ(host.messageBoxes()[1].text, kDiagramChanged);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
    // The second round answers No to saving, so the new diagram replaces the changed one and the
    // change mark falls to 0.
    host.answerNext(mb::kIdYes);
    host.answerNext(mb::kIdNo);
    app->FileNewCommand();
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_EQ(find<QLabel>("pnlstatus(1)")->text(), QStringLiteral("Ladder Diagram Design"));
    EXPECT_EQ(find("sschkLayer(0)")->toolTip(), QStringLiteral("Grid Layer Is ON"));
    EXPECT_EQ(find("sschkLayer(3)")->toolTip(), QStringLiteral("Drawing Layer Is UNLOCKED"));
}

}  // namespace
