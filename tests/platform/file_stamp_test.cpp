#include "platform/files/file_stamp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::TempFolder;
using qv::test::writeBytes;

// Writes `bytes` over the start of the file in place (same file, no
// rename) and, when asked, sets both of its times back to what they were,
// as cp -p, touch -r and the sync tools that keep times do.
bool writeInPlace(const fs::path& file, const std::string& bytes, bool keepTimes, bool truncate) {
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) return false;
    const int fd = ::open(file.c_str(), O_WRONLY | (truncate ? O_TRUNC : 0) | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const timespec times[2] = {before.st_atim, before.st_mtim};
    if (keepTimes) ok = ::futimens(fd, times) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

struct OtherWrite {
    const char* what;
    std::function<bool(const fs::path&)> write;
};

// Every way another program can change a file leaves a stamp of its own,
// even one that keeps the size and sets the modification time back.
TEST(FileStamp, EveryWriteOfAnotherProgramChangesTheStamp) {
    const OtherWrite writes[] = {
        {"saved through a rename",
         [](const fs::path& file) {
             writeBytes(fs::path(file).concat(".new"), "theirs, 24 bytes as well");
             return ::rename(fs::path(file).concat(".new").c_str(), file.c_str()) == 0;
         }},
        {"written in place, longer", [](const fs::path& file) { return writeInPlace(file, "ours, written at the end!", false, false); }},
        {"written in place, as many bytes", [](const fs::path& file) { return writeInPlace(file, "THEIRS", false, false); }},
        {"as many bytes, time set back (touch -r)",
         [](const fs::path& file) { return writeInPlace(file, "THEIRS", true, false); }},
        {"emptied and written anew, time kept (cp -p)",
         [](const fs::path& file) { return writeInPlace(file, "theirs, 24 bytes as well", true, true); }},
    };
    for (const OtherWrite& w : writes) {
        SCOPED_TRACE(w.what);
        TempFolder folder;
        const fs::path file = folder.file("plant.lad");
        writeBytes(file, "ours, twenty-four bytes.");
        const qv::FileStamp ours = qv::fileStampOf(file);
        ASSERT_TRUE(ours.exists);
        // Past the step of the file system's clock, as a real second program is.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(w.write(file));
        EXPECT_NE(qv::fileStampOf(file), ours);
    }
}

// A change of the file's metadata alone moves only its change time; so does
// a write that keeps the size and sets the time back, which only its bytes
// tell apart. Every other write moves more.
TEST(FileStamp, OnlyTheChangeTimeMovesWithTheMetadataAlone) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> change;
        bool onlyChangeTime;
    } const cases[] = {
        {"its mode set again", [](const fs::path& file) { return ::chmod(file.c_str(), 0644) == 0; }, true},
        {"a hard link made to it",
         [](const fs::path& file) { return ::link(file.c_str(), fs::path(file).concat(".bak").c_str()) == 0; }, true},
        {"an extended attribute set",
         [](const fs::path& file) { return ::setxattr(file.c_str(), "user.sync", "1", 1, 0) == 0; }, true},
        {"as many bytes, time set back (touch -r)",
         [](const fs::path& file) { return writeInPlace(file, "THEIRS", true, false); }, true},
        {"as many bytes", [](const fs::path& file) { return writeInPlace(file, "THEIRS", false, false); }, false},
        {"saved through a rename",
         [](const fs::path& file) {
             writeBytes(fs::path(file).concat(".new"), "ours, twenty-four bytes.");
             return ::rename(fs::path(file).concat(".new").c_str(), file.c_str()) == 0;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = folder.file("plant.lad");
        writeBytes(file, "ours, twenty-four bytes.");
        ::chmod(file.c_str(), 0644);
        const qv::FileStamp ours = qv::fileStampOf(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!c.change(file)) {
            ASSERT_EQ(errno, ENOTSUP) << "only extended attributes may be missing here";
            continue;
        }
        const qv::FileStamp now = qv::fileStampOf(file);
        EXPECT_NE(now, ours);
        EXPECT_EQ(qv::onlyChangeTimeMoved(ours, now), c.onlyChangeTime);
    }
    TempFolder folder;
    const qv::FileStamp none = qv::fileStampOf(folder.file("none.lad"));
    writeBytes(folder.file("new.lad"), "");
    EXPECT_FALSE(qv::onlyChangeTimeMoved(none, qv::fileStampOf(folder.file("new.lad"))));
    EXPECT_FALSE(qv::onlyChangeTimeMoved(qv::fileStampOf(folder.file("new.lad")), none));
    EXPECT_FALSE(qv::onlyChangeTimeMoved(qv::fileStampOf(folder.file("new.lad")), qv::fileStampOf(folder.file("new.lad"))));
}

TEST(FileStamp, ReadingLeavesTheStampAndAMissingFileHasNone) {
    TempFolder folder;
    const fs::path file = folder.file("plant.lad");
    writeBytes(file, "ours");
    const qv::FileStamp ours = qv::fileStampOf(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(qv::test::readBytes(file), "ours");
    EXPECT_EQ(qv::fileStampOf(file), ours);
    EXPECT_FALSE(qv::fileStampOf(folder.file("none.lad")).exists);
    EXPECT_EQ(qv::fileStampOf(folder.file("none.lad")), qv::FileStamp{});
}

// An open file's stamp is the one its name shows, so a stamp taken as the
// file is opened to be read is the file's before the read.
TEST(FileStamp, AnOpenFileHasTheStampOfItsName) {
    TempFolder folder;
    const fs::path file = folder.file("plant.lad");
    writeBytes(file, "ours");
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(qv::fileStampOfOpen(fd).exists);
    EXPECT_EQ(qv::fileStampOfOpen(fd), qv::fileStampOf(file));
    ::close(fd);
    EXPECT_FALSE(qv::fileStampOfOpen(-1).exists);
}

}  // namespace
