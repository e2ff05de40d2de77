#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;

using namespace std::string_literals;

// Where two files first differ; npos when they are the same.
size_t firstDifference(const std::string& a, const std::string& b) {
    const auto [at, _] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const size_t offset = static_cast<size_t>(at - a.begin());
    return a.size() == b.size() && offset == a.size() ? std::string::npos : offset;
}

bool hasLineFrom(const std::vector<std::string>& log, const std::string& start) {
    for (const std::string& line : log)
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

// Rung 1: relay K1 with a 2 s on-delay, powered. Rung 2: K1's instantaneous
// NO contact and horn H1. Rung 3: light L1, which owns the normally-open
// switch S1 of rung 4 (3 s on-delay). Rung 5: motor M1. Rung 6: latching
// relay R1. Rung 7: alternating relay A1. Each of K1, R1 and A1 holds the run
// state an earlier build's run left, and H1, L1, M1 the times of their last
// switching; S1's entry holds the remaining delay that run showed last.
class RunLeavesFile : public ::testing::Test {
protected:
    const Cell k1{1, 1, 3}, contact{2, 1, 1}, horn{2, 1, 3}, light{3, 1, 3}, s1{4, 1, 1}, motor{5, 1, 3},
        latching{6, 1, 3}, alternating{7, 1, 3};

    void SetUp() override {
        for (const Cell& device : {k1, light, motor, latching, alternating}) {
            ladder.lines(device.rung, 1, 2);
            ladder.line({device.rung, 1, 4});
        }
        ladder.device(k1, 7, 0, "K1");
        ladder.setDelays(k1, 2.0f, 0.0f);
        ladder.device(contact, 24);
        ladder.line({2, 1, 2});
        ladder.device(horn, 4, 0, "H1");
        ladder.line({2, 1, 4});
        ladder.device(light, 5, 0, "L1");
        ladder.device(s1, 3);
        ladder.setDelays(s1, 3.0f, 0.0f);
        ladder.device(motor, 35, 0, "M1");
        ladder.device(latching, 13, 0, "R1");
        ladder.device(alternating, 14, 0, "A1");
        SETLADINDEXBITPROPERTY(alternating.rung, alternating.layer, alternating.col, kOnRise);
        ladder.assign(k1, {{contact, 24, 0}});
        ladder.assign(light, {{s1, 3, 0}});
        // Run once, so the diagram holds what power-on computes from it.
        ladder.switchOn();
        ladder.switchOff();

        setRunState(k1, kEnergizedTiming);
        setRunState(latching, 1);
        setRunState(alternating, 1);
        SETLADINDEXBITPROPERTY(alternating.rung, alternating.layer, alternating.col, kOnRise | kLock2 | kPosition2);
        setRunState(s1, 1);
        ladder.setDelays(horn, 40000.5f, 40001.25f);
        ladder.setDelays(light, 40000.5f, 40001.25f);
        ladder.setDelays(motor, 40100.75f, 40101.5f);
        LADASSIGNMENT entry;
        GETLADASSIGNMENTSTRUCTURE(kS1Entry, &entry);
        entry.RemainingShown = 1.5f;
        SETLADASSIGNMENTSTRUCTURE(kS1Entry, &entry);
    }

    static void setRunState(const Cell& at, int32_t status) {
        LADINDEX cell = simtest::cellRecord(at);
        cell.Status = status;
        simtest::storeCell(at, cell);
    }

    std::string save(const std::string& name) {
        const std::string path = folder.file(name).string();
        int32_t error = 0;
        SAVEDIAGRAM(&error, path.c_str(), "Run state", "", "");
        EXPECT_EQ(error, 0);
        return qv::test::readBytes(path);
    }

    // Switches on (without writing the groups again: they are the file's),
    // runs passes for `seconds` and tells the log lines of the run.
    std::vector<std::string> run(double seconds) {
        const size_t before = simtest::engineLogLines().size();
        EXPECT_EQ(simtest::switchOnDiagram(), 0);
        for (double t = 0; t < seconds; t += 0.25) {
            for (int i = 0; i < 3; ++i) TESTALL();
            host.advanceClock(0.25);
        }
        const auto lines = simtest::engineLogLines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
    }

    // The 57 bytes of a cell's record in a file: the cells are stored rung
    // by rung, column by column, the vertical cell first, each that holds a
    // symbol or a line; their count and positions (rung, layer, column in 5
    // bytes) come before the records.
    static std::string cellInFile(const std::string& file, const Cell& wanted) {
        std::string positions;
        int16_t count = 0, index = -1;
        DIAGRAMSIZE size{};
        GETDLLDIAGRAMSIZESTRUCTURE(&size);
        for (int32_t r = 1; r <= size.MaxRungs; ++r)
            for (int32_t c = 1; c <= size.MaxCols; ++c)
                for (int32_t l = 0; l <= 1; ++l) {
                    if (GETLADINDEXSYMBOLPTR(r, l, c) == 0 && GETLADINDEXLTLINE(r, l, c) == 0 &&
                        GETLADINDEXRBLINE(r, l, c) == 0)
                        continue;
                    if (r == wanted.rung && l == wanted.layer && c == wanted.col) index = count;
                    ++count;
                    positions += std::string{static_cast<char>(r), 0, static_cast<char>(l), static_cast<char>(c), 0};
                }
        const std::string block = std::string{static_cast<char>(count), 0} + positions;
        const size_t at = file.find(block);
        if (at == std::string::npos || index < 0) return {};
        return file.substr(at + block.size() + 57 * static_cast<size_t>(index), 57);
    }

    static constexpr int32_t kEnergizedTiming = 513;
    static constexpr int16_t kOnRise = 0x4, kLock2 = 0x2, kPosition2 = 0x8;
    static constexpr int32_t kS1Entry = 2;  // K1's contact is entry 1

    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    simtest::Ladder ladder{7, 4};
};

// Switched off in the middle of K1's and S1's delays, after H1, L1 and M1
// switched: a save after the run writes the bytes of the save before it,
// the state the file brought included.
TEST_F(RunLeavesFile, ASaveAfterARunWritesWhatTheSaveBeforeItWrote) {
    const std::string before = save("before.lad");
    const std::vector<std::string> log = run(1.5);
    for (const char* energised : {"K1, Energized", "H1, Energized", "L1, Energized", "M1, Energized"})
        EXPECT_TRUE(hasLineFrom(log, energised)) << energised;
    EXPECT_NE(simtest::cellRecord(horn).Property1, 40000.5f) << "the run switched H1";
    LADASSIGNMENT entry;
    GETLADASSIGNMENTSTRUCTURE(kS1Entry, &entry);
    EXPECT_NE(entry.RemainingShown, 1.5f) << "S1 shows its remaining delay";
    ladder.switchOff();
    const std::string after = save("after.lad");
    EXPECT_EQ(firstDifference(after, before), std::string::npos) << "of " << before.size() << " bytes";

    // The fields of the file's own bytes: K1's status word 513 (offset 29),
    // H1's times 40000.5 and 40001.25 (offsets 41 and 45), A1's bit
    // property 14 (offset 39), and S1's entry with its last shown 1.5 s.
    const std::string k1Record = cellInFile(after, k1), hornRecord = cellInFile(after, horn),
                      alternatingRecord = cellInFile(after, alternating);
    ASSERT_EQ(k1Record.size(), 57u);
    ASSERT_EQ(hornRecord.size(), 57u);
    ASSERT_EQ(alternatingRecord.size(), 57u);
    EXPECT_EQ(k1Record.substr(29, 4), "\x01\x02\x00\x00"s);
    EXPECT_EQ(hornRecord.substr(41, 8), "\x80\x40\x1c\x47\x40\x41\x1c\x47"s);
    EXPECT_EQ(alternatingRecord.substr(39, 2), "\x0e\x00"s);
    // Rung 4, layer 1, column 1, class 3, key 0, no positions, 4 reserved
    // bytes, 1.5 as a single, a reserved int32.
    const std::string s1Entry = "\x04\x00\x01\x01\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\xc0\x3f\x00\x00\x00\x00"s;
    EXPECT_NE(after.find(s1Entry), std::string::npos);
}

// Run, switched off in the middle of K1's delay, saved, opened again and
// run again: the second run starts from rest as the first did, and the
// file keeps its bytes.
TEST_F(RunLeavesFile, ARunAfterStoppingMidDelayAndReopeningStartsFromRest) {
    const std::vector<std::string> first = run(1.5);
    const int32_t firstK1Frame = simtest::frame(k1), firstHornFrame = simtest::frame(horn);
    ladder.switchOff();
    const std::string saved = save("saved.lad");

    const std::string path = folder.file("saved.lad").string();
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    char t1[64] = {}, t2[64] = {}, t3[64] = {};
    int32_t error = 0;
    ASSERT_GT(LOADDIAGRAM(&error, name.data(), t1, t2, t3), 0.0f) << error;

    EXPECT_EQ(run(1.5), first);
    EXPECT_EQ(simtest::frame(k1), firstK1Frame);
    EXPECT_EQ(simtest::frame(horn), firstHornFrame);
    ladder.switchOff();
    EXPECT_EQ(firstDifference(save("again.lad"), saved), std::string::npos) << "of " << saved.size() << " bytes";
}

}  // namespace
