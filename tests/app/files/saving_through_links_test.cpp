#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/files/diagram_document.h"
#include "app/files/guarded_save.h"
#include "app/files/legend_files.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/files/legend_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

// Documents saved through symbolic links, and root's program saving with
// folders that a user controls (sudo keeping HOME, QUELLORVANE_HOME or the
// XDG folders pointing there).

using namespace qv::app;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::plantLink;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A host whose file dialogs are cancelled, counted.
struct CancelledDialogsHost : LegendDocumentHost {
    FileDialogResult runFileDialog(const FileDialogRequest&) override {
        ++dialogs;
        return {};
    }
    int dialogs = 0;
};

class SavingThroughLinks : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        SETDLLWORKPATH(workFolder.path().c_str());
        SIZEDLLBITMAPOBJECTARRAY(9);
        const DIAGRAMSIZE size{4, 3};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(4, 3);
        SIZELADXOVERARRAY(4, 3);
        SIZEPANELBUTTONASSIGNMENTARRAY(19);
    }

    DiagramDocumentContext diagramContext() {
        return {file, settings, host, workFolder.path().string(), workFolder.path().string()};
    }
    LegendDocumentContext legendContext() {
        return {file, settings, host, workFolder.path().string(), workFolder.path().string()};
    }

    void writeDiagram(const fs::path& path, const std::string& description) {
        int32_t error = 0;
        SAVEDIAGRAM(&error, path.c_str(), description.c_str(), "", "");
        ASSERT_EQ(error, 0);
    }
    int32_t openDiagram(const fs::path& path) {
        file.EditMode = 0;
        DiagramDocumentContext c = diagramContext();
        int32_t error = 0;
        OpenDiagramFile(c, error, path.string());
        return error;
    }
    static bool holdsDiagram(const fs::path& path, const std::string& work) {
        const std::string bytes = readBytes(path);
        return bytes.size() >= 133 + work.size() && bytes.compare(133, work.size(), work) == 0;
    }
    // A diagram ("First") or a legend at `path`, opened, and its work
    // changed ("Work").
    void openAndChange(const fs::path& path, bool legend) {
        if (legend) {
            writeBytes(path, qv::test::smallLegendFile());
            file.EditMode = 1;
            LegendDocumentContext c = legendContext();
            int32_t error = 0;
            OpenLegendFile(c, error, path.string());
            ASSERT_EQ(error, 0);
            SETDRAWINGTEXT(0, 1, "Work");
        } else {
            writeDiagram(path, "First");
            ASSERT_EQ(openDiagram(path), 0);
            file.DiagramDescription = "Work";
        }
    }
    // Root's and other users' folders under `top` (makeOwnersFolders) and a
    // plain user's document, "home/docs/x.lad", opened and changed.
    struct UsersDocument {
        qv::test::OwnersFolders owners;
        fs::path home, docs, path;
        bool made() const { return owners.made() && !path.empty(); }
    };
    UsersDocument openUsersDocument(const fs::path& top, bool legend) {
        UsersDocument document{qv::test::makeOwnersFolders(top), qv::test::makePlainUsersFolder(top, "home"), {}, {}};
        if (!document.owners.made() || document.home.empty()) return document;
        document.docs = qv::test::makePlainUsersFolder(document.home, "docs");
        if (document.docs.empty()) return document;
        document.path = document.docs / "x.lad";
        openAndChange(document.path, legend);
        return document;
    }
    int32_t save(bool legend) {
        if (legend) {
            LegendDocumentContext c = legendContext();
            return SaveLegendFile(c);
        }
        DiagramDocumentContext c = diagramContext();
        return SaveDiagram(c);
    }
    static bool holdsWork(const fs::path& path, bool legend) {
        return legend ? readBytes(path).find("Work") != std::string::npos : holdsDiagram(path, "Work");
    }

    TempFolder folder, workFolder;
    qv::test::ScriptedHost boxes;
    CancelledDialogsHost host;
    DiagramFileState file;
    Settings settings;
};

// A diagram and a legend opened through a link of the user's own are saved
// into the file the link points to; the link stays, and nothing is made
// beside it.
TEST_F(SavingThroughLinks, ADocumentSavedThroughTheUsersLinkGoesIntoTheFileItPointsTo) {
    fs::create_directories(folder.path() / "real");
    fs::create_directories(folder.path() / "project");
    for (const bool legend : {false, true}) {
        SCOPED_TRACE(legend ? "a legend" : "a diagram");
        const std::string name = legend ? "x.leg" : "x.lad";
        const fs::path real = folder.path() / "real" / name, link = folder.path() / "project" / name;
        ASSERT_EQ(::symlink(("../real/" + name).c_str(), link.c_str()), 0);
        int32_t error = 0;
        if (legend) {
            writeBytes(real, qv::test::smallLegendFile());
            file.EditMode = 1;
            LegendDocumentContext c = legendContext();
            OpenLegendFile(c, error, link.string());
            ASSERT_EQ(error, 0);
            SETDRAWINGTEXT(0, 1, "Work");
            ASSERT_EQ(SaveLegendFile(c), 0);
            EXPECT_NE(readBytes(real).find("Work"), std::string::npos);
        } else {
            writeDiagram(real, "First");
            ASSERT_EQ(openDiagram(link), 0);
            file.DiagramDescription = "Work";
            DiagramDocumentContext c = diagramContext();
            ASSERT_EQ(SaveDiagram(c), 0);
            EXPECT_TRUE(holdsDiagram(real, "Work"));
        }
        EXPECT_TRUE(boxes.messageBoxes().empty()) << boxes.messageBoxes().front().text;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), "../real/" + name);
        EXPECT_EQ(namesIn(folder.path() / "project").back(), name);
        EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path() / "real").empty());
    }
}

// Root's program saving a diagram whose name is a link that another user
// planted (its owner neither root nor the folder's owner) says so and
// offers another name; answered No, nothing is written anywhere.
TEST_F(SavingThroughLinks, RootSayingNoToALinkAnotherUserPlantedWritesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and another user";
    fs::create_directories(folder.path() / "real");
    fs::create_directories(folder.path() / "shared");
    ::chmod((folder.path() / "shared").c_str(), 0777);
    const fs::path real = folder.path() / "real" / "x.lad", link = folder.path() / "shared" / "x.lad";
    writeDiagram(real, "Root's");
    ASSERT_TRUE(plantLink(real, link, kPlainUser));
    ASSERT_EQ(openDiagram(link), 0);
    const std::string before = readBytes(real);
    file.DiagramDescription = "Work";
    boxes.answerNext(qv::mb::kIdNo);
    DiagramDocumentContext c = diagramContext();
    EXPECT_EQ(SaveDiagram(c), -1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, "The file '" + link.string() +
                                                "' is a symbolic link that another user made: it is not followed."
                                                "\r\rYes: save under another name.\rNo: do not save.");
    EXPECT_EQ(boxes.messageBoxes()[0].style, qv::mb::kYesNo | qv::mb::kIconExclamation);
    EXPECT_EQ(readBytes(real), before);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(namesIn(folder.path() / "shared"), std::vector<std::string>{"x.lad"});
    EXPECT_EQ(namesIn(folder.path() / "real"), std::vector<std::string>{"x.lad"});
}

// Root's program saving a document (a user's diagram or legend that root
// opened) whose name, or folder, the user has since made a link: to root's
// own file, to a file not made yet in root's private folder, to root's
// folder, or to a file of the user's own. The user's link leads root's save
// only to the user's own file (after the question a file changed since it
// was opened asks); any other is told with its name, with the offer of
// another name, and nothing is written or made anywhere.
TEST_F(SavingThroughLinks, RootSavesThroughAUsersLinkOnlyIntoThatUsersOwnFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    struct Case {
        const char* what;
        bool folderLink;     // the document's folder made the link, not its name
        const char* target;  // under the top
        bool followed;
    } const cases[] = {
        {"a link to root's file", false, "roots/x.lad", false},
        {"a link to a file not made yet in root's private folder", false, "roots/new.lad", false},
        {"the folder a link to root's folder", true, "roots", false},
        {"a link to the user's own file", false, "users/x.lad", true},
        {"the folder a link to the user's own folder", true, "users", true},
    };
    for (const bool legend : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(legend ? "a legend, " : "a diagram, ") + c.what);
            TempFolder top;
            const UsersDocument document = openUsersDocument(top.path(), legend);
            ASSERT_TRUE(document.made());
            const qv::test::OwnersFolders& owners = document.owners;
            const fs::path &home = document.home, &docs = document.docs, &path = document.path;
            const fs::path link = c.folderLink ? docs : path;
            if (c.folderLink)
                fs::rename(docs, home / "docs.old");
            else
                fs::remove(path);
            ASSERT_TRUE(plantLink(top.path() / c.target, link, kPlainUser));
            std::map<fs::path, qv::test::FolderState> before;
            for (const fs::path& where : {owners.roots, owners.users, home}) before[where] = qv::test::stateOf(where);
            host.dialogs = 0;
            boxes.answerNext(qv::mb::kIdYes);

            save(legend);
            ASSERT_EQ(boxes.messageBoxes().size(), 1u);
            if (c.followed) {
                EXPECT_TRUE(holdsWork(owners.users / "x.lad", legend));
                before.erase(owners.users);
            } else {
                EXPECT_EQ(boxes.messageBoxes()[0].text,
                          "The file '" + link.string() +
                              "' is a symbolic link that another user made: it is not followed."
                              "\r\rYes: save under another name.\rNo: do not save.");
                EXPECT_EQ(host.dialogs, 1) << "another name offered";
            }
            for (const auto& [where, state] : before) EXPECT_EQ(qv::test::stateOf(where), state) << where;
            boxes.clearRecords();
        }
    }
}

// Root saves a user's document that another program changed meanwhile;
// while the question about it is open, the user exchanges the document's
// folder for a link to a folder of root's that holds a file of that name.
// Answered Yes, the save goes wholly into the folder it was asked about
// (now under another name); answered Cancel, nothing is written anywhere.
// The next save of the document (answered Yes to whatever it asks) writes
// nothing through the link either: it is told. Root's folder keeps its file
// and gets no other.
TEST_F(SavingThroughLinks, AFolderExchangedWhileTheQuestionIsOpenTakesNoPartOfTheSave) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    for (const bool legend : {false, true}) {
        for (const int32_t answer : {qv::mb::kIdYes, qv::mb::kIdCancel}) {
            SCOPED_TRACE(std::string(legend ? "a legend, " : "a diagram, ") +
                         (answer == qv::mb::kIdYes ? "Yes" : "Cancel"));
            TempFolder top;
            const UsersDocument document = openUsersDocument(top.path(), legend);
            ASSERT_TRUE(document.made());
            const qv::test::OwnersFolders& owners = document.owners;
            const fs::path &home = document.home, &docs = document.docs, &path = document.path;
            writeBytes(path, "another program's");
            const qv::test::FolderState roots = qv::test::stateOf(owners.roots);
            boxes.duringNextBox([&] {
                fs::rename(docs, home / "docs.old");
                ASSERT_TRUE(plantLink(owners.roots, docs, kPlainUser));
            });
            boxes.answerNext(answer);

            save(legend);
            ASSERT_EQ(boxes.messageBoxes().size(), 1u);
            EXPECT_NE(boxes.messageBoxes()[0].text.find("has been changed by another program"), std::string::npos);
            EXPECT_EQ(qv::test::stateOf(owners.roots), roots);
            if (answer == qv::mb::kIdYes)
                EXPECT_TRUE(holdsWork(home / "docs.old" / "x.lad", legend));
            else
                EXPECT_EQ(readBytes(home / "docs.old" / "x.lad"), "another program's");
            EXPECT_EQ(namesIn(home / "docs.old"), std::vector<std::string>{"x.lad"});

            boxes.clearRecords();
            boxes.answerNext(qv::mb::kIdYes);
            save(legend);
            ASSERT_EQ(boxes.messageBoxes().size(), 1u);
            EXPECT_EQ(boxes.messageBoxes()[0].text,
                      "The file '" + docs.string() +
                          "' is a symbolic link that another user made: it is not followed."
                          "\r\rYes: save under another name.\rNo: do not save.");
            EXPECT_EQ(qv::test::stateOf(owners.roots), roots);
            boxes.clearRecords();
        }
    }
}

// A plain user saving a diagram into /tmp, where another user has put a
// link at the name, or at a folder on the way, to the user's own file: the
// save says so with the link's name and the offer of another name, and the
// user's file keeps its bytes. The user's own link there is followed.
TEST_F(SavingThroughLinks, APlainUsersSaveInTmpFollowsNoOtherUsersLink) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's link and run as a plain user";
    TempFolder top;
    const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(top.path());
    ASSERT_TRUE(owners.made());
    const std::string stem = "/tmp/qv-links-" + std::to_string(::getpid());
    struct Case {
        const char* what;
        uid_t linkOwner;
        bool onTheWay;
        bool followed;
    } const cases[] = {
        {"another user's link at the name", qv::test::kThirdUser, false, false},
        {"another user's folder link on the way", qv::test::kThirdUser, true, false},
        {"the user's own link at the name", kPlainUser, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(owners.users / "x.lad", "user's");
        const fs::path link = c.onTheWay ? fs::path(stem) : fs::path(stem + ".lad");
        ASSERT_TRUE(plantLink(c.onTheWay ? owners.users : owners.users / "x.lad", link, c.linkOwner));
        const fs::path saved = c.onTheWay ? link / "x.lad" : link;
        settings.RecentFileUse[kSlotLadderDiagram] = {saved.filename().string(),
                                                      saved.parent_path().string() + "/", ""};
        file.DiagramDescription = "Work";
        // 1 where the link was told (Yes: another name, whose dialog is
        // cancelled), 0 where not (Yes: replace the other document there).
        const int told = qv::test::runAsUser(kPlainUser, kPlainGroup, {kPlainGroup}, [&] {
            boxes.clearRecords();
            boxes.answerNext(qv::mb::kIdYes);
            DiagramDocumentContext context = diagramContext();
            SaveDiagram(context);
            return !boxes.messageBoxes().empty() &&
                           boxes.messageBoxes()[0].text ==
                               "The file '" + link.string() +
                                   "' is a symbolic link that another user made: it is not "
                                   "followed.\r\rYes: save under another name.\rNo: do not save."
                       ? 1
                       : 0;
        });
        fs::remove(link);
        EXPECT_EQ(told, c.followed ? 0 : 1);
        EXPECT_EQ(holdsDiagram(owners.users / "x.lad", "Work"), c.followed);
    }
}

// A legend's or a diagram's save puts the pictures of its slots' files in
// the work folder into the file it writes; the user has put a link to a
// file of root's at a slot file's name. The save reads no file through it:
// root's bytes never come into the document.
TEST_F(SavingThroughLinks, ASaveReadsNoSlotFileThroughALink) {
    const fs::path secret = folder.path() / "secret";
    writeBytes(secret, "root's secret");
    for (const bool legend : {false, true}) {
        SCOPED_TRACE(legend ? "a legend" : "a diagram with a legend");
        const fs::path legendFile = folder.path() / "x.leg", saved = folder.path() / (legend ? "y.leg" : "y.lad");
        writeBytes(legendFile, qv::test::smallLegendFile());
        int32_t error = 0;
        if (legend) {
            file.EditMode = 1;
            LegendDocumentContext c = legendContext();
            OpenLegendFile(c, error, legendFile.string());
        } else {
            std::string flagText;
            int32_t left = 0, top = 0, width = 0, height = 0;
            ReadLegendIntoDiagram(host, workFolder.path(), error, legendFile.string(), flagText, left, top, width,
                                  height);
        }
        ASSERT_EQ(error, 0);
        const fs::path slotFile = workFolder.path() / "bitmap_2.tmp";
        ASSERT_TRUE(fs::exists(slotFile));
        fs::remove(slotFile);
        ASSERT_EQ(::symlink(secret.c_str(), slotFile.c_str()), 0);

        if (legend) {
            int32_t result = 0;
            WriteLegendFile(result, saved.string(), file, host, workFolder.path());
        } else {
            writeDiagram(saved, "Work");
        }
        EXPECT_EQ(readBytes(saved).find("root's secret"), std::string::npos);
        EXPECT_EQ(readBytes(secret), "root's secret");
        boxes.clearRecords();
    }
}

// Root saves a diagram in a user's folder, which the user exchanges for a
// link to a folder of root's: after the look at the file and before the
// lock (Save As, which asks nothing of the file), or under the lock just
// before the write. The look, the lock and the write all work in the
// folder the save started in (now under another name): root's file of that
// name keeps its bytes and no lock or temporary file comes into root's
// folder.
TEST_F(SavingThroughLinks, AFolderExchangedDuringRootsSaveTakesNoPartOfItElsewhere) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    ::chmod(folder.path().c_str(), 0755);
    for (const bool underTheLock : {false, true}) {
        SCOPED_TRACE(underTheLock ? "under the lock, before the write" : "between the look and the lock");
        const fs::path home = qv::test::makePlainUsersFolder(folder.path(), underTheLock ? "home2" : "home1");
        ASSERT_FALSE(home.empty());
        const fs::path docs = qv::test::makePlainUsersFolder(home, "docs");
        ASSERT_FALSE(docs.empty());
        const fs::path roots = folder.path() / (underTheLock ? "roots2" : "roots1");
        fs::create_directories(roots);
        writeDiagram(roots / "x.lad", "Root's");
        const std::string rootsBytes = readBytes(roots / "x.lad");
        const fs::path path = docs / "x.lad";
        writeDiagram(path, "First");
        ASSERT_EQ(openDiagram(path), 0);
        file.DiagramDescription = "Work";
        const auto exchange = [&] {
            fs::rename(docs, home / "docs.old");
            return plantLink(roots, docs, kPlainUser);
        };

        GuardedSave save;
        save.checkFile = !underTheLock ? false : true;
        if (!underTheLock) save.confirm = exchange;
        save.write = [&] {
            if (underTheLock && !exchange()) return false;
            int32_t error = 0;
            SAVEDIAGRAM(&error, path.c_str(), "Work", "", "");
            return error == 0;
        };
        boxes.answerNext(qv::mb::kIdCancel);
        EXPECT_EQ(SaveGuarded(file, path.string(), save), GuardedSaveResult::Written);
        EXPECT_TRUE(boxes.messageBoxes().empty()) << boxes.messageBoxes().front().text;
        EXPECT_EQ(readBytes(roots / "x.lad"), rootsBytes);
        EXPECT_EQ(namesIn(roots), std::vector<std::string>{"x.lad"});
        EXPECT_TRUE(holdsDiagram(home / "docs.old" / "x.lad", "Work"));
        EXPECT_EQ(namesIn(home / "docs.old"), std::vector<std::string>{"x.lad"});
        boxes.clearRecords();
    }
}

// Root's program with a work folder a user owns, and the user keeps
// planting a link at the name of a file the program writes there (a legend
// picture's slot file): none of the program's writes goes through the link
// to the file of root's it points to.
TEST_F(SavingThroughLinks, RootNeverWritesItsSlotFileThroughALinkTheUserKeepsPlanting) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    ::chmod(folder.path().c_str(), 0755);
    const fs::path work = qv::test::makePlainUsersFolder(folder.path(), "work");
    ASSERT_FALSE(work.empty());
    const fs::path roots = folder.path() / "roots";
    fs::create_directories(roots);
    writeBytes(roots / "secret", "root's secret");
    const fs::path slotFile = work / "bitmap_1.tmp";
    const int planter = qv::test::startChild([&] {
        if (::setgid(kPlainGroup) != 0 || ::setuid(kPlainUser) != 0) return qv::test::kChildCannotRun;
        for (;;) {
            ::unlink(slotFile.c_str());
            ::symlink((roots / "secret").c_str(), slotFile.c_str());
        }
    });
    const std::vector<uint8_t> picture = {'B', 'M', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    int extractions = 0;
    for (; extractions < 1000 && readBytes(roots / "secret") == "root's secret"; ++extractions) {
        int32_t result = 0;
        std::string tempPath;
        ExtractLegendBitmap(result, &picture, 1, work, tempPath);
    }
    ::kill(planter, SIGKILL);
    qv::test::waitChild(planter);
    EXPECT_EQ(readBytes(roots / "secret"), "root's secret") << "after " << extractions << " extractions";
    EXPECT_EQ(namesIn(roots), std::vector<std::string>{"secret"});
}

}  // namespace
