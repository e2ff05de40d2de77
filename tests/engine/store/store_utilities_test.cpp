/*
 * Tests three separate helpers: copying bytes between numbered open files, shrinking a text array,
 * and clearing crossover marks whose lines no longer cross. The file tests register real temporary
 * files in the file table and read message boxes back from a scripted host. The crossover tests
 * share a small grid, alter one line or mark at a time and run the reset.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/rungcore.h"
#include "platform/files/file_table.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

namespace {

// Repeats every 26 bytes, so a copy that starts a few bytes off yields different text.
std::string pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

class FileCopy : public ::testing::Test {
protected:
    void SetUp() override { LIBMAIN(0, 1, 0); }
    // The copy routine takes file table numbers, so the opened stream is registered and its number
    // returned.
    int32_t open(const std::string& name, const char* mode) {
        return qv::FileTable::add(std::fopen(folder.file(name).c_str(), mode));
    }
    qv::test::TempFolder folder;
    qv::test::ScriptedHost host;
};

TEST_F(FileCopy, CopiesTheCountFromTheCurrentPositions) {
    qv::test::writeBytes(folder.file("src"), pattern(20000));
    const int32_t src = open("src", "rb");
    const int32_t dst = open("dst", "wb");
    std::fseek(qv::FileTable::get(src), 3, SEEK_SET);
    std::fputs("HEAD", qv::FileTable::get(dst));
    COPYFILEDATADLL(0, src, dst, 12345, 0);
    EXPECT_EQ(std::ftell(qv::FileTable::get(src)), 3 + 12345);
    qv::FileTable::close(src);
    // Closing flushes the buffered output; reading the file back earlier could miss bytes.
    qv::FileTable::close(dst);
    EXPECT_EQ(qv::test::readBytes(folder.file("dst")), "HEAD" + pattern(20000).substr(3, 12345));
}

TEST_F(FileCopy, CountBelowOneCopiesToTheEnd) {
    qv::test::writeBytes(folder.file("src"), pattern(25));
    int32_t src = open("src", "rb");
    int32_t dst = open("dst", "wb");
    COPYFILEDATADLL(0, src, dst, 0, 0);
    qv::FileTable::close(dst);
    EXPECT_EQ(qv::test::readBytes(folder.file("dst")), pattern(25));

    // Positioned after the last byte: nothing.
    dst = open("dst2", "wb");
    COPYFILEDATADLL(0, src, dst, -1, 0);
    qv::FileTable::close(src);
    qv::FileTable::close(dst);
    EXPECT_EQ(qv::test::readBytes(folder.file("dst2")), "");
}

TEST_F(FileCopy, StopsAtTheFirstErrorAndReportsOnlyWhenAsked) {
    qv::test::writeBytes(folder.file("src"), pattern(100));
    const int32_t src = open("src", "rb");
    const int32_t dst = open("dst", "wb");
    COPYFILEDATADLL(0, src, dst, 500, 0);
    EXPECT_TRUE(host.messageBoxes().empty());
    // The first copy ran to the end of the 100 bytes. Going back to the start makes the second the
    // same failing request, with only the reporting flag changed.
    std::rewind(qv::FileTable::get(src));
    COPYFILEDATADLL(0, src, dst, 500, 1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane [Error]");
    COPYFILEDATADLL(0, 400, dst, 5, 1);  // no such file number
    EXPECT_EQ(host.messageBoxes().size(), 2u);
    qv::FileTable::close(src);
    qv::FileTable::close(dst);
}

TEST(TextArrayShrink, KeepsElementsOneToNAndEmptiesElementZero) {
    RUNGCORE_TEXTARRAY texts;
    // An upper bound of 4 means five elements, 0 to 4.
    texts.size(4);
    for (int32_t i = 0; i <= 4; ++i) texts.set(i, "t" + std::to_string(i));
    RESIZESTRINGARRAYKEEP(&texts, 2);
    EXPECT_EQ(texts.upperBound(), 2);
    EXPECT_EQ(texts.get(0), "");
    EXPECT_EQ(texts.get(1), "t1");
    EXPECT_EQ(texts.get(2), "t2");
}

class Crossovers : public ::testing::Test {
protected:
    // A 4 x 4 grid whose used area reaches rung 3 and column 3, with a
    // crossing of four plain lines at the right end of horizontal cell (1, 1).
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        const DIAGRAMSIZE size{4, 4};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(4, 4);
        SIZELADXOVERARRAY(4, 4);
        SIZERUNGUSAGEARRAY();
        // Each of these four calls draws one arm of the crossing as a plain line, value 1; the
        // tests below alter a single arm.
        SETLADINDEXRBLINE(1, 1, 1, 1);
        SETLADINDEXRBLINE(1, 0, 2, 1);
        SETLADINDEXLTLINE(1, 1, 2, 1);
        SETLADINDEXLTLINE(2, 0, 2, 1);
        SETLADINDEXSYMBOLPTR(3, 1, 3, -1);
        SETRUNGUSAGEARRAY(0, 0);
        SETLADXOVER(1, 1, 1);
    }
};

TEST_F(Crossovers, AValidCrossingKeepsItsMark) {
    RESETINVALIDXOVERS();
    EXPECT_EQ(GETLADXOVER(1, 1), 1);
}

TEST_F(Crossovers, AJoinedOrMissingLineClearsTheMark) {
    // 1 | 8 is 9, so the arm is still there but no longer equals a plain line.
    SETLADINDEXLTLINE(2, 0, 2, 1 | 8);
    RESETINVALIDXOVERS();
    EXPECT_EQ(GETLADXOVER(1, 1), 0);

    // Restores the arm and sets the mark again, so the missing line is the one reason left for
    // clearing it.
    SETLADINDEXLTLINE(2, 0, 2, 1);
    SETLADXOVER(1, 1, 2);
    SETLADINDEXRBLINE(1, 0, 2, 0);
    RESETINVALIDXOVERS();
    EXPECT_EQ(GETLADXOVER(1, 1), 0);
}

TEST_F(Crossovers, MarksOnTheLastRungOrColumnAreNotExamined) {
    SETLADXOVER(3, 1, 2);  // rung 3 is the bottom used rung
    SETLADXOVER(1, 3, 2);  // column 3 is the rightmost used column
    RESETINVALIDXOVERS();
    EXPECT_EQ(GETLADXOVER(3, 1), 2);
    EXPECT_EQ(GETLADXOVER(1, 3), 2);
}

}  // namespace
