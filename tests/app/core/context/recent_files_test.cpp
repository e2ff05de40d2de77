#include <gtest/gtest.h>

#include <QString>

#include "app/core/context/recent_files.h"

namespace {

using namespace qv::app;

// Every character one unit wide.
const TextWidth kOnePerChar = [](const std::string& text) { return static_cast<int32_t>(text.size()); };

// Every character one unit wide, a character of UTF-8 being its lead byte
// and the bytes that follow it.
const TextWidth kOnePerUtf8Char = [](const std::string& text) {
    int32_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
};

bool wholeUtf8(const std::string& text) { return QString::fromStdString(text).toStdString() == text; }

TEST(RecentFiles, MostRecentFirstAndReAddingMovesUp) {
    RecentFiles files;
    for (const char* path : {"A", "B", "C", "D", "E"}) EXPECT_TRUE(AddRecentFile(files, path));
    EXPECT_EQ(files, (RecentFiles{"E", "D", "C", "B"}));
    EXPECT_TRUE(AddRecentFile(files, "C"));
    EXPECT_EQ(files, (RecentFiles{"C", "E", "D", "B"}));
    EXPECT_FALSE(AddRecentFile(files, "C"));
    // Names differing in case or in blanks at their ends are different
    // files here, each kept as named.
    EXPECT_TRUE(AddRecentFile(files, "e"));
    EXPECT_EQ(files, (RecentFiles{"e", "C", "E", "D"}));
    EXPECT_TRUE(AddRecentFile(files, " C "));
    EXPECT_EQ(files, (RecentFiles{" C ", "e", "C", "E"}));
}

TEST(RecentFiles, CompactKeepsTheOrder) {
    RecentFiles files{"", "B", "", "D"};
    CompactRecentFiles(files);
    EXPECT_EQ(files, (RecentFiles{"B", "D", "", ""}));
}

TEST(RecentFiles, SplitFolderNames) {
    std::vector<std::string> names;
    EXPECT_EQ(SplitFolderNames("\\a\\bb\\c\\", names), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "bb", "c"}));
    EXPECT_EQ(SplitFolderNames("\\a", names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{""}));
}

TEST(RecentFiles, ShortPathsAreShownWholeAsTheFileSystemHasThem) {
    EXPECT_EQ(RecentFileCaption(kOnePerChar, 250, 1, "/tmp/Drv/Motor Start.lad"), "&1 /tmp/Drv/Motor Start.lad");
}

// A caption shows the file's name as the file system has it: blanks at its
// ends kept (" h.lad" beside h.lad is another file), also where the name is
// cut, and an '&' of its own shown, not taken for the access letter's mark.
TEST(RecentFiles, CaptionsShowTheNameAsItIs) {
    struct Case {
        const char* path;
        int32_t limit;
        const char* caption;
    } const cases[] = {
        {"/w/ h.lad", 250, "&1 /w/ h.lad"},
        {"/w/h.lad ", 250, "&1 /w/h.lad "},
        {"/w/  ", 250, "&1 /w/  "},
        {"/w/R&D.lad", 250, "&1 /w/R&&D.lad"},
        {"/w/ a long name.lad", 12, "&1 /w/ a lon..."},
    };
    for (const Case& c : cases) EXPECT_EQ(RecentFileCaption(kOnePerChar, c.limit, 1, c.path), c.caption) << c.path;
}

TEST(RecentFiles, InnerFoldersShortenFirstThenTheName) {
    const std::string path = "C:\\First\\Second\\Third\\Last\\name.lad";  // 35 characters
    EXPECT_EQ(ShortenPathToWidth(kOnePerChar, path, 35, true), path);
    // The second folder loses characters first, marked with "..." (which
    // first makes it wider: "Secon...", "Seco...", "Sec...", "Se...").
    EXPECT_EQ(ShortenPathToWidth(kOnePerChar, path, 34, true), "C:\\First\\Se...\\Third\\Last\\name.lad");
    const std::string tight = ShortenPathToWidth(kOnePerChar, path, 20, true);
    EXPECT_LE(tight.size(), 20u);
    EXPECT_EQ(tight.rfind("C:\\", 0), 0u);
    // When even single-letter folders do not leave room, the name is cut.
    const std::string cut = ShortenPathToWidth(kOnePerChar, "C:\\a\\b\\averyveryverylongname.lad", 16, true);
    EXPECT_LE(cut.size(), 16u);
    EXPECT_NE(cut.find("..."), std::string::npos);
}

TEST(RecentFiles, FitTextWithEllipsis) {
    EXPECT_EQ(FitTextWithEllipsis(kOnePerChar, "abcdef", 6), "abcdef");
    EXPECT_EQ(FitTextWithEllipsis(kOnePerChar, "abcdef", 5), "ab...");
    EXPECT_EQ(FitTextWithEllipsis(kOnePerChar, "abcdef", 1), "a...");
}

// A path is shortened by whole letters, also where a letter takes more than
// one byte: a menu caption never shows half a letter.
TEST(RecentFiles, PathsInOtherScriptsAreShortenedByWholeLetters) {
    const std::string path = "/home/иван/Схемы/Насосная станция/насос и вентилятор.lad";
    const int32_t full = kOnePerUtf8Char(path);
    EXPECT_EQ(ShortenPathToWidth(kOnePerUtf8Char, path, full, true), path);
    EXPECT_EQ(ShortenPathToWidth(kOnePerUtf8Char, path, full - 1, true),
              "/home/и.../С.../Насосная станция/насос и вентилятор.lad");
    for (int32_t limit = 1; limit < full; ++limit) {
        SCOPED_TRACE(limit);
        const std::string shortened = ShortenPathToWidth(kOnePerUtf8Char, path, limit, true);
        EXPECT_TRUE(wholeUtf8(shortened)) << shortened;
        if (limit >= 30) {
            EXPECT_LE(kOnePerUtf8Char(shortened), limit) << shortened;
        }
    }
    EXPECT_EQ(FitTextWithEllipsis(kOnePerUtf8Char, "насос.lad", 5), "на...");
    EXPECT_EQ(RecentFileCaption(kOnePerUtf8Char, 25, 2, "/a/Схема насосной станции.lad"),
              "&2 /a/Схема насосной стан...");
}

TEST(RecentFiles, APathWithOneBackslashOnlyLosesTheEndOfItsName) {
    EXPECT_EQ(ShortenPathToWidth(kOnePerChar, "C:\\averyverylongname.lad", 10, true), "C:\\aver...");
}

}  // namespace
