/*
 * Checks the symbol libraries built with the program against the engine's class table and against
 * their own drawings. The fixture loads the class table before each test, since types, frame
 * counts, line styles and map values are looked up there by class. Most checks take decoded
 * symbols from readShippedLibrary and pass their draw items to the conduction functions, which
 * tell what the picture joins. Two tests go another way: one loads the system library's index, the
 * other decodes the starter copy file from its bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "app/core/context/global_data_file.h"
#include "app/core/util/fixed_text.h"
#include "app/symbols/library/conduction.h"
#include "app/symbols/library/copy_file.h"
#include "app/symbols/library/system_library.h"
#include "app/symbols/window/class_chooser_rows.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/files/whole_file.h"
#include "tests/data/shipped_data.h"
#include "tests/data/shipped_library.h"
#include "tests/support/scripted_host.h"

using namespace qv::app;
using qv::test::readShippedLibrary;
using qv::test::shippedData;
using qv::test::ShippedSymbol;

namespace {

class LibraryData : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(qv::test::loadShippedClassTable()); }
    // Gives the three connection groups found in the items as a std::array, which can be compared
    // whole with ==, unlike the plain array the finder fills. A group that is not found stays 0.
    static std::array<int16_t, 3> groupsOf(const std::vector<SYMBOLDRAW_PACKED>& items, int32_t c) {
        int16_t g[3] = {0, 0, 0};
        FindSymbolConnectionGroups(items, c, g);
        return {g[0], g[1], g[2]};
    }
    qv::test::ScriptedHost host;
};

TEST_F(LibraryData, TheSystemLibraryHoldsItsSevenSymbolsInOrder) {
    std::vector<LibraryIndexEntry> entries;
    int32_t count = 0;
    ASSERT_EQ(LoadSystemLibraryIndex(shippedData("SYS_LIB._SL"), entries, count), 0);
    // Entries count from 1, so this must hold before entries[7] is read.
    ASSERT_GE(count, 7);
    EXPECT_EQ(entries[7].Class, 25);
    EXPECT_EQ(entries[7].ClassType, 12);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_NE(entries[static_cast<size_t>(n)].ClassType, 12) << n;
        EXPECT_NE(entries[static_cast<size_t>(n)].ClassType, 13) << n;
        // The index stores the type beside the class, though the type follows from the class; the
        // two must not drift apart.
        EXPECT_EQ(entries[static_cast<size_t>(n)].ClassType, GETCLASSTYPE(entries[static_cast<size_t>(n)].Class)) << n;
    }
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(LibraryData, EveryClassTheChooserOffersHasAStandardSymbol) {
    GlobalData global;
    ASSERT_EQ(ReadGlobalDataFile(shippedData("TQXGLB.DAT"), global), 0);
    // 21 names, because element 0 is carried along and the types themselves run from 1 to 20.
    std::array<std::string, 21> names;
    for (size_t t = 0; t < names.size(); ++t) names[t] = global.ClassTypeTable[t].Name;
    std::set<int32_t> drawn;
    std::string description;
    const auto symbols = readShippedLibrary("STANDARD.SLB", &description);
    ASSERT_FALSE(symbols.empty());
    EXPECT_EQ(description, "Standard Library");
    for (const ShippedSymbol& s : symbols) drawn.insert(s.entry.Class);
    int offered = 0;
    for (const ClassChooserRow& row : BuildClassChooserRows(names)) {
        // A row with class 0 offers nothing to draw, so it needs no symbol and is left out of the
        // count.
        if (row.Class == 0) continue;
        ++offered;
        EXPECT_EQ(drawn.count(row.Class), 1u) << row.Text;
    }
    // Fixes the number of classes offered, so a short or empty list of rows cannot pass just
    // because the loop had little to check.
    EXPECT_EQ(offered, 47);
    // Class 26 is checked by itself, whether or not the chooser has a row for it.
    EXPECT_EQ(drawn.count(26), 1u) << "the contact-location symbol";
}

TEST_F(LibraryData, EachSymbolDrawsEveryFrameOfItsClassAndNoMore) {
    for (const char* library : {"STANDARD.SLB", "SYS_LIB._SL"}) {
        for (const ShippedSymbol& s : readShippedLibrary(library)) {
            SCOPED_TRACE(std::string(library) + " " + s.entry.Name);
            EXPECT_EQ(s.entry.ClassType, GETCLASSTYPE(s.entry.Class));
            const int frames = GETCLASSMAXFRAMES(s.entry.Class);
            // Collects the distinct frame numbers. Each one is held between 1 and the class's
            // frame count, so when the set is as large as that count no frame is without an
            // object. With 2 frames, groups 1, 1, 2 give a set of 2 and pass, while 1, 1 gives 1
            // and fails.
            std::set<int> seen;
            for (size_t i = 1; i < s.record.Objects.size(); ++i) {
                const SYMBOLDRAWEDIT_PACKED& o = s.record.Objects[i];
                EXPECT_EQ(o.Flags, 0);
                EXPECT_GE(o.Group, 1);
                EXPECT_LE(o.Group, frames);
                seen.insert(o.Group);
            }
            EXPECT_EQ(static_cast<int>(seen.size()), frames);
        }
    }
}

TEST_F(LibraryData, StoredMapBytesAgreeWithTheClassTableAndTheDrawing) {
    for (const char* library : {"STANDARD.SLB", "SYS_LIB._SL"}) {
        for (const ShippedSymbol& s : readShippedLibrary(library)) {
            SCOPED_TRACE(std::string(library) + " " + s.entry.Name);
            // The class's map value picks one of three rules. 255 means the stored byte follows
            // from the drawing, 254 means the wiring is kept as three groups in the record's
            // properties, and any other value must be stored unchanged.
            const int32_t classMap = GETCLASSMAPVALUE(s.entry.Class);
            if (classMap == 255) {
                EXPECT_EQ(s.record.MapValue, SymbolConnectsLeftToRight(s.items()));
            } else if (classMap == 254) {
                EXPECT_EQ(s.record.MapValue, 254);
                // Without a frame number, items() gives the objects of all frames together, and
                // the stored groups are compared with that whole drawing.
                const auto groups = groupsOf(s.items(), s.entry.Class);
                EXPECT_EQ(s.record.Properties.Value1, groups[0]);
                EXPECT_EQ(s.record.Properties.Value2, groups[1]);
                EXPECT_EQ(s.record.Properties.Value3, groups[2]);
                EXPECT_NE(groups[0], 0) << "a freely wired symbol that joins nothing";
            } else {
                EXPECT_EQ(s.record.MapValue, classMap);
            }
        }
    }
}

TEST_F(LibraryData, PicturesOfContactsShowTheirStateInEachFrame) {
    // Frame f of a two-terminal contact, switch or control head conducts
    // exactly when the device is closed in that frame.
    for (const ShippedSymbol& s : readShippedLibrary("STANDARD.SLB")) {
        const int32_t c = s.entry.Class;
        // Only contact classes with a fixed map value of 0 or 1 and line style 1 are compared; the
        // multi-pole styles have their own test below.
        if (!ISANYTYPEOFCONTACTCLASSTYPE(GETCLASSTYPE(c), c) || GETCLASSMAPVALUE(c) > 1 || GETCLASSLINESTYLE(c) != 1)
            continue;
        SCOPED_TRACE(s.entry.Name);
        // Frames count from 1 but the state passed to the engine from 0, so frame 1 is compared
        // with state 0. Any nonzero answer counts as closed and becomes 1 to match the picture's
        // result.
        for (int f = 1; f <= GETCLASSMAXFRAMES(c); ++f)
            EXPECT_EQ(SymbolConnectsLeftToRight(s.items(f)), ISCONTACTCLOSED(f - 1, c, 1, 1, 1) ? 1 : 0) << "frame " << f;
    }
}

// Each group is a bit mask with two bits set, one for each point it joins. For the SPDT switch 96
// is 64 + 32 and 40 is 32 + 8, so the point of bit 32 is common to both throws. A DPST switch
// joins two separate pairs, 20 and 96, or none at all.
TEST_F(LibraryData, MultiPoleSwitchesJoinWhatTheirMapPatternJoins) {
    // The rest (frame 1) and operated (frame 2) wiring of each style, as
    // connection groups over the six points.
    const std::map<std::string, std::pair<std::array<int16_t, 3>, std::array<int16_t, 3>>> expected{
        {"SPDT Switch, NC Top", {{96, 0, 0}, {40, 0, 0}}},
        {"SPDT Switch, NC Bottom", {{40, 0, 0}, {96, 0, 0}}},
        {"Contact Block, NC Top", {{96, 0, 0}, {40, 0, 0}}},
        {"Contact Block, NC Bottom", {{40, 0, 0}, {96, 0, 0}}},
        {"DPST Switch, NO", {{0, 0, 0}, {20, 96, 0}}},
        {"DPST Switch, NC", {{20, 96, 0}, {0, 0, 0}}},
        {"DPDT Switch, NC Bottom", {{34, 72, 0}, {36, 80, 0}}},
        {"DPDT Switch, NC Top", {{36, 80, 0}, {34, 72, 0}}},
        {"3PST Switch, NO", {{0, 0, 0}, {10, 20, 96}}},
        {"3PST Switch, NC", {{10, 20, 96}, {0, 0, 0}}},
    };
    int checked = 0;
    for (const ShippedSymbol& s : readShippedLibrary("STANDARD.SLB")) {
        const auto it = expected.find(TrimBlanks(s.entry.Name));
        // A symbol whose name is not in the table is passed over, so only the count at the end
        // shows that a listed name was not found.
        if (it == expected.end()) continue;
        SCOPED_TRACE(s.entry.Name);
        ++checked;
        EXPECT_EQ(groupsOf(s.items(1), s.entry.Class), it->second.first);
        EXPECT_EQ(groupsOf(s.items(2), s.entry.Class), it->second.second);
    }
    // Ten styles are expected. A renamed symbol would leave 9 checked, and a second one of the
    // same name would make it 11.
    EXPECT_EQ(checked, static_cast<int>(expected.size()));
}

TEST_F(LibraryData, TheStarterSymbolsAreAValidCopyFile) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(qv::readWholeFile(shippedData("new_lib.dat"), 1 << 20, bytes), 0);
    std::vector<CopiedSymbol> symbols;
    ASSERT_TRUE(DecodeCopyFile(bytes, symbols));
    ASSERT_EQ(symbols.size(), 3u);
    for (const CopiedSymbol& s : symbols) {
        SymbolRecord record;
        // A copied symbol carries its record as bytes of its own, so a copy file that decodes can
        // still hold a record that does not.
        EXPECT_TRUE(DecodeSymbolRecord(s.Record, record));
        EXPECT_EQ(s.Entry.ClassType, GETCLASSTYPE(s.Entry.Class));
    }
}

}  // namespace
