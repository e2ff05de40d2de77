/*
 * Saves and loads log files through SaveLogFile and LoadLogFile in a temporary folder of each
 * test's own. Both return 0 on success and another number on failure, so a test asserts the 0
 * before it looks at the result. Saved files are compared byte for byte, and files to be loaded
 * are written raw, so neither function is checked only against the other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/simulation/log_files.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace qv::app;

std::string bytesOf(const std::filesystem::path& path) {
    // Binary mode keeps \r\n as two bytes on every platform. A file that cannot be opened reads as
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LogFiles, LinesEndWithCarriageReturnAndLineFeed) {
    qv::test::TempFolder folder;
    const auto path = folder.file("run.LOG");
    ASSERT_EQ(SaveLogFile(path, {"Circuit Energized", "PUMP, Energized, h0:m0:s1.05 / h0:m0:s1.05"}), 0);
    EXPECT_EQ(bytesOf(path), "Circuit Energized\r\nPUMP, Energized, h0:m0:s1.05 / h0:m0:s1.05\r\n");
}

TEST(LogFiles, AnEmptyLogSavesAsAnEmptyFileAndReadsBackEmpty) {
    qv::test::TempFolder folder;
    const auto path = folder.file("empty.LOG");
    ASSERT_EQ(SaveLogFile(path, {}), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    // The old line shows that a load replaces what the vector held, even when the file has no
    // lines.
    std::vector<std::string> lines{"old"};
    ASSERT_EQ(LoadLogFile(path, lines), 0);
    EXPECT_TRUE(lines.empty());
}

TEST(LogFiles, AnyLineEndReadsAsOneLine) {
    qv::test::TempFolder folder;
    const auto path = folder.file("mixed.LOG");
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the load. \r\n must count as one end, or an empty line would stand between a and b; d counts
    // as a line without an end.
    std::ofstream(path, std::ios::binary) << "a\r\nb\nc\rd";
    std::vector<std::string> lines;
    ASSERT_EQ(LoadLogFile(path, lines), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(LogFiles, AFileOverTheLimitIsNotRead) {
    qv::test::TempFolder folder;
    const auto path = folder.file("big.LOG");
    std::ofstream(path, std::ios::binary) << std::string(100, 'x');
    std::vector<std::string> lines{"kept"};
    // 100 bytes against a limit of 50: the load fails before it touches the caller's lines.
    EXPECT_EQ(LoadLogFile(path, lines, 50), 7);
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST(LogFiles, OnlyTheNewestLinesUpToTheLimitAreKept) {
    qv::test::TempFolder folder;
    const auto path = folder.file("long.LOG");
    std::ofstream(path, std::ios::binary) << "1\r\n2\r\n3\r\n4\r\n5";
    struct Case {
        size_t limit;
        std::vector<std::string> kept;
    };
    // The file has five lines, the last without an end. A limit of 2 drops 1, 2 and 3 and keeps 4
    // and 5 in file order; 9 is more than there are, so all stay.
    const Case cases[] = {{1, {"5"}}, {2, {"4", "5"}}, {5, {"1", "2", "3", "4", "5"}}, {9, {"1", "2", "3", "4", "5"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        std::vector<std::string> lines;
        ASSERT_EQ(LoadLogFile(path, lines, kMaxLogFileBytes, c.limit), 0);
        EXPECT_EQ(lines, c.kept);
    }
    // The log's own limit holds when none is given.
    std::ofstream(path, std::ios::binary) << std::string(kMaxLogLines + 7, '\n');
    std::vector<std::string> lines;
    ASSERT_EQ(LoadLogFile(path, lines), 0);
    EXPECT_EQ(lines.size(), static_cast<size_t>(kMaxLogLines));
}

TEST(LogFiles, AFailedSaveLeavesTheOldFileWhole) {
    qv::test::TempFolder folder;
    EXPECT_NE(SaveLogFile(folder.file("missing/run.LOG"), {"x"}), 0);
    const auto path = folder.file("run.LOG");
    ASSERT_EQ(SaveLogFile(path, {"first"}), 0);
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const int32_t error = SaveLogFile(path, {"second"});
    // Given back before anything is checked, so that a skip or a failure still leaves a folder
    // whose files can be deleted.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    if (error == 0) GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(bytesOf(path), "first\r\n");
}

}  // namespace
