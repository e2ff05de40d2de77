#include <gtest/gtest.h>

#include "app/core/context/recent_files.h"

namespace {

using namespace qv::app;

// Every character one unit wide.
const TextWidth kOnePerChar = [](const std::string& text) { return static_cast<int32_t>(text.size()); };

TEST(RecentFiles, MostRecentFirstAndReAddingMovesUp) {
    RecentFiles files;
    for (const char* path : {"A", "B", "C", "D", "E"}) EXPECT_TRUE(AddRecentFile(files, path));
    EXPECT_EQ(files, (RecentFiles{"E", "D", "C", "B"}));
    EXPECT_TRUE(AddRecentFile(files, "C"));
    EXPECT_EQ(files, (RecentFiles{"C", "E", "D", "B"}));
    EXPECT_FALSE(AddRecentFile(files, " C "));
    EXPECT_EQ(files[0], "C");
    // Names differing in case are different files here.
    EXPECT_TRUE(AddRecentFile(files, "e"));
    EXPECT_EQ(files, (RecentFiles{"e", "C", "E", "D"}));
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

TEST(RecentFiles, APathWithOneBackslashOnlyLosesTheEndOfItsName) {
    EXPECT_EQ(ShortenPathToWidth(kOnePerChar, "C:\\averyverylongname.lad", 10, true), "C:\\aver...");
}

}  // namespace
