/*
 * These tests check how events change the usage log and how the log is laid out on disk.
 * RecordUsage takes an event number and, for some events, a value; UsageField takes a key and
 * gives a pointer to the counter, or null when there is none. The file test writes a log to a
 * temporary folder and reads single values back at offsets worked out from the texts before them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/core/context/usage_log.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace qv::app;

TEST(UsageLog, EventsCountStoreMaximaOrDoNothing) {
    UsageLog log;
    RecordUsage(log, 50);
    RecordUsage(log, 15);
    RecordUsage(log, 15);
    RecordUsage(log, 18);
    RecordUsage(log, 54);
    RecordUsage(log, 3, 40);
    RecordUsage(log, 3, 12);  // smaller: no change
    RecordUsage(log, 11);     // does nothing
    EXPECT_EQ(log.Starts, 1);
    EXPECT_EQ(log.CircuitSimulation, 2);
    EXPECT_EQ(log.SplitVertical, 1);
    EXPECT_EQ(log.SimulationLog, 1);
    EXPECT_EQ(log.MaxUsedRungs, 40);
    RecordUsage(log, 52, 45000.0);
    // Times count in days, so 90.5 / 1440 is ninety and a half minutes after the start time; the
    // total keeps the 90 whole minutes.
    RecordUsage(log, 53, 45000.0 + 90.5 / 1440.0);
    RecordUsage(log, 1);
    EXPECT_EQ(log.TotalMinutes, 90);
}

// These keys are not the event numbers of RecordUsage: key 49 is SimulationLog here, while the
// test above raises that counter without an event 49.
TEST(UsageLog, KeysNameTheirFields) {
    UsageLog log;
    *UsageField(log, 1) = 7;
    *UsageField(log, 49) = 3;
    *UsageField(log, 46) = 2;
    EXPECT_EQ(log.Starts, 7);
    EXPECT_EQ(log.SimulationLog, 3);
    EXPECT_EQ(log.UpdateWizardStarts, 2);
    EXPECT_EQ(UsageField(log, 50), nullptr);
}

TEST(UsageLog, FileLayout) {
    UsageLog log;
    log.Starts = 5;
    // With an id of 0 the first write takes the 777 it is given. The later write offers 999 and
    // still gets the name with 777.
    log.Id = 0;
    UsageLogContext context;
    context.Date = "12-24-2026";
    context.Time = "23:59:01";
    // The blanks at both ends are not written: 17 characters here become a stored length of 15.
    context.SchemeName = " Original Colors ";
    context.Channels.resize(20);
    qv::test::TempFolder folder;
    const std::string name = WriteUsageLogFile(log, context, folder.path(), 777);
    EXPECT_EQ(name, "800_777.dat");
    const std::string bytes = qv::test::readBytes(folder.file(name));
    // 8 + 8, the two texts with their lengths, 16, 8, 8, the scheme name.
    double check = 0;
    std::memcpy(&check, bytes.data(), 8);
    EXPECT_EQ(check, kUseLogCheckValue);
    int32_t length = 0;
    // Texts are stored as a four-byte length and the letters. The date's length is at 16 and its
    // 10 letters at 20, so the next length is at 30 and the time's letters start at 34.
    std::memcpy(&length, bytes.data() + 16, 4);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(bytes.substr(20, 10), "12-24-2026");
    std::memcpy(&length, bytes.data() + 30, 4);
    EXPECT_EQ(length, 8);
    const size_t scheme = 34 + 8 + 16 + 8 + 8;
    std::memcpy(&length, bytes.data() + scheme, 4);
    EXPECT_EQ(length, 15);
    EXPECT_EQ(bytes.substr(scheme + 4, 15), "Original Colors");
    // 20 + 12 + 51 x 4 + 84 + 12 + 4 + 20 channels of 4 + 4 + 4 + 4 bytes.
    EXPECT_EQ(bytes.size(), scheme + 4 + 15 + 20 + 12 + 204 + 84 + 12 + 4 + 20 * 16);
    // The Starts counter is the 38th of the 51 Longs, Id the 11th.
    const size_t longs = scheme + 4 + 15 + 20 + 12;
    int32_t value = 0;
    // The 38th number has 37 before it, hence 37 x 4 bytes.
    std::memcpy(&value, bytes.data() + longs + 37 * 4, 4);
    EXPECT_EQ(value, 5);
    std::memcpy(&value, bytes.data() + longs + 10 * 4, 4);
    EXPECT_EQ(value, 777);
    // A second write in the same run overwrites the same file.
    EXPECT_EQ(WriteUsageLogFile(log, context, folder.path(), 999), "800_777.dat");
}

}  // namespace
