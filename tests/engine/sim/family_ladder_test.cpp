#include <gtest/gtest.h>

#include "tests/engine/sim/family_ladder.h"
#include "tests/engine/sim/run_window.h"
#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::FamilyLadder;

// The benchmark's diagram, small: every family is in its run array, the
// run starts without a short, and a press on a relay's rung moves the
// contact on the next rung, with repaints into the back buffer.
TEST(FamilyLadder, EveryFamilyRunsAndButtonsDriveTheContacts) {
    qv::test::ScriptedHost host;
    FamilyLadder ladder(28);
    simtest::RunWindow window(800, 600);
    ASSERT_EQ(ladder.switchOn(1000), 0);
    for (int32_t r = 1; r <= 14; ++r) {
        const simtest::Cell at = FamilyLadder::deviceOf(r);
        EXPECT_GE(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(FamilyLadder::familyOf(r).runArray,
                                                          at.rung, at.layer, at.col),
                  1)
            << "rung " << r;
    }
    const int32_t relayRung = 5;  // a two-wire standard relay
    ASSERT_EQ(FamilyLadder::familyOf(relayRung).symbolClass, 7);
    const simtest::Cell button = FamilyLadder::button(relayRung), contact{relayRung + 1, 1, 2};
    int32_t shorted = 0;
    EXPECT_EQ(PUSHBUTTONCONTROLHEADPRESSED(button.rung, button.layer, button.col, &shorted), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(simtest::frame(contact), 1);
    EXPECT_EQ(PUSHBUTTONCONTROLHEADRELEASED(button.rung, button.layer, button.col, &shorted), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(simtest::frame(contact), 0);
    EXPECT_EQ(shorted, 0);
}

}  // namespace
