#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLineEdit>
#include <QTest>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/core/util/path_text.h"
#include "app/core/widgets/file_dialog.h"
#include "app/files/diagram_document.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "sound/rungcorese.h"
#include "tests/app/files/changed_file_question.h"
#include "tests/app/files/widget_test_app.h"
#include "tests/engine/store/diagram_versions.h"
#include "tests/support/byte_builder.h"
#include "tests/support/child_process.h"
#include "tests/support/file_reads.h"
#include "tests/support/gui_support.h"
#include "tests/support/no_room.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unwritable_place.h"

using namespace qv::app;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;

namespace {

void makeEngineDiagram(int16_t rungs, int16_t cols) {
    const DIAGRAMSIZE size{rungs, cols};
    SETDLLDIAGRAMSIZESTRUCTURE(&size);
    SIZELADINDEXARRAY(rungs, cols);
    SIZELADXOVERARRAY(rungs, cols);
    SIZEPANELBUTTONASSIGNMENTARRAY(19);
}

// Records every shell procedure the open and save call, in order.
class RecordingDocumentHost : public DiagramDocumentHost {
public:
    bool mainWindowEnabled() override { return enabled; }
    void setMainWindowEnabled(bool on) override { enabled = on; }
    void showStatusMessage(int32_t code) override { calls.push_back("status " + std::to_string(code)); }
    void newDiagramFromDefaults(int32_t flag) override {
        calls.push_back("new diagram " + std::to_string(flag));
        makeEngineDiagram(5, 4);
    }
    int32_t readDiagramVersion101(const std::string&, std::string& text1) override {
        calls.push_back("read 1.01");
        text1 = "old diagram";
        return version101Result;
    }
    int32_t importDosDiagram(const std::string&) override {
        calls.push_back("dos import");
        return 0;
    }
    void diagramLoaded() override {
        if (whenLoaded) whenLoaded();
    }
    void addRecentFile(const std::string& path) override { calls.push_back("recent " + path); }
    void resetLayerControls() override { calls.push_back("layers"); }
    void showDiagramTitle(const std::string& name) override { calls.push_back("title " + name); }
    void clearDiagramModified() override {
        calls.push_back("unmodified");
        DiagramDocumentHost::clearDiagramModified();
    }
    void setDiagramMode() override { calls.push_back("diagram mode"); }
    void recordUsage(int32_t event, int32_t value) override {
        calls.push_back("usage " + std::to_string(event) + " " + std::to_string(value));
    }
    double secondsSinceMidnight() override { return clock; }
    FileDialogResult runFileDialog(const FileDialogRequest& request) override {
        calls.push_back("dialog " + std::to_string(request.Kind));
        lastRequest = request;
        if (useRealDialog) return DiagramDocumentHost::runFileDialog(request);
        return dialogAnswer;
    }

    bool has(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }

    bool enabled = true;
    std::vector<std::string> calls;
    int32_t version101Result = 0;
    double clock = 100;
    bool useRealDialog = false;
    FileDialogResult dialogAnswer;
    FileDialogRequest lastRequest;
    // Runs once the engine has read a diagram, before the open is done.
    std::function<void()> whenLoaded;
};

class DiagramDocument : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        CLEARALLSOUNDEFFECTCHANNELS(2);
        SETDLLWORKPATH(folder.path().c_str());
        makeEngineDiagram(4, 3);
        file.EditMode = 0;
    }
    void TearDown() override { CLEARALLSOUNDEFFECTCHANNELS(2); }

    // The program's own folder lies beside the user's: no dialog starts there.
    DiagramDocumentContext context() {
        return {file, settings, host, folder.path().string(), (folder.path() / "program").string()};
    }
    std::string path(const std::string& name) const { return folder.file(name).string(); }

    // A current file of the engine's diagram; bytes patched by the caller.
    std::string savedBytes(const char* description = "") {
        int32_t error = 0;
        SAVEDIAGRAM(&error, path("made.lad").c_str(), description, "", "");
        EXPECT_EQ(error, 0);
        return readBytes(folder.file("made.lad"));
    }
    static std::string withVersion(std::string bytes, float version) {
        std::memcpy(bytes.data() + 75, &version, 4);
        return bytes;
    }

    int32_t open(const std::string& name) {
        int32_t error = 0;
        auto c = context();
        OpenDiagramFile(c, error, name.empty() ? "" : path(name));
        return error;
    }

    TempFolder folder;
    qv::test::ScriptedHost boxes;
    RecordingDocumentHost host;
    Settings settings;
    DiagramFileState file;
};

}  // namespace

TEST_F(DiagramDocument, SaveAsThroughTheFileDialogKeepsTheDescriptionAndSaveRepeatsIt) {
    qv::test::ensureWidgetApplication();
    host.useRealDialog = true;
    file.DiagramDescription = "Pump station";
    ACCESSDIAGRAMMODIFIEDFLAG(-1);
    qv::test::whenModalOpens([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), " Save Ladder Diagram");
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "Plant");
        dialog.resize(720, 460);
        qv::test::saveTestImage(dialog.grab().toImage());
        QTest::keyClick(name, Qt::Key_Return);
    });
    settings.RecentFileUse[1].Folder = folder.path().string();
    auto c = context();
    ASSERT_EQ(SaveDiagram(c), 0);  // no name yet: Save As
    EXPECT_TRUE(boxes.messageBoxes().empty());

    const std::string saved = readBytes(folder.file("Plant.LAD"));
    ASSERT_GT(saved.size(), 183u);
    EXPECT_EQ(saved.substr(0, 52), "The Quellorvane Ladder Diagram File, by BXR Software");
    float version = 0;
    std::memcpy(&version, saved.data() + 75, 4);
    EXPECT_EQ(version, 1.06f);
    EXPECT_EQ(saved.substr(133, 50), "Pump station" + std::string(38, ' '));
    EXPECT_EQ(file.DiagramDescription, "Pump station");
    EXPECT_EQ(settings.RecentFileUse[1].FileName, "Plant.LAD");
    EXPECT_EQ(settings.RecentFileUse[1].Folder, folder.path().string() + "/");
    EXPECT_EQ(settings.RecentFileUse[1].Description, "Pump station");
    EXPECT_EQ(settings.LastDiagramPath, folder.path().string() + "/Plant.LAD");
    EXPECT_TRUE(host.has("title Plant.LAD"));
    EXPECT_TRUE(host.has("recent " + settings.LastDiagramPath));
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);

    // Save goes to the same file, with the same bytes.
    host.calls.clear();
    ASSERT_EQ(SaveDiagram(c), 0);
    EXPECT_FALSE(host.has("dialog 1"));
    EXPECT_EQ(readBytes(folder.file("Plant.LAD")), saved);
}

// The dialog's answer is the file system's path: a diagram saved into a
// folder named in Cyrillic opens again from there, and the recent entries
// hold the path as it stands.
TEST_F(DiagramDocument, SavedAndOpenedAgainThroughTheDialogInACyrillicFolder) {
    qv::test::ensureWidgetApplication();
    const std::filesystem::path home = folder.path() / "иван" / "Схемы";
    std::filesystem::create_directories(home);
    host.useRealDialog = true;
    file.DiagramDescription = "Pump station";
    settings.RecentFileUse[1].Folder = home.string();
    qv::test::whenModalOpens([&](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromUtf8("схема"));
        qv::test::pressReturnOrGiveUp(dialog, *name);
    });
    auto c = context();
    ASSERT_EQ(SaveDiagramAs(c), 0);
    EXPECT_TRUE(boxes.messageBoxes().empty());
    const std::filesystem::path saved = home / "схема.LAD";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(readBytes(saved).substr(133, 12), "Pump station");
    EXPECT_EQ(settings.LastDiagramPath, saved.string());
    EXPECT_EQ(settings.RecentFileUse[1].FileName, "схема.LAD");
    EXPECT_EQ(settings.RecentFileUse[1].Folder, home.string() + "/");
    EXPECT_TRUE(host.has("recent " + saved.string()));

    // Opened again as the Open command does: the dialog starts at the entry.
    file.DiagramDescription.clear();
    qv::test::whenModalOpens([&](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromUtf8("схема.LAD"));
        qv::test::pressReturnOrGiveUp(dialog, *name);
    });
    const FileDialogResult chosen = RunFileDialog(
        nullptr, FileDialogRequestFrom(2, settings.RecentFileUse[1], "LAD", c.programFolder));
    ASSERT_EQ(chosen.Cancel, 0);
    int32_t error = -1;
    OpenDiagramFile(c, error, CombinePath(chosen.RetPath, chosen.RetName));
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(boxes.messageBoxes().empty());
    EXPECT_EQ(file.DiagramDescription, "Pump station");
    EXPECT_EQ(settings.LastDiagramPath, saved.string());
}

TEST_F(DiagramDocument, OpenBringsTheDocumentInLineAndSaveLoadSaveIsByteIdentical) {
    writeBytes(folder.file("plant.lad"), savedBytes("Conveyor"));
    const std::string before = readBytes(folder.file("plant.lad"));
    file.EditMode = 1;  // a legend was being designed
    host.clock = 4321;
    ASSERT_EQ(open("plant.lad"), 0);
    EXPECT_TRUE(boxes.messageBoxes().empty());
    EXPECT_EQ(file.EditMode, 0);
    EXPECT_EQ(file.DiagramDescription, "Conveyor");
    EXPECT_EQ(file.LegendFlag, "");
    EXPECT_EQ(file.LoadedFileVersion, 1.06f);
    EXPECT_EQ(file.AutoSaveReferenceTime, 4321);
    EXPECT_EQ(settings.RecentFileUse[1].FileName, "plant.lad");
    EXPECT_EQ(settings.LastDiagramPath, path("plant.lad"));
    EXPECT_TRUE(host.enabled);
    const std::vector<std::string> expected = {
        "status 4", "recent " + path("plant.lad"), "layers", "title plant.lad", "unmodified", "diagram mode",
        "status 0", "usage 5 4", "usage 6 3"};
    EXPECT_EQ(host.calls, expected);

    auto c = context();
    ASSERT_EQ(SaveDiagram(c), 0);
    EXPECT_EQ(readBytes(folder.file("plant.lad")), before);
}

TEST_F(DiagramDocument, EveryLoaderMessage) {
    const std::string good = savedBytes();
    std::string noColumns = good;
    noColumns[491] = 0;
    noColumns[492] = 0;
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file at all
        int32_t error;
        std::vector<std::string> messages;
    };
    const std::string p = path("d.lad");
    const Case cases[] = {
        {"missing", "", 4, {"The file '" + p + "' could not be found."}},
        {"not a diagram", std::string(300, 'q'), 2, {"The file '" + p + "' is not a ladder diagram and cannot be loaded."}},
        {"no size", noColumns, 3,
         {"The diagram size indicated in this file is not valid. This may be due to the file being corrupted or "
          "that the file is not a ladder diagram file. Unable to continue loading."}},
        {"newer", withVersion(good, 1.07f), 5,
         {"The file you are trying to load was created with a version of The Quellorvane that is newer then the "
          "one you are currently running. You will need to get a more recent version of The Quellorvane before "
          "you can load this file."}},
        {"beta", withVersion(good, 1.02f), 1,
         {"This version of The Quellorvane will not load older beta version files.",
          "This file " + p + " was created with a beta version of The Quelorvane and cannot be loaded. Use the beta file "
                 "conversion utility program to convert the file so that it can be loaded."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.file("d.lad"));
        if (!c.bytes.empty()) writeBytes(folder.file("d.lad"), c.bytes);
        boxes.clearRecords();
        host.calls.clear();
        settings.RecentFileUse[1].FileName = "previous.lad";
        file.LoadedFileVersion = 1.01f;
        EXPECT_EQ(open("d.lad"), c.error);
        ASSERT_EQ(boxes.messageBoxes().size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(boxes.messageBoxes()[i].text, c.messages[i]);
            EXPECT_EQ(boxes.messageBoxes()[i].style, 48);
        }
        EXPECT_EQ(boxes.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
        if (c.messages.size() == 2) {
            EXPECT_EQ(boxes.messageBoxes()[1].caption, "The Quellorvane 8.0");
        }
        // The diagram that was open stays, with its name and version.
        EXPECT_FALSE(host.has("new diagram 0"));
        EXPECT_FALSE(host.has("unmodified"));
        EXPECT_EQ(settings.RecentFileUse[1].FileName, "previous.lad");
        EXPECT_EQ(file.LoadedFileVersion, 1.01f);
        EXPECT_EQ(file.EditMode, 0);
        DIAGRAMSIZE size{};
        GETDLLDIAGRAMSIZESTRUCTURE(&size);
        EXPECT_EQ(size.MaxRungs, 4);
        EXPECT_EQ(size.MaxCols, 3);
    }

    // A damaged file: the engine has said so itself (code 1), nothing more.
    writeBytes(folder.file("d.lad"), good.substr(0, good.size() - 10));
    boxes.clearRecords();
    EXPECT_EQ(open("d.lad"), 1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text,
              "The file '" + p + "' is either not a valid ladder diagram file or the file is corrupted.");

    // An empty file is there: it is not reported missing.
    writeBytes(folder.file("d.lad"), "");
    boxes.clearRecords();
    EXPECT_EQ(open("d.lad"), 4);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, "The file '" + p + "' is empty and cannot be loaded.");
    EXPECT_TRUE(std::filesystem::exists(folder.file("d.lad")));
}

// A file larger than any diagram (a file chosen by mistake: All Files, the
// command line, a recent entry now naming another file) is refused as it
// stands, without a byte of it read, so the window is not held while it
// is; the open diagram stays.
TEST_F(DiagramDocument, AFileLargerThanAnyDiagramIsRefusedUnread) {
    writeBytes(folder.file("huge.lad"), "");
    std::filesystem::resize_file(folder.file("huge.lad"), uintmax_t{3} << 30);  // sparse: takes no disk
    qv::test::FileReads reads(folder.path());
    ASSERT_TRUE(reads.watching());
    settings.RecentFileUse[1].FileName = "previous.lad";
    EXPECT_EQ(open("huge.lad"), 1);
    EXPECT_EQ(reads.reads("huge.lad"), 0);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text,
              "An unknown error has occured while accessing the file " + path("huge.lad") +
                  ":\r\nOut of memory\r\rThe file '" + path("huge.lad") +
                  "' cannot be read: it is too large to be a ladder diagram.");
    EXPECT_EQ(settings.RecentFileUse[1].FileName, "previous.lad");
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    EXPECT_EQ(size.MaxRungs, 4);
    EXPECT_EQ(size.MaxCols, 3);
}

TEST_F(DiagramDocument, AFailedOpenWithNothingOpenYetMakesANewDiagram) {
    makeEngineDiagram(0, 0);  // start-up: no diagram yet
    EXPECT_EQ(open("gone.lad"), 4);
    EXPECT_TRUE(host.has("new diagram 0"));
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    EXPECT_EQ(size.MaxRungs, 5);
}

TEST_F(DiagramDocument, AnOlderFileAsksTheVersionQuestionOnceOnSave) {
    writeBytes(folder.file("old.lad"), withVersion(savedBytes(), 1.01f));
    ASSERT_EQ(open("old.lad"), 0);
    EXPECT_TRUE(host.has("read 1.01"));
    EXPECT_EQ(file.LoadedFileVersion, 1.01f);
    EXPECT_EQ(file.DiagramDescription, "old diagram");
    const std::string onDisk = readBytes(folder.file("old.lad"));
    const std::string question =
        "This file was originally saved using an earlier version of The Quellorvane. If you continue, it will "
        "be saved using the newer format and will not be supported by earlier versions of The Quellorvane. Do "
        "you wish to continue?";

    auto c = context();
    host.clock = 5000;
    boxes.answerNext(7);  // No
    EXPECT_EQ(SaveDiagram(c), -1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, question);
    EXPECT_EQ(boxes.messageBoxes()[0].style, 4 + 64);
    EXPECT_EQ(boxes.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(readBytes(folder.file("old.lad")), onDisk);
    EXPECT_NE(file.AutoSaveReferenceTime, 5000);

    boxes.answerNext(6);  // Yes
    EXPECT_EQ(SaveDiagram(c), 0);
    EXPECT_EQ(file.LoadedFileVersion, 1.06f);
    EXPECT_EQ(file.AutoSaveReferenceTime, 5000);
    EXPECT_NE(readBytes(folder.file("old.lad")), onDisk);
    EXPECT_EQ(SaveDiagram(c), 0);
    EXPECT_EQ(boxes.messageBoxes().size(), 2u);  // asked once only

    // Save As asks before the dialog; declining still restarts the interval.
    file.LoadedFileVersion = 1.01f;
    host.calls.clear();
    host.clock = 6000;
    boxes.answerNext(7);
    EXPECT_EQ(SaveDiagramAs(c), -1);
    EXPECT_FALSE(host.has("dialog 1"));
    EXPECT_EQ(file.AutoSaveReferenceTime, 6000);
}

TEST_F(DiagramDocument, AnAutoSaveFileOpensWithoutAName) {
    writeBytes(folder.file("AutoSave.TMP"), savedBytes("Recovered"));
    settings.RecentFileUse[1] = {"before.lad", "/x/", "d"};
    ASSERT_EQ(open("AutoSave.TMP"), 0);
    EXPECT_EQ(settings.RecentFileUse[1].FileName, "");
    EXPECT_EQ(file.DiagramDescription, "Recovered");
    EXPECT_FALSE(host.has("recent " + path("AutoSave.TMP")));
    EXPECT_TRUE(host.has("title "));

    // The next Save goes to Save As; a cancelled dialog saves nothing.
    host.dialogAnswer = FileDialogResult{};
    auto c = context();
    EXPECT_EQ(SaveDiagram(c), -1);
    EXPECT_TRUE(host.has("dialog 1"));
    EXPECT_EQ(host.lastRequest.Kind, 1);
}

TEST_F(DiagramDocument, DosFilesGoToTheImportAndAnEmptyPathMakesANewDiagram) {
    writeBytes(folder.file("dos.lad"), std::string("THE QUELLORVANE diagram of the old version") + std::string(200, 'x'));
    ASSERT_EQ(open("dos.lad"), 0);
    EXPECT_TRUE(host.has("dos import"));
    EXPECT_EQ(file.DiagramDescription, "<No Description>");
    EXPECT_EQ(file.LoadedFileVersion, 1.0f);

    host.calls.clear();
    EXPECT_EQ(open(""), 0);
    EXPECT_TRUE(host.has("new diagram 1"));
    EXPECT_FALSE(host.has("diagram mode"));  // already in diagram design
    EXPECT_EQ(file.LoadedFileVersion, 1.06f);
}

TEST_F(DiagramDocument, ADescriptionEndsAtItsFirstNul) {
    std::string bytes = savedBytes("Left part");
    bytes[133 + 4] = '\0';
    writeBytes(folder.file("nul.lad"), bytes);
    ASSERT_EQ(open("nul.lad"), 0);
    EXPECT_EQ(file.DiagramDescription, "Left");
}

// Two programs with the same file open: when the other one (a second
// process here) has saved the file since this one read or wrote it, a save
// asks before it replaces that work: Cancel keeps both, No saves under
// another name, Yes replaces it. A file as this program left it, or one
// that is gone, is saved without a question.
TEST_F(DiagramDocument, ASaveAsksBeforeReplacingWhatAnotherProgramSaved) {
    namespace mb = qv::mb;
    writeBytes(folder.file("shared.lad"), savedBytes("Ours"));
    ASSERT_EQ(open("shared.lad"), 0);
    file.DiagramDescription = "Ours, edited";
    const auto otherProgramSaves = [&](const std::string& name, const char* description) {
        const int pid = qv::test::startChild([&] {
            int32_t error = 0;
            SAVEDIAGRAM(&error, path(name).c_str(), description, "", "");
            return error;
        });
        EXPECT_EQ(qv::test::waitChild(pid), 0);
    };
    const auto descriptionIn = [&](const std::string& name) {
        std::string text = readBytes(folder.file(name)).substr(133, 50);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    const auto question = [&](const std::string& name) {
        return "The file '" + path(name) +
               "' has been changed by another program since you opened or last saved it. Saving now would "
               "replace those changes with yours.\r\rYes: replace the file.\rNo: save under another "
               "name.\rCancel: do not save.";
    };
    auto c = context();

    otherProgramSaves("shared.lad", "Theirs");
    ACCESSDIAGRAMMODIFIEDFLAG(-1);
    boxes.answerNext(mb::kIdCancel);
    EXPECT_EQ(SaveDiagram(c), -1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, question("shared.lad"));
    EXPECT_EQ(boxes.messageBoxes()[0].style, mb::kYesNoCancel | mb::kIconExclamation | mb::kDefaultButton3);
    EXPECT_EQ(boxes.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(descriptionIn("shared.lad"), "Theirs");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), -1);  // our changes are still to be saved

    // No: the file dialog, and our diagram under the name chosen there.
    host.dialogAnswer.Cancel = 0;
    host.dialogAnswer.RetPath = folder.path().string() + "/";
    host.dialogAnswer.RetName = "mine.lad";
    boxes.answerNext(mb::kIdNo);
    EXPECT_EQ(SaveDiagram(c), 0);
    EXPECT_TRUE(host.has("dialog 1"));
    EXPECT_EQ(descriptionIn("mine.lad"), "Ours, edited");
    EXPECT_EQ(descriptionIn("shared.lad"), "Theirs");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_EQ(SaveDiagram(c), 0);
    EXPECT_EQ(boxes.messageBoxes().size(), 2u) << "our own save is no other program's";

    // Yes: replaced, after the other program saved it through a rename and
    // after another wrote it in place with as many bytes.
    otherProgramSaves("mine.lad", "Theirs again");
    boxes.answerNext(mb::kIdYes);
    EXPECT_EQ(SaveDiagram(c), 0);
    EXPECT_EQ(boxes.messageBoxes().size(), 3u);
    EXPECT_EQ(descriptionIn("mine.lad"), "Ours, edited");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // past the file system's clock step
    const int pid = qv::test::startChild([&] {
        std::fstream inPlace(folder.file("mine.lad"), std::ios::in | std::ios::out | std::ios::binary);
        inPlace.seekp(133);
        inPlace.write("Edited in place", 15);
        return inPlace ? 0 : 1;
    });
    ASSERT_EQ(qv::test::waitChild(pid), 0);
    boxes.answerNext(mb::kIdYes);
    EXPECT_EQ(SaveDiagram(c), 0);
    ASSERT_EQ(boxes.messageBoxes().size(), 4u);
    EXPECT_EQ(boxes.messageBoxes()[3].text, question("mine.lad"));
    EXPECT_EQ(descriptionIn("mine.lad"), "Ours, edited");

    // Gone: nobody's work is lost by writing it anew.
    std::filesystem::remove(folder.file("mine.lad"));
    EXPECT_EQ(SaveDiagram(c), 0);
    EXPECT_EQ(boxes.messageBoxes().size(), 4u);
    EXPECT_EQ(descriptionIn("mine.lad"), "Ours, edited");
}

// Another program's save that lands while the diagram is being opened,
// after the read, is not taken for the file this program read: the file
// was looked at before the read, and the next save asks.
TEST_F(DiagramDocument, AnotherProgramsSaveDuringTheOpenIsAskedAboutOnSave) {
    namespace mb = qv::mb;
    writeBytes(folder.file("shared.lad"), savedBytes("Ours"));
    host.whenLoaded = [&] {
        const int pid = qv::test::startChild([&] {
            int32_t error = 0;
            SAVEDIAGRAM(&error, path("shared.lad").c_str(), "Theirs", "", "");
            return error;
        });
        EXPECT_EQ(qv::test::waitChild(pid), 0);
    };
    ASSERT_EQ(open("shared.lad"), 0);
    host.whenLoaded = nullptr;
    EXPECT_EQ(file.DiagramDescription, "Ours");
    const std::string theirs = readBytes(folder.file("shared.lad"));
    ASSERT_EQ(theirs.substr(133, 6), "Theirs");

    auto c = context();
    boxes.answerNext(mb::kIdCancel);
    EXPECT_EQ(SaveDiagram(c), -1);
    EXPECT_TRUE(qv::test::askedAboutAnotherProgramsSave(boxes, path("shared.lad")));
    EXPECT_EQ(readBytes(folder.file("shared.lad")), theirs);
    boxes.answerNext(mb::kIdYes);
    EXPECT_EQ(SaveDiagram(c), 0);
    EXPECT_EQ(readBytes(folder.file("shared.lad")).substr(133, 4), "Ours");
    EXPECT_EQ(SaveDiagram(c), 0);
    EXPECT_EQ(boxes.messageBoxes().size(), 2u) << "our own save is no other program's";
}

// Another program's copy that keeps the size and sets the time back (cp -p
// of a file of as many bytes, whose times touch -r made the same) is still
// another program's work.
TEST_F(DiagramDocument, ASaveAsksAfterACopyThatKeptTheSizeAndTheTime) {
    writeBytes(folder.file("shared.lad"), savedBytes("Ours"));
    ASSERT_EQ(open("shared.lad"), 0);
    writeBytes(folder.file("theirs.lad"), savedBytes("Them"));
    ASSERT_EQ(readBytes(folder.file("theirs.lad")).size(), readBytes(folder.file("shared.lad")).size());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the file system's clock step
    const std::string shared = "'" + path("shared.lad") + "'", theirs = "'" + path("theirs.lad") + "'";
    ASSERT_EQ(std::system(("touch -r " + shared + " " + theirs + " && cp -p " + theirs + " " + shared).c_str()), 0);

    auto c = context();
    boxes.answerNext(qv::mb::kIdCancel);
    EXPECT_EQ(SaveDiagram(c), -1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_NE(boxes.messageBoxes()[0].text.find("has been changed by another program"), std::string::npos);
    EXPECT_EQ(readBytes(folder.file("shared.lad")).substr(133, 4), "Them");
}

// A save over a file the user may not write, or into a folder the user may
// not write, says so with the system's reason and the file's name and
// offers another name: No leaves the file, its mode and the changes as they
// were; Yes is Save As. The mode bits decide even for a program that could
// ignore them, as they would for the user.
TEST_F(DiagramDocument, AFileOrFolderThatMayNotBeWrittenOffersAnotherName) {
    namespace mb = qv::mb;
    struct Case {
        const char* what;
        mode_t fileMode, folderMode;
        bool fileThere;
    } const cases[] = {
        {"a file marked read-only", 0444, 0755, true},
        {"a file in a folder the user may not write", 0644, 0555, true},
        {"a new file in a folder the user may not write", 0644, 0555, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::filesystem::path inner = folder.file("inner");
        std::filesystem::create_directory(inner);
        const std::filesystem::path target = inner / "plant.lad";
        std::string before;
        if (k.fileThere) {
            writeBytes(target, savedBytes("Theirs"));
            auto c = context();
            int32_t error = -1;
            OpenDiagramFile(c, error, target.string());
            ASSERT_EQ(error, 0);
            before = readBytes(target);
            ::chmod(target.c_str(), k.fileMode);
        } else {
            settings.RecentFileUse[1] = {"plant.lad", inner.string() + "/", ""};
        }
        ::chmod(inner.c_str(), k.folderMode);
        file.DiagramDescription = "Ours";
        ACCESSDIAGRAMMODIFIEDFLAG(-1);
        boxes.clearRecords();
        host.calls.clear();
        auto c = context();

        boxes.answerNext(mb::kIdNo);
        EXPECT_EQ(SaveDiagram(c), -1);
        ASSERT_EQ(boxes.messageBoxes().size(), 1u);
        EXPECT_EQ(boxes.messageBoxes()[0].text, "The file '" + target.string() +
                                                    "' cannot be written: Permission denied.\r\rYes: save under "
                                                    "another name.\rNo: do not save.");
        EXPECT_EQ(boxes.messageBoxes()[0].style, mb::kYesNo | mb::kIconExclamation);
        EXPECT_FALSE(host.has("dialog 1"));
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), -1);

        host.dialogAnswer = {0, folder.path().string() + "/", "mine.lad", ""};
        boxes.answerNext(mb::kIdYes);
        EXPECT_EQ(SaveDiagram(c), 0);
        EXPECT_TRUE(host.has("dialog 1"));
        EXPECT_EQ(readBytes(folder.file("mine.lad")).substr(133, 4), "Ours");
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);

        ::chmod(inner.c_str(), 0755);
        if (k.fileThere) {
            EXPECT_EQ(readBytes(target), before);
            struct stat info {};
            ::stat(target.c_str(), &info);
            EXPECT_EQ(info.st_mode & 07777, k.fileMode);
        } else {
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        EXPECT_TRUE(qv::test::saveTempFilesIn(inner).empty());
        std::filesystem::remove_all(inner);
        std::filesystem::remove(folder.file("mine.lad"));
    }
}

// Save As onto a file the user may not write is told the same way; No
// leaves it.
TEST_F(DiagramDocument, SaveAsOntoAFileThatMayNotBeWrittenIsTold) {
    writeBytes(folder.file("locked.lad"), savedBytes("Theirs"));
    const std::string before = readBytes(folder.file("locked.lad"));
    ::chmod(folder.file("locked.lad").c_str(), 0444);
    host.dialogAnswer = {0, folder.path().string() + "/", "locked.lad", ""};
    boxes.answerNext(qv::mb::kIdNo);
    auto c = context();
    EXPECT_EQ(SaveDiagramAs(c), -1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text.rfind("The file '" + path("locked.lad") + "' cannot be written: ", 0), 0u);
    EXPECT_EQ(readBytes(folder.file("locked.lad")), before);
    EXPECT_FALSE(host.has("unmodified"));
}

// A Save As that wrote nothing (No to another name for a place that may not
// be written, a folder that is not there) leaves the diagram its own file:
// its title, the name Save writes to, the last diagram and the recent list
// stay as they were, and the next Save writes the old file, unasked, even
// once the declined place could be written.
TEST_F(DiagramDocument, ASaveAsThatWroteNothingLeavesTheDiagramItsFile) {
    writeBytes(folder.file("plant.lad"), savedBytes("Ours"));
    ASSERT_EQ(open("plant.lad"), 0);
    auto c = context();
    int round = 0;
    for (const qv::test::UnwritablePlace& place : qv::test::kUnwritablePlaces) {
        SCOPED_TRACE(place.what);
        const std::filesystem::path declined = qv::test::makePlace(folder.path(), place, "pump.lad");
        file.DiagramDescription = "Ours " + std::to_string(++round);
        ACCESSDIAGRAMMODIFIEDFLAG(-1);
        host.calls.clear();
        boxes.clearRecords();
        host.dialogAnswer = {0, declined.parent_path().string() + "/", "pump.lad", ""};
        boxes.answerNext(qv::mb::kIdNo);  // no other name
        SaveDiagramAs(c);
        EXPECT_FALSE(boxes.messageBoxes().empty()) << "why nothing was written is told";
        EXPECT_FALSE(host.has("title pump.lad"));
        EXPECT_FALSE(host.has("recent " + declined.string()));
        EXPECT_FALSE(host.has("unmodified"));
        EXPECT_EQ(settings.RecentFileUse[1].FileName, "plant.lad");
        EXPECT_EQ(settings.RecentFileUse[1].Folder, folder.path().string() + "/");
        EXPECT_EQ(settings.LastDiagramPath, path("plant.lad"));

        qv::test::makeWritable(declined, place);
        boxes.clearRecords();
        EXPECT_EQ(SaveDiagram(c), 0);
        EXPECT_TRUE(boxes.messageBoxes().empty()) << boxes.messageBoxes().front().text;
        EXPECT_EQ(readBytes(folder.file("plant.lad")).substr(133, 6), "Ours " + std::to_string(round));
        EXPECT_TRUE(qv::test::keptAsItWas(declined, place));
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    }
}

TEST_F(DiagramDocument, AFailedSaveLeavesTheVersionAndTheModifiedFlag) {
    settings.RecentFileUse[1] = {"plant.lad", folder.path().string() + "/no folder/", ""};
    file.LoadedFileVersion = 1.06f;
    ACCESSDIAGRAMMODIFIEDFLAG(-1);
    auto c = context();
    EXPECT_EQ(SaveDiagram(c), -1);  // not saved
    EXPECT_FALSE(host.has("unmodified"));
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), -1);
    EXPECT_FALSE(boxes.messageBoxes().empty());  // the engine's own report
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "no folder"));
}

// The engine gives 1.0 for a version 1.0 file of its own format, which it
// has read, and for a DOS-version file, which it has not: only the DOS file
// goes to the import, and the engine's diagram is kept.
TEST_F(DiagramDocument, AVersion10FileOfOurOwnFormatOpensWithoutTheDosImport) {
    writeBytes(folder.file("one.lad"), qv::test::diagram::versionFile(1.0f));
    ASSERT_EQ(open("one.lad"), 0);
    EXPECT_FALSE(host.has("dos import"));
    EXPECT_TRUE(host.has("recent " + path("one.lad")));
    EXPECT_EQ(file.DiagramDescription, "Pump station");
    EXPECT_EQ(file.LoadedFileVersion, 1.0f);
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    EXPECT_EQ(size.MaxRungs, 3);
    EXPECT_EQ(size.MaxCols, 4);

    // A DOS file as short as a header, and one shorter than a header.
    for (const size_t length : {size_t{133}, size_t{40}}) {
        host.calls.clear();
        std::string dos = "the quellorvane, DOS version";
        dos.resize(length, 'x');
        writeBytes(folder.file("dos.lad"), dos);
        ASSERT_EQ(open("dos.lad"), 0) << length;
        EXPECT_TRUE(host.has("dos import")) << length;
        EXPECT_EQ(file.DiagramDescription, "<No Description>");
    }
}

// A write that finds no room (a full file system, the file size limit) is
// no save: Save and Save As say "not saved" (-1), the file stays as it was
// and no new one is made, the diagram stays changed for the save-changes
// question and the auto save, keeps its name, and the user is told what
// left no room (the disk, the file size limit, the quota). A machine that does not allow the mount skips that way.
namespace {
class DiagramDocumentWithoutRoom : public DiagramDocument,
                                   public ::testing::WithParamInterface<qv::test::NoRoom> {};
}  // namespace

TEST_P(DiagramDocumentWithoutRoom, AWriteIsNoSave) {
    struct Case {
        const char* what;
        const char* dialogName;  // Save As, else Save
    } const cases[] = {{"Save over its own file", nullptr},
                       {"Save As over another file", "theirs.lad"},
                       {"Save As under a new name", "new.lad"}};
    const std::filesystem::path small = folder.path() / "small";
    std::filesystem::create_directory(small);
    const std::string ours = savedBytes("Ours"), theirs = savedBytes("Theirs");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        auto c = context();
        const auto prepare = [&] {
            writeBytes(small / "plant.lad", ours);
            writeBytes(small / "theirs.lad", theirs);
            int32_t error = 0;
            OpenDiagramFile(c, error, (small / "plant.lad").string());
        };
        const auto save = [&]() -> std::string {
            qv::test::ChildChecks checks;
            checks.expect(settings.RecentFileUse[1].FileName == "plant.lad", "not opened");
            file.DiagramDescription = "Changed";
            ACCESSDIAGRAMMODIFIEDFLAG(-1);
            SETAUTOSAVEDIAGRAMMODIFIEDFLAG();
            host.calls.clear();
            boxes.clearRecords();
            if (test.dialogName) host.dialogAnswer = {0, small.string() + "/", test.dialogName, ""};
            const int32_t result = test.dialogName ? SaveDiagramAs(c) : SaveDiagram(c);
            checks.expect(result == -1, "not told as not saved");
            checks.expect(readBytes(small / "plant.lad") == ours, "its own file changed");
            checks.expect(readBytes(small / "theirs.lad") == theirs, "the other file changed");
            checks.expect(!std::filesystem::exists(small / "new.lad"), "a new file was made");
            checks.expect(qv::test::saveTempFilesIn(small).empty(), "a temporary file was left");
            checks.expect(ACCESSDIAGRAMMODIFIEDFLAG(2) != 0, "the diagram counts as saved");
            checks.expect(GETAUTOSAVEDIAGRAMMODIFIEDFLAG() != 0, "the auto save counts it as saved");
            checks.expect(!host.has("unmodified"), "the changes were cleared");
            checks.expect(settings.RecentFileUse[1].FileName == "plant.lad", "the name changed");
            checks.expect(settings.LastDiagramPath == (small / "plant.lad").string(), "the last diagram changed");
            for (const std::string& call : host.calls)
                checks.expect(call.rfind("title ", 0) != 0 && call.rfind("recent ", 0) != 0, "told as saved");
            checks.expectToldNoRoom(boxes.messageBoxes(), GetParam(),
                                   small / (test.dialogName ? test.dialogName : "plant.lad"));
            return checks.text();
        };
        qv::test::expectNoProblemWithoutRoom(GetParam(), small, prepare, save);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, DiagramDocumentWithoutRoom, ::testing::ValuesIn(qv::test::kNoRoomWays),
                         qv::test::NoRoomName());
