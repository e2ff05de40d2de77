// What the user's program says of the folders and files of its work folder
// that root's program left root's: whose they are and how to have them
// back, once, where it said "Permission denied" or nothing.

#include "app/core/util/others_files.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/util/file_problems.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;

namespace {

namespace fs = std::filesystem;
using qv::test::FileRights;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;

std::string plainUsersName() {
    const passwd* entry = ::getpwuid(kPlainUser);
    return entry ? entry->pw_name : "user " + std::to_string(kPlainUser);
}

// Counts the times `part` stands in `text`.
size_t timesIn(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A work folder of the plain user's in which root's program of an older
// version left "config" (0700), "Temp", the auto save and one library copy
// in the user's own "Symbol Libraries" root's, beside a folder of the
// system's (root's, in root's folder) and the user's own "ModifiedLibrary".
// The user's program tells each once, whose it is and what is lost, and
// ends with one command that gives them all back; a refused save of a
// file in one says so in place of "Permission denied", one in the
// system's folder still says that, and root's program has nothing to say.
TEST(OthersFiles, TheUsersProgramIsToldOnceWhoseItsFoldersAreAndHowToHaveThemBack) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    TempFolder top;
    ::chmod(top.path().c_str(), 0755);
    const fs::path home = qv::test::makePlainUsersFolder(top.path(), "user");
    ASSERT_FALSE(home.empty());
    const fs::path work = home / "qvhome", config = work / "config", temp = work / "Temp",
                   libraries = work / "Symbol Libraries", copy = libraries / "STANDARD.SLB",
                   autoSave = work / "autosave.tmp", system = top.path() / "system";
    for (const fs::path& folder : {work, libraries, work / fs::path("ModifiedLibrary")}) {
        fs::create_directories(folder);
        ASSERT_TRUE(qv::test::giveRights(folder, {kPlainUser, kPlainGroup, 0755}));
    }
    fs::create_directories(config);
    fs::create_directories(temp);
    fs::create_directories(system);
    ::chmod(config.c_str(), 0700);
    writeBytes(copy, "root's copy");
    writeBytes(autoSave, "root's auto save");
    writeBytes(libraries / ".STANDARD.SLB.lock", "");
    const fs::path out = home / "told.txt";

    const std::vector<ProgramsPlace> places = {
        {work, "nothing"},
        {config, "your settings are not kept"},
        {config / "Quellorvane.INI", "your settings are not kept"},
        {temp, "temporary files"},
        {libraries, "library changes", true},
        {work / "ModifiedLibrary", "no delete"},
        {autoSave, "no auto save"},
        {system / "x", "nothing"},
    };
    EXPECT_EQ(OthersInTheWayNote(places), "") << "root's program may write all of them";

    const int child = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] {
        writeBytes(out, OthersInTheWayNote(places) + "\n--\n" + CannotWriteMessage(copy.string(), EACCES) + "\n--\n" +
                            CannotWriteMessage((temp / "usage.log").string(), EACCES) + "\n--\n" +
                            CannotWriteMessage((system / "x").string(), EACCES));
        return 0;
    });
    ASSERT_EQ(child, 0);
    const std::string told = readBytes(out);
    const std::string user = plainUsersName();
    const auto q = [](const fs::path& path) { return "'" + path.string() + "'"; };
    EXPECT_EQ(told,
              "The Quellorvane cannot write some of your own folders and files, because they belong to another "
              "user:\r\r"
              "The folder " + q(config) + " belongs to root, not to you: your settings are not kept.\r"
              "The folder " + q(temp) + " belongs to root, not to you: temporary files.\r"
              "The file " + q(copy) + " belongs to root, not to you: library changes.\r"
              "The file " + q(autoSave) + " belongs to root, not to you: no auto save.\r"
              "\rThis happens when the Quellorvane is run as root with your folders. To give them back to you, run "
              "as root:\r\rchown -R " + user + ": " + q(config) + " " + q(temp) + " " + q(copy) + " " + q(autoSave) +
              "\n--\n"
              "The file " + q(copy) + " cannot be written: it belongs to root, not to you (to give it back to you, "
              "run as root: chown -R " + user + ": " + q(copy) + ").\n--\n"
              "The file " + q(temp / "usage.log") + " cannot be written: the folder " + q(temp) +
              " belongs to root, not to you (to give it back to you, run as root: chown -R " + user + ": " + q(temp) +
              ").\n--\n"
              "The file " + q(system / "x") + " cannot be written: Permission denied.");
    EXPECT_EQ(timesIn(told, "chown"), 3u);
}

// A name with a quote in it is given whole to the shell.
TEST(OthersFiles, TheCommandQuotesEveryName) {
    const std::string text = GiveBackText({"/home/u/it's here", "/home/u/plain"});
    EXPECT_NE(text.find(": '/home/u/it'\\''s here' '/home/u/plain'"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("To give them back to you, run as root: chown -R ", 0), 0u) << text;
}

}  // namespace
