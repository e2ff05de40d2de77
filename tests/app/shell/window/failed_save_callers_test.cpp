// Every caller of a save acts on a save that wrote nothing: a diagram whose
// file finds no room (here the file size limit, which a full disk gives as
// well) keeps the program where it was, with the changed diagram.

#include <QApplication>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "app/shell/window/auto_save.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/marks_outside.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/file_reads.h"
#include "tests/support/no_room.h"

namespace {

namespace fs = std::filesystem;
namespace mb = qv::mb;
using qv::app::Application;

constexpr const char* kChangedQuestion = "The current diagram has changed. Would you like to save the changes?";

class FailedSaveCallers : public qv::test::ShellTest {
protected:
    // The diagram saved as plant.lad, then changed; other.lad a diagram of
    // its own for the callers that open one.
    void startWithChangedDiagram() {
        // Listening for second starts as the program does, under a name of
        // this test's own.
        auto options = quietStart();
        options.SingleInstance = true;
        options.InstanceName = QStringLiteral("quellorvane-failed-save-%1").arg(QCoreApplication::applicationPid());
        instanceName = options.InstanceName;
        app = std::make_unique<Application>();
        ASSERT_TRUE(app->Start({}, options));
        int32_t error = 0;
        SAVEDIAGRAM(&error, other().c_str(), "Other", "", "");
        ASSERT_EQ(error, 0);
        app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {"plant.lad", folder.path().string() + "/", ""};
        app->document.File.DiagramDescription = "Ours";
        ASSERT_EQ(app->files.saveDiagram(*app), 0);
        saved = qv::test::readBytes(plant());
        app->document.File.DiagramDescription = "Changed";
        qv::test::markForSetup(*app);
        app->settings.RecentFiles[0] = other().string();
    }
    fs::path plant() const { return folder.path() / "plant.lad"; }
    fs::path other() const { return folder.path() / "other.lad"; }

    // A second start's hand-over of `file`: its connection writes the name
    // and goes; the program takes the file once its loop waits, as it does
    // between the user's actions.
    void handOver(const fs::path& file) {
        QLocalSocket second;
        second.connectToServer(instanceName);
        ASSERT_TRUE(second.waitForConnected(2000));
        second.write(QByteArray::fromStdString(file.string()) + '\0');
        ASSERT_TRUE(second.waitForBytesWritten(2000));
        second.disconnectFromServer();
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (host.messageBoxes().size() >= 2) loop.quit();
        });
        check.start(5);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        QApplication::processEvents();
    }

    std::string saved;
    QString instanceName;
};

TEST_F(FailedSaveCallers, NoCallerGoesOnAndNoneTakesTheDiagramForSaved) {
    startWithChangedDiagram();
    // No auto save comes between (its own failure is told apart).
    app->settings.AutoSaveEnabled = 0;
    int opened = 0;
    app->files.openDiagramCommand = [&](Application&) { ++opened; };
    struct Case {
        const char* caller;
        int questionsBefore;  // the caller's own, answered Yes, before the save-changes question
        std::function<void(Application&)> act;
    } const cases[] = {
        {"File > Exit", 0, [](Application& a) { qv::app::FileMenuCommand(a, 11); }},
        {"the main window closed", 0, [](Application& a) { a.mainWindow()->close(); }},
        {"File > New", 1, [](Application& a) { a.FileNewCommand(); }},
        {"File > New Legend", 1, [](Application& a) { qv::app::FileMenuCommand(a, 2); }},
        {"File > Open", 0, [](Application& a) { a.FileOpenCommand(); }},
        {"a recent file", 0, [](Application& a) { a.OpenRecentFile(0); }},
        {"Load Last Auto Save", 0, [](Application& a) { qv::app::LoadLastAutoSave(a); }},
        {"a second start's hand-over", 0,
         [this](Application&) { handOver(other()); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.caller);
        host.clearRecords();
        for (int i = 0; i <= test.questionsBefore; ++i) host.answerNext(mb::kIdYes);
        {
            const qv::test::FileSizeLimit noRoom(100);
            test.act(*app);
        }
        const auto& boxes = host.messageBoxes();
        ASSERT_EQ(boxes.size(), static_cast<size_t>(test.questionsBefore) + 2);
        EXPECT_EQ(boxes[static_cast<size_t>(test.questionsBefore)].text, kChangedQuestion);
        EXPECT_EQ(boxes.back().text, qv::test::fileSizeLimitMessage(plant()))
            << "a write past the file size limit is told as that";
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(app->document.File.EditMode, qv::app::kLadderDiagram);
        EXPECT_EQ(app->document.File.DiagramDescription, "Changed");
        EXPECT_EQ(app->settings.RecentFileUse[qv::app::kSlotLadderDiagram].FileName, "plant.lad");
        EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
        EXPECT_NE(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
        EXPECT_EQ(qv::test::readBytes(plant()), saved);
    }

    // File > Save and the save itself: not saved, and said so.
    host.clearRecords();
    {
        const qv::test::FileSizeLimit noRoom(100);
        app->FileSaveCommand();
        EXPECT_EQ(app->files.saveDiagram(*app), -1);
    }
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text, qv::test::fileSizeLimitMessage(plant()));
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_EQ(qv::test::readBytes(plant()), saved);

    // The auto save still counts the work as unsaved: its next turn keeps it.
    const auto autoSaveWhenDue = [&] {
        host.clearRecords();
        host.setClock(10 * 3600);
        app->document.File.AutoSaveReferenceTime = 10 * 3600;
        app->settings.AutoSaveEnabled = 1;
        host.setClock(10 * 3600 + 60 * app->settings.AutoSaveDelay);
        qv::app::AutoSaveTick(*app);
    };
    autoSaveWhenDue();
    EXPECT_TRUE(host.messageBoxes().empty());
    const fs::path autoSave = qv::app::AutoSaveFilePath(*app);
    const std::string copy = qv::test::readBytes(autoSave);
    EXPECT_EQ(copy.substr(133, 7), "Changed");
    EXPECT_TRUE(app->document.AutoSaveHoldsUnsavedWork);
    EXPECT_EQ(app->document.AutoSaveAvailable, 1);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);

    // The auto save's own write without room is told once, as the auto
    // save's, with what left no room, naming its file, and claims no new
    // copy: the earlier one stays as it was.
    app->document.File.DiagramDescription = "Changed again";
    qv::test::markForSetup(*app);
    {
        const qv::test::FileSizeLimit noRoom(100);
        autoSaveWhenDue();
    }
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The following error occured while the Auto Save feature was trying to save a file: " +
                  qv::test::fileSizeLimitMessage(autoSave));
    EXPECT_EQ(qv::test::readBytes(autoSave), copy);
    EXPECT_EQ(app->document.AutoSaveAvailable, 0);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);

    // With room again the same save goes through, and the program goes on.
    host.answerNext(mb::kIdYes);
    EXPECT_TRUE(app->Exit());
    EXPECT_EQ(qv::test::readBytes(plant()).substr(133, 7), "Changed");
}

}  // namespace
