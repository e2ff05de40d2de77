/*
 * Checks that libraries built from record descriptions come out byte for byte in the expected
 * layout, and that records which break a limit are refused. The expected bytes are put together
 * from small helpers and compared as a whole, while refusals run from a table with one fault a
 * row.
 */
#include "sound/format/sel_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/sound_bytes.h"

namespace {

using qv::test::le32;
using qv::test::recordHeader;
using qv::test::waveFile;

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// 44 bytes of wave header and 2 of data make 46, the length written before each sound in the
// expected bytes.
const std::string kWave = waveFile(1, 1, 8000, 8, std::string("\x80\x90", 2));

TEST(SelWriter, WritesTheDocumentedLayout) {
    rungcorese::SelRecordSource breaker{"Main Breaker", "-1", "on, trip, off", "", {}};
    breaker.sounds = {{false, bytesOf(kWave)}, {true, bytesOf(kWave)}};
    rungcorese::SelRecordSource empty{"Nothing", "2", "", "notes", {}};
    const auto built = rungcorese::buildSelLibrary({breaker, empty});
    ASSERT_TRUE(built.ok()) << built.error();

    std::string expected = le32(1) + le32(2);
    // The headers of all records come first, followed by the sounds of all records in the same
    // order.
    expected += recordHeader("Main Breaker", "-1", "on, trip, off");
    // Spelled out by hand because it has notes: 52 + 100 + 100 blank + 100 (5 + 95) + 52 = 404
    // bytes.
    expected += std::string("Nothing") + std::string(45, ' ') + "2" + std::string(99, ' ') +
                std::string(100, ' ') + "notes" + std::string(95 + 52, ' ');
    expected += "QVSD" + le32(1);
    expected += le32(2) + le32(0) + le32(46) + kWave + le32(1) + le32(46) + kWave;
    // A record without sounds is written as a bare count of 0. The writer accepts it, although
    // loading such a record is refused.
    expected += le32(0);
    EXPECT_EQ(std::string(built.value().begin(), built.value().end()), expected);
}

struct Refusal {
    const char* what;
    rungcorese::SelRecordSource record;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }

class SelWriterRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(SelWriterRefuses, WhatTheReaderWouldRefuse) {
    EXPECT_FALSE(rungcorese::buildSelLibrary({GetParam().record}).ok());
}

rungcorese::SelRecordSource withSounds(int count, const std::string& wave = kWave) {
    rungcorese::SelRecordSource record{"S", "2", "", "", {}};
    for (int i = 0; i < count; ++i) record.sounds.push_back({false, bytesOf(wave)});
    return record;
}

// Lengths sit one past their limits: 53 for a name of 52, 101 for fields of 100, and 8 sounds
// where 7 are allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, SelWriterRefuses,
    ::testing::Values(Refusal{"long name", {std::string(53, 'n'), "2", "", "", {}}},
                      Refusal{"long class list", {"S", std::string(101, '2'), "", "", {}}},
                      Refusal{"long description", {"S", "2", std::string(101, 'd'), "", {}}},
                      Refusal{"long notes", {"S", "2", "", std::string(101, 'x'), {}}},
                      Refusal{"eight sounds", withSounds(8)},
                      Refusal{"float wave", withSounds(1, waveFile(3, 1, 8000, 32, "abcd"))},
                      Refusal{"not a wave", withSounds(1, "hello")}));

TEST(SelWriter, NoRecordsIsRefused) { EXPECT_FALSE(rungcorese::buildSelLibrary({}).ok()); }

}  // namespace
