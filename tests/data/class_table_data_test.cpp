/*
 * Checks the shipped data files against what the engine, the class chooser and the conversion
 * library expect of them. The fixture loads the class table before each test, and the tests then
 * read types, map values, frames, line codes and menu bits through the engine's routines. Some
 * tests read the files directly instead, to check versions, the chooser's names and the test spot
 * coordinates. Class numbers run to 61 and class types to 20, and several tests tie the two
 * together, so a change to the data or to a class group can fail here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/context/global_data_file.h"
#include "app/core/util/fixed_text.h"
#include "app/symbols/window/class_chooser_rows.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/files/whole_file.h"
#include "tests/data/shipped_data.h"

using qv::test::shippedData;

namespace {

class ClassTableData : public ::testing::Test {
protected:
    // A failed load is a fatal failure in the set-up, so the test body is skipped rather than run
    // against a table that was not loaded.
    void SetUp() override { ASSERT_TRUE(qv::test::loadShippedClassTable()); }
    static SYMBOLCLASSINFO info(int32_t c) {
        SYMBOLCLASSINFO out{};
        GETCLASSSTRUCTURE(c, &out);
        return out;
    }
    // Goes from the class to its line style and from there to the line code, then collects the
    // points whose bit 1 is set. Points are numbered from 1 but stored from index 0.
    static std::set<int> pointsOf(int32_t c) {
        SYMBOLLINECODE code{};
        GETSYMBOLLINECODESTRUCTURE(&code, GETCLASSLINESTYLE(c));
        std::set<int> points;
        for (int p = 1; p <= 6; ++p)
            if (code.Point[p - 1] & 2) points.insert(p);
        return points;
    }
    static bool hasMenuBit(int32_t c, int bit) { return (GETCLASSMENUINFO(c) >> bit) & 1; }
};

TEST_F(ClassTableData, TheFilesCarryTheirVersions) {
    // The version is a float in the first four bytes of each file. Exact comparison works because
    // the stored value and the literal are the same single-precision number.
    std::vector<uint8_t> bytes;
    ASSERT_EQ(qv::readWholeFile(shippedData("TQXXYDLL.DAT"), 1 << 20, bytes), 0);
    float version = 0;
    std::memcpy(&version, bytes.data(), 4);
    EXPECT_EQ(version, 1.2f);
    ASSERT_EQ(qv::readWholeFile(shippedData("TQXGLB.DAT"), 1 << 20, bytes), 0);
    std::memcpy(&version, bytes.data(), 4);
    EXPECT_EQ(version, 1.3f);
}

TEST_F(ClassTableData, TheChooserListMatchesItsPictureTableRowForRow) {
    qv::app::GlobalData global;
    ASSERT_EQ(qv::app::ReadGlobalDataFile(shippedData("TQXGLB.DAT"), global), 0);
    // One name for each class type from 0 to 20, used as the index.
    std::array<std::string, 21> names;
    for (size_t t = 0; t < names.size(); ++t) names[t] = global.ClassTypeTable[t].Name;
    const auto rows = qv::app::BuildClassChooserRows(names);
    // The loop below looks up a picture by row number, so the row counts have to agree before it
    // starts.
    ASSERT_EQ(static_cast<int32_t>(rows.size()), qv::app::ClassPictureTableRows());
    std::vector<int> perHeading;
    for (size_t r = 0; r < rows.size(); ++r) {
        // A row is a heading exactly when it has class 0 and picture 0. Each heading opens a new
        // count and the rows after it add to that count, so the first row has to be a heading.
        SCOPED_TRACE(rows[r].Text);
        const bool heading = qv::app::IsClassHeaderItem(rows[r].Text);
        EXPECT_EQ(heading, rows[r].Class == 0);
        EXPECT_EQ(heading, qv::app::ClassPictureOfRow(static_cast<int32_t>(r)) == 0);
        if (heading)
            perHeading.push_back(0);
        else
            ++perHeading.back();
    }
    // These 13 headings and 47 classes make 60 rows; adding a class to the chooser changes one of
    // the counts.
    EXPECT_EQ(perHeading, (std::vector<int>{13, 6, 1, 2, 1, 4, 2, 1, 3, 2, 2, 8, 2}));
    // The names other parts of the program rely on.
    EXPECT_EQ(names[2], "Switch");
    EXPECT_EQ(names[10], "Contact");
    EXPECT_EQ(names[14], "Pushbutton Control Head");
    EXPECT_EQ(names[19], "Multi-Position Switch Control Head");
}

TEST_F(ClassTableData, TheClassesTheEngineTestsHaveTheirTypes) {
    const std::map<int, int> types{
        {2, 2},   {3, 2},   {4, 3},   {5, 4},   {6, 5},   {7, 7},   {10, 7},  {11, 7},  {13, 7},
        {14, 8},  {15, 8},  {23, 10}, {24, 10}, {25, 12}, {26, 13}, {27, 2},  {28, 2},  {29, 2},
        {30, 2},  {31, 14}, {32, 14}, {35, 18}, {36, 18}, {37, 19}, {38, 19}, {39, 19}, {40, 19},
        {41, 19}, {42, 19}, {43, 19}, {44, 19}, {55, 20}, {56, 20}, {58, 4},  {60, 10}, {61, 9}};
    for (const auto& [c, type] : types) EXPECT_EQ(GETCLASSTYPE(c), type) << "class " << c;
    // Only the rung-number and contact-location classes are system types.
    for (int c = 1; c <= 61; ++c) {
        // Class 25 alone may have type 12 and class 26 alone type 13.
        const int type = GETCLASSTYPE(c);
        if (c != 25) {
            EXPECT_NE(type, 12) << "class " << c;
        }
        if (c != 26) {
            EXPECT_NE(type, 13) << "class " << c;
        }
    }
}

TEST_F(ClassTableData, ClassFamiliesOfTheConversionLibraryAgreeWithTheTypes) {
    for (int c = 1; c <= 61; ++c) {
        SCOPED_TRACE(c);
        const int type = GETCLASSTYPE(c);
        // The first groups take a class number and must hold exactly the classes of the matching
        // type, so a class given another type in the data needs its group changed too.
        EXPECT_EQ(ISSYMBOLACLASSOF(3, c) != 0, type == 19);
        EXPECT_EQ(ISAMPCONTROLHEADCLASS(c) != 0, type == 19);
        EXPECT_EQ(ISSYMBOLACLASSOF(5, c) != 0, type == 14);
        EXPECT_EQ(ISSYMBOLACLASSOF(7, c) != 0, type == 2);
        EXPECT_EQ(ISASWITCHCLASS(c) != 0, type == 2);
        EXPECT_EQ(ISSYMBOLACLASSOF(10, c) != 0, type == 10);
        EXPECT_EQ(ISSYMBOLACLASSOF(13, c) != 0, type == 18);
        EXPECT_EQ(ISSYMBOLACLASSOF(16, c) != 0, type == 20);
        EXPECT_EQ(ISSYMBOLACLASSOF(17, c) != 0, type == 4);
        // Group 14 spans four types: 7, 10, 11 and 13 are type 7, 14 and 15 type 8, 61 type 9, and
        // 55 and 56 type 20.
        EXPECT_EQ(ISSYMBOLACLASSOF(14, c) != 0, type == 7 || type == 8 || type == 9 || type == 20);
        // The class-type groups of the panel buttons and faults.
        EXPECT_EQ(ISSYMBOLACLASSOF(8, type) != 0, type == 2);
        EXPECT_EQ(ISSYMBOLACLASSOF(11, type) != 0, type == 10);
        // Group 2 takes the class type and must agree with menu bit 1. Class 4 has type 3, which
        // is in the group, so its menu needs the bit.
        EXPECT_EQ(ISSYMBOLACLASSOF(2, type) != 0, hasMenuBit(c, 1)) << "load faults";
    }
}

TEST_F(ClassTableData, TheMapValueOfContactsIsTheirRestState) {
    for (int c = 1; c <= 61; ++c) {
        const int type = GETCLASSTYPE(c);
        // Values above 1 stand for multi-wire patterns, which have no single open or closed state,
        // so class 27 with value 3 is passed over.
        if (!ISANYTYPEOFCONTACTCLASSTYPE(type, c) || GETCLASSMAPVALUE(c) > 1) continue;
        // Class 2 is closed at frame 0 and needs map value 1; class 3 is open there and needs 0.
        EXPECT_EQ(GETCLASSMAPVALUE(c), ISCONTACTCLOSED(0, c, 1, 1, 1) ? 1 : 0) << "class " << c;
    }
    EXPECT_EQ(GETCLASSMAPVALUE(6), 1);  // a common point joins its ends
}

TEST_F(ClassTableData, FramesAreThoseTheSimulationSteps) {
    std::map<int, int> frames{{2, 2},  {3, 2},  {4, 2},  {5, 2},  {7, 3},  {10, 4}, {11, 3}, {13, 3},
                              {14, 3}, {15, 3}, {23, 2}, {24, 2}, {27, 2}, {28, 2}, {29, 2}, {30, 2},
                              {31, 2}, {32, 2}, {35, 2}, {36, 2}, {44, 3}, {55, 2}, {56, 2}, {58, 4},
                              {60, 2}, {61, 4}, {25, 1}, {26, 1}};
    // Heads 37 to 43 have 2 to 8 frames, one more for each class; 44 is listed apart with 3.
    for (int c = 37; c <= 43; ++c) frames[c] = c - 35;
    for (const auto& [c, n] : frames) EXPECT_EQ(GETCLASSMAXFRAMES(c), n) << "class " << c;
    for (int c = 0; c <= 61; ++c) {
        EXPECT_GE(GETCLASSMAXFRAMES(c), 1) << "class " << c;
        EXPECT_LE(GETCLASSMAXFRAMES(c), 8) << "class " << c;
    }
}

TEST_F(ClassTableData, MultiWirePatternsHaveTheTerminalsTheyJoin) {
    struct Pattern {
        int symbolClass, map;
        std::set<int> terminals;
    };
    const Pattern patterns[] = {
        {36, 2, {1, 2, 5}},       {14, 4, {1, 5, 6}},       {15, 4, {1, 5, 6}},    {55, 5, {1, 5, 6}},
        {56, 6, {1, 2, 5, 6}},    {61, 8, {1, 3, 5, 6}},    {27, 3, {3, 5, 6}},    {60, 7, {3, 5, 6}},
        {28, 9, {1, 2, 3, 4, 5, 6}}, {29, 10, {1, 2, 3, 4, 5, 6}}, {30, 11, {1, 2, 3, 4, 5, 6}},
    };
    // The map value names the pattern and the line style gives the terminals. They are stored
    // separately, so changing one without the other would join points the symbol does not have.
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.symbolClass);
        EXPECT_EQ(GETCLASSMAPVALUE(p.symbolClass), p.map);
        EXPECT_EQ(pointsOf(p.symbolClass), p.terminals);
    }
    // The two-terminal devices whose shorted fault closes the body, and the
    // multi-terminal ones whose fault joins their pattern.
    for (int c : {4, 5, 7, 10, 11, 13, 35}) {
        // Map values 0 and 1 cover just the two ends, points 5 and 6, so these classes must have
        // no further terminals.
        EXPECT_LE(GETCLASSMAPVALUE(c), 1) << c;
        EXPECT_EQ(pointsOf(c), (std::set<int>{5, 6})) << c;
    }
    for (int c : {36, 15, 55, 56, 14, 61}) {
        const int m = GETCLASSMAPVALUE(c);
        // These are the patterns listed above for the six classes: 2, 4, 5, 6 and 8, with 14 and
        // 15 sharing 4.
        EXPECT_TRUE(m == 2 || m == 4 || m == 5 || m == 6 || m == 8) << c;
    }
    // The push-to-test light reads its test input at point 1.
    EXPECT_EQ(pointsOf(58), (std::set<int>{1, 5, 6}));
    // Wired by their drawing: only inactive classes.
    for (int c = 1; c <= 61; ++c)
        if (GETCLASSMAPVALUE(c) >= 254) {
            EXPECT_EQ(GETCLASSTYPE(c), 1) << c;
        }
}

TEST_F(ClassTableData, LineCodesMarkEveryPresentPointAsAStubThatMayBeDashed) {
    for (int style = 0; style <= 9; ++style) {
        SYMBOLLINECODE code{};
        GETSYMBOLLINECODESTRUCTURE(&code, style);
        // A present point is 3, with bits 0 and 1 both set, and an absent one is 0. The terminal
        // test reads bit 1 alone, so it relies on no other value occurring.
        for (int p = 0; p < 6; ++p) EXPECT_TRUE(code.Point[p] == 0 || code.Point[p] == 3);
    }
    SYMBOLLINECODE lines{};
    GETSYMBOLLINECODESTRUCTURE(&lines, 1);  // line cells and power points
    // Indexes 4 and 5 are points 5 and 6, the two ends of a line.
    EXPECT_EQ(lines.Point[4], 3);
    EXPECT_EQ(lines.Point[5], 3);
    EXPECT_EQ(lines.Point[0] | lines.Point[1] | lines.Point[2] | lines.Point[3], 0);
}

TEST_F(ClassTableData, TestSpotsLieOnTheConnectionPoints) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(qv::readWholeFile(shippedData("TQXXYDLL.DAT"), 1 << 20, bytes), 0);
    int32_t w = 0, l = 0, s = 0;
    std::memcpy(&w, bytes.data() + 4, 4);
    std::memcpy(&l, bytes.data() + 8, 4);
    std::memcpy(&s, bytes.data() + 12, 4);
    // The three numbers after the version are the highest window, layer and spot. They must be 2,
    // 1 and 6, because the loops below step through the data in that shape.
    ASSERT_EQ(w, 2);
    ASSERT_EQ(l, 1);
    ASSERT_EQ(s, 6);
    // Row 0 is a placeholder, since spots count from 1. A vertical cell takes (x, y) to (30 - y,
    // x), so spot 5 at (0, 15) moves to (15, 0).
    const int horizontal[7][2] = {{0, 0}, {0, 30}, {0, 0}, {30, 30}, {30, 0}, {0, 15}, {30, 15}};
    // The coordinates follow the 16-byte header as pairs of 16-bit numbers, spot changing fastest,
    // then layer, then window. The offset runs on through all three loops: 3 x 2 x 6 pairs of 4
    // bytes end at 160.
    size_t at = 16;
    for (int window = 0; window <= 2; ++window) {
        for (int layer = 0; layer <= 1; ++layer) {
            for (int spot = 1; spot <= 6; ++spot, at += 4) {
                int16_t x = 0, y = 0;
                std::memcpy(&x, bytes.data() + at, 2);
                std::memcpy(&y, bytes.data() + at + 2, 2);
                // A vertical cell shows the symbol turned a quarter clockwise.
                const int ex = layer == 1 ? horizontal[spot][0] : 30 - horizontal[spot][1];
                const int ey = layer == 1 ? horizontal[spot][1] : horizontal[spot][0];
                EXPECT_EQ(x, ex) << window << "/" << layer << "/" << spot;
                EXPECT_EQ(y, ey) << window << "/" << layer << "/" << spot;
            }
        }
    }
}

TEST_F(ClassTableData, MenusFitTheirTwentySlotsAndOfferWhatEachClassNeeds) {
    // The most items each bit can add (a position item pair counts 3).
    const std::map<int, int> itemsOf{{1, 3}, {2, 2}, {3, 1},  {4, 1},  {5, 2},  {6, 2},  {7, 2},
                                     {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}, {13, 2}, {14, 2},
                                     {15, 1}, {16, 2}, {17, 1}, {18, 1}, {19, 2}, {20, 3}, {21, 2},
                                     {22, 2}, {23, 2}, {24, 2}, {25, 2}};
    // Class types whose menus must offer bit 25; for other types the bit must be clear.
    const std::set<int> soundTypes{2, 3, 4, 7, 8, 9, 14, 17, 18, 19, 20};
    for (int c = 1; c <= 61; ++c) {
        SCOPED_TRACE(c);
        const int32_t menu = GETCLASSMENUINFO(c);
        EXPECT_EQ(menu & 1, 0);
        int items = 0;
        for (int bit = 1; bit <= 25; ++bit)
            if ((menu >> bit) & 1) items += itemsOf.at(bit);
        // The sum is a worst case, as if every set bit added its largest number of items. Bits 8,
        // 20 and 25 together would take 2 + 3 + 2 = 7 slots.
        EXPECT_LE(items, 20);
        // Classes without a menu are exempt, whatever their type.
        if (menu != 0) {
            EXPECT_EQ(hasMenuBit(c, 25), soundTypes.count(GETCLASSTYPE(c)) == 1);
        }
    }
    // Maps a class to the one menu bit it must have, so class 7 needs bit 10. Classes may share a
    // bit, as 11 and 13 do not but 13 and 15 do.
    const std::map<int, int> delays{{7, 10}, {10, 11}, {11, 12}, {13, 13}, {15, 13}, {61, 24}, {14, 22},
                                    {55, 19}, {56, 19}, {35, 2}, {36, 2}, {31, 9}, {32, 9}};
    for (const auto& [c, bit] : delays) EXPECT_TRUE(hasMenuBit(c, bit)) << c;
    for (int c = 37; c <= 44; ++c) EXPECT_TRUE(hasMenuBit(c, 14) && hasMenuBit(c, 15) && hasMenuBit(c, 16));
    for (int c : {2, 3, 23, 24, 27, 28, 29, 30, 60}) EXPECT_TRUE(hasMenuBit(c, 8)) << c;
    for (int c : {2, 3, 27, 28, 29, 30}) EXPECT_TRUE(hasMenuBit(c, 20)) << c;
}

}  // namespace
