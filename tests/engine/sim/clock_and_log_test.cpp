/*
 * Checks the engine's clock arithmetic and its simulation log. The clock tests pin the time left
 * of a delay, also across midnight, and the split of seconds into hours, minutes, seconds and
 * hundredths. The log tests write lines through ADDLINETOLOG and compare the engine's own copy
 * and, in places, what reached the host: lines, caption and beeps. Capacity, enabled flag and the
 * start and last-line times live in the engine between calls, so the log fixture sets them before
 * each test.
 */
#include <gtest/gtest.h>

#include "tests/engine/sim/sim_fixture.h"

namespace {

// Remaining is the delay minus the elapsed time; the result is -1 once that is 0 or less,
// otherwise 0. A now before start counts as the next day: 5 - 86390 + 86400 = 15 s elapsed, so 5
// of 20 s are left.
struct ElapsedCase {
    float now, start, delay;
    float remaining;
    int32_t result;
};

TEST(SimulationClock, ElapsedMeasuresTimeThatPasses) {
    const ElapsedCase cases[] = {
        {5.0f, 86390.0f, 20.0f, 5.0f, 0},     // across midnight
        {10.0f, 86390.0f, 20.0f, 0.0f, -1},   // run out exactly
        {100.0f, 90.0f, 5.0f, -5.0f, -1},
        {100.0f, 98.0f, 5.0f, 3.0f, 0},
        {100.0f, 100.0f, 0.0f, 0.0f, -1},     // no delay runs out at once
        {0.0f, 0.0f, 1.0f, 1.0f, 0},
    };
    for (const ElapsedCase& k : cases) {
        // A value no case expects, so an output that is not written fails the test.
        float remaining = -99.0f;
        EXPECT_EQ(ELAPSED2(k.now, k.start, k.delay, &remaining), k.result) << k.now << " " << k.start;
        EXPECT_FLOAT_EQ(remaining, k.remaining) << k.now << " " << k.start;
    }
}

TEST(SimulationClock, ElapsedAndTimerReadTheHostClock) {
    qv::test::ScriptedHost host;
    host.setClock(5.0);
    float remaining = 0.0f;
    EXPECT_EQ(ELAPSED(86390.0f, 20.0f, &remaining), 0);
    EXPECT_FLOAT_EQ(remaining, 5.0f);
    float now = 0.0f;
    TIMERDLL(&now);
    EXPECT_FLOAT_EQ(now, 5.0f);
    host.setClock(45296.25);
    TIMERDLL(&now);
    EXPECT_FLOAT_EQ(now, 45296.25f);
}

TEST(SimulationClock, DefaultClockIsMonotonicWithinARun) {
    // With no scripted host here, TIMERDLL reads the default clock.
    float first = 0.0f, second = 0.0f;
    TIMERDLL(&first);
    TIMERDLL(&second);
    float remaining = 0.0f;
    // The second reading is never before the first (unless midnight passed
    // in between, which the delay check carries over).
    ELAPSED2(second, first, 1.0f, &remaining);
    EXPECT_GT(remaining, 0.0f);
    EXPECT_LE(remaining, 1.0f);
}

struct SplitCase {
    float seconds;
    int32_t hours, minutes, whole, hundredths;
};

// 59.999 s rounds to 60.00 and must carry into the minute, 3599.996 s into the hour. Halves go to
// the even hundredth: 0.005 gives 0, 0.015 gives 2.
TEST(SimulationClock, FullTimeRoundsHundredthsWithCarry) {
    const SplitCase cases[] = {
        {3725.5f, 1, 2, 5, 50},  {5.05f, 0, 0, 5, 5},    {5.5f, 0, 0, 5, 50},
        {0.0f, 0, 0, 0, 0},      {59.999f, 0, 1, 0, 0},  {3599.996f, 1, 0, 0, 0},
        {86399.0f, 23, 59, 59, 0}, {0.004f, 0, 0, 0, 0}, {0.005f, 0, 0, 0, 0},
        {0.015f, 0, 0, 0, 2},
    };
    for (const SplitCase& k : cases) {
        int32_t parts[5] = {-7, -7, -7, -7, -7};
        GETFULLTIMEFROMSECONDS(k.seconds, parts);
        // Results start at index 1; index 0 must stay as it was.
        EXPECT_EQ(parts[0], -7);
        EXPECT_EQ(parts[1], k.hours) << k.seconds;
        EXPECT_EQ(parts[2], k.minutes) << k.seconds;
        EXPECT_EQ(parts[3], k.whole) << k.seconds;
        EXPECT_EQ(parts[4], k.hundredths) << k.seconds;
    }
}

class SimulationLog : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        // Room for 100 lines keeps tests that do not set their own capacity from pausing the log;
        // the longest writes 32.
        SETLOGMAXLINES(100);
        // -1 is running, 0 is paused.
        SETLOGENABLED(-1);
        RESETLOGTIMER();
    }
    qv::test::ScriptedHost host;
};

TEST_F(SimulationLog, LinesOfDevicesAndCircuitEvents) {
    SIZEDESCRIPTIONTEXTARRAY(3);
    // Each pair of blanks shrinks to one in a single pass: two become one, four become two. A line
    // break ends up as one blank.
    SETDESCRIPTIONTEXT(1, "Main  Pump");
    SETDESCRIPTIONTEXT(2, "Pump Motor\r\nM1");
    SETDESCRIPTIONTEXT(3, "A    B");
    // The arguments are description, event, position, a switch for the times, and the time itself,
    // where -1 takes the present. Description -1 writes no name, 0 the text for a missing
    // description.
    ADDLINETOLOG(-1, 8, 0, 0, -1.0f);
    ADDLINETOLOG(1, 1, 0, 0, -1.0f);
    ADDLINETOLOG(2, 2, 0, 0, -1.0f);
    ADDLINETOLOG(3, 0, 0, 0, -1.0f);
    ADDLINETOLOG(0, 5, 3, 0, -1.0f);
    // The minus sign takes the place of the blank: "Position 3", but "Position-2".
    ADDLINETOLOG(0, 5, -2, 0, -1.0f);
    ADDLINETOLOG(-1, 0, 0, 0, -1.0f);
    ADDLINETOLOG(7, 3, 0, 0, -1.0f);   // a description that is not there
    ADDLINETOLOG(-1, 33, 0, 0, -1.0f); // an event without a text
    EXPECT_EQ(simtest::engineLogLines(),
              (std::vector<std::string>{"Circuit Energized", "Main Pump, Energized",
                                        "Pump Motor M1, DeEnergized", "A  B",
                                        "<No Component Description>, Changed To Position 3",
                                        "<No Component Description>, Changed To Position-2",
                                        "", "Closed", ""}));
    EXPECT_EQ(host.logLines(), simtest::engineLogLines());
}

TEST_F(SimulationLog, EveryEventText) {
    const char* texts[] = {"Energized", "DeEnergized", "Closed", "Opened", "Changed To Position 0",
                           "Pressed", "Released", "Circuit Energized", "Circuit DeEnergized",
                           "Main Breaker Tripped", "Toggled", "Counting Up", "Counting Down",
                           "Reset Energized", "Reset DeEnergized", "Count Up Energized",
                           "Count Up DeEnergized", "Count Down Energized",
                           "Count Down DeEnergized", "Counter Reset", "Counter Tripped",
                           "Set Energized", "Set DeEnergized", "Reset", "Set", "Latched",
                           "Group Activated", "Group DeActivated", "Trigger Energized",
                           "Trigger DeEnergized", "Activated", "DeActivated"};
    for (int32_t event = 1; event <= 32; ++event) ADDLINETOLOG(-1, event, 0, 0, -1.0f);
    const std::vector<std::string> lines = simtest::engineLogLines();
    ASSERT_EQ(lines.size(), 32u);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], texts[i]);
}

TEST_F(SimulationLog, TimesSinceTheStartAndSinceTheLastLine) {
    host.setClock(36000.0);
    // Sets both the start and the last-line time, so the first line shows the same 7333.4 s twice.
    RESETLOGTIMER();
    host.setClock(36000.0 + 7200 + 120 + 13.4);
    ADDLINETOLOG(0, 1, 0, 1, -1.0f);
    host.advanceClock(0.75);
    ADDLINETOLOG(0, 2, 0, 1, -1.0f);
    // A line without times still moves the last-line time.
    host.advanceClock(1.0);
    ADDLINETOLOG(0, 6, 0, 0, -1.0f);
    host.advanceClock(5.05);
    ADDLINETOLOG(0, 7, 0, 1, -1.0f);
    // A given time instead of now.
    ADDLINETOLOG(-1, 9, 0, 1, 36000.0f + 60.0f);
    EXPECT_EQ(simtest::engineLogLines(),
              (std::vector<std::string>{
                  "<No Component Description>, Energized, h2:m2:s13.40 / h2:m2:s13.40",
                  "<No Component Description>, DeEnergized, h2:m2:s14.15 / h0:m0:s0.75",
                  "<No Component Description>, Pressed",
                  "<No Component Description>, Released, h2:m2:s20.20 / h0:m0:s5.05",
                  "Circuit DeEnergized, h0:m1:s0.00 / h21:m58:s39.80"}));
}

TEST_F(SimulationLog, TimesAcrossMidnight) {
    host.setClock(86399.5);
    RESETLOGTIMER();
    host.setClock(0.25);
    // 0.25 - 86399.5 + 86400 = 0.75 s, for both times.
    ADDLINETOLOG(-1, 1, 0, 1, -1.0f);
    EXPECT_EQ(simtest::engineLogLines().back(), "Energized, h0:m0:s0.75 / h0:m0:s0.75");
}

TEST_F(SimulationLog, NothingWhilePaused) {
    SETLOGENABLED(0);
    ADDLINETOLOG(-1, 8, 0, 0, -1.0f);
    EXPECT_EQ(GETLOGLINECOUNT(), 0);
    EXPECT_TRUE(host.logLines().empty());
    EXPECT_EQ(GETLOGENABLED(), 0);
}

TEST_F(SimulationLog, CaptionShowsHowFullTheLogIs) {
    SETLOGMAXLINES(3);
    // A change of capacity needs this call to show; adding a line refreshes the caption itself.
    // Shares are rounded: 1 of 3 lines gives 33, 2 of 3 gives 67.
    SETLOGFORMCAPTION();
    EXPECT_EQ(simtest::engineCaption(), "Log Is Running [ 0% Full]");
    ADDLINETOLOG(-1, 8, 0, 0, -1.0f);
    EXPECT_EQ(simtest::engineCaption(), "Log Is Running [ 33% Full]");
    EXPECT_EQ(host.logCaption(), "Log Is Running [ 33% Full]");
    ADDLINETOLOG(-1, 1, 0, 0, -1.0f);
    EXPECT_EQ(host.logCaption(), "Log Is Running [ 67% Full]");
    ADDLINETOLOG(-1, 2, 0, 0, -1.0f);
    EXPECT_EQ(host.logCaption(), "Log Is Running [ 100% Full]");
    EXPECT_EQ(host.beeps(), 0);
    // The fourth line pauses the log and is dropped.
    ADDLINETOLOG(-1, 3, 0, 0, -1.0f);
    EXPECT_EQ(GETLOGLINECOUNT(), 3);
    EXPECT_EQ(GETLOGENABLED(), 0);
    EXPECT_EQ(host.logCaption(), "Log Is Paused [ 100% Full]");
    EXPECT_EQ(simtest::engineCaption(), "Log Is Paused [ 100% Full]");
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_EQ(host.logLines().size(), 3u);
    // Paused: nothing more, not even a beep.
    ADDLINETOLOG(-1, 3, 0, 0, -1.0f);
    EXPECT_EQ(host.beeps(), 1);
    // Cleared and running again.
    CLEARLOGLINES();
    SETLOGENABLED(-1);
    SETLOGFORMCAPTION();
    EXPECT_EQ(host.logCaption(), "Log Is Running [ 0% Full]");
    ADDLINETOLOG(-1, 3, 0, 0, -1.0f);
    EXPECT_EQ(simtest::engineLogLines(), (std::vector<std::string>{"Closed"}));
}

TEST_F(SimulationLog, CapacityIsAtLeastOne) {
    for (int32_t n : {0, -5}) {
        SETLOGMAXLINES(n);
        // Anything below 1 becomes 1, which gives the percentage a capacity it can be divided by.
        EXPECT_EQ(GETLOGMAXLINES(), 1);
        SETLOGFORMCAPTION();
        EXPECT_EQ(host.logCaption(), "Log Is Running [ 0% Full]");
    }
    ADDLINETOLOG(-1, 3, 0, 0, -1.0f);
    EXPECT_EQ(host.logCaption(), "Log Is Running [ 100% Full]");
    // The program's window may hold more lines than the capacity (a file
    // read back): the caption says so without trouble.
    APPENDLOGLINE("read back");
    SETLOGFORMCAPTION();
    EXPECT_EQ(host.logCaption(), "Log Is Running [ 200% Full]");
}

TEST_F(SimulationLog, LinesAreKeptBeforeAnyWindowExists) {
    // No window or list box was ever registered.
    ADDLINETOLOG(-1, 8, 0, 0, -1.0f);
    SETLOGFORMHWND(17);
    SETLOGLISTBOXHWND(18);
    ADDLINETOLOG(-1, 9, 0, 0, -1.0f);
    EXPECT_EQ(simtest::engineLogLines(),
              (std::vector<std::string>{"Circuit Energized", "Circuit DeEnergized"}));
}

TEST_F(SimulationLog, LineReadsAreChecked) {
    ADDLINETOLOG(-1, 8, 0, 0, -1.0f);
    // Lines count from 1, so with one line both 0 and 2 are outside.
    EXPECT_EQ(GETLOGLINELENGTH(0), 0);
    EXPECT_EQ(GETLOGLINELENGTH(2), 0);
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(GETLOGLINE(2, buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
    // Seven characters and the end mark fill the 8 bytes; the return value counts the characters
    // without the mark.
    EXPECT_EQ(GETLOGLINE(1, buffer, 8), 7);
    EXPECT_STREQ(buffer, "Circuit");
    EXPECT_EQ(GETLOGLINE(1, nullptr, 8), 0);
    EXPECT_EQ(GETLOGLINE(1, buffer, 0), 0);
}

}  // namespace
