// An auto save is the unsaved work only until the user's own save (or a
// load, or a new document) overtakes it. However the run ends, a crash or
// a kill with no code run at the end included, the next start offers it
// exactly while it holds work newer than the saved file; the file itself
// stays for Load Last Auto Save until a normal end.

#include <QDialog>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "app/shell/window/auto_save.h"
#include "app/shell/window/main_window.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/marks_outside.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/started_in.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace mb = qv::mb;
using qv::app::Application;

constexpr char kOfferEnd[] = "Would you like to load this file now?";

class OvertakenAutoSave : public qv::test::ShellTest {
protected:
    fs::path autoSave() const { return folder.path() / qv::app::kAutoSaveFileName; }
    fs::path saved() const { return folder.file("Saved.lad"); }

    // The document, changed to hold `work`, auto saved.
    void autoSaved(const std::string& work) {
        changeTo(work);
        ASSERT_EQ(qv::app::WriteAutoSave(*app), 0);
    }
    void changeTo(const std::string& work) {
        app->document.File.DiagramDescription = work;
        qv::test::markForSetup(*app);
    }
    void nameTheDiagram(const fs::path& file) {
        app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {file.filename().string(),
                                                                     file.parent_path().string() + "/", ""};
    }

    // The program ends as at a crash: nothing of its end runs. The next
    // start (its question answered No, as nobody answers); whether it
    // offered the auto save.
    bool crashAndStartAgain() {
        app.reset();
        host.clearRecords();
        EXPECT_TRUE(start());
        for (const auto& box : host.messageBoxes())
            if (box.text.find(kOfferEnd) != std::string::npos) return true;
        return false;
    }
};

// Every way the work may leave the auto save behind, and the instants of a
// save a kill may land on.
TEST_F(OvertakenAutoSave, TheNextStartOffersItOnlyWhileItHoldsWorkNewerThanTheSave) {
    const auto save = [](Application& program) { ASSERT_EQ(program.files.saveDiagram(program), 0); };
    struct Case {
        const char* what;
        std::function<void(Application&)> meanwhile;
        bool offered;
    };
    const Case cases[] = {
        {"saved", save, false},
        {"saved as another file",
         [this](Application& program) {
             const fs::path other = folder.file("Other.lad");
             qv::test::whenModalOpens([other](QWidget& dialog) {
                 auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                 if (!name) return static_cast<QDialog&>(dialog).reject();
                 name->setText(QString::fromStdString(other.string()));
                 qv::test::pressReturnOrGiveUp(dialog, *name);
             });
             ASSERT_EQ(program.files.saveDiagramAs(program), 0);
             ASSERT_TRUE(fs::exists(other));
         },
         false},
        {"saved on the question of a new diagram",
         [this](Application& program) {
             host.answerNext(mb::kIdYes);
             program.NewDiagramFromDefaults(1, 0);
             ASSERT_TRUE(fs::exists(saved()));
         },
         false},
        {"a new diagram, its changes dropped",
         [this](Application& program) {
             host.answerNext(mb::kIdNo);
             program.NewDiagramFromDefaults(1, 0);
         },
         false},
        {"another diagram opened, its changes dropped",
         [this](Application& program) {
             int32_t error = 0;
             SAVEDIAGRAM(&error, folder.file("Another.lad").c_str(), "Another", "", "");
             ASSERT_EQ(error, 0);
             ASSERT_EQ(program.files.openDiagramFile(program, folder.file("Another.lad").string()), 0);
         },
         false},
        {"a save that failed",
         [this](Application& program) {
             nameTheDiagram(folder.file("missing/Saved.lad"));
             EXPECT_NE(program.files.saveDiagram(program), 0);
         },
         true},
        {"saved, changed and auto saved again",
         [&](Application& program) {
             save(program);
             autoSaved("Newer");
         },
         true},
        {"saved, then the auto save opened again",
         [&](Application& program) {
             save(program);
             ASSERT_TRUE(qv::app::OpenAutoSaveFile(program));
         },
         true},
        // The instants of a save: its own note written, its file not yet in
        // place; its file in place, nothing after it done.
        {"killed in the save before its file stands",
         [this](Application& program) { qv::app::NoteAutoSaveOvertakenBySave(program, saved().string()); }, true},
        {"killed in the save the instant its file stands",
         [this](Application& program) {
             qv::app::NoteAutoSaveOvertakenBySave(program, saved().string());
             int32_t error = 0;
             SAVEDIAGRAM(&error, saved().c_str(), "Saved", "", "");
             ASSERT_EQ(error, 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(start());
        nameTheDiagram(saved());
        autoSaved("Auto saved");
        c.meanwhile(*app);
        EXPECT_EQ(crashAndStartAgain(), c.offered);
        // Not offered, it stays all the same: the menu loads it.
        EXPECT_TRUE(fs::exists(autoSave()));
        EXPECT_EQ(app->document.AutoSaveAvailable, 1);
        EXPECT_TRUE(window().action(QStringLiteral("mnuFileLoadAutoSave"))->isEnabled());
        // A normal end takes it and its notes.
        EXPECT_TRUE(app->Exit());
        EXPECT_FALSE(fs::exists(autoSave()));
        EXPECT_FALSE(fs::exists(folder.path() / qv::app::kOvertakenNoteName));
        app.reset();
        for (const char* name : {"Saved.lad", "Other.lad", "Another.lad"}) fs::remove(folder.file(name));
    }
}

// A legend's save overtakes its auto save as a diagram's does.
TEST_F(OvertakenAutoSave, ALegendsSaveOvertakesItsAutoSave) {
    ASSERT_TRUE(start());
    app->NewLegend();
    app->settings.RecentFileUse[qv::app::kSlotLegend] = {"Saved.lgd", folder.path().string() + "/", ""};
    autoSaved("Legend");
    EXPECT_EQ(app->document.AutoSaveWasLegend, 1);
    ASSERT_EQ(app->files.saveLegendFile(*app), 0);
    EXPECT_FALSE(crashAndStartAgain());
    EXPECT_TRUE(fs::exists(autoSave()));
}

// The file a save writes is looked for by its whole name, whatever folder
// the next start is made in; one the next start cannot find (on a stick or
// a share not mounted then) leaves the auto save offered after a kill
// inside that save: it may be the only copy of the work. A save that ended
// put the work in its file, wherever that is now.
TEST_F(OvertakenAutoSave, TheSavedFileIsFoundByItsWholeNameAndOneNotFoundLeavesTheAutoSaveOffered) {
    const fs::path docs = folder.path() / "docs";
    enum class Save { KilledBeforeItsFileStands, KilledTheInstantItStands, Ended };
    struct Case {
        const char* what;
        bool relative;   // named as `quellorvane docs/Saved.lad` from the folder above
        Save save;
        bool unmounted;  // its folder not there at the next start
        bool offered;
    } const cases[] = {
        {"a relative name, killed before its file stands", true, Save::KilledBeforeItsFileStands, false, true},
        {"a relative name, killed the instant its file stands", true, Save::KilledTheInstantItStands, false,
         false},
        {"a relative name, killed the instant its file stands, not mounted", true,
         Save::KilledTheInstantItStands, true, true},
        {"killed before its file stands, not mounted", false, Save::KilledBeforeItsFileStands, true, true},
        {"killed the instant its file stands, not mounted", false, Save::KilledTheInstantItStands, true, true},
        {"saved to the end, not mounted", false, Save::Ended, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(docs);
        {
            std::optional<qv::test::StartedIn> startedIn;
            if (c.relative) startedIn.emplace(folder.path());
            ASSERT_TRUE(start());
            const std::string folderName = c.relative ? "docs/" : docs.string() + "/";
            app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {"Saved.lad", folderName, ""};
            changeTo("Saved before");
            ASSERT_EQ(app->files.saveDiagram(*app), 0);
            autoSaved("Auto saved");
            // The name the save writes to, as its entry gives it.
            const std::string name = folderName + "Saved.lad";
            if (c.save == Save::Ended) {
                ASSERT_EQ(app->files.saveDiagram(*app), 0);
            } else {
                qv::app::NoteAutoSaveOvertakenBySave(*app, name);
                if (c.save == Save::KilledTheInstantItStands) {
                    int32_t error = 0;
                    SAVEDIAGRAM(&error, name.c_str(), "Saved", "", "");
                    ASSERT_EQ(error, 0);
                }
            }
            app.reset();
        }
        if (c.unmounted) fs::rename(docs, folder.path() / "away");
        {
            // The next start, from another folder, where another file has
            // the relative name.
            const qv::test::TempFolder elsewhere;
            fs::create_directories(elsewhere.path() / "docs");
            qv::test::writeBytes(elsewhere.path() / "docs" / "Saved.lad", "another project's");
            const qv::test::StartedIn startedIn(elsewhere.path());
            EXPECT_EQ(crashAndStartAgain(), c.offered);
            EXPECT_TRUE(fs::exists(autoSave()));
            app.reset();
        }
        fs::remove_all(docs);
        fs::remove_all(folder.path() / "away");
        fs::remove(autoSave());
        fs::remove(folder.path() / qv::app::kOvertakenNoteName);
    }
}

// The number of the work a file holds ("Work <n>" as its description).
std::optional<long> workIn(const fs::path& file) {
    std::error_code missing;
    if (!fs::exists(file, missing)) return std::nullopt;
    const std::string bytes = qv::test::readBytes(file);
    const size_t at = bytes.find("Work ");
    if (at == std::string::npos) return -1;
    return std::stol(bytes.substr(at + 5, 12));
}

// The program auto saves and saves, one after the other, and is killed at
// a moment drawn at random: whichever instant the kill lands on, what the
// next start would offer is newer work than the saved file, and what it
// would keep back is older.
TEST_F(OvertakenAutoSave, AKillAtAnyInstantOffersNothingOlderThanTheLastSave) {
    ASSERT_TRUE(start());
    nameTheDiagram(saved());
    long work = 0;
    const auto step = [&] {
        changeTo("Work " + std::to_string(++work));
        if (qv::app::WriteAutoSave(*app) != 0) ::_exit(3);
        changeTo("Work " + std::to_string(++work));
        if (app->files.saveDiagram(*app) != 0) ::_exit(4);
    };
    // A step (an auto save and a save) takes a few milliseconds here, many
    // more on a loaded machine or under a sanitizer: the kills spread over
    // two steps as long as this machine takes.
    const auto began = std::chrono::steady_clock::now();
    changeTo("Work 1");
    ASSERT_EQ(qv::app::WriteAutoSave(*app), 0);
    changeTo("Work 2");
    ASSERT_EQ(app->files.saveDiagram(*app), 0);
    const auto stepTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    std::mt19937 draw(20240917);
    std::uniform_int_distribution<long> microseconds(0, std::max<long>(2 * stepTime.count(), 2000));
    int offered = 0, keptBack = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        fs::remove(autoSave());
        fs::remove(saved());
        fs::remove(folder.path() / qv::app::kOvertakenNoteName);
        work = 0;
        ASSERT_TRUE(qv::test::killChildAfterItsFirstStep(step, std::chrono::microseconds(microseconds(draw))))
            << "the child ended on its own, or its first step did not end";
        const std::optional<long> autoSaved = workIn(autoSave()), savedWork = workIn(saved());
        if (!autoSaved) continue;
        const bool offers = !qv::app::LeftAutoSaveWasOvertaken(*app);
        (offers ? offered : keptBack)++;
        if (!savedWork) {
            EXPECT_TRUE(offers) << "nothing saved yet, and the auto save kept back";
        } else if (offers) {
            EXPECT_GT(*autoSaved, *savedWork) << "an auto save older than the saved file offered";
        } else {
            EXPECT_LT(*autoSaved, *savedWork) << "an auto save newer than the saved file kept back";
        }
    }
    // The kills landed on both sides of a save.
    EXPECT_GT(offered, 0);
    EXPECT_GT(keptBack, 0);
}

}  // namespace
