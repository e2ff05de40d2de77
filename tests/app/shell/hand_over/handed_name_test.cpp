// The name a second start hands over: whole, as the folder it was started
// in resolves it, so that a program started elsewhere opens that file, and
// otherwise as the first start opens it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/hand_over/handed_name.h"
#include "tests/support/started_in.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::app::HandedFileName;
using qv::test::StartedIn;

TEST(HandedFileName, MakesTheNameWholeFromTheFolderItWasStartedIn) {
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
        std::string handed;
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
        {"whole already", top / "sub", "/home/me/pump.lad", "/home/me/pump.lad"},
        {"whole, with steps", top, (top / "sub/../pump.lad").string(), (top / "pump.lad").string()},
        {"none", top, "", ""},
        {"blanks only", top, "   ", (top / "   ").string()},
        // Past the link ".." leads into "a": left as named, the system
        // resolves it as the folder it was started in did.
        {"up past a link", top, "link/../pump.lad", (top / "link/../pump.lad").string()},
        {"through a folder that is not there", top, "none/../pump.lad", (top / "none/../pump.lad").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StartedIn here(c.startedIn);
        EXPECT_EQ(HandedFileName(c.named), c.handed);
    }
}

}  // namespace
