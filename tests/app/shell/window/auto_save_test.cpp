#include <QAction>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>

#include "app/core/widgets/unkept_characters.h"
#include "app/shell/window/auto_save.h"
#include "app/shell/window/main_window.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/marks_outside.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/no_room.h"
#include "tests/support/privileges.h"

namespace {

using qv::test::ShellTest;
namespace mb = qv::mb;
using qv::app::AutoSaveIntervalOver;

constexpr float kHour = 3600.0f;

TEST(AutoSaveInterval, FallsDueAfterItsDelayAcrossMidnight) {
    struct Case {
        float now, start;
        int32_t minutes;
        bool over;
    } const cases[] = {
        {23 * kHour + 58 * 60, 23 * kHour + 58 * 60, 5, false},  // just started
        {2 * 60 + 59, 23 * kHour + 58 * 60, 5, false},           // 00:02:59
        {3 * 60, 23 * kHour + 58 * 60, 5, true},                 // 00:03 exactly
        {10 * 60, 23 * kHour + 58 * 60, 5, true},
        {10 * kHour + 4 * 60, 10 * kHour, 5, false},
        {10 * kHour + 5 * 60, 10 * kHour, 5, true},
        {10 * kHour + 98 * 60, 10 * kHour, 99, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoSaveIntervalOver(c.now, c.start, c.minutes), c.over) << c.now << " " << c.start;
}

class AutoSaveTest : public ShellTest {
protected:
    void startChanged() {
        ASSERT_TRUE(start());
        host.clearRecords();
        app->document.File.DiagramDescription = "Pump station";
        app->settings.RecentFileUse[qv::app::kSlotLadderDiagram].FileName = " PUMP.LAD ";
        app->settings.RecentFileUse[qv::app::kSlotLadderDiagram].Description = "Pump station";
        host.setClock(23 * 3600 + 58 * 60);
        app->document.File.AutoSaveReferenceTime = 23 * 3600 + 58 * 60;
        qv::test::markForSetup(*app);
    }
    std::filesystem::path autoSaveFile() const { return qv::app::AutoSaveFilePath(*app); }
    QAction* loadItem() { return window().action(QStringLiteral("mnuFileLoadAutoSave")); }
};

TEST_F(AutoSaveTest, SavesOnlyWhenDueChangedAndPoweredOff) {
    startChanged();
    host.setClock(2 * 60);  // 00:02, four minutes on
    qv::app::AutoSaveTick(*app);
    EXPECT_FALSE(std::filesystem::exists(autoSaveFile()));
    host.setClock(3 * 60);  // 00:03: five minutes across midnight
    SETGLBPOWERSWITCH(1);      // running: never saved, however long
    qv::app::AutoSaveTick(*app);
    SETGLBPOWERSWITCH(0);
    EXPECT_FALSE(std::filesystem::exists(autoSaveFile()));
    qv::app::AutoSaveTick(*app);  // the first tick with the power off saves
    ASSERT_TRUE(std::filesystem::exists(autoSaveFile()));
    EXPECT_TRUE(loadItem()->isEnabled());
    EXPECT_EQ(app->document.AutoSaveAvailable, 1);
    EXPECT_EQ(app->document.AutoSaveRunning, 0);
    // Blanks at the ends of a file's name are the name's.
    EXPECT_EQ(app->document.AutoSaveFileName, " PUMP.LAD ");
    EXPECT_EQ(app->document.AutoSaveWasLegend, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(app->document.File.AutoSaveReferenceTime), 180.0f);
    // The user is still asked to save: only the auto-save flag was cleared.
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
    EXPECT_TRUE(host.messageBoxes().empty());

    // Nothing changed since: no new save however long it waits.
    std::filesystem::remove(autoSaveFile());
    host.setClock(3 * 3600);
    qv::app::AutoSaveTick(*app);
    EXPECT_FALSE(std::filesystem::exists(autoSaveFile()));

    // Switched off in the settings: nothing.
    qv::test::markForSetup(*app);
    app->settings.AutoSaveEnabled = 0;
    qv::app::AutoSaveTick(*app);
    EXPECT_FALSE(std::filesystem::exists(autoSaveFile()));
}

TEST_F(AutoSaveTest, AFailedWriteIsReportedAndSwitchesAutoSavingOff) {
    startChanged();
    std::filesystem::create_directories(autoSaveFile() / "blocked");  // the rename cannot replace a folder
    host.setClock(10 * 60);
    qv::app::AutoSaveTick(*app);
    // The writer's question to try again (answered Cancel), then the auto
    // save's own box, once.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kRetryCancel | mb::kIconExclamation);
    const auto& box = host.messageBoxes().back();
    EXPECT_EQ(box.caption, "The Quellorvane 8.0 [Error]");
    EXPECT_EQ(box.style, mb::kOk | mb::kIconExclamation);
    EXPECT_EQ(box.text.rfind(
                  "The following error occured while the Auto Save feature was trying to save a file: ", 0),
              0u);
    EXPECT_TRUE(std::filesystem::is_directory(autoSaveFile()));
    EXPECT_FALSE(loadItem()->isEnabled());
    EXPECT_EQ(app->settings.AutoSaveEnabled, 0);
    EXPECT_EQ(app->document.AutoSaveAvailable, 0);
    EXPECT_EQ(app->document.AutoSaveRunning, 0);
}

// Where the file cannot be made (a folder at its name, a work folder the
// user may not write), the writer's question to try again reaches the user
// during the auto save, who may clear the way: Retry then saves and leaves
// auto saving on. Cancel is followed by the auto save's own box, once: its
// opening and the reason the writer gave.
TEST_F(AutoSaveTest, TheWritersQuestionToTryAgainReachesTheUser) {
    const std::string opening =
        "The following error occured while the Auto Save feature was trying to save a file: ";
    struct Case {
        const char* what;
        bool rights;  // the block is the folder's rights, which root passes
        int32_t answer;
    } const cases[] = {
        {"a folder at the name, Retry", false, mb::kIdRetry},
        {"a folder at the name, Cancel", false, mb::kIdCancel},
        {"a work folder the user may not write, Retry", true, mb::kIdRetry},
        {"a work folder the user may not write, Cancel", true, mb::kIdCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startChanged();
        const std::filesystem::path work = autoSaveFile().parent_path();
        const auto block = [&] {
            if (c.rights)
                std::filesystem::permissions(work, std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::remove);
            else
                std::filesystem::create_directories(autoSaveFile() / "blocked");
        };
        const auto clear = [&] {
            if (c.rights)
                std::filesystem::permissions(work, std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::add);
            else
                std::filesystem::remove_all(autoSaveFile());
        };
        {
            const qv::test::WithoutFileOverride asAnyUser;
            if (c.rights && !asAnyUser.ok()) GTEST_SKIP() << "cannot give up the right to ignore file rights";
            block();
            host.answerNext(c.answer);
            if (c.answer == mb::kIdRetry) host.duringNextBox(clear);
            host.setClock(10 * 60);
            qv::app::AutoSaveTick(*app);
            if (c.answer != mb::kIdRetry) clear();
        }
        const auto& boxes = host.messageBoxes();
        ASSERT_EQ(boxes.size(), c.answer == mb::kIdRetry ? 1u : 2u);
        EXPECT_EQ(boxes[0].style, mb::kRetryCancel | mb::kIconExclamation);
        EXPECT_EQ(boxes[0].caption, "The Quellorvane");
        const bool saved = c.answer == mb::kIdRetry;
        if (!saved) {
            EXPECT_EQ(boxes[1].caption, "The Quellorvane 8.0 [Error]");
            EXPECT_EQ(boxes[1].text.rfind(opening + boxes[0].text, 0), 0u) << boxes[1].text;
        }
        EXPECT_EQ(std::filesystem::is_regular_file(autoSaveFile()), saved);
        EXPECT_EQ(app->settings.AutoSaveEnabled, saved ? 1 : 0);
        EXPECT_EQ(app->document.AutoSaveAvailable, saved ? 1 : 0);
        EXPECT_EQ(loadItem()->isEnabled(), saved);
        EXPECT_EQ(app->document.AutoSaveRunning, 0);
        std::filesystem::remove_all(autoSaveFile());
        app.reset();
    }
}

// A disk that fills while the auto save writes its file (made, then no
// room for its bytes): one box, the auto save's, without a question to try
// again; the auto save switches itself off and the earlier copy stays.
TEST_F(AutoSaveTest, ADiskThatFillsWhileItWritesGivesOneBoxAndSwitchesItOff) {
    const std::string opening =
        "The following error occured while the Auto Save feature was trying to save a file: ";
    for (const bool legend : {false, true}) {
        SCOPED_TRACE(legend ? "a legend" : "a diagram");
        startChanged();
        if (legend) {
            app->NewLegend();
            qv::test::markForSetup(*app);
        }
        const auto prepare = [&] { qv::test::writeBytes(autoSaveFile(), "earlier copy"); };
        const auto autoSave = [&] {
            qv::test::ChildChecks checks;
            host.clearRecords();
            host.setClock(10 * 60);
            qv::app::AutoSaveTick(*app);
            const auto& boxes = host.messageBoxes();
            checks.expect(boxes.size() == 1, std::to_string(boxes.size()) + " boxes");
            for (const auto& box : boxes)
                checks.expect(box.style == (mb::kOk | mb::kIconExclamation) && box.text.rfind(opening, 0) == 0 &&
                                  box.text.find(qv::test::diskFullMessage(autoSaveFile())) != std::string::npos,
                              "told \"" + box.text + "\"");
            checks.expect(app->settings.AutoSaveEnabled == 0, "the auto save still on");
            checks.expect(app->document.AutoSaveAvailable == 0 && !loadItem()->isEnabled(),
                          "Load Last Auto Save still offered");
            checks.expect(qv::test::readBytes(autoSaveFile()) == "earlier copy", "the earlier copy changed");
            return checks.text();
        };
        const std::optional<std::string> report =
            qv::test::reportWithoutRoom(qv::test::NoRoom::FullFileSystem, autoSaveFile().parent_path(), prepare,
                                        autoSave);
        if (!report) GTEST_SKIP() << qv::test::kNoPrivateMount;
        EXPECT_EQ(*report, "");
        app.reset();
    }
}

// While the writer's question is up the program runs on: a box another
// part shows meanwhile (characters a cell's text cannot keep, its edit
// ended as the question took the keyboard) is shown as it comes, and is
// no part of the auto save's reason after Cancel.
TEST_F(AutoSaveTest, ABoxShownWhileTheQuestionIsUpIsNotTheAutoSaves) {
    const std::string unkept = qv::app::UnkeptCharactersMessage("Насос");
    ASSERT_FALSE(unkept.empty());
    for (const int32_t answer : {mb::kIdCancel, mb::kIdRetry}) {
        SCOPED_TRACE(answer == mb::kIdRetry ? "Retry" : "Cancel");
        startChanged();
        std::filesystem::create_directories(autoSaveFile() / "blocked");
        size_t shownMeanwhile = 0;
        host.duringNextBox([&] {
            EXPECT_TRUE(qv::app::TellUnkeptCharacters("Насос"));
            shownMeanwhile = host.messageBoxes().size();
            if (answer == mb::kIdRetry) std::filesystem::remove_all(autoSaveFile());
            host.answerNext(answer);  // the question's
        });
        host.setClock(10 * 60);
        qv::app::AutoSaveTick(*app);
        const auto& boxes = host.messageBoxes();
        EXPECT_EQ(shownMeanwhile, 2u);
        ASSERT_EQ(boxes.size(), answer == mb::kIdRetry ? 2u : 3u);
        EXPECT_EQ(boxes[0].style, mb::kRetryCancel | mb::kIconExclamation);
        EXPECT_EQ(boxes[1].text, unkept);
        if (answer == mb::kIdCancel) {
            EXPECT_EQ(boxes[2].caption, "The Quellorvane 8.0 [Error]");
            EXPECT_NE(boxes[2].text.find(boxes[0].text), std::string::npos);
            EXPECT_EQ(boxes[2].text.find("cannot be kept"), std::string::npos) << boxes[2].text;
        }
        EXPECT_EQ(app->settings.AutoSaveEnabled, answer == mb::kIdRetry ? 1 : 0);
        std::filesystem::remove_all(autoSaveFile());
        app.reset();
    }
}

// Where another user's program left the auto save file theirs (root's
// program of an older version in the user's work folder; here the other
// way round, without root's power over file rights): the auto save is told
// once, whose the file is, without the writer's retry question, which
// could not help, and without a command to give it away, as the file is
// not root's; the file stays as it was.
TEST_F(AutoSaveTest, AnAutoSaveFileOfAnotherUsersIsToldWhoseItIsOnce) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the power to give files away";
    startChanged();
    qv::test::writeBytes(autoSaveFile(), "theirs");
    ASSERT_TRUE(qv::test::giveRights(autoSaveFile(), {qv::test::kPlainUser, qv::test::kPlainGroup, 0644}));
    {
        const qv::test::WithoutFileOverride asAnyUser;
        if (!asAnyUser.ok()) GTEST_SKIP() << "cannot give up the right to ignore file rights";
        host.setClock(10 * 60);
        qv::app::AutoSaveTick(*app);
    }
    const passwd* owner = ::getpwuid(qv::test::kPlainUser);
    const std::string theirName = owner ? owner->pw_name : "user " + std::to_string(qv::test::kPlainUser);
    const std::string file = "'" + autoSaveFile().string() + "'";
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The following error occured while the Auto Save feature was trying to save a file: Permission "
              "denied\r\rThe file " + file + " cannot be written: it belongs to " + theirName + ", not to you.");
    EXPECT_EQ(app->settings.AutoSaveEnabled, 0);
    EXPECT_EQ(qv::test::readBytes(autoSaveFile()), "theirs");
}

TEST_F(AutoSaveTest, LoadLastAutoSaveDescribesTheCopyAndOpensItOnYes) {
    startChanged();
    host.setClock(3 * 60);
    qv::app::AutoSaveTick(*app);
    ASSERT_TRUE(std::filesystem::exists(autoSaveFile()));
    app->ClearDiagramModified();
    std::string opened;
    app->files.openDiagramFile = [&](qv::app::Application&, const std::string& path) {
        opened = path;
        return 0;
    };
    host.answerNext(mb::kIdNo);
    qv::app::LoadLastAutoSave(*app);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    const std::string& text = host.messageBoxes()[0].text;
    EXPECT_EQ(text.rfind("Auto Save Information: \r\rDiagram Name:  PUMP.LAD \rDiagram Description: Pump station\r"
                         "File Type: Ladder Diagram File\rAuto Save file was created at ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(" on "), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 42), "\r\rDo you wish to load this Auto Save file?");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kYesNo | mb::kIconInformation);
    EXPECT_TRUE(opened.empty());

    // A name this run does not know (the file an earlier run left) is told
    // as none; the file itself tells the rest.
    app->document.AutoSaveFileName.clear();
    host.clearRecords();
    host.answerNext(mb::kIdYes);
    qv::app::LoadLastAutoSave(*app);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("Diagram Name: <The file did not have a name>\r"
                                               "Diagram Description: Pump station\r"
                                               "File Type: Ladder Diagram File\rAuto Save file was created at "),
              std::string::npos);
    EXPECT_EQ(opened, autoSaveFile().string());
}

TEST_F(AutoSaveTest, ALegendCopyIsReopenedAsALegendByItsHeader) {
    startChanged();
    app->document.File.EditMode = qv::app::kLegend;
    app->settings.RecentFileUse[qv::app::kSlotLegend].FileName = "PANEL.LGD";
    // Without a legend writer a legend is not auto saved at all.
    app->files.writeLegendFile = nullptr;
    host.setClock(3 * 60);
    qv::app::AutoSaveTick(*app);
    EXPECT_FALSE(std::filesystem::exists(autoSaveFile()));
    std::string written, openedAs;
    app->files.writeLegendFile = [&](qv::app::Application&, const std::string& path) {
        written = path;
        std::ofstream(path) << "legend";
        return 0;
    };
    qv::app::AutoSaveTick(*app);
    EXPECT_EQ(written, autoSaveFile().string());
    EXPECT_EQ(app->document.AutoSaveWasLegend, 1);
    EXPECT_EQ(app->document.AutoSaveFileName, "PANEL.LGD");
    app->ClearDiagramModified();
    app->files.readFileHeaderType = [](const std::string&) { return 6; };
    app->files.openLegendFile = [&](qv::app::Application&, const std::string&) {
        openedAs = "legend";
        return 0;
    };
    app->files.openDiagramFile = [&](qv::app::Application&, const std::string&) {
        openedAs = "diagram";
        return 0;
    };
    app->document.AutoSaveWasLegend = 0;  // as after a restart: the header decides
    host.answerNext(mb::kIdYes);
    qv::app::LoadLastAutoSave(*app);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("File Type: Legend File\r"), std::string::npos);
    EXPECT_EQ(openedAs, "legend");
}

// The switch is disabled (3) in a legend and with the grid layer hidden;
// only a running circuit (on or tripped) holds the auto save back.
TEST_F(AutoSaveTest, ALegendAndADiagramWithTheGridHiddenAreSavedToo) {
    startChanged();
    struct Case {
        const char* what;
        int32_t power;
        bool saved;
    } const cases[] = {{"running", 1, false}, {"tripped", 2, false}, {"disabled", 3, true}, {"off", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(autoSaveFile());
        qv::test::markForSetup(*app);
        app->document.File.AutoSaveReferenceTime = 0;
        host.setClock(3600);
        SETGLBPOWERSWITCH(c.power);
        qv::app::AutoSaveTick(*app);
        EXPECT_EQ(std::filesystem::exists(autoSaveFile()), c.saved);
    }
    SETGLBPOWERSWITCH(0);

    // A new legend, edited: the switch stands disabled, and it is saved.
    app->ClearDiagramModified();
    app->NewLegend();
    ASSERT_EQ(GETGLBPOWERSWITCH(), 3);
    std::filesystem::remove(autoSaveFile());
    qv::test::markForSetup(*app);
    app->document.File.AutoSaveReferenceTime = 0;
    host.setClock(3600);
    qv::app::AutoSaveTick(*app);
    EXPECT_TRUE(std::filesystem::exists(autoSaveFile()));
    EXPECT_EQ(app->document.AutoSaveWasLegend, 1);
}

TEST_F(AutoSaveTest, AKillDuringTheWriteLeavesTheLastCopyWhole) {
    startChanged();
    ASSERT_EQ(qv::app::WriteAutoSave(*app), 0);
    std::ifstream first(autoSaveFile(), std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(before.empty());
    for (int round = 0; round < 20; ++round) {
        qv::test::killChildAfter([&] {
            if (qv::app::WriteAutoSave(*app) != 0) ::_exit(3);
        }, std::chrono::microseconds(200 + round * 150));
        std::ifstream in(autoSaveFile(), std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(after, before) << "round " << round;
    }
}

// Another program (a second process) saved the diagram this one has open:
// the auto save writes its own copy and leaves that file alone, and the
// next Save asks before it replaces it.
TEST_F(AutoSaveTest, NoWriteOfOursReplacesAnotherProgramsSaveUnasked) {
    ASSERT_TRUE(start());
    const std::filesystem::path diagram = folder.path() / "shared.lad";
    int32_t error = 0;
    SAVEDIAGRAM(&error, diagram.c_str(), "Ours", "", "");
    ASSERT_EQ(error, 0);
    ASSERT_EQ(app->files.openDiagramFile(*app, diagram.string()), 0);
    const int pid = qv::test::startChild([&] {
        int32_t childError = 0;
        SAVEDIAGRAM(&childError, diagram.c_str(), "Theirs", "", "");
        return childError;
    });
    ASSERT_EQ(qv::test::waitChild(pid), 0);
    const std::string theirs = qv::test::readBytes(diagram);

    host.clearRecords();
    host.setClock(10 * 3600);
    app->document.File.AutoSaveReferenceTime = 10 * 3600;
    qv::test::markForSetup(*app);
    host.setClock(10 * 3600 + 5 * 60);
    qv::app::AutoSaveTick(*app);
    EXPECT_TRUE(std::filesystem::exists(autoSaveFile()));
    EXPECT_EQ(qv::test::readBytes(diagram), theirs);
    EXPECT_TRUE(host.messageBoxes().empty());

    host.answerNext(mb::kIdCancel);
    EXPECT_NE(app->files.saveDiagram(*app), 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("has been changed by another program"), std::string::npos);
    EXPECT_EQ(qv::test::readBytes(diagram), theirs);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

TEST_F(AutoSaveTest, TheStartUpOfferRestoresTheCopy) {
    startChanged();
    ASSERT_EQ(qv::app::WriteAutoSave(*app), 0);
    app.reset();  // the program ends without its shut-down deleting the copy
    ASSERT_TRUE(std::filesystem::exists(qv::workFolder() / "autosave.tmp"));
    host.clearRecords();
    host.answerNext(mb::kIdYes);
    ASSERT_TRUE(start());
    ASSERT_GE(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("Would you like to load this file now?"), std::string::npos);
    EXPECT_EQ(app->document.File.EditMode, qv::app::kLadderDiagram);
    EXPECT_EQ(app->document.File.DiagramDescription, "Pump station");
    // Opened as a copy: no name of its own, not a recent file.
    EXPECT_TRUE(app->settings.RecentFileUse[qv::app::kSlotLadderDiagram].FileName.empty());
    // The copy stays until the user has saved or the program ends normally.
    EXPECT_TRUE(std::filesystem::exists(qv::workFolder() / "autosave.tmp"));
}

// A copy brought back, at the start-up or by Load Last Auto Save, holds work
// that is in no file: it counts as changed until saved, so New and Exit ask,
// and the copy stays while the user keeps it open.
TEST_F(AutoSaveTest, ARecoveredCopyIsUnsavedWorkUntilSaved) {
    const std::string changedQuestion = "The current diagram has changed. Would you like to save the changes?";
    for (const bool atStartUp : {true, false}) {
        SCOPED_TRACE(atStartUp ? "the start-up offer" : "Load Last Auto Save");
        startChanged();
        ASSERT_EQ(qv::app::WriteAutoSave(*app), 0);
        if (atStartUp) {
            app.reset();
            host.answerNext(mb::kIdYes);
            ASSERT_TRUE(start());
        } else {
            app->ClearDiagramModified();
            host.answerNext(mb::kIdYes);
            qv::app::LoadLastAutoSave(*app);
        }
        ASSERT_EQ(app->document.File.DiagramDescription, "Pump station");
        EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
        EXPECT_NE(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
        for (const auto& leave : {std::function<void()>([this] { app->NewDiagramFromDefaults(1, 0); }),
                                  std::function<void()>([this] { EXPECT_FALSE(app->Exit()); })}) {
            host.clearRecords();
            host.answerNext(mb::kIdCancel);
            leave();
            ASSERT_EQ(host.messageBoxes().size(), 1u);
            EXPECT_EQ(host.messageBoxes()[0].text, changedQuestion);
            EXPECT_EQ(app->document.File.DiagramDescription, "Pump station");
        }
        EXPECT_TRUE(std::filesystem::exists(autoSaveFile()));
        // Once the user chose not to keep it, the program ends as usual.
        host.answerNext(mb::kIdNo);
        EXPECT_TRUE(app->Exit());
        EXPECT_FALSE(std::filesystem::exists(autoSaveFile()));
        app.reset();
    }
}

// A change of the Power menu is work like any other edit: on a new diagram,
// the first tick due after it writes the auto save, and a start after a
// crash brings the change back.
TEST_F(AutoSaveTest, APowerMenuChangeIsAutoSavedAndComesBackAfterACrash) {
    ASSERT_TRUE(start());
    app->settings.AutoSaveEnabled = 1;
    app->settings.AutoSaveDelay = 1;
    host.setClock(10 * 3600);
    app->document.File.AutoSaveReferenceTime = 10 * 3600;
    ASSERT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0) << "a new diagram holds no work yet";
    const int32_t points = GETUBPOWERPOINT();
    window().action(QStringLiteral("mnuPowerAdd3PPowerPoint"))->trigger();
    ASSERT_EQ(GETUBPOWERPOINT(), points + 3);
    host.setClock(10 * 3600 + 59);
    qv::app::AutoSaveTick(*app);
    EXPECT_FALSE(std::filesystem::exists(autoSaveFile())) << "not before the minute is over";
    host.setClock(10 * 3600 + 60);
    qv::app::AutoSaveTick(*app);
    ASSERT_TRUE(std::filesystem::exists(autoSaveFile()));
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "still to be saved";

    // A transformer next: the following tick due saves again.
    std::filesystem::remove(autoSaveFile());
    window().action(QStringLiteral("mnuPowerAdd1P2WSXfmr"))->trigger();
    ASSERT_EQ(GETUBXFMR(), 1);
    host.setClock(10 * 3600 + 120);
    qv::app::AutoSaveTick(*app);
    ASSERT_TRUE(std::filesystem::exists(autoSaveFile()));

    app.reset();  // a crash: no shut-down deletes the copy
    host.clearRecords();
    host.answerNext(mb::kIdYes);
    ASSERT_TRUE(start());
    ASSERT_GE(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("Would you like to load this file now?"), std::string::npos);
    EXPECT_EQ(GETUBPOWERPOINT(), points + 6) << "the set and the transformer's secondary";
    EXPECT_EQ(GETUBXFMR(), 1);
}

}  // namespace
