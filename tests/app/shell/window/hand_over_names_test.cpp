// A second start hands its file's name over byte for byte: whatever bytes
// the name holds (a Latin-1 name as unzip leaves one from an old archive, a
// line break, a space of another kind at its end), the running program
// opens the very name that a first start given the same argument opens.

#include <string>
#include <vector>

#include "tests/app/shell/window/hand_over_fixture.h"

namespace {

using qv::test::runLoopUntil;
using qv::test::SecondStartHandOver;

TEST_F(SecondStartHandOver, OpensTheNameAFirstStartOpensByteForByte) {
    std::vector<std::string> opened;
    app->files.openDiagramFile = [&](qv::app::Application&, const std::string& path) {
        opened.push_back(path);
        return 0;
    };
    struct Case {
        const char* what;
        std::string argument;  // given in the test's folder
        std::string opened;    // there, as a first start opens it
    };
    const std::string here = folder.path().string() + "/";
    const std::vector<Case> cases = {
        {"Latin-1", "Schaltplan f\xfcr Pumpe.lad", here + "Schaltplan f\xfcr Pumpe.lad"},
        {"a line break", "two\nlines.lad", here + "two\nlines.lad"},
        {"a tab at its end", "tab.lad\t", here + "tab.lad\t"},
        {"a no-break space at its end", "nbsp.lad\xc2\xa0", here + "nbsp.lad\xc2\xa0"},
        {"blanks within its quotes", "' quoted.lad '", here + " quoted.lad "},
        // Blanks around an argument are its name's, for a first start too:
        // the shell has split the words already.
        {"blanks around it", "  plain.lad  ", here + "  plain.lad  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        secondStartWith({c.argument}, folder.path());
        runLoopUntil([&] { return !opened.empty(); }, std::chrono::seconds(5));
        runLoopUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(opened, std::vector<std::string>{c.opened});
    }
}

}  // namespace
