/*
 * Checks small helpers for paths, text, arrays, rectangles, status texts and the command line,
 * mostly with tables of inputs and expected results. The tests share no state, so each can run
 * alone. Many of the expected values pin edge cases that callers can depend on, such as array
 * searches that pass over element 0 and codes without a text that give an empty string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/util/drawing_utils.h"
#include "app/core/util/path_utils.h"
#include "app/core/util/text_utils.h"
#include "app/shell/window/command_line.h"
#include "app/shell/window/status_messages.h"

namespace {

using namespace qv::app;

TEST(PathUtilities, CombinePath) {
    struct Case {
        const char *folder, *name, *path;
    };
    // A separator on both sides of the joint becomes one, and a missing one is added, except after
    // a bare drive such as "C:" or an empty folder. Blanks in the name are kept.
    for (const Case& c : {Case{"C:\\Work\\", "\\file.lad", "C:\\Work\\file.lad"}, Case{"C:", "file.lad", "C:file.lad"},
                          Case{"/home/me", " a.lad ", "/home/me/ a.lad "}, Case{"/home/me/", "/a.lad", "/home/me/a.lad"},
                          Case{"", "a.lad", "a.lad"}})
        EXPECT_EQ(CombinePath(c.folder, c.name), c.path) << c.folder << " + " << c.name;
}

TEST(PathUtilities, SplitPath) {
    struct Case {
        const char *path, *drive, *folder, *name;
    };
    // The three parts put together again give the path unchanged: the drive keeps its colon and
    // the folder its closing separator. A path that ends in a separator has an empty name.
    for (const Case& c : {Case{"C:\\Work\\Sub\\file.lad", "C:", "\\Work\\Sub\\", "file.lad"},
                          Case{"file.lad", "", "", "file.lad"}, Case{"\\a\\b.lad", "", "\\a\\", "b.lad"},
                          Case{"C:file.lad", "C:", "", "file.lad"}, Case{"C:\\dir\\", "C:", "\\dir\\", ""},
                          Case{"/home/me/x y.lad", "", "/home/me/", "x y.lad"}}) {
        EXPECT_EQ(GetDriveOfPath(c.path), c.drive) << c.path;
        EXPECT_EQ(GetFolderOfPath(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileNameOfPath(c.path), c.name) << c.path;
    }
}

TEST(PathUtilities, IsValidFileName) {
    EXPECT_TRUE(IsValidFileName(std::string(255, 'a')));
    EXPECT_FALSE(IsValidFileName(std::string(256, 'a')));
    EXPECT_FALSE(IsValidFileName("   "));
    // The last literal is written in two pieces because a hex escape takes in every hex digit that
    // follows, and "b" is one.
    for (const char* bad : {"a|b", "a\"b", "a*b", "a/b", "a:b", "a<b", "a>b", "a?b", "a\\b", "a\tb", "a\x81" "b"})
        EXPECT_FALSE(IsValidFileName(bad)) << bad;
    EXPECT_TRUE(IsValidFileName(" My Diagram (2).lad "));
}

TEST(PathUtilities, MakeIdentifier) {
    struct Case {
        const char *text, *identifier;
    };
    // The leading blank goes, inner blanks become underscores, letters become capitals and the
    // result stops at 8 characters. In "Relays & Timers" the "&" is dropped but both blanks around
    // it stay, giving RELAYS__TIMERS, cut to RELAYS__.
    for (const Case& c : {Case{" my first library", "MY_FIRST"}, Case{"a-b.c@d", "ABC@D"}, Case{"", ""},
                          Case{"x1 y2", "X1_Y2"}, Case{"Relays & Timers", "RELAYS__"}})
        EXPECT_EQ(MakeIdentifier(c.text), c.identifier) << c.text;
}

TEST(TextUtilities, ReplaceAllCountsAndIgnoresCase) {
    std::string text = "a  b  c";
    EXPECT_EQ(ReplaceAll(text, "  ", " "), 2);
    EXPECT_EQ(text, "a b c");
    std::string words = "Cat cat CAT";
    EXPECT_EQ(ReplaceAll(words, "cat", "dog"), 3);
    EXPECT_EQ(words, "dog dog dog");
    // The replacement contains the text searched for, so replacing until none is left would never
    // end. Nothing is changed and the count is 0.
    std::string endless = "aa";
    EXPECT_EQ(ReplaceAll(endless, "a", "aa"), 0);
    EXPECT_EQ(endless, "aa");
}

TEST(TextUtilities, ArraysAndKeys) {
    // The result is a yes or no, not a position: "B" stands at index 2 and the answer is 1.
    EXPECT_EQ(TextInArray({"unused", "A", "B"}, "B"), 1);
    EXPECT_EQ(TextInArray({"B"}, "B"), 0);  // element 0 is not looked at
    // The 7 at index 0 is passed over for the one at index 2, which leaves 0 free to mean not
    // found.
    EXPECT_EQ(IndexInArray({7, 5, 7}, 7), 2);
    EXPECT_EQ(IndexInArray({7, 5}, 9), 0);
    EXPECT_EQ(LogicalNot(0), 1);
    EXPECT_EQ(LogicalNot(-1), 0);
    // 47 and 58 stand just outside the accepted run from 48 to 57. 38 is refused between 37 and
    // 39, so those two are accepted singly, not as a range.
    for (int key : {8, 13, 37, 39, 46, 48, 57}) EXPECT_NE(IsNumericKey(key), 0) << key;
    for (int key : {38, 40, 45, 47, 58, 65}) EXPECT_EQ(IsNumericKey(key), 0) << key;
}

TEST(DrawingUtilities, UnionOfRectsSkipsEmptyOnes) {
    EXPECT_EQ(UnionOfRects({{5, 5, 5, 5}, {10, 10, 20, 20}}).Left, 5);  // the first is always taken
    // Were the empty rectangle counted, Left and Top would be 0. Without it the smallest Left is
    // 10 and Top 5, the largest Right 30 and Bottom 20.
    const RUNGCORE_RECT r = UnionOfRects({{10, 10, 20, 20}, {0, 0, 0, 0}, {15, 5, 30, 12}});
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 5);
    EXPECT_EQ(r.Right, 30);
    EXPECT_EQ(r.Bottom, 20);
}

TEST(StatusMessages, TextsByCode) {
    // For code 0 the second argument chooses between two texts.
    EXPECT_EQ(StatusMessageText(0, 0), "Ladder Diagram Design");
    EXPECT_EQ(StatusMessageText(0, 1), "Legend Design");
    EXPECT_EQ(StatusMessageText(4, 0), "Loading file...");
    EXPECT_EQ(StatusMessageText(11, 0), "Analyzing short circuit...");
    EXPECT_EQ(StatusMessageText(13, 0), "Exporting to DXF file...");
    EXPECT_EQ(StatusMessageText(14, 0), "");
    EXPECT_EQ(StatusMessageText(-1, 0), "");
}

TEST(CommandLine, ArgumentsOneByOne) {
    const CommandLine a = ParseCommandLine({"/load", "/home/me/My Diagram.lad", "/noini"});
    EXPECT_EQ(a.FileName, "/home/me/My Diagram.lad");
    EXPECT_TRUE(a.NoIni);
    // The quotes are part of the argument itself here and are taken off the name.
    const CommandLine b = ParseCommandLine({"\"/tmp/two words.lad\""});
    EXPECT_EQ(b.FileName, "/tmp/two words.lad");
    EXPECT_FALSE(b.LoadSwitch);
    // Switches are known by "--" as well as "/", in capitals or small letters. The colour switch
    // without a number after it gives 1.
    const CommandLine c = ParseCommandLine({"--NOAUTOLOAD", "--nofontcheck", "/ChangeBitmapBackgroundColor"});
    EXPECT_TRUE(c.NoAutoLoad);
    EXPECT_TRUE(c.NoFontCheck);
    EXPECT_EQ(c.BitmapBackgroundColor, 1);
    EXPECT_EQ(ParseCommandLine({"/changebitmapbackgroundcolor", "255"}).BitmapBackgroundColor, 255);
    // "/noini 0" still reads the settings; a switch inside a name is no switch.
    EXPECT_FALSE(ParseCommandLine({"/noini", "0"}).NoIni);
    const CommandLine d = ParseCommandLine({"/data/noini.lad"});
    EXPECT_FALSE(d.NoIni);
    EXPECT_EQ(d.FileName, "/data/noini.lad");
}

}  // namespace
