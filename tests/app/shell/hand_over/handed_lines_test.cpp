// The lines a second start sends, cut as the bytes come: whole names in
// order, whatever the pieces, and what no name could be dropped without
// being held.

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>
#include <vector>

#include "app/shell/hand_over/handed_lines.h"

namespace {

using qv::app::HandedLines;

std::vector<std::string> texts(const std::vector<QByteArray>& lines) {
    std::vector<std::string> out;
    for (const QByteArray& line : lines) out.push_back(line.toStdString());
    return out;
}

// Every piece given in turn; the lines all of them completed.
std::vector<std::string> takeAll(HandedLines& lines, const std::vector<std::string>& pieces) {
    std::vector<std::string> out;
    for (const std::string& piece : pieces) {
        const std::vector<std::string> some = texts(lines.Take(QByteArray::fromStdString(piece)));
        out.insert(out.end(), some.begin(), some.end());
    }
    return out;
}

TEST(HandedLines, GivesTheNamesWholeAndInOrderHoweverTheBytesCome) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::vector<std::string> lines;
        size_t held;  // bytes of the unfinished line afterwards
    };
    const std::string longest(HandedLines::kLongestLine, 'a');
    const std::vector<Case> cases = {
        {"one line", {"/home/me/pump.lad\n"}, {"/home/me/pump.lad"}, 0},
        {"an empty line (a start without a file)", {"\n"}, {""}, 0},
        {"two lines at once", {"/a.lad\n/b.lad\n"}, {"/a.lad", "/b.lad"}, 0},
        {"a line in pieces", {"/ho", "me/p", "ump.lad", "\n"}, {"/home/pump.lad"}, 0},
        {"an unfinished line held", {"/a.lad\n/b"}, {"/a.lad"}, 2},
        {"the longest name", {longest, "\n"}, {longest}, 0},
        {"the longest name and its newline at once", {longest + "\n/b\n"}, {longest, "/b"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandedLines lines;
        EXPECT_EQ(takeAll(lines, c.pieces), c.lines);
        EXPECT_EQ(lines.Held(), c.held);
    }
}

TEST(HandedLines, DropsWhatNoNameCouldBeAndGoesOnAfterIt) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::vector<std::string> lines;
    };
    const std::string tooLong(HandedLines::kLongestLine + 1, 'a');
    const std::string zero("/a\0b.lad", 8);
    const std::vector<Case> cases = {
        {"one byte too long, at once", {tooLong + "\n/next.lad\n"}, {"/next.lad"}},
        {"one byte too long, in pieces", {"/before.lad\n" + tooLong.substr(0, 100), tooLong.substr(100), "\n/next.lad\n"},
         {"/before.lad", "/next.lad"}},
        {"too long, the rest in many pieces", {tooLong, tooLong, tooLong, "xx\n", "/next.lad\n"}, {"/next.lad"}},
        {"a zero byte", {zero + "\n/next.lad\n"}, {"/next.lad"}},
        {"a zero byte in a later piece", {"/a", std::string("\0", 1), "b.lad\n", "/next.lad\n"}, {"/next.lad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandedLines lines;
        EXPECT_EQ(takeAll(lines, c.pieces), c.lines);
    }
}

// A sender that never ends its line: nothing past one name's bound is
// held, however much comes.
TEST(HandedLines, HoldsNoMoreThanOneNameOfALineThatNeverEnds) {
    HandedLines lines;
    const QByteArray piece(64 * 1024, 'x');
    for (int i = 0; i < 256; ++i) {
        EXPECT_TRUE(lines.Take(piece).empty());
        ASSERT_LE(lines.Held(), HandedLines::kLongestLine);
    }
    EXPECT_EQ(texts(lines.Take("\n/a.lad\n")), std::vector<std::string>{"/a.lad"});
}

}  // namespace
