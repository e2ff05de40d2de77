#include "app/symbols/window/left_out_libraries.h"

#include <gtest/gtest.h>

namespace {

using qv::app::LeftOutLibraries;
using qv::app::LeftOutLibrary;

LeftOutLibrary loop(const char* name) {
    return {name, std::string("The file '") + name + "' cannot be read: it is a loop of symbolic links."};
}

// Told once per set: filled again with the same files, or fewer, nothing
// is said; a file left out anew tells the whole set; a file that was
// listed again and is left out once more is told again, and one the window
// told in its own words is not.
TEST(LeftOutLibraries, EachSetIsToldOnce) {
    LeftOutLibraries files;
    struct Step {
        std::vector<LeftOutLibrary> leftOut;
        std::string told;
    } const steps[] = {
        {{}, ""},
        {{loop("/l/A.SLB")}, "The file '/l/A.SLB' cannot be read: it is a loop of symbolic links.\r\r"
                             "It is left out of the list of libraries."},
        {{loop("/l/A.SLB")}, ""},
        {{loop("/l/A.SLB"), loop("/l/B.SLB")},
         "The file '/l/A.SLB' cannot be read: it is a loop of symbolic links.\r"
         "The file '/l/B.SLB' cannot be read: it is a loop of symbolic links.\r\r"
         "They are left out of the list of libraries."},
        {{loop("/l/B.SLB")}, ""},
        {{}, ""},
        {{loop("/l/B.SLB")}, "The file '/l/B.SLB' cannot be read: it is a loop of symbolic links.\r\r"
                             "It is left out of the list of libraries."},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("fill " + std::to_string(++n));
        files.listed(step.leftOut);
        EXPECT_EQ(files.hasNews(), !step.told.empty());
        EXPECT_EQ(files.takeNews(), step.told);
        EXPECT_FALSE(files.hasNews());
    }
    files.toldElsewhere("/l/C.SLB");
    files.listed({loop("/l/B.SLB"), loop("/l/C.SLB")});
    EXPECT_FALSE(files.hasNews());
}

// Filled twice before it could be told (the window hidden), the set of the
// last fill is told, once.
TEST(LeftOutLibraries, NewsWaitsForTheWindowAndTellsTheLastSet) {
    LeftOutLibraries files;
    files.listed({loop("/l/A.SLB")});
    files.listed({loop("/l/A.SLB"), loop("/l/B.SLB")});
    EXPECT_TRUE(files.hasNews());
    EXPECT_NE(files.takeNews().find("/l/B.SLB"), std::string::npos);
    EXPECT_EQ(files.takeNews(), "");
    // Mended before it was told: nothing to tell.
    files.listed({loop("/l/D.SLB")});
    files.listed({});
    EXPECT_FALSE(files.hasNews());
}

}  // namespace
