#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/symbols/library/symbol_extract.h"
#include "engine/rungcore.h"
#include "tests/data/shipped_data.h"
#include "tests/data/shipped_library.h"
#include "tests/engine/sim/sim_fixture.h"
#include "tests/support/temp_folder.h"

// The shipped class table and the standard library's own symbols, placed in
// a diagram, saved, loaded back and run: the pieces the program is made of
// must agree with each other, not only with their own fixtures.

namespace {

using simtest::Cell;

void loadShipped() { ASSERT_TRUE(qv::test::loadShippedClassTable()); }

// The library number of the first standard symbol of a class.
int32_t standardSymbolOfClass(int32_t symbolClass) {
    const auto symbols = qv::test::readShippedLibrary("STANDARD.SLB");
    for (size_t i = 0; i < symbols.size(); ++i)
        if (symbols[i].entry.Class == symbolClass) return static_cast<int32_t>(i) + 1;
    return 0;
}

int32_t extract(int32_t symbolClass) {
    const int32_t number = standardSymbolOfClass(symbolClass);
    EXPECT_GT(number, 0) << "no standard symbol of class " << symbolClass;
    int32_t slot = 0;
    EXPECT_EQ(qv::app::ExtractLibrarySymbol(qv::test::shippedData("STANDARD.SLB"), number, slot,
                                            "Standard"),
              0);
    return slot;
}

// Rung 1: the normally-closed contact of a stop button, then relay CR1.
// Rung 2: CR1's normally-open contact, then a pilot light.
class ShippedSymbolsRun : public ::testing::Test {
protected:
    const Cell stop{1, 1, 1}, coil{1, 1, 3}, contact{2, 1, 1}, light{2, 1, 3};

    void SetUp() override {
        ladder.place(stop, extract(CLASS_CONTACT_NC));
        ladder.lines(1, 2, 2);
        ladder.place(coil, extract(CLASS_RELAY_STANDARD), 0, "CR1");
        ladder.lines(1, 4, 4);
        ladder.place(contact, extract(CLASS_CONTACT_NO));
        ladder.lines(2, 2, 2);
        ladder.place(light, extract(CLASS_INDICATOR_LIGHT), 0, "Run Light");
        ladder.lines(2, 4, 4);
        ladder.assign(coil, {{contact, CLASS_CONTACT_NO, 0}});
        ladder.writeGroups();
    }

    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    simtest::Ladder ladder{2, 4, &loadShipped};
};

TEST_F(ShippedSymbolsRun, SurvivesASaveAndLoadAndRunsTheRelayAndItsLight) {
    const std::string path = folder.file("run.lad").string();
    int32_t error = 0;
    SAVEDIAGRAM(&error, path.c_str(), "Shipped symbols", "", "");
    ASSERT_EQ(error, 0);

    // Load it into a fresh engine: what runs is what the file held.
    LIBMAIN(0, 1, 0);
    loadShipped();
    std::array<char, 260> name{};
    path.copy(name.data(), name.size() - 1);
    std::array<char, 64> text1{}, text2{}, text3{};
    EXPECT_FLOAT_EQ(LOADDIAGRAM(&error, name.data(), text1.data(), text2.data(), text3.data()),
                    1.06f);
    ASSERT_EQ(error, 0);
    EXPECT_STREQ(text1.data(), "Shipped symbols");
    // As the program does after opening a diagram: the used-area table
    // follows the loaded size.
    SIZERUNGUSAGEARRAY();

    ladder.powerOn();
    for (int pass = 0; pass < 4; ++pass) TESTALL();

    EXPECT_EQ(simtest::status(coil) & 1, 1) << "CR1 energised";
    EXPECT_EQ(simtest::frame(contact), 1) << "its contact moved";
    EXPECT_EQ(simtest::mapAt(1, contact), 1) << "and conducts";
    EXPECT_NE(simtest::status(light), 0) << "the light is on";
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);
    const auto log = simtest::engineLogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Circuit Energized");
    EXPECT_EQ(log[1].rfind("CR1, Energized, ", 0), 0u) << log[1];
}

}  // namespace
