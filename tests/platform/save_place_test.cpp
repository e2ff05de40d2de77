#include "platform/files/save_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files/app_folders.h"
#include "platform/files/atomic_save.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;

// A name is resolved once, to the folder that holds the file and the file's
// name there: links followed (a loop is one), "." and ".." walked as the
// folders stand; a path that names a folder, or a missing one, is no place.
TEST(SavePlace, ANameIsResolvedOnceToItsFolderAndItsName) {
    TempFolder top;
    fs::create_directories(top.path() / "real" / "deep");
    writeBytes(top.path() / "file", "x");
    ASSERT_EQ(::symlink("real/deep", (top.path() / "tree").c_str()), 0);
    ASSERT_EQ(::symlink("tree/../x.lad", (top.path() / "up.lad").c_str()), 0);
    ASSERT_EQ(::symlink("loop2", (top.path() / "loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", (top.path() / "loop2").c_str()), 0);
    ASSERT_EQ(::symlink("real/", (top.path() / "folder.lad").c_str()), 0);
    struct Case {
        std::string path;  // under the top
        int error;
        std::string folder;  // under the top
        std::string name;
    } const cases[] = {
        {"real/deep/x.lad", 0, "real/deep", "x.lad"},
        {"tree/x.lad", 0, "real/deep", "x.lad"},
        {"real/./deep/../x.lad", 0, "real", "x.lad"},
        {"up.lad", 0, "real", "x.lad"},  // ".." after a link: the folder above the one it led to
        {"real/", EISDIR, "", ""},
        {"real/.", EISDIR, "", ""},
        {"folder.lad", EISDIR, "", ""},
        {"missing/x.lad", ENOENT, "", ""},
        {"file/x.lad", ENOTDIR, "", ""},
        {"loop1", ELOOP, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        qv::SavePlace place;
        EXPECT_EQ(place.open(top.path() / c.path), c.error);
        EXPECT_EQ(place.isOpen(), c.error == 0);
        EXPECT_FALSE(place.refusedLink());
        if (c.error != 0) continue;
        EXPECT_EQ(place.folderPath(), fs::canonical(top.path() / c.folder));
        EXPECT_EQ(place.name(), c.name);
        EXPECT_EQ(place.target(), top.path() / c.path);
    }
}

// A folder itself, for what is read or removed in it, is reached as a
// target's folder is: links followed (at its name too), "." and ".." walked;
// the place is the folder, named ".". A file, or nothing, is no folder.
TEST(SavePlace, AFolderIsReachedAsATargetsFolderIs) {
    TempFolder top;
    fs::create_directories(top.path() / "real" / "deep");
    writeBytes(top.path() / "file", "x");
    ASSERT_EQ(::symlink("real/deep", (top.path() / "tree").c_str()), 0);
    ASSERT_EQ(::symlink("file", (top.path() / "to-file").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (top.path() / "loop").c_str()), 0);
    struct Case {
        std::string path;  // under the top
        int error;
        std::string folder;  // under the top
    } const cases[] = {
        {"real", 0, "real"},
        {"real/deep/", 0, "real/deep"},
        {"tree", 0, "real/deep"},
        {"tree/..", 0, "real"},
        {"file", ENOTDIR, ""},
        {"to-file", ENOTDIR, ""},
        {"missing", ENOENT, ""},
        {"loop", ELOOP, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        qv::SavePlace place;
        EXPECT_EQ(place.openFolder(top.path() / c.path), c.error);
        EXPECT_EQ(place.isOpen(), c.error == 0);
        EXPECT_FALSE(place.refusedLink());
        if (c.error != 0) continue;
        EXPECT_EQ(place.folderPath(), fs::canonical(top.path() / c.folder));
        EXPECT_EQ(place.name(), ".");
        struct stat reached {}, folder {};
        ASSERT_EQ(place.look(reached), 0);
        ASSERT_EQ(::stat((top.path() / c.folder).c_str(), &folder), 0);
        EXPECT_EQ(reached.st_ino, folder.st_ino);
    }
}

// The program's own side files (the end's note, a picture slot's file, the
// usage log: written with NameLinks::Never) and every file in the
// program's own folders are never written through a link at their name:
// the save puts a new file in the link's place and the file the link
// pointed to keeps its bytes.
TEST(SavePlace, TheProgramsOwnFilesAreNeverWrittenThroughALink) {
    for (const bool ownFolder : {false, true}) {
        SCOPED_TRACE(ownFolder ? "a file in the program's own folder" : "a side file");
        TempFolder top;
        const fs::path folder = top.path() / "work";
        fs::create_directory(folder);
        if (ownFolder) qv::keepOwnFilesIn(folder);
        writeBytes(top.path() / "precious", "precious");
        ASSERT_EQ(::symlink("../precious", (folder / "bitmap_1.tmp").c_str()), 0);
        const auto links = ownFolder ? qv::NameLinks::Follow : qv::NameLinks::Never;
        ASSERT_EQ(qv::saveAtomically(folder / "bitmap_1.tmp",
                                     [](std::FILE* file) { return std::fputs("picture", file) >= 0 ? 0 : 61; },
                                     nullptr, links),
                  0);
        EXPECT_FALSE(fs::is_symlink(folder / "bitmap_1.tmp"));
        EXPECT_EQ(readBytes(folder / "bitmap_1.tmp"), "picture");
        EXPECT_EQ(readBytes(top.path() / "precious"), "precious");
    }
}

}  // namespace
