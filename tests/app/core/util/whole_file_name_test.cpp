// A name from outside made whole, as the folder the program was started in
// resolves it: a program started elsewhere, or a later start, finds that
// file, and the document keeps the folder it is in.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/util/whole_file_name.h"
#include "tests/support/scoped_env.h"
#include "tests/support/started_in.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::app::WholeFileName;
using qv::test::StartedIn;

TEST(WholeFileName, MakesTheNameWholeFromTheFolderItWasStartedIn) {
    qv::test::TempFolder folder;
    const fs::path top = fs::canonical(folder.path());
    fs::create_directories(top / "sub");
    fs::create_directories(top / "a" / "b");
    // A link to a folder two steps down: its ".." is "a", not the top.
    fs::create_directory_symlink(top / "a" / "b", top / "link");
    struct Case {
        const char* what;
        fs::path startedIn;
        std::string named;
        std::string whole;
        // What the shell told as the folder it started the program in
        // (PWD); none: a name of another folder.
        std::optional<std::string> told = std::nullopt;
    };
    const std::vector<Case> cases = {
        {"a bare name", top, "pump.lad", (top / "pump.lad").string()},
        {"in a folder below", top, "sub/pump.lad", (top / "sub/pump.lad").string()},
        {"through the folder above", top / "sub", "../pump.lad", (top / "pump.lad").string()},
        {"through this folder", top, "./sub/./pump.lad", (top / "sub/pump.lad").string()},
        {"down and up again", top, "sub/../pump.lad", (top / "pump.lad").string()},
        // The name as the command line left it, the name a first start
        // opens: blanks and spaces of other kinds kept.
        {"with blanks around it", top, "  pump.lad ", (top / "  pump.lad ").string()},
        {"with a tab and a line break", top, "pump\n.lad\t", (top / "pump\n.lad\t").string()},
        {"Latin-1", top, "f\xfcr.lad", (top / "f\xfcr.lad").string()},
        {"whole already", top / "sub", "/home/me/pump.lad", "/home/me/pump.lad"},
        {"whole, with steps", top, (top / "sub/../pump.lad").string(), (top / "pump.lad").string()},
        {"none", top, "", ""},
        {"blanks only", top, "   ", (top / "   ").string()},
        // Past the link ".." leads into "a": left as named, the system
        // resolves it as the folder it was started in did.
        {"up past a link", top, "link/../pump.lad", (top / "link/../pump.lad").string()},
        {"through a folder that is not there", top, "none/../pump.lad", (top / "none/../pump.lad").string()},
        // Started in a folder reached through a link: the name the user
        // reached it by, links not resolved.
        {"in a folder through a link", top / "a" / "b", "pump.lad", (top / "link/pump.lad").string(),
         (top / "link").string()},
        {"above a folder through a link", top / "a" / "b", "../pump.lad", (top / "link/../pump.lad").string(),
         (top / "link").string()},
        // A folder told that is not this one, or not named plainly, is
        // not taken.
        {"told another folder", top / "sub", "pump.lad", (top / "sub/pump.lad").string(), top.string()},
        {"told with steps", top / "a" / "b", "pump.lad", (top / "a/b/pump.lad").string(),
         (top / "link/../b").string()},
        {"told a relative name", top / "sub", "pump.lad", (top / "sub/pump.lad").string(), "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StartedIn here(c.startedIn);
        const qv::test::ScopedEnv told("PWD", c.told);
        EXPECT_EQ(WholeFileName(c.named), c.whole);
    }
}

}  // namespace
