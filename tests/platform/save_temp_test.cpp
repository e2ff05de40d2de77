#include "platform/files/save_temp.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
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
    const int held = qv::createSaveTemp(folder.file("busy.lad"), running);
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

TEST(SaveTemp, AHandedOutFileSurvivesACleaner) {
    // Created files are locked and linked when handed out: a cleaner that
    // runs right after leaves them alone.
    TempFolder folder;
    std::string path;
    const int fd = qv::createSaveTemp(folder.file("x.SLB"), path);
    ASSERT_GE(fd, 0);
    qv::removeSaveLeftovers(folder.path());
    EXPECT_TRUE(fs::exists(path));
    ::close(fd);
}

}  // namespace
