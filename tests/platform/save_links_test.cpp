#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/files/atomic_save.h"
#include "platform/files/app_folders.h"
#include "platform/files/file_lock.h"
#include "platform/files/save_place.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"
#include "tests/support/writing.h"

// Saves and symbolic links: a document reached through a link of the
// user's own is saved into the file the link points to; a link that another
// user made leads a save only to that user's own files (link_rule.h); a
// save gives no file it writes a
// set-user-ID or set-group-ID bit, and does one save in one folder however
// the path is changed meanwhile.

namespace {

namespace fs = std::filesystem;
using qv::test::FileRights;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::kThirdUser;
using qv::test::plantLink;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;
using qv::test::writing;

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

// Root's program follows a link that another user made only onto a file or
// folder that the same user owns: at the file's name, on the way to it,
// through a chain of links, to a file not made yet. A refused link is no
// place (EACCES, told with its name) and nothing changes anywhere: root's
// file keeps its bytes, owner and mode, and nothing is made in root's
// folder. A link of root's own is followed; in a sticky folder that all may
// write, only root's (the folder owner's) is.
TEST(SaveLinks, RootRefusesALinkAnotherUserPlanted) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and other users";
    struct Case {
        const char* what;
        const char* folder;  // where the link stands: "theirs" (the plain user's) or "sticky" (root's, 1777)
        uid_t linkOwner;
        const char* linkText;  // "{roots}", "{users}", "{nobodys}" stand for the owners' folders
        const char* saved;     // under the folder
        const char* written;   // the file the save goes into, under the top; empty when refused
        const char* refusedAt = "";  // the link told, under the top, where not the one planted
    } const cases[] = {
        {"a user's link to root's file", "theirs", kPlainUser, "{roots}/x.lad", "x.lad", ""},
        {"a user's relative link to root's file", "theirs", kPlainUser, "../roots/x.lad", "x.lad", ""},
        {"a user's link to a file not made yet in root's folder", "theirs", kPlainUser, "{roots}/new.lad", "x.lad", ""},
        {"a user's folder link on the way to root's folder", "theirs", kPlainUser, "{roots}", "way/x.lad", ""},
        {"a user's folder link to their own folder above root's", "theirs", kPlainUser, "{users}/../roots", "way/x.lad",
         ""},
        {"a user's link to their own link to root's file", "theirs", kPlainUser, "{users}/to-roots", "x.lad", "",
         "users/to-roots"},
        {"another user's link in a user's folder", "theirs", kThirdUser, "{roots}/x.lad", "x.lad", ""},
        {"another user's folder link on the way", "theirs", kThirdUser, "{users}", "way/x.lad", ""},
        {"a user's link in a shared sticky folder to their own file", "sticky", kPlainUser, "{users}/x.lad", "x.lad",
         ""},
        {"a user's link to their own file", "theirs", kPlainUser, "{users}/x.lad", "x.lad", "users/x.lad"},
        {"a user's link to a file not made yet in their folder", "theirs", kPlainUser, "{users}/new.lad", "x.lad",
         "users/new.lad"},
        {"a user's folder link on the way to their own folder", "theirs", kPlainUser, "{users}", "way/x.lad",
         "users/x.lad"},
        {"another user's link to their own file", "theirs", kThirdUser, "{nobodys}/x.lad", "x.lad", "nobodys/x.lad"},
        {"root's link in a user's folder", "theirs", 0, "{roots}/x.lad", "x.lad", "roots/x.lad"},
        {"root's link in a shared sticky folder", "sticky", 0, "{roots}/x.lad", "x.lad", "roots/x.lad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder top;
        const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(top.path());
        ASSERT_TRUE(owners.made());
        ASSERT_TRUE(plantLink(owners.roots / "x.lad", owners.users / "to-roots", kPlainUser));
        const fs::path theirs = qv::test::makePlainUsersFolder(top.path(), "theirs");
        ASSERT_FALSE(theirs.empty());
        fs::create_directories(top.path() / "sticky");
        ::chmod((top.path() / "sticky").c_str(), 01777);
        std::string text = c.linkText;
        for (const auto& [mark, folder] : {std::pair{"{roots}", owners.roots}, std::pair{"{users}", owners.users},
                                           std::pair{"{nobodys}", owners.nobodys}})
            if (text.rfind(mark, 0) == 0) text = folder.string() + text.substr(std::string(mark).size());
        const fs::path folder = top.path() / c.folder;
        const bool onTheWay = std::string(c.saved).find('/') != std::string::npos;
        const fs::path link = folder / (onTheWay ? "way" : "x.lad");
        ASSERT_TRUE(plantLink(text, link, c.linkOwner));
        const std::map<fs::path, qv::test::FolderState> before = {
            {owners.roots, qv::test::stateOf(owners.roots)},
            {owners.users, qv::test::stateOf(owners.users)},
            {owners.nobodys, qv::test::stateOf(owners.nobodys)},
            {folder, qv::test::stateOf(folder)}};

        qv::SavePlace place;
        const int opened = place.open(folder / c.saved);
        const int32_t result = qv::saveAtomically(folder / c.saved, writing("diagram"));
        const bool followed = *c.written != '\0';
        EXPECT_EQ(opened, followed ? 0 : EACCES);
        EXPECT_EQ(place.refusedLink(), !followed);
        if (!followed) {
            EXPECT_EQ(place.refusedLinkPath(), *c.refusedAt ? top.path() / c.refusedAt : link);
        }
        EXPECT_EQ(result, followed ? 0 : 70);
        for (const auto& [where, state] : before) {
            if (followed && where == (top.path() / c.written).parent_path()) {
                EXPECT_EQ(readBytes(top.path() / c.written), "diagram");
                const bool made = state.entries.count(fs::path(c.written).filename()) == 0;
                EXPECT_EQ(namesIn(where).size(), state.entries.size() + (made ? 1 : 0));
                continue;
            }
            EXPECT_EQ(qv::test::stateOf(where), state) << where;
        }
    }
}

// A folder reached for what is read or removed in it takes the links on
// its way as a save does: root's program follows a user's link at the
// folder's name, or on the way, only onto a folder of that user's, and
// tells the link it refused.
TEST(SaveLinks, RootReachesAFolderThroughAUsersLinkOnlyWhereItIsTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and other users";
    TempFolder top;
    const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(top.path());
    ASSERT_TRUE(owners.made());
    const fs::path theirs = qv::test::makePlainUsersFolder(top.path(), "theirs");
    ASSERT_FALSE(theirs.empty());
    fs::create_directory(owners.roots / "inner");
    fs::create_directory(owners.users / "inner");
    struct Case {
        const char* what;
        uid_t linkOwner;
        fs::path linkText;
        const char* below;  // the folder reached, under the link
        fs::path reached;   // empty where refused
    } const cases[] = {
        {"a user's link to root's folder", kPlainUser, owners.roots, "", {}},
        {"a user's link on the way to root's folder", kPlainUser, owners.roots, "inner", {}},
        {"another user's link to the user's folder", kThirdUser, owners.users, "", {}},
        {"a user's link to their own folder", kPlainUser, owners.users, "", owners.users},
        {"a user's link on the way to their own folder", kPlainUser, owners.users, "inner", owners.users / "inner"},
        {"root's link to root's folder", 0, owners.roots, "", owners.roots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path link = theirs / "libraries";
        fs::remove(link);
        ASSERT_TRUE(plantLink(c.linkText, link, c.linkOwner));
        qv::SavePlace place;
        const int error = place.openFolder(*c.below ? link / c.below : link);
        EXPECT_EQ(error, c.reached.empty() ? EACCES : 0);
        EXPECT_EQ(place.refusedLink(), c.reached.empty());
        if (c.reached.empty()) {
            EXPECT_EQ(place.refusedLinkPath(), link);
        } else {
            EXPECT_EQ(place.folderPath(), fs::canonical(c.reached));
        }
    }
}

// A plain user saving in a sticky folder that all may write (/tmp,
// /var/tmp, /dev/shm), where another user has put a link at the name saved
// or at a folder on the way: the link is not followed, whatever it points
// to (the user's own file, or its maker's), and the file it names keeps its
// bytes. The user's own link there is followed, as is the folder owner's.
TEST(SaveLinks, APlainUserFollowsNoOtherUsersLinkInASharedStickyFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant links of other users";
    TempFolder top;
    const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(top.path());
    ASSERT_TRUE(owners.made());
    struct Case {
        const char* what;
        uid_t linkOwner;
        fs::path linkText;
        bool onTheWay;
        bool followed;
    } const cases[] = {
        {"another user's link to the user's file", kThirdUser, owners.users / "x.lad", false, false},
        {"another user's folder link on the way to the user's folder", kThirdUser, owners.users, true, false},
        {"another user's link to their own file", kThirdUser, owners.nobodys / "x.lad", false, false},
        {"the user's own link", kPlainUser, owners.users / "x.lad", false, true},
        {"the user's own folder link on the way", kPlainUser, owners.users, true, true},
        {"the folder owner's link", 0, owners.users / "x.lad", false, true},
    };
    for (const char* shared : {"/tmp", "/var/tmp", "/dev/shm"}) {
        struct stat info {};
        if (::stat(shared, &info) != 0 || (info.st_mode & 01002) != 01002) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(shared) + ": " + c.what);
            writeBytes(owners.users / "x.lad", "user's");
            writeBytes(owners.nobodys / "x.lad", "nobody's");
            const std::string name = "qv-links-" + std::to_string(::getpid()) + (c.onTheWay ? "" : ".lad");
            const fs::path link = fs::path(shared) / name;
            ASSERT_TRUE(plantLink(c.linkText, link, c.linkOwner));
            const fs::path saved = c.onTheWay ? link / "x.lad" : link;
            const int result = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] {
                return qv::saveAtomically(saved, writing("diagram"));
            });
            fs::remove(link);
            EXPECT_EQ(result, c.followed ? 0 : 70);
            EXPECT_EQ(readBytes(owners.users / "x.lad"), c.followed ? "diagram" : "user's");
            EXPECT_EQ(readBytes(owners.nobodys / "x.lad"), "nobody's");
            EXPECT_EQ(namesIn(owners.users), (std::vector<std::string>{"x.lad"}));
        }
    }
}

// The program's own files follow no link in its own folders (the work
// folder and those it keeps there): a link on the way ("Temp" a link to
// another folder) leaves the file unwritten, whoever made it, with the
// folder it points to unchanged. (The user's files kept there take links
// by the rule: own_folders_test.cpp.)
TEST(SaveLinks, NoLinkInTheProgramsOwnFoldersIsFollowedByItsOwnFiles) {
    TempFolder top;
    const fs::path work = top.path() / "work", elsewhere = top.path() / "elsewhere";
    fs::create_directories(work);
    fs::create_directories(elsewhere);
    writeBytes(elsewhere / "Library Before Delete.Slb", "elsewhere");
    qv::keepOwnFilesIn(work);
    ASSERT_EQ(::symlink(elsewhere.c_str(), (work / "Temp").c_str()), 0);
    const qv::test::FolderState before = qv::test::stateOf(elsewhere);

    qv::SavePlace place;
    EXPECT_EQ(place.open(work / "Temp" / "Library Before Delete.Slb", qv::NameLinks::Never), EACCES);
    EXPECT_TRUE(place.refusedLink());
    EXPECT_EQ(place.refusedLinkPath(), work / "Temp");
    EXPECT_EQ(qv::saveAtomically(work / "Temp" / "Library Before Delete.Slb", writing("library"), nullptr,
                                 qv::NameLinks::Never),
              70);
    EXPECT_EQ(qv::test::stateOf(elsewhere), before);
    EXPECT_TRUE(fs::is_symlink(work / "Temp"));
}

// Root saving in a user's folder keeps the rights of the file it replaces,
// and never gives the file it writes a set-user-ID or set-group-ID bit: not
// that of a user's file of those rights, nor that of a file that a link
// points to (the user's link to a file of theirs, root's link to a file of
// root's). No root-owned file with such a bit comes into the user's folder.
TEST(SaveLinks, ASaveNeverGivesASetUserOrSetGroupBit) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    constexpr int kNoLink = -1;
    struct Case {
        const char* what;
        FileRights file;  // of the file saved over, or that the link points to
        int linkOwner;    // of a link at the name saved, to a file in another folder of the file's owner
        FileRights after;
    } const cases[] = {
        {"a user's set-user-ID file", {kPlainUser, kPlainGroup, 04755}, kNoLink, {kPlainUser, kPlainGroup, 0755}},
        {"a user's set-group-ID file", {kPlainUser, kPlainGroup, 02775}, kNoLink, {kPlainUser, kPlainGroup, 0775}},
        {"a user's link to a set-user-ID file of theirs", {kPlainUser, kPlainGroup, 04755}, kPlainUser,
         {kPlainUser, kPlainGroup, 0755}},
        {"root's link to a set-user-ID file of root's", {0, 0, 04755}, 0, {0, 0, 0755}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        const fs::path theirs = qv::test::makePlainUsersFolder(top.path(), "theirs");
        ASSERT_FALSE(theirs.empty());
        const bool throughALink = c.linkOwner != kNoLink;
        fs::create_directories(top.path() / "bin");
        ASSERT_TRUE(qv::test::giveRights(top.path() / "bin", {c.file.owner, c.file.group, 0755}));
        const fs::path file = throughALink ? top.path() / "bin" / "tool" : theirs / "x.lad";
        writeBytes(file, "old");
        ASSERT_TRUE(qv::test::giveRights(file, c.file));
        const fs::path saved = theirs / "x.lad";
        if (throughALink) {
            ASSERT_TRUE(plantLink(file.string(), saved, static_cast<uid_t>(c.linkOwner)));
        }

        ASSERT_EQ(qv::saveAtomically(saved, writing("diagram")), 0);
        EXPECT_EQ(readBytes(file), "diagram");
        EXPECT_EQ(qv::test::rightsOf(file), c.after);
        EXPECT_EQ(namesIn(theirs), std::vector<std::string>{"x.lad"});
        struct stat info {};
        ASSERT_EQ(::lstat(saved.c_str(), &info), 0);
        EXPECT_EQ(S_ISLNK(info.st_mode), throughALink);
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
