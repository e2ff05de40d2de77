// The names a second start sends, cut as the bytes come: whole names in
// order, byte for byte, whatever the pieces, and what no name could be
// dropped without being held.

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>
#include <vector>

#include "app/shell/hand_over/handed_names.h"

namespace {

using qv::app::HandedNames;

std::vector<std::string> texts(const std::vector<QByteArray>& names) {
    std::vector<std::string> out;
    for (const QByteArray& name : names) out.push_back(name.toStdString());
    return out;
}

// Every piece given in turn; the names all of them completed.
std::vector<std::string> takeAll(HandedNames& names, const std::vector<std::string>& pieces) {
    std::vector<std::string> out;
    for (const std::string& piece : pieces) {
        const std::vector<std::string> some = texts(names.Take(QByteArray::fromStdString(piece)));
        out.insert(out.end(), some.begin(), some.end());
    }
    return out;
}

// A name and its ending zero.
std::string framed(const std::string& name) { return name + std::string(1, '\0'); }

TEST(HandedNames, GivesTheNamesWholeAndInOrderHoweverTheBytesCome) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::vector<std::string> names;
        size_t held;  // bytes of the unfinished name afterwards
    };
    const std::string longest(HandedNames::kLongestName, 'a');
    const std::vector<Case> cases = {
        {"one name", {framed("/home/me/pump.lad")}, {"/home/me/pump.lad"}, 0},
        {"an empty name (a start without a file)", {framed("")}, {""}, 0},
        {"two names at once", {framed("/a.lad") + framed("/b.lad")}, {"/a.lad", "/b.lad"}, 0},
        {"a name in pieces", {"/ho", "me/p", "ump.lad", framed("")}, {"/home/pump.lad"}, 0},
        {"an unfinished name held", {framed("/a.lad") + "/b"}, {"/a.lad"}, 2},
        {"the longest name", {longest, framed("")}, {longest}, 0},
        {"the longest name and its end at once", {framed(longest) + framed("/b")}, {longest, "/b"}, 0},
        // Every byte but zero is the name's own: none is taken away or
        // read as text.
        {"a line break", {framed("/two\nlines.lad")}, {"/two\nlines.lad"}, 0},
        {"Latin-1", {framed("/Schaltplan f\xfcr Pumpe.lad")}, {"/Schaltplan f\xfcr Pumpe.lad"}, 0},
        {"blanks and spaces at its ends", {framed(" /a.lad\t\xc2\xa0 ")}, {" /a.lad\t\xc2\xa0 "}, 0},
        {"a carriage return", {framed("/a\r.lad\r")}, {"/a\r.lad\r"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandedNames names;
        EXPECT_EQ(takeAll(names, c.pieces), c.names);
        EXPECT_EQ(names.Held(), c.held);
    }
}

TEST(HandedNames, DropsWhatNoNameCouldBeAndGoesOnAfterIt) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::vector<std::string> names;
    };
    const std::string tooLong(HandedNames::kLongestName + 1, 'a');
    const std::vector<Case> cases = {
        {"one byte too long, at once", {framed(tooLong) + framed("/next.lad")}, {"/next.lad"}},
        {"one byte too long, in pieces",
         {framed("/before.lad") + tooLong.substr(0, 100), tooLong.substr(100), framed("") + framed("/next.lad")},
         {"/before.lad", "/next.lad"}},
        {"too long, the rest in many pieces", {tooLong, tooLong, tooLong, framed("xx"), framed("/next.lad")},
         {"/next.lad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandedNames names;
        EXPECT_EQ(takeAll(names, c.pieces), c.names);
    }
}

// A sender that never ends its name: nothing past one name's bound is
// held, however much comes.
TEST(HandedNames, HoldsNoMoreThanOneNameOfANameThatNeverEnds) {
    HandedNames names;
    const QByteArray piece(64 * 1024, 'x');
    for (int i = 0; i < 256; ++i) {
        EXPECT_TRUE(names.Take(piece).empty());
        ASSERT_LE(names.Held(), HandedNames::kLongestName);
    }
    EXPECT_EQ(texts(names.Take(QByteArray::fromStdString(framed("") + framed("/a.lad")))),
              std::vector<std::string>{"/a.lad"});
}

// What a second start sends: the name's bytes and a zero, none for a name
// longer than any taken.
TEST(HandedNames, FramesANameAsItIs) {
    for (const std::string& name : {std::string(), std::string("/two\nlines \xfc.lad "),
                                    std::string(HandedNames::kLongestName, 'a')}) {
        HandedNames names;
        EXPECT_EQ(texts(names.Take(HandedNames::Framed(name))), std::vector<std::string>{name});
    }
    EXPECT_TRUE(HandedNames::Framed(std::string(HandedNames::kLongestName + 1, 'a')).isEmpty());
}

}  // namespace
