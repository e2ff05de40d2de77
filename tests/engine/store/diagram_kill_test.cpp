// A diagram save killed with SIGKILL at random moments: the file is always
// the whole old or the whole new diagram, and the next save leaves no
// temporary file behind.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "tests/engine/store/diagram_file_fixture.h"
#include "tests/support/child_process.h"

namespace {

using qv::test::readBytes;
using qv::test::diagram::DiagramFileTest;

class DiagramKill : public DiagramFileTest {};

TEST_F(DiagramKill, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
    newDiagram(60, 12);
    ASSERT_EQ(save("first.lad", "First"), 0);
    ASSERT_EQ(save("second.lad", "Second"), 0);
    const std::string first = readBytes(folder.file("first.lad"));
    const std::string second = readBytes(folder.file("second.lad"));
    ASSERT_NE(first, second);
    ASSERT_EQ(save("target.lad", "First"), 0);

    std::mt19937 random(20);
    std::uniform_int_distribution<int> delay(0, 20000);
    int kills = 0, leftovers = 0;
    for (int round = 0; round < 60; ++round) {
        // The child saves the two diagrams in turn until it is killed.
        const bool killed = qv::test::killChildAfter(
            [&] {
                save("target.lad", "Second");
                save("target.lad", "First");
            },
            std::chrono::microseconds(delay(random)));
        ASSERT_TRUE(killed);
        ++kills;
        const std::string now = readBytes(folder.file("target.lad"));
        ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
        leftovers += static_cast<int>(qv::test::saveTempFilesIn(folder.path()).size());
        ASSERT_EQ(save("target.lad", "First"), 0);
        EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty()) << "round " << round;
    }
    EXPECT_GE(kills, 50);
    RecordProperty("temporary files left by the kills", leftovers);
}

}  // namespace
