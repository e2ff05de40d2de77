#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "app/files/diagram_document.h"
#include "app/files/legend_files.h"
#include "engine/rungcore.h"
#include "platform/files/file_digest.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_stamp.h"
#include "platform/host/message_box.h"
#include "tests/app/files/legend_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/file_reads.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;

namespace {

// How a program's save ended, as its exit status.
constexpr int kSavedUnasked = 1;
constexpr int kAskedAndKeptTheirs = 2;
constexpr int kSomethingElse = 3;

// One kind of document: its file as both programs open it, how a program
// makes its own work, opens and saves it, and whose work a file holds.
struct DocumentKind {
    const char* name;
    const char* fileName;
    std::function<void(const std::filesystem::path&)> writeFirstFile;
    std::function<void(const std::string& work)> makeWork;
    std::function<int32_t(const std::string& path)> open;
    std::function<int32_t()> save;
    std::function<bool(const std::string& bytes, const std::string& work)> holds;
};

// The document host of a program whose save can be held up half way: the
// interlude runs once, at the first redraw, which a save makes under the
// file's lock just before it writes.
class HostWithInterlude : public LegendDocumentHost {
public:
    std::function<void()> interlude;
    void redrawDiagramWindows() override {
        if (const std::function<void()> now = std::exchange(interlude, {})) now();
    }
};

class TwoProgramsSaving : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        SETDLLWORKPATH(folder.path().c_str());
        SIZEDLLBITMAPOBJECTARRAY(9);
        const DIAGRAMSIZE size{4, 3};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(4, 3);
        SIZELADXOVERARRAY(4, 3);
        SIZEPANELBUTTONASSIGNMENTARRAY(19);
    }

    DocumentKind diagram() {
        return {"diagram", "shared.lad",
                [](const std::filesystem::path& path) {
                    int32_t error = 0;
                    SAVEDIAGRAM(&error, path.c_str(), "First", "", "");
                },
                [this](const std::string& work) { file.DiagramDescription = work; },
                [this](const std::string& path) {
                    file.EditMode = 0;
                    DiagramDocumentContext c{file, settings, host, workFolder.path().string(), workFolder.path().string()};
                    int32_t error = 0;
                    OpenDiagramFile(c, error, path);
                    return error;
                },
                [this] {
                    DiagramDocumentContext c{file, settings, host, workFolder.path().string(), workFolder.path().string()};
                    return SaveDiagram(c);
                },
                [](const std::string& bytes, const std::string& work) { return bytes.substr(133, work.size()) == work; }};
    }

    DocumentKind legend() {
        return {"legend", "shared.leg",
                [](const std::filesystem::path& path) { writeBytes(path, qv::test::smallLegendFile()); },
                [](const std::string& work) { SETDRAWINGTEXT(0, 1, work.c_str()); },
                [this](const std::string& path) {
                    file.EditMode = 1;
                    LegendDocumentContext c{file, settings, host, workFolder.path().string(), workFolder.path().string()};
                    int32_t error = 0;
                    OpenLegendFile(c, error, path);
                    return error;
                },
                [this] {
                    LegendDocumentContext c{file, settings, host, workFolder.path().string(), workFolder.path().string()};
                    return SaveLegendFile(c);
                },
                [](const std::string& bytes, const std::string& work) {
                    return bytes.find(work) != std::string::npos;
                }};
    }

    // A program that waits at the gate with the document open, then makes
    // its work and saves it, answering Cancel to any question.
    int program(const DocumentKind& kind, const std::array<int, 2>& gate, const std::string& work) {
        return qv::test::startChild([&, gate] {
            ::close(gate[1]);
            char byte = 0;
            if (::read(gate[0], &byte, 1) != 0) return kSomethingElse;
            kind.makeWork(work);
            boxes.clearRecords();
            boxes.answerNext(qv::mb::kIdCancel);
            const int32_t result = kind.save();
            if (result == 0 && boxes.messageBoxes().empty()) return kSavedUnasked;
            const bool asked = boxes.messageBoxes().size() == 1 &&
                               boxes.messageBoxes()[0].text.find("has been changed by another program") != std::string::npos;
            return result == -1 && asked ? kAskedAndKeptTheirs : kSomethingElse;
        });
    }

    // A program that waits at the gate with the document open, then makes
    // its work and saves it, answering Cancel to any question: whether it
    // saved without a word, or was told `told` (the start of the only
    // message) and wrote nothing.
    int programTold(const DocumentKind& kind, const std::array<int, 2>& gate, const std::string& work,
                    const std::string& told) {
        return qv::test::startChild([&, gate, told] {
            ::close(gate[1]);
            char byte = 0;
            if (::read(gate[0], &byte, 1) != 0) return kSomethingElse;
            kind.makeWork(work);
            boxes.clearRecords();
            boxes.answerNext(qv::mb::kIdCancel);
            const int32_t result = kind.save();
            if (result == 0 && boxes.messageBoxes().empty()) return kSavedUnasked;
            const bool asked = boxes.messageBoxes().size() == 1 && boxes.messageBoxes()[0].text.rfind(told, 0) == 0;
            return result == -1 && asked ? kAskedAndKeptTheirs : kSomethingElse;
        });
    }

    TempFolder folder, workFolder;
    qv::test::ScriptedHost boxes;
    HostWithInterlude host;
    DiagramFileState file;
    Settings settings;
};

// Two programs with one document open press Save at the same moment. The
// look at the file, the write and the new stamp stand under the file's
// lock, so one saves and the other sees that file and asks, every time.
TEST_F(TwoProgramsSaving, TheSecondOfTwoSavesAtOneMomentAsks) {
    constexpr int kRounds = 5;
    for (const DocumentKind& kind : {diagram(), legend()}) {
        SCOPED_TRACE(kind.name);
        const std::filesystem::path shared = folder.file(kind.fileName);
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(round);
            kind.writeFirstFile(shared);
            ASSERT_EQ(kind.open(shared.string()), 0);
            std::array<int, 2> gate{};
            ASSERT_EQ(::pipe(gate.data()), 0);
            const std::array<std::string, 2> works = {"Ones", "Twos"};
            const std::array<int, 2> pids = {program(kind, gate, works[0]), program(kind, gate, works[1])};
            ::close(gate[1]);  // both go
            const std::array<int, 2> ends = {qv::test::waitChild(pids[0]), qv::test::waitChild(pids[1])};
            ::close(gate[0]);

            std::array<int, 2> sorted = ends;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::array<int, 2>{kSavedUnasked, kAskedAndKeptTheirs}));
            const std::string bytes = readBytes(shared);
            for (size_t i = 0; i < 2; ++i) {
                if (ends[i] == kSavedUnasked) {
                    EXPECT_TRUE(kind.holds(bytes, works[i])) << works[i];
                }
            }
            EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty());
            EXPECT_FALSE(std::filesystem::exists(qv::lockFileOf(shared))) << "a lock file left lying";
        }
    }
}

// Another program holding the file's lock longer than a save takes (stopped
// on a question of its own): the save waits a while, then says so and lets
// the user try again or give up; nothing is written meanwhile.
TEST_F(TwoProgramsSaving, ALockHeldLongerThanASaveTakesIsTold) {
    const DocumentKind kind = diagram();
    const std::filesystem::path shared = folder.file(kind.fileName);
    kind.writeFirstFile(shared);
    ASSERT_EQ(kind.open(shared.string()), 0);
    const std::string before = readBytes(shared);
    qv::FileLock other;
    ASSERT_EQ(other.tryLock(shared, true), 0);
    kind.makeWork("Ours");
    boxes.answerNext(qv::mb::kIdCancel);
    EXPECT_EQ(kind.save(), -1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, "The file " + shared.string() + " is in use by another user or is locked.");
    EXPECT_EQ(boxes.messageBoxes()[0].style, qv::mb::kRetryCancel | qv::mb::kIconExclamation);
    EXPECT_EQ(readBytes(shared), before);

    other.release();
    EXPECT_EQ(kind.save(), 0);
    EXPECT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_TRUE(kind.holds(readBytes(shared), "Ours"));
}

// One program's save is writing, under the file's lock, when the lock file
// is removed (by hand, by a cleaner). A second program's save then goes
// through at once on a new lock file. Before the first puts its file in
// place it finds its lock file gone: it takes the lock again and looks at
// the file again, so it asks as of any file that another program changed
// and keeps the other's work when told to; where nobody came, it saves
// without a word.
TEST_F(TwoProgramsSaving, ASaveWhoseLockFileWasRemovedLooksAgainBeforeItWrites) {
    for (const DocumentKind& kind : {diagram(), legend()}) {
        for (const bool otherComes : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (otherComes ? ", another program saves" : ", nobody comes"));
            const std::filesystem::path shared = folder.file(kind.fileName);
            kind.writeFirstFile(shared);
            ASSERT_EQ(kind.open(shared.string()), 0);
            std::array<int, 2> gate{};
            ASSERT_EQ(::pipe(gate.data()), 0);
            const int other = otherComes ? program(kind, gate, "Theirs") : -1;
            int otherEnd = -1;
            host.interlude = [&] {
                ASSERT_TRUE(std::filesystem::remove(qv::lockFileOf(shared)));
                ::close(gate[1]);
                if (otherComes) otherEnd = qv::test::waitChild(other);
            };
            kind.makeWork("Ours");
            boxes.clearRecords();
            boxes.answerNext(qv::mb::kIdCancel);
            const int32_t result = kind.save();
            ::close(gate[0]);
            EXPECT_FALSE(host.interlude) << "the save never came to write";

            const std::string bytes = readBytes(shared);
            if (otherComes) {
                EXPECT_EQ(otherEnd, kSavedUnasked) << "the other program's save went through at once";
                EXPECT_EQ(result, -1);
                ASSERT_EQ(boxes.messageBoxes().size(), 1u);
                EXPECT_NE(boxes.messageBoxes()[0].text.find("has been changed by another program"), std::string::npos)
                    << boxes.messageBoxes()[0].text;
                EXPECT_TRUE(kind.holds(bytes, "Theirs"));
            } else {
                EXPECT_EQ(result, 0);
                EXPECT_TRUE(boxes.messageBoxes().empty());
                EXPECT_TRUE(kind.holds(bytes, "Ours"));
            }
            EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty());
            EXPECT_FALSE(std::filesystem::exists(qv::lockFileOf(shared))) << "a lock file left lying";
        }
    }
}

// A backup tool's hard link, a sync client's extended attribute or the
// file's mode set again move only the file's change time: the bytes are
// still the ones this program read or wrote, and the save replaces the file
// without a question, after the open as after a save. Another program's
// write that kept the size and set the time back (cp -p, touch -r) holds
// other bytes and is still asked about.
TEST_F(TwoProgramsSaving, AChangeOfTheFilesMetadataAloneIsNoOtherProgramsSave) {
    namespace fs = std::filesystem;
    struct Change {
        const char* what;
        std::function<bool(const fs::path&)> change;
    } const changes[] = {
        {"its mode set again",
         [](const fs::path& target) {
             struct stat info {};
             return ::stat(target.c_str(), &info) == 0 && ::chmod(target.c_str(), info.st_mode & 07777) == 0;
         }},
        {"a hard link made by a backup tool",
         [](const fs::path& target) {
             return ::link(target.c_str(), fs::path(target).concat(".backup").c_str()) == 0;
         }},
        {"an extended attribute set by a sync client",
         [](const fs::path& target) { return ::setxattr(target.c_str(), "user.synced", "yes", 3, 0) == 0; }},
    };
    for (const DocumentKind& kind : {diagram(), legend()}) {
        SCOPED_TRACE(kind.name);
        const fs::path shared = folder.file(kind.fileName);
        kind.writeFirstFile(shared);
        ASSERT_EQ(kind.open(shared.string()), 0);
        int round = 0;
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            fs::remove(fs::path(shared).concat(".backup"));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the file system's clock step
            const qv::FileStamp before = qv::fileStampOf(shared);
            if (!c.change(shared)) {
                ASSERT_EQ(errno, ENOTSUP) << "only extended attributes may be missing here";
                continue;
            }
            ASSERT_NE(qv::fileStampOf(shared), before);
            const std::string work = "Work" + std::to_string(++round);
            kind.makeWork(work);
            boxes.clearRecords();
            EXPECT_EQ(kind.save(), 0);
            EXPECT_TRUE(boxes.messageBoxes().empty()) << boxes.messageBoxes().front().text;
            EXPECT_TRUE(kind.holds(readBytes(shared), work));
        }

        std::string theirs = readBytes(shared);
        theirs[theirs.size() / 2] = static_cast<char>(theirs[theirs.size() / 2] ^ 1);
        const fs::path copy = folder.file("theirs");
        writeBytes(copy, theirs);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::string quoted = "'" + shared.string() + "'", copied = "'" + copy.string() + "'";
        ASSERT_EQ(std::system(("touch -r " + quoted + " " + copied + " && cp -p " + copied + " " + quoted).c_str()), 0);
        kind.makeWork("Work9");
        boxes.clearRecords();
        boxes.answerNext(qv::mb::kIdCancel);
        EXPECT_EQ(kind.save(), -1);
        ASSERT_EQ(boxes.messageBoxes().size(), 1u);
        EXPECT_NE(boxes.messageBoxes()[0].text.find("has been changed by another program"), std::string::npos);
        EXPECT_EQ(readBytes(shared), theirs);
    }
}

// The bytes an open read and a save wrote are digested as they pass: the
// open reads the file once, the save not at all, and both leave the digest
// of what the file holds, by which a change of the file's metadata alone is
// told from another program's save. The file opened was never read or
// written by this program before.
TEST_F(TwoProgramsSaving, AnOpenReadsTheFileOnceAndASaveNotAtAll) {
    for (const DocumentKind& kind : {diagram(), legend()}) {
        SCOPED_TRACE(kind.name);
        const std::filesystem::path shared = folder.file(kind.fileName);
        kind.writeFirstFile(folder.file("first"));
        writeBytes(shared, readBytes(folder.file("first")));
        const auto digestOf = [](const std::string& bytes) {
            return qv::bytesDigestOf({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        };
        qv::test::FileReads reads(folder.path());
        ASSERT_TRUE(reads.watching());

        ASSERT_EQ(kind.open(shared.string()), 0);
        EXPECT_EQ(reads.reads(kind.fileName), 1);
        EXPECT_EQ(file.DiskDigest, digestOf(readBytes(shared)));
        reads.reads(kind.fileName);  // the test's own read

        kind.makeWork("Ours");
        boxes.clearRecords();
        EXPECT_EQ(kind.save(), 0);
        EXPECT_TRUE(boxes.messageBoxes().empty());
        EXPECT_EQ(reads.reads(kind.fileName), 0);
        const std::string saved = readBytes(shared);
        EXPECT_TRUE(kind.holds(saved, "Ours"));
        EXPECT_EQ(file.DiskDigest, digestOf(saved));
    }
}

// A symbolic link or a folder stands at the name of a document's lock file
// (left by a sync tool, a backup restore or by hand): no lock can be had,
// and that is no folder where locks cannot be made. Two programs pressing
// Save at once are both told what stands there and neither saves; nothing
// is made through the link. Once the thing is gone, Retry saves.
TEST_F(TwoProgramsSaving, APlantAtTheLockFilesNameIsToldAndNothingIsSavedAroundIt) {
    namespace fs = std::filesystem;
    struct Plant {
        const char* what;
        std::function<bool(const fs::path& lockFile, const fs::path& elsewhere)> make;
        const char* told;
    } const plants[] = {
        {"a symbolic link",
         [](const fs::path& lockFile, const fs::path& elsewhere) {
             return ::symlink(elsewhere.c_str(), lockFile.c_str()) == 0;
         },
         "is a symbolic link, not a lock file. Remove it and try again."},
        {"a folder", [](const fs::path& lockFile, const fs::path&) { return fs::create_directory(lockFile); },
         "is a folder, not a lock file. Remove it and try again."},
    };
    for (const DocumentKind& kind : {diagram(), legend()}) {
        for (const Plant& plant : plants) {
            SCOPED_TRACE(std::string(kind.name) + ", " + plant.what);
            const fs::path shared = folder.file(kind.fileName);
            const fs::path lockFile = qv::lockFileOf(shared);
            const fs::path elsewhere = workFolder.file("elsewhere");
            kind.writeFirstFile(shared);
            ASSERT_EQ(kind.open(shared.string()), 0);
            const std::string before = readBytes(shared);
            ASSERT_TRUE(plant.make(lockFile, elsewhere));
            const std::string told = "The file " + shared.string() + " cannot be locked for saving: '" +
                                     lockFile.string() + "' " + plant.told;

            std::array<int, 2> gate{};
            ASSERT_EQ(::pipe(gate.data()), 0);
            const std::array<int, 2> pids = {programTold(kind, gate, "Ones", told),
                                             programTold(kind, gate, "Twos", told)};
            ::close(gate[1]);  // both go
            EXPECT_EQ(qv::test::waitChild(pids[0]), kAskedAndKeptTheirs);
            EXPECT_EQ(qv::test::waitChild(pids[1]), kAskedAndKeptTheirs);
            ::close(gate[0]);
            EXPECT_EQ(readBytes(shared), before);
            EXPECT_FALSE(fs::exists(elsewhere)) << "something made through the link";

            kind.makeWork("Ours");
            boxes.clearRecords();
            boxes.duringNextBox([&] { fs::remove(lockFile); });
            boxes.answerNext(qv::mb::kIdRetry);
            EXPECT_EQ(kind.save(), 0);
            ASSERT_EQ(boxes.messageBoxes().size(), 1u);
            EXPECT_EQ(boxes.messageBoxes()[0].text, told);
            EXPECT_EQ(boxes.messageBoxes()[0].style, qv::mb::kRetryCancel | qv::mb::kIconExclamation);
            EXPECT_TRUE(kind.holds(readBytes(shared), "Ours"));
            EXPECT_FALSE(fs::exists(lockFile));
            EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty());
        }
    }
}

}  // namespace
