// Why a link on a save's way is not followed, as the user is told it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/core/util/refused_links.h"
#include "platform/files/app_folders.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A link of the user's own is refused only on the way of the program's own
// files in its own folders, where "another user made" would be untrue: it
// is told as a link where a folder is needed. Another user's link is told
// as theirs. A link that is followed (the user's own on the way to a file
// of theirs, in the work folder too) is told nothing.
TEST(RefusedLinks, ALinkIsToldWhyItIsNotFollowedTrueToWhoMadeIt) {
    const qv::test::TempFolder top, work;
    qv::keepOwnFilesIn(work.path());
    const fs::path elsewhere = top.path() / "elsewhere";
    fs::create_directory(elsewhere);
    fs::create_directory_symlink(elsewhere, work.path() / "mine");
    fs::create_directory_symlink(elsewhere, top.path() / "mine");
    EXPECT_EQ(qv::app::RefusedLinkMessage(work.path() / "mine" / "x.tmp", qv::NameLinks::Never),
              "'" + (work.path() / "mine").string() + "' is a symbolic link, not a folder. Remove it and try again.");
    EXPECT_EQ(qv::app::RefusedLinkMessage(work.path() / "mine" / "x.dxf"), "");
    EXPECT_EQ(qv::app::RefusedLinkMessage(top.path() / "mine" / "x.dxf"), "");

    if (::geteuid() != 0) return;  // another user's link needs root's program and a plain user
    const qv::test::UsersLinkToRootsFile planted = qv::test::plantUsersLinkToRootsFile(top.path(), "x.dxf");
    ASSERT_TRUE(planted.made());
    EXPECT_EQ(qv::app::RefusedLinkMessage(planted.link),
              "The file '" + planted.link.string() +
                  "' is a symbolic link that another user made: it is not followed.");
}

}  // namespace
