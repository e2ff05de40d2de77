#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/atomic_save.h"
#include "platform/files/file_lock.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

// Saves and symbolic links: a document reached through a link of the
// user's own is saved into the file the link points to; root's program does
// not follow a link that another user planted, gives no file it writes a
// set-user-ID or set-group-ID bit, and does one save in one folder however
// the path is changed meanwhile.

namespace {

namespace fs = std::filesystem;
using qv::test::FileRights;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::plantLink;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;

constexpr uid_t kOtherUser = 65534;  // nobody: neither root nor the folder's owner

std::function<int32_t(std::FILE*)> writing(const std::string& bytes) {
    return [bytes](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : 61;
    };
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

bool isLinkTo(const fs::path& link, const std::string& text) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(link, error)) && fs::read_symlink(link, error).string() == text;
}

// A document reached through a link of the user's own (as dotfile
// managers, shared folders and project trees make them) is saved into the
// file the link points to, whole, through a temporary file in that file's
// folder; the link stays a link and keeps pointing there.
TEST(SaveLinks, ASaveThroughTheUsersLinkUpdatesTheFileItPointsTo) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link in `links` -> its text
        std::string saved;                                       // the name saved, under `links`
        std::string target;                                      // the file it leads to, under the top
        bool targetThere;
    };
    TempFolder top;
    const std::vector<Case> cases = {
        {"a link to a file in another folder", {{"a.lad", "../real/a.lad"}}, "a.lad", "real/a.lad", true},
        {"an absolute link", {{"b.lad", (top.path() / "real" / "b.lad").string()}}, "b.lad", "real/b.lad", true},
        {"a link to a link", {{"c.lad", "c2.lad"}, {"c2.lad", "../real/c.lad"}}, "c.lad", "real/c.lad", true},
        {"a link to a file not made yet", {{"d.lad", "../real/d.lad"}}, "d.lad", "real/d.lad", false},
        {"a link in a folder reached through a link",
         {{"tree", "../real"}, {"e.lad", "tree/deep/e.lad"}},
         "e.lad",
         "real/deep/e.lad",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(top.path() / "links");
        fs::remove_all(top.path() / "real");
        fs::create_directories(top.path() / "links");
        fs::create_directories(top.path() / "real" / "deep");
        const fs::path target = top.path() / c.target;
        if (c.targetThere) {
            writeBytes(target, "old");
            ::chmod(target.c_str(), 0640);
        }
        for (const auto& [name, text] : c.links) ASSERT_EQ(::symlink(text.c_str(), (top.path() / "links" / name).c_str()), 0);
        const std::vector<std::string> linksBefore = namesIn(top.path() / "links");
        const std::vector<std::string> realBefore = namesIn(target.parent_path());

        const fs::path saved = top.path() / "links" / c.saved;
        ASSERT_EQ(qv::saveAtomically(saved, writing("new")), 0);
        for (const auto& [name, text] : c.links) EXPECT_TRUE(isLinkTo(top.path() / "links" / name, text)) << name;
        EXPECT_EQ(readBytes(target), "new");
        if (c.targetThere) {
            EXPECT_EQ(qv::test::rightsOf(target).mode, 0640u);
        }
        EXPECT_EQ(namesIn(top.path() / "links"), linksBefore) << "nothing made beside the link";
        std::vector<std::string> realAfter = realBefore;
        if (!c.targetThere) {
            realAfter.push_back(target.filename());
            std::sort(realAfter.begin(), realAfter.end());
        }
        EXPECT_EQ(namesIn(target.parent_path()), realAfter) << "nothing left beside the file";
    }
}

// The lock of a file reached through a link is the lock of the file the
// link points to: programs that opened the one name and the other come one
// after the other.
TEST(SaveLinks, AFileReachedThroughALinkIsLockedBesideTheFileItPointsTo) {
    TempFolder top;
    fs::create_directories(top.path() / "real");
    fs::create_directories(top.path() / "links");
    writeBytes(top.path() / "real" / "x.lad", "old");
    ASSERT_EQ(::symlink("../real/x.lad", (top.path() / "links" / "x.lad").c_str()), 0);
    qv::FileLock throughTheLink, direct;
    ASSERT_EQ(throughTheLink.tryLock(top.path() / "links" / "x.lad", true), 0);
    EXPECT_EQ(direct.tryLock(top.path() / "real" / "x.lad", true), EWOULDBLOCK);
    EXPECT_EQ(direct.tryLock(top.path() / "real" / "x.lad", false), EWOULDBLOCK);
    EXPECT_EQ(namesIn(top.path() / "links"), std::vector<std::string>{"x.lad"});
    throughTheLink.release();
    EXPECT_EQ(direct.tryLock(top.path() / "real" / "x.lad", true), 0);
}

// Root's program does not follow a link whose owner is neither root nor
// the owner of the folder it stands in (another user planted it, in a
// folder of root's or of a third user's, at the file's name or on the way
// to it): the save is refused as a file that may not be written, and
// neither the link nor the file it points to changes. A link of the
// folder's owner, or of root's, is the user's own and is followed.
TEST(SaveLinks, RootRefusesALinkAnotherUserPlanted) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and other users";
    struct Case {
        const char* what;
        const char* folder;  // "shared" (root's, everyone may write) or "theirs" (the plain user's)
        uid_t linkOwner;
        const char* linkText;
        const char* saved;  // under the folder
        bool followed;
    } const cases[] = {
        {"another user's link in a folder of root's", "shared", kPlainUser, "../real/x.lad", "x.lad", false},
        {"another user's link in a user's folder", "theirs", kOtherUser, "../real/x.lad", "x.lad", false},
        {"another user's folder link on the way", "theirs", kOtherUser, "../real", "x.lad/../sub/x.lad", false},
        {"the folder owner's own link", "theirs", kPlainUser, "../real/x.lad", "x.lad", true},
        {"root's link in a user's folder", "theirs", 0, "../real/x.lad", "x.lad", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        const fs::path theirs = qv::test::makePlainUsersFolder(top.path(), "theirs");
        ASSERT_FALSE(theirs.empty());
        fs::create_directories(top.path() / "shared");
        ::chmod((top.path() / "shared").c_str(), 0777);
        fs::create_directories(top.path() / "real" / "sub");
        writeBytes(top.path() / "real" / "x.lad", "root's");
        writeBytes(top.path() / "real" / "sub" / "x.lad", "root's");
        const fs::path folder = top.path() / c.folder;
        const bool onTheWay = std::string(c.saved).find('/') != std::string::npos;
        const fs::path link = folder / (onTheWay ? "way" : "x.lad");
        ASSERT_TRUE(plantLink(c.linkText, link, c.linkOwner));
        const fs::path saved = onTheWay ? folder / "way" / "sub" / "x.lad" : link;

        const int32_t result = qv::saveAtomically(saved, writing("diagram"));
        EXPECT_EQ(result, c.followed ? 0 : 70);
        EXPECT_TRUE(isLinkTo(link, c.linkText));
        const fs::path target = top.path() / "real" / (onTheWay ? "sub/x.lad" : "x.lad");
        EXPECT_EQ(readBytes(target), c.followed ? "diagram" : "root's");
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{link.filename()}) << "nothing made beside the link";
        EXPECT_EQ(namesIn(target.parent_path()).size(), onTheWay ? 1u : 2u) << "nothing left beside the file";
    }
}

// Root saving in a user's folder keeps the rights of the file it replaces,
// and never gives the file it writes a set-user-ID or set-group-ID bit: not
// that of a user's file of those rights, nor that of a file that a user's
// link points to. No root-owned file with such a bit comes into the user's
// folder.
TEST(SaveLinks, ASaveNeverGivesASetUserOrSetGroupBit) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    struct Case {
        const char* what;
        FileRights file;  // of the file saved over, or that the link points to
        bool throughTheUsersLink;
        FileRights after;
    } const cases[] = {
        {"a user's set-user-ID file", {kPlainUser, kPlainGroup, 04755}, false, {kPlainUser, kPlainGroup, 0755}},
        {"a user's set-group-ID file", {kPlainUser, kPlainGroup, 02775}, false, {kPlainUser, kPlainGroup, 0775}},
        {"a user's link to a set-user-ID file of root's", {0, 0, 04755}, true, {0, 0, 0755}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        const fs::path theirs = qv::test::makePlainUsersFolder(top.path(), "theirs");
        ASSERT_FALSE(theirs.empty());
        fs::create_directories(top.path() / "bin");
        const fs::path file = c.throughTheUsersLink ? top.path() / "bin" / "tool" : theirs / "x.lad";
        writeBytes(file, "old");
        ASSERT_TRUE(qv::test::giveRights(file, c.file));
        const fs::path saved = theirs / "x.lad";
        if (c.throughTheUsersLink) {
            ASSERT_TRUE(plantLink(file.string(), saved, kPlainUser));
        }

        ASSERT_EQ(qv::saveAtomically(saved, writing("diagram")), 0);
        EXPECT_EQ(readBytes(file), "diagram");
        EXPECT_EQ(qv::test::rightsOf(file), c.after);
        EXPECT_EQ(namesIn(theirs), std::vector<std::string>{"x.lad"});
        struct stat info {};
        ASSERT_EQ(::lstat(saved.c_str(), &info), 0);
        EXPECT_EQ(S_ISLNK(info.st_mode), c.throughTheUsersLink);
        EXPECT_FALSE(info.st_uid == 0 && (info.st_mode & 06000) != 0) << "a root-owned set-ID file in the user's folder";
    }
}

// Root saves into a user's folder, which the user exchanges for a link to a
// folder of root's: before the save, while it holds the file's lock, or
// while the file is written. The save goes wholly into the folder it
// started in (now under another name); root's folder keeps its file, and
// no temporary or lock file comes into it.
TEST(SaveLinks, AFolderExchangedDuringASaveTakesNoPartOfItElsewhere) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    for (const bool whileWriting : {false, true}) {
        SCOPED_TRACE(whileWriting ? "while the file is written" : "under the lock, before the save");
        TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        const fs::path home = qv::test::makePlainUsersFolder(top.path(), "home");
        ASSERT_FALSE(home.empty());
        const fs::path docs = qv::test::makePlainUsersFolder(home, "docs");
        ASSERT_FALSE(docs.empty());
        const fs::path roots = top.path() / "roots";
        fs::create_directories(roots);
        writeBytes(roots / "x.lad", "root's");
        writeBytes(docs / "x.lad", "old");
        const auto exchange = [&] {
            fs::rename(docs, home / "docs.old");
            return plantLink(roots.string(), docs, kPlainUser);
        };

        qv::FileLock lock;
        ASSERT_EQ(lock.tryLock(docs / "x.lad", true), 0);
        if (!whileWriting) {
            ASSERT_TRUE(exchange());
        }
        const int32_t result = qv::saveAtomically(docs / "x.lad", [&](std::FILE* file) {
            if (whileWriting && !exchange()) return 57;
            return writing("diagram")(file);
        });
        lock.removeAndRelease();
        EXPECT_EQ(result, 0);
        EXPECT_EQ(readBytes(roots / "x.lad"), "root's");
        EXPECT_EQ(namesIn(roots), std::vector<std::string>{"x.lad"});
        EXPECT_EQ(readBytes(home / "docs.old" / "x.lad"), "diagram");
        EXPECT_EQ(namesIn(home / "docs.old"), std::vector<std::string>{"x.lad"});
    }
}

}  // namespace
