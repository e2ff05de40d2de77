#include "platform/files/read_problem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unreadable_file.h"

namespace {

using qv::test::TempFolder;
using qv::test::Unreadable;
using qv::test::UnreadableFile;

// Every kind of name that holds no file to read gets its reason, from the
// error of the whole read as from the look before it; a reason names the
// file, and Retry is offered only where the file could become readable as
// it stands.
TEST(ReadProblem, EachNameThatCannotBeReadGetsItsReason) {
    TempFolder folder;
    constexpr size_t kLargest = 64 * 1024;
    for (const Unreadable kind : qv::test::kUnreadableKinds) {
        SCOPED_TRACE(qv::test::nameOf(kind));
        const auto path = folder.file("plant.dlf");
        UnreadableFile file(path, kind, kLargest + 1);
        if (!file.made()) {
            ADD_FAILURE() << "could not make it";
            continue;
        }
        std::vector<uint8_t> bytes;
        const int32_t error = qv::readWholeFile(path, kLargest, bytes);
        EXPECT_NE(error, 0);
        EXPECT_EQ(qv::readProblemOf(path, kLargest), error);
        EXPECT_EQ(qv::unreadableReason(path, error, "layout"), qv::test::reasonOf(kind, "layout"));
        EXPECT_EQ(qv::cannotReadMessage(path, error, "layout"),
                  "The file '" + path.string() + "' cannot be read: " + qv::test::reasonOf(kind, "layout") + ".");
        EXPECT_EQ(qv::retryCanHelp(path, error), kind == Unreadable::NoReadPermission);
        EXPECT_TRUE(file.noReaderWaited());
    }
}

// A symbolic link that leads to no file (to itself, to a name where nothing
// is) is told as what stands there, not as a path error or a missing file;
// trying again cannot help until the link is replaced.
TEST(ReadProblem, ALinkThatLeadsToNoFileIsToldSo) {
    TempFolder folder;
    struct Case {
        Unreadable kind;
        int32_t error;
    } const cases[] = {{Unreadable::LinkLoop, qv::kErrPathFileAccess}, {Unreadable::DanglingLink, qv::kErrFileNotFound}};
    for (const Case& c : cases) {
        SCOPED_TRACE(qv::test::nameOf(c.kind));
        const auto path = folder.file("plant.dlf");
        UnreadableFile file(path, c.kind);
        ASSERT_TRUE(file.made());
        std::vector<uint8_t> bytes;
        EXPECT_EQ(qv::readWholeFile(path, 64, bytes), c.error);
        EXPECT_EQ(qv::readProblemOf(path, 64), c.error);
        EXPECT_EQ(qv::cannotReadMessage(path, c.error, "layout"),
                  "The file '" + path.string() + "' cannot be read: " + qv::test::reasonOf(c.kind, "layout") + ".");
        EXPECT_FALSE(qv::retryCanHelp(path, c.error));
    }
    // A loop in a folder on the way is no link at the name.
    ASSERT_EQ(::symlink("loop", folder.file("loop").c_str()), 0);
    EXPECT_EQ(qv::cannotReadMessage(folder.file("loop") / "plant.dlf", qv::kErrPathFileAccess, "layout"), "");
}

// A file that can be read, or that is not there, gives no reason: the
// reader's own words tell it.
TEST(ReadProblem, AReadableOrMissingFileHasNoReason) {
    TempFolder folder;
    qv::test::writeBytes(folder.file("plant.dlf"), "layout");
    EXPECT_EQ(qv::readProblemOf(folder.file("plant.dlf"), 6), 0);
    EXPECT_EQ(qv::readProblemOf(folder.file("plant.dlf"), 5), qv::kErrOutOfMemory);
    EXPECT_EQ(qv::cannotReadMessage(folder.file("plant.dlf"), 0, "layout"), "");
    EXPECT_EQ(qv::readProblemOf(folder.file("none.dlf"), 6), qv::kErrFileNotFound);
    EXPECT_EQ(qv::cannotReadMessage(folder.file("none.dlf"), qv::kErrFileNotFound, "layout"), "");
    EXPECT_EQ(qv::readProblemOf(folder.file("gone/none.dlf"), 6), qv::kErrPathNotFound);
    EXPECT_TRUE(qv::retryCanHelp(folder.file("gone/none.dlf"), qv::kErrPathNotFound));
    // Out of memory without a kind of file is no verdict on the file.
    EXPECT_EQ(qv::unreadableReason(folder.file("plant.dlf"), qv::kErrOutOfMemory, ""), "");
}

// The link that keeps a save from its place is found where it stands: at
// the name, or at a folder on the way, above what it hides; a missing
// folder, a file or a name that can be made has none.
TEST(ReadProblem, TheBrokenLinkOnASavesWayIsFoundWhereItStands) {
    TempFolder folder;
    const auto top = folder.path();
    ASSERT_EQ(::symlink("loop", (top / "loop").c_str()), 0);
    ASSERT_EQ(::symlink((top / "gone" / "x.dlf").c_str(), (top / "nothing.dlf").c_str()), 0);
    ASSERT_EQ(::symlink("gone", (top / "to-gone").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (top / "to-loop").c_str()), 0);
    qv::test::writeBytes(top / "plant.dlf", "layout");
    const std::string loop = "it is a loop of symbolic links", nothing = "it is a link to a file that does not exist";
    struct Case {
        std::filesystem::path path, link;
        std::string reason;
    } const cases[] = {
        {top / "loop", top / "loop", loop},
        {top / "loop" / "x.dlf", top / "loop", loop},
        {top / "loop" / "deeper" / "x.dlf", top / "loop", loop},
        {top / "to-loop", top / "to-loop", loop},
        {top / "nothing.dlf", top / "nothing.dlf", nothing},
        {top / "to-gone" / "x.dlf", top / "to-gone", nothing},
        {top / "gone" / "x.dlf", {}, ""},
        {top / "plant.dlf", {}, ""},
        {top / "new.dlf", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const qv::BrokenLink broken = qv::brokenLinkOnTheWay(c.path);
        EXPECT_EQ(broken.link, c.link);
        EXPECT_EQ(broken.reason, c.reason);
    }
}

}  // namespace
