#include "platform/files/save_temp.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/atomic_save.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::TempFolder;
using qv::test::writeBytes;

std::vector<std::string> sortedNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveTemp, TheNamePatternIsOursAlone) {
    EXPECT_TRUE(qv::isSaveTempName(".a.lad.qvsave-Ab3xY9"));
    EXPECT_TRUE(qv::isSaveTempName(".Library Before Delete.Slb.qvsave-000000"));
    for (const char* name : {".bashrc.backup", ".a.lad.XXXXX1", "a.lad.qvsave-Ab3xY9", ".qvsave-Ab3xY9",
                             ".a.qvsave-Ab3xY", ".a.qvsave-Ab3x.9", ".a.qvsave-Ab3xY9x"})
        EXPECT_FALSE(qv::isSaveTempName(name)) << name;
}

TEST(SaveTemp, ASaveRemovesLeftoversThatNobodyHolds) {
    TempFolder folder;
    writeBytes(folder.file(".old.lad.qvsave-dead01"), std::string(1000, 'x'));
    writeBytes(folder.file(".bashrc.backup"), "mine");
    writeBytes(folder.file("notes.qvsave-dead02"), "mine too");
    // A save still running in another process holds its file's lock.
    std::string running;
    const int held = qv::createSaveTemp(folder.file("busy.lad"), running).fd();
    ASSERT_GE(held, 0);
    ASSERT_TRUE(qv::isSaveTempName(fs::path(running).filename()));

    ASSERT_EQ(qv::saveAtomically(folder.file("new.lad"), [](std::FILE* f) {
                  return std::fputs("new", f) >= 0 ? 0 : 61;
              }),
              0);
    EXPECT_EQ(sortedNames(folder.path()),
              (std::vector<std::string>{".bashrc.backup", fs::path(running).filename(), "new.lad",
                                        "notes.qvsave-dead02"}));
    ::close(held);
    qv::removeSaveLeftovers(folder.path());
    EXPECT_EQ(sortedNames(folder.path()),
              (std::vector<std::string>{".bashrc.backup", "new.lad", "notes.qvsave-dead02"}));
}

// Names of every legal length, in a folder and deep down a long path: each
// gets a temporary file of the pattern, its stem the whole name or, only as
// far as the limits ask, the name cut between characters and marked with
// "~" and the FNV-1a hash of the whole name (only the hash where not even
// the mark fits), and a save under that name goes through and leaves
// nothing behind.
TEST(SaveTemp, EveryLegalNameGetsATemporaryFileThatTheCleanerKnows) {
    TempFolder top;
    // A folder path of 4070 bytes: below it a name of 24 bytes is the most
    // a path of the system's 4095 bytes leaves room for.
    fs::path deep = top.path();
    const size_t deepLength = 4070;
    while (deep.native().size() + 1 + 200 < deepLength) deep /= std::string(200, 'd');
    deep /= std::string(deepLength - deep.native().size() - 1, 'e');
    ASSERT_EQ(deep.native().size(), deepLength);
    fs::create_directories(deep);
    const fs::path flat = top.path() / "flat";
    fs::create_directory(flat);

    std::string accented = "xy";  // and 126 times "é", two bytes each
    for (int i = 0; i < 126; ++i) accented += "\xC3\xA9";
    // The hashes computed apart from the program, from the names' bytes.
    struct Case {
        fs::path folder;
        std::string name;
        std::string stem;
    } const cases[] = {
        {flat, "a", "a"},
        {flat, std::string(236, 'n') + ".lad", std::string(236, 'n') + ".lad"},
        {flat, std::string(237, 'n') + ".lad", std::string(231, 'n') + "~d5ae6f06"},
        {flat, std::string(251, 'n') + ".lad", std::string(231, 'n') + "~75c102de"},
        // 231 bytes would split the 115th "é".
        {flat, accented, accented.substr(0, 230) + "~b0ab8a22"},
        {deep, "short", "short"},
        {deep, std::string(16, 'q') + ".pdf", "dcaf1999"},
    };
    const auto tempFilesIn = [](const fs::path& folder) {
        std::vector<std::string> names = sortedNames(folder);
        std::erase_if(names, [](const std::string& name) { return !qv::isSaveTempName(name); });
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = c.folder / c.name;
        std::string tempPath;
        const int fd = qv::createSaveTemp(target, tempPath).fd();
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const std::string tempName = fs::path(tempPath).filename();
        EXPECT_TRUE(qv::isSaveTempName(tempName)) << tempName;
        EXPECT_EQ(tempName.size(), 1 + c.stem.size() + 8 + 6);
        EXPECT_EQ(tempName.substr(0, 1 + c.stem.size() + 8), "." + c.stem + ".qvsave-");
        ::close(fd);
        qv::removeSaveLeftovers(c.folder);
        EXPECT_TRUE(tempFilesIn(c.folder).empty()) << "a leftover the cleaner did not know";

        ASSERT_EQ(qv::saveAtomically(target, [](std::FILE* f) { return std::fputs("saved", f) >= 0 ? 0 : 61; }),
                  0);
        EXPECT_EQ(qv::test::readBytes(target), "saved");
        EXPECT_TRUE(tempFilesIn(c.folder).empty());
        fs::remove(target);
    }
}

TEST(SaveTemp, AHandedOutFileSurvivesACleaner) {
    // Created files are locked and linked when handed out: a cleaner that
    // runs right after leaves them alone.
    TempFolder folder;
    std::string path;
    const int fd = qv::createSaveTemp(folder.file("x.SLB"), path).fd();
    ASSERT_GE(fd, 0);
    qv::removeSaveLeftovers(folder.path());
    EXPECT_TRUE(fs::exists(path));
    ::close(fd);
}

}  // namespace
