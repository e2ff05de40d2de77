// Ended by the system (SIGTERM at a log out or a shut down, SIGHUP when the
// terminal goes, SIGINT at Ctrl+C in it) the program quits as a close does,
// but asks nothing: the settings are written, unsaved work stays in the auto
// save file, and the next start says how the last run ended. The signal may
// come in the main loop, in a dialog's or in a run's, and during the
// start-up.

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "app/core/context/document_at_rest.h"
#include "app/files/file_utilities.h"
#include "app/shell/window/application.h"
#include "app/shell/window/auto_save.h"
#include "app/shell/window/main_window.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/files/legend_test_support.h"
#include "tests/app/marks_outside.h"
#include "tests/app/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "tests/support/no_room.h"

namespace {

namespace fs = std::filesystem;
namespace mb = qv::mb;

const char* const kEndedBySystemQuestion =
    "The Quellorvane program was ended by the system (as at a log out or a shut down) the last time that it was "
    "used.\r\n\r\nBefore it ended, it saved a copy of the diagram that was loaded, with the changes that had not "
    "been saved.\r\n\r\nWould you like to load this file now?";
const char* const kUnknownEndQuestion =
    "Due to an unknown error or problem, the Quellorvane program was not properly shut down the last time that it "
    "was used.\r\n\r\nBefore shutting down though, it had automatically saved a copy of the diagram that was "
    "currently loaded.\r\n\r\nWould you like to load this file now?";

class SystemEnd : public qv::test::RunTest {
protected:
    void TearDown() override {
        qv::test::letEventLoopsRunAgain();
        RunTest::TearDown();
    }

    // Runs the event loop as the program's main does; true when the program
    // ended it within a few seconds.
    static bool programEndsItsLoop() {
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        limit.start(10000);
        return QCoreApplication::exec() == 0;
    }

    fs::path autoSave() const { return folder.path() / "autosave.tmp"; }
    fs::path note() const { return folder.path() / "autosave.end"; }
    static std::string settingsText() { return qv::test::readBytes(qv::settingsFolder() / "Quellorvane.INI"); }

    // A new start in the same work folder; the question it asked, if any.
    std::string nextStartsQuestion(int32_t answer) {
        app.reset();
        host.clearRecords();
        host.answerNext(answer);
        EXPECT_TRUE(start());
        return host.messageBoxes().empty() ? std::string() : host.messageBoxes()[0].text;
    }

    // The signal comes while the next message box is open: the box's own
    // loop runs until the end ends it (a box opened after the end ends at
    // once).
    void signalDuringNextBox(int signal) {
        host.duringNextBox([signal] {
            ASSERT_EQ(std::raise(signal), 0);
            QEventLoop box;
            QTimer::singleShot(5000, &box, [&box] { box.exit(1); });
            EXPECT_NE(box.exec(), 1) << "the end did not end the box's loop";
        });
    }

    // Ended by a signal with the diagram changed.
    void endWithWorkUnsaved() {
        qv::test::markForSetup(*app);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_TRUE(programEndsItsLoop());
        ASSERT_TRUE(fs::exists(note()));
    }
};

using qv::test::FileSizeLimit;

TEST_F(SystemEnd, TermHangUpAndInterruptEndAsAQuitThatAsksNothing) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        ASSERT_TRUE(start());
        app->settings.NewDiagramRungs = 77;
        qv::test::markForSetup(*app);
        host.clearRecords();
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(programEndsItsLoop());
        EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes()[0].text;
        EXPECT_NE(settingsText().find("\r\nRungs= 77\r\n"), std::string::npos);
        // The diagram as it was, in the diagram file format.
        EXPECT_EQ(qv::test::readBytes(autoSave()).rfind("The Quellorvane Ladder Diagram File", 0), 0u);
        EXPECT_TRUE(fs::exists(note()));
        EXPECT_FALSE(window().pollTimer()->isActive());

        // The next start says how the last run ended; once answered, a later
        // start that finds the file again knows of no such end.
        EXPECT_EQ(nextStartsQuestion(mb::kIdNo), kEndedBySystemQuestion);
        EXPECT_FALSE(fs::exists(note()));
        EXPECT_EQ(nextStartsQuestion(mb::kIdNo), kUnknownEndQuestion);
        EXPECT_TRUE(app->Exit());
        EXPECT_FALSE(fs::exists(autoSave()));
    }
}

TEST_F(SystemEnd, NothingUnsavedLeavesNoAutoSave) {
    ASSERT_TRUE(start());
    app->settings.NewDiagramRungs = 78;
    // An auto save of earlier changes, since saved.
    qv::test::writeBytes(autoSave(), "old copy");
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(programEndsItsLoop());
    EXPECT_NE(settingsText().find("\r\nRungs= 78\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(autoSave()));
    EXPECT_FALSE(fs::exists(note()));
    EXPECT_EQ(nextStartsQuestion(mb::kIdNo), "");
}

// Unsaved work keeps its auto save whatever the last write at the end does.
// On a full disk the write fails and the earlier auto save, the only copy
// of the work, stays as it was; the next start offers it as left by an end
// of the system.
TEST_F(SystemEnd, AFailedLastWriteKeepsTheEarlierAutoSave) {
    ASSERT_TRUE(start());
    qv::test::markForSetup(*app);
    app->document.File.DiagramDescription = "As auto saved";
    ASSERT_EQ(qv::app::WriteAutoSave(*app), 0);
    const std::string earlier = qv::test::readBytes(autoSave());
    ASSERT_GT(earlier.size(), 200u);
    // Changed since, and no room for the new copy (the note still fits).
    app->document.File.DiagramDescription = "Changed after the auto save";
    host.clearRecords();
    {
        const FileSizeLimit full(100);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(programEndsItsLoop());
    }
    ASSERT_FALSE(host.messageBoxes().empty()) << "the last write did not fail";
    EXPECT_TRUE(qv::test::readBytes(autoSave()) == earlier) << "the earlier auto save is gone or changed";
    EXPECT_TRUE(fs::exists(note()));
    EXPECT_EQ(nextStartsQuestion(mb::kIdYes), kEndedBySystemQuestion);
    EXPECT_EQ(app->document.File.DiagramDescription, "As auto saved");
}

// An auto save is the unsaved work only until the user's own save (or a
// load, or a new diagram) overtakes it: an end whose last write fails then
// keeps nothing, the next start offers nothing, and the saved file stands.
// An auto save opened again (Load Last Auto Save) is the work's only copy
// until saved, and stays.
TEST_F(SystemEnd, AnAutoSaveTheUsersSaveOvertookIsNotKeptByAFailedLastWrite) {
    struct Case {
        const char* what;
        std::function<void(qv::app::Application&, const fs::path& saved)> meanwhile;
        bool kept;
    };
    const auto saveAs = [](qv::app::Application& program, const fs::path& file) {
        program.settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {file.filename().string(),
                                                                        file.parent_path().string(), "Saved"};
        ASSERT_EQ(program.files.saveDiagram(program), 0);
    };
    const Case cases[] = {
        {"the diagram saved", saveAs, false},
        {"the diagram saved, then opened again",
         [&](qv::app::Application& program, const fs::path& file) {
             saveAs(program, file);
             ASSERT_EQ(program.files.openDiagramFile(program, file.string()), 0);
         },
         false},
        {"a new diagram", [](qv::app::Application& program, const fs::path&) { program.NewDiagramFromDefaults(0, 0); },
         false},
        {"the auto save opened again",
         [](qv::app::Application& program, const fs::path&) { ASSERT_TRUE(qv::app::OpenAutoSaveFile(program)); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(start());
        qv::test::markForSetup(*app);
        app->document.File.DiagramDescription = "As auto saved";
        ASSERT_EQ(qv::app::WriteAutoSave(*app), 0);
        const std::string autoSaved = qv::test::readBytes(autoSave());
        const fs::path saved = folder.file("Saved.lad");
        c.meanwhile(*app, saved);
        // Changed again, and no room for the new copy.
        qv::test::markForSetup(*app);
        app->document.File.DiagramDescription = "Changed after";
        const std::string savedBytes = fs::exists(saved) ? qv::test::readBytes(saved) : "";
        host.clearRecords();
        {
            const FileSizeLimit full(100);
            ASSERT_EQ(std::raise(SIGTERM), 0);
            EXPECT_TRUE(programEndsItsLoop());
        }
        ASSERT_FALSE(host.messageBoxes().empty()) << "the last write did not fail";
        EXPECT_EQ(fs::exists(autoSave()), c.kept);
        EXPECT_EQ(fs::exists(note()), c.kept);
        if (c.kept) {
            EXPECT_TRUE(qv::test::readBytes(autoSave()) == autoSaved) << "the auto save kept is not the one written";
            EXPECT_EQ(nextStartsQuestion(mb::kIdYes), kEndedBySystemQuestion);
            EXPECT_EQ(app->document.File.DiagramDescription, "As auto saved");
        } else {
            EXPECT_EQ(nextStartsQuestion(mb::kIdYes), "") << "an auto save older than the user's work was offered";
        }
        if (!savedBytes.empty()) {
            EXPECT_TRUE(qv::test::readBytes(saved) == savedBytes) << "the saved file changed";
        }
        qv::test::letEventLoopsRunAgain();
        app.reset();
        fs::remove(autoSave());
        fs::remove(note());
        fs::remove(saved);
    }
}

// A legend whose picture file cannot be read is written without the
// picture, which counts as a failed write; the copy stays all the same.
TEST_F(SystemEnd, ALegendWhosePictureCannotBeReadKeepsItsAutoSave) {
    ASSERT_TRUE(start());
    qv::test::writeBytes(folder.file("small.leg"), qv::test::smallLegendFile());
    app->settings.RecentFiles[0] = folder.file("small.leg").string();
    app->OpenRecentFile(0);
    ASSERT_EQ(app->document.File.EditMode, qv::app::kLegend);
    fs::remove(folder.path() / qv::app::BitmapTempFileName(2));
    qv::test::markForSetup(*app);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(programEndsItsLoop());
    EXPECT_EQ(qv::app::ReadFileHeaderType(autoSave()), 6) << "no legend kept";
    EXPECT_TRUE(fs::exists(note()));
    EXPECT_EQ(nextStartsQuestion(mb::kIdYes), kEndedBySystemQuestion);
    EXPECT_EQ(app->document.File.EditMode, qv::app::kLegend);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 3);
}

// A close that was under way when the signal came (its question ended by
// the end) finishes without undoing the end: the kept auto save stays.
TEST_F(SystemEnd, AnUnloadAfterTheEndKeepsWhatTheEndKept) {
    ASSERT_TRUE(start());
    qv::test::markForSetup(*app);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(programEndsItsLoop());
    app->Unload();
    EXPECT_EQ(qv::test::readBytes(autoSave()).rfind("The Quellorvane Ladder Diagram File", 0), 0u);
    EXPECT_TRUE(fs::exists(note()));
}

// A dialog open when the signal comes ends as if cancelled, and no dialog
// opens after it.
// A cell's text being typed when the signal comes is part of the work the
// auto save keeps; its box ends before the windows go (taken down with
// them, it stored into a main window half gone, and the program crashed).
TEST_F(SystemEnd, TextBeingTypedIsKeptAndItsBoxEndsBeforeTheWindowsGo) {
    ASSERT_TRUE(start());
    window().show();
    QApplication::setActiveWindow(&window());
    app->editingHooks.OpenCellTextEdit(0, 3, 1, 2, 2);
    QApplication::processEvents();
    QPlainTextEdit* box = nullptr;
    for (auto* candidate : window().findChildren<QPlainTextEdit*>(QStringLiteral("Text1(0)")))
        if (candidate->isEnabled()) box = candidate;
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, "PUMP 7");
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(programEndsItsLoop());
    EXPECT_NE(qv::test::readBytes(autoSave()).find("PUMP 7"), std::string::npos) << "the typed text is kept";
    EXPECT_FALSE(box->isEnabled()) << "the box ended with the end";
    app.reset();
}

TEST_F(SystemEnd, ADialogOpenWhenTheSignalComesEnds) {
    ASSERT_TRUE(start());
    qv::test::markForSetup(*app);
    QDialog dialog(&window());
    qv::test::whenModalOpens([](QWidget&) { std::raise(SIGTERM); });
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_TRUE(fs::exists(note()));
    QDialog later(&window());
    QTimer::singleShot(5000, &later, &QDialog::accept);
    EXPECT_EQ(later.exec(), QDialog::Rejected) << "a dialog after the end waited for an answer";
    EXPECT_TRUE(fs::exists(autoSave()));
}

// The print preview prints with options of its own while it is open (a
// legend's: no border, no legend, combined pages; a highlighted block's:
// clipped to its cells), which hold no auto save back. However it ends, the
// user's options come back; ended by the system meanwhile, the settings
// file keeps the user's, not the preview's.
TEST_F(SystemEnd, ThePrintPreviewsOwnOptionsEndWithItHoweverItEnds) {
    const char* const usersOptions = "[Print Options]\r\nPage Usage= 0\r\nClip Drawing= 0\r\nLegend= 2\r\nBorder= 1\r\n";
    enum class End { System, CancelButton, Escape, CloseBox };
    const std::pair<End, const char*> ends[] = {
        {End::System, "the system's end"}, {End::CancelButton, "Cancel"}, {End::Escape, "Escape"}, {End::CloseBox, "its close box"}};
    for (const bool legend : {true, false})
        for (const auto& [end, how] : ends) {
            SCOPED_TRACE(std::string(legend ? "a legend's preview, " : "a highlighted block's preview, ") + how);
            ASSERT_TRUE(start());
            app->print.FilesOnly = true;
            if (legend) {
                qv::test::writeBytes(folder.file("small.leg"), qv::test::smallLegendOnThePage());
                app->settings.RecentFiles[0] = folder.file("small.leg").string();
                app->OpenRecentFile(0);
                ASSERT_EQ(app->document.File.EditMode, qv::app::kLegend);
            }
            auto& s = app->settings;
            s.PageUsage = 0;
            s.ClipDrawingObjects = 0;
            s.PrintLegendMode = 2;
            s.BorderMode = 1;
            bool previewOpened = false, atRest = false;
            qv::test::whenModalOpens([&, end = end](QWidget& modal) {
                previewOpened = modal.objectName() == QStringLiteral("frmPrintPreview");
                atRest = qv::app::DocumentAtRest(*app);
                switch (end) {
                case End::System: std::raise(SIGTERM); break;
                case End::CancelButton: modal.findChild<QPushButton*>(QStringLiteral("SSCommand1(1)"))->click(); break;
                case End::Escape: QTest::keyClick(&modal, Qt::Key_Escape); break;
                case End::CloseBox: modal.close(); break;
                }
            });
            if (legend)
                app->editingHooks.PrintDiagram();
            else
                app->editingHooks.PrintDiagramRange(1, 1, 1, 1, 3);
            ASSERT_TRUE(previewOpened) << (host.messageBoxes().empty() ? std::string() : host.messageBoxes().back().text);
            EXPECT_TRUE(atRest) << "the preview's options held the auto save back";
            if (end == End::System) {
                EXPECT_NE(settingsText().find(usersOptions), std::string::npos) << settingsText();
            }
            EXPECT_EQ(s.PageUsage, 0);
            EXPECT_EQ(s.ClipDrawingObjects, 0);
            EXPECT_EQ(s.PrintLegendMode, 2);
            EXPECT_EQ(s.BorderMode, 1);
            app.reset();
            if (end == End::System) qv::test::letEventLoopsRunAgain();
        }
}

// During a run the power goes off first, as at a close, and the diagram is
// kept as it was drawn.
TEST_F(SystemEnd, ARunEndsWithThePowerOff) {
    qv::app::RunInterface& run = openCircuit();
    qv::test::markForSetup(*app);
    window().show();
    QWidget* image = window().control(QStringLiteral("PowerSwitchImage(0)"));
    bool signalled = false;
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            signalled = std::raise(SIGTERM) == 0;
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    EXPECT_TRUE(signalled);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    EXPECT_TRUE(fs::exists(autoSave()));
    EXPECT_TRUE(fs::exists(note()));
}

// The power-on trips its breaker at once and asks whether to isolate the
// short; the end that comes meanwhile switches the power off once the
// power-on is done, and the run does not wait for a reset.
TEST_F(SystemEnd, AnEndDuringThePowerOnsTripQuestionSwitchesThePowerOff) {
    const std::string path = buildShortedFile();
    ASSERT_TRUE(start());
    ASSERT_EQ(app->files.openDiagramFile(*app, path), 0);
    qv::test::markForSetup(*app);
    qv::app::RunInterface& run = qv::app::AttachRunInterface(*app);
    window().show();
    QWidget* image = window().control(QStringLiteral("PowerSwitchImage(0)"));
    // Before the mend the tripped loop waited for ever: it is let go.
    bool waitedForAReset = false;
    QTimer letGo;
    letGo.setSingleShot(true);
    QObject::connect(&letGo, &QTimer::timeout, [&] {
        if (GETGLBPOWERSWITCH() != 2) return;
        waitedForAReset = true;
        SETGLBPOWERSWITCH(0);
    });
    letGo.start(8000);
    pointAt(QPoint(2, 2));
    host.clearRecords();
    signalDuringNextBox(SIGTERM);
    // The press comes in the program's loop, which the end ends.
    QTimer::singleShot(0, image, [image] { QTest::mousePress(image, Qt::LeftButton); });
    EXPECT_TRUE(programEndsItsLoop());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("The main breaker has tripped due to a short in the circuit.", 0), 0u);
    EXPECT_FALSE(waitedForAReset) << "the run waited in its tripped loop after the end";
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    EXPECT_FALSE(run.switching());
    EXPECT_FALSE(window().pollTimer()->isActive());
    EXPECT_EQ(qv::test::readBytes(autoSave()).rfind("The Quellorvane Ladder Diagram File", 0), 0u);
    EXPECT_TRUE(fs::exists(note()));
}

// While the start-up asks about an auto save file an end left, another end
// keeps the file and its note: the next start asks the same question.
TEST_F(SystemEnd, AnEndDuringTheAutoSaveQuestionKeepsItForTheNextStart) {
    ASSERT_TRUE(start());
    endWithWorkUnsaved();
    const std::string kept = qv::test::readBytes(autoSave());
    app.reset();
    fs::remove(qv::settingsFolder() / "Quellorvane.INI");
    host.clearRecords();
    signalDuringNextBox(SIGTERM);
    EXPECT_FALSE(start()) << "the start-up went on after the end";
    EXPECT_TRUE(app->endedBySystem());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, kEndedBySystemQuestion);
    EXPECT_EQ(qv::test::readBytes(autoSave()), kept);
    EXPECT_TRUE(fs::exists(note()));
    // The settings had been read: the end wrote them back.
    EXPECT_NE(settingsText().find("[Use Log]"), std::string::npos);
    qv::test::letEventLoopsRunAgain();
    EXPECT_EQ(nextStartsQuestion(mb::kIdNo), kEndedBySystemQuestion);
}

// At the splash window the signal ends the start-up before its time is up;
// the settings it read go back as they were.
TEST_F(SystemEnd, AnEndAtTheSplashEndsTheStartUp) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        qv::test::writeBytes(qv::settingsFolder() / "Quellorvane.INI", "[New Diagram]\r\nRungs= 77\r\n");
        qv::app::StartOptions options = quietStart();
        options.SplashSeconds = 6;
        QTimer::singleShot(300, qApp, [signal] { std::raise(signal); });
        app = std::make_unique<qv::app::Application>();
        QElapsedTimer waited;
        waited.start();
        EXPECT_FALSE(app->Start({}, options));
        EXPECT_LT(waited.elapsed(), 5000) << "the splash window stood its time";
        EXPECT_TRUE(app->endedBySystem());
        EXPECT_NE(settingsText().find("\r\nRungs= 77\r\n"), std::string::npos);
        app.reset();
        qv::test::letEventLoopsRunAgain();
    }
}

// A diagram brought back from the auto save is unsaved work until the
// user saves it: leaving asks, and the next end keeps it again.
TEST_F(SystemEnd, ARecoveredDiagramIsKeptAgainByTheNextEnd) {
    ASSERT_TRUE(start());
    endWithWorkUnsaved();
    EXPECT_EQ(nextStartsQuestion(mb::kIdYes), kEndedBySystemQuestion);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    host.clearRecords();
    host.answerNext(mb::kIdCancel);
    EXPECT_FALSE(app->Exit()) << "File > Exit left the recovered diagram unasked";
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The current diagram has changed. Would you like to save the changes?");
    EXPECT_TRUE(fs::exists(autoSave()));

    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(programEndsItsLoop());
    EXPECT_EQ(qv::test::readBytes(autoSave()).rfind("The Quellorvane Ladder Diagram File", 0), 0u);
    EXPECT_TRUE(fs::exists(note()));
    EXPECT_EQ(nextStartsQuestion(mb::kIdNo), kEndedBySystemQuestion);
}

}  // namespace

namespace {

// The window closed (a window manager's close at a log out) while the end's
// power-off lets the loop run: the close goes through, and the end's
// watcher, in whose handler the end runs, is not deleted under it.
TEST_F(SystemEnd, ACloseDuringTheEndsPowerOffLeavesTheEndsWatcherUntilItIsDone) {
    qv::app::RunInterface& run = openCircuit();
    window().show();
    QWidget* image = window().control(QStringLiteral("PowerSwitchImage(0)"));
    QObject* watcher = app->findChild<QObject*>(QStringLiteral("EndSignals"));
    ASSERT_NE(watcher, nullptr);
    bool endUnderWay = false, deletedDuringTheEnd = false;
    QObject::connect(watcher, &QObject::destroyed, [&] { deletedDuringTheEnd = endUnderWay; });
    const auto powerOff = app->run.SwitchPowerOff;
    bool closeSent = false;
    app->run.SwitchPowerOff = [&, powerOff](std::function<void()> then) {
        if (!closeSent && app->endedBySystem()) {
            closeSent = true;
            QTimer::singleShot(0, &window(), [this] { window().close(); });
            endUnderWay = true;
            powerOff(std::move(then));
            endUnderWay = false;
            return;
        }
        powerOff(std::move(then));
    };
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            std::raise(SIGTERM);
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    EXPECT_TRUE(closeSent);
    EXPECT_FALSE(window().isVisible()) << "the close did not go through";
    EXPECT_FALSE(deletedDuringTheEnd);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    EXPECT_TRUE(fs::exists(note()) || !fs::exists(autoSave())) << "nothing unsaved: nothing kept";
    app.reset();
}

}  // namespace
