// The description the auto save names and writes is the open document's:
// the one its file brought, kept by a diagram brought back from the auto
// save however often, and none for a document that begins new.

#include <fcntl.h>
#include <sys/stat.h>

#include <QDateTime>
#include <filesystem>
#include <functional>
#include <string>

#include "app/shell/window/auto_save.h"
#include "app/shell/window/menu_commands.h"
#include "platform/host/message_box.h"
#include "tests/app/files/legend_test_support.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace mb = qv::mb;
using namespace qv::app;
using qv::test::readBytes;

constexpr char kOfferEnd[] = "Would you like to load this file now?";
constexpr char kNoName[] = "<The file did not have a name>";
constexpr char kNoDescription[] = "<The file did not have a description>";

// The diagram file's first text: 50 bytes from byte 133, blank-padded.
std::string descriptionBytes(const std::string& description) {
    return description + std::string(50 - description.size(), ' ');
}

class DescriptionThroughAutoSaves : public qv::test::ShellTest {
protected:
    // plant.lad, a diagram described "Pump station", and small.leg, a
    // legend, in the test's folder.
    void writeFiles() {
        app->document.File.DiagramDescription = "Pump station";
        savedDiagram("plant.lad");
        qv::test::writeBytes(folder.file("small.leg"), qv::test::smallLegendFile());
    }
    // A start with no auto save left by the run before.
    void startAfresh() {
        app.reset();
        for (const char* name : {kAutoSaveFileName, kSystemEndNoteName, kOvertakenNoteName})
            fs::remove(folder.file(name));
        host.clearRecords();
        ASSERT_TRUE(start());
        ASSERT_TRUE(host.messageBoxes().empty());
    }
    // The program started and the files written; then each case from a
    // fresh start with plant.lad open.
    template <class Case, size_t n, class Run>
    void eachFromPlant(const Case (&cases)[n], Run run) {
        ASSERT_TRUE(start());
        writeFiles();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            startAfresh();
            open("plant.lad");
            run(c);
        }
    }
    void open(const std::string& name) {
        const std::string path = folder.file(name).string();
        ASSERT_EQ(name.ends_with(".leg") ? app->files.openLegendFile(*app, path)
                                         : app->files.openDiagramFile(*app, path),
                  0)
            << name;
    }

    // Ended as by a kill: nothing of the end runs. The next start's offer
    // of the auto save is answered Yes, or `answer`.
    void killAndBringBack(int answer = mb::kIdYes) {
        app.reset();
        host.clearRecords();
        host.answerNext(answer);
        ASSERT_TRUE(start());
        ASSERT_FALSE(host.messageBoxes().empty());
        ASSERT_TRUE(host.messageBoxes()[0].text.ends_with(kOfferEnd)) << host.messageBoxes()[0].text;
    }

    std::string autoSavedDescription() const { return readBytes(AutoSaveFilePath(*app)).substr(133, 50); }

    // What File > Load Last Auto Save tells of the file, from its name to
    // its time, its question (and the one to save the changes before it)
    // answered No.
    std::string toldOfTheFile() {
        host.clearRecords();
        host.answerNext(mb::kIdNo);
        host.answerNext(mb::kIdNo);
        FileMenuCommand(*app, 8);
        host.forgetAnswers();
        for (const auto& box : host.messageBoxes()) {
            const size_t from = box.text.find("Diagram Name: ");
            const size_t to = box.text.find("\r\rDo you wish");
            if (from != std::string::npos && to != std::string::npos) return box.text.substr(from, to - from);
        }
        return "no offer";
    }
    std::string toldNameAndDescription() {
        const std::string told = toldOfTheFile();
        return told.substr(0, told.find("File Type: "));
    }
    static std::string told(const std::string& name, const std::string& description) {
        return "Diagram Name: " + name + "\rDiagram Description: " + description + "\r";
    }
};

// A diagram with a description auto saved, brought back as the next start
// does, auto saved again and brought back again: each copy holds the
// description and names it, as the diagram's own save writes it.
TEST_F(DescriptionThroughAutoSaves, ABroughtBackDiagramKeepsItsDescriptionRoundAfterRound) {
    ASSERT_TRUE(start());
    writeFiles();
    open("plant.lad");
    ASSERT_EQ(WriteAutoSave(*app), 0);
    EXPECT_EQ(autoSavedDescription(), descriptionBytes("Pump station"));
    EXPECT_EQ(toldNameAndDescription(), told("plant.lad", "Pump station"));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        killAndBringBack();
        EXPECT_EQ(app->document.File.DiagramDescription, "Pump station");
        EXPECT_EQ(app->settings.RecentFileUse[kSlotLadderDiagram].FileName, "");
        EXPECT_EQ(app->settings.RecentFileUse[kSlotLadderDiagram].Description, "Pump station");
        // At once, before this run writes a copy of its own.
        EXPECT_EQ(toldNameAndDescription(), told(kNoName, "Pump station"));
        ASSERT_EQ(WriteAutoSave(*app), 0);
        EXPECT_EQ(autoSavedDescription(), descriptionBytes("Pump station"));
        EXPECT_EQ(toldNameAndDescription(), told(kNoName, "Pump station"));
    }
}

// The file tells Load Last Auto Save its description, kind and time alike
// whether this run wrote it or an earlier run left it, the offer at the
// start taken or not; the name only this run knows.
TEST_F(DescriptionThroughAutoSaves, TheAutoSaveFileIsToldByWhatItHolds) {
    const QDateTime writtenAt(QDate(2026, 3, 4), QTime(5, 6, 7));
    const std::string toldTime = "Auto Save file was created at 03-04-2026 on 05:06:07";
    struct Case {
        const char* what;
        std::function<void()> after;
        const char* name;
    } const cases[] = {
        {"written by this run", [] {}, "plant.lad"},
        {"left by a run killed, brought back by the next start", [this] { killAndBringBack(); }, kNoName},
        {"left by a run killed, not brought back", [this] { killAndBringBack(mb::kIdNo); }, kNoName},
    };
    eachFromPlant(cases, [&](const Case& c) {
        ASSERT_EQ(WriteAutoSave(*app), 0);
        c.after();
        const timespec times[2] = {{writtenAt.toSecsSinceEpoch(), 0}, {writtenAt.toSecsSinceEpoch(), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, AutoSaveFilePath(*app).c_str(), times, 0), 0);
        EXPECT_EQ(toldOfTheFile(), told(c.name, "Pump station") + "File Type: Ladder Diagram File\r" + toldTime);
    });
}

// Each way a document begins, after plant.lad: what the open document's
// entry keeps (never the file's name before; the description the document
// begins with), what the diagram's entry keeps under a legend, and what the
// auto save then writes and names.
TEST_F(DescriptionThroughAutoSaves, EachWayADocumentBeginsHoldsItsOwnDescription) {
    const auto menu = [this](int32_t command) {
        return [this, command] {
            host.answerNext(mb::kIdYes);
            FileMenuCommand(*app, command);
        };
    };
    const auto broughtBackFrom = [this](const char* name) {
        return [this, name] {
            open(name);
            ASSERT_EQ(WriteAutoSave(*app), 0);
            killAndBringBack();
        };
    };
    struct Case {
        const char* what;
        std::function<void()> begin;
        int32_t kind;
        const char* name;
        const char* description;
    } const cases[] = {
        {"File > New Ladder Diagram", menu(0), kLadderDiagram, "", ""},
        {"File > New Legend File", menu(2), kLegend, "", ""},
        {"a legend's design replacing the diagram", [this] { open("small.leg"); }, kLegend, "small.leg", ""},
        {"the diagram brought back by the next start", broughtBackFrom("plant.lad"), kLadderDiagram, "",
         "Pump station"},
        {"the diagram brought back by Load Last Auto Save after a legend",
         [this] {
             ASSERT_EQ(WriteAutoSave(*app), 0);
             open("small.leg");
             host.answerNext(mb::kIdYes);
             FileMenuCommand(*app, 8);
         },
         kLadderDiagram, "", "Pump station"},
        {"a legend brought back by the next start", broughtBackFrom("small.leg"), kLegend, "", ""},
    };
    eachFromPlant(cases, [&](const Case& c) {
        c.begin();
        ASSERT_EQ(app->document.File.EditMode, c.kind);
        const FileDialogState& entry = app->settings.RecentFileUse[c.kind == kLegend ? kSlotLegend : kSlotLadderDiagram];
        EXPECT_EQ(entry.FileName, c.name);
        EXPECT_EQ(entry.Description, c.description);
        if (c.kind == kLegend) {
            EXPECT_EQ(app->settings.RecentFileUse[kSlotLadderDiagram].FileName, "");
            EXPECT_EQ(app->settings.RecentFileUse[kSlotLadderDiagram].Description, "");
        }
        ASSERT_EQ(WriteAutoSave(*app), 0);
        const std::string bytes = readBytes(AutoSaveFilePath(*app));
        if (c.kind == kLadderDiagram) {
            EXPECT_EQ(app->document.File.DiagramDescription, c.description);
            EXPECT_EQ(bytes.substr(133, 50), descriptionBytes(c.description));
        } else {
            EXPECT_EQ(bytes.substr(73, 2), std::string("\x06\x00", 2)) << "not a legend file";
        }
        EXPECT_EQ(toldNameAndDescription(), told(*c.name ? c.name : kNoName,
                                                 *c.description ? c.description : kNoDescription));
    });
}

}  // namespace
