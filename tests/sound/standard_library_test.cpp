/*
 * Checks the standard sound library produced by the build against what diagrams expect from it.
 * The fixture starts sound on the memory output, with environment variables pointing at the built
 * data and a temporary work folder. Two tables then tie channel numbers to library records and ask
 * whether each record supports the classes needed and loads without error. Other tests walk
 * through all the records, using channel 3 to find out which sounds loop, how many there are and
 * how long they last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sound/rungcorese.h"
#include "tests/sound/shipped_library.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;

// A query with a list succeeds on one shared number, so this asks whether a record suits at least
// one kind of symbol. Classes -1 and -2 are left out, which keeps the breaker and background
// records from matching.
const char* const kSymbolClasses = "2,3,4,7,8,9,14,17,18,19,20";

// The shipped library as the build made it, on the loopback device.
class StandardLibrary : public ::testing::Test {
protected:
    // The order matters. Sound is process-wide, so what an earlier test left is ended and cleared
    // before starting, and the start then takes the output named by output_, which was set when
    // the members were built.
    void SetUp() override {
        FREESOUNDEFFECTS();
        CLEARALLSOUNDEFFECTCHANNELS(2);
        ASSERT_EQ(INITSOUNDEFFECTS(0), 0);
        ASSERT_TRUE(fs::is_regular_file(path_)) << path_;
        // Extracted waves go to this test's own work folder, whatever an
        // earlier test in the same process pointed the library at.
        ASSERT_EQ(SETDLLTEMPPATH((home_.path() / "Temp").c_str()), 1);
    }
    // Runs before the members are destroyed, so sound has ended while the environment and the work
    // folder are still in place.
    void TearDown() override {
        CLEARALLSOUNDEFFECTCHANNELS(2);
        FREESOUNDEFFECTS();
    }
    // The pointer belongs to path_ and stays valid as long as the fixture lives.
    const char* path() const { return path_.c_str(); }
    std::string folder() const { return path_.parent_path().string(); }
    // Asks for headers 1, 2, 3 and so on until one is refused. No error text is wanted, so the
    // buffer is null with size 0.
    int32_t recordCount() const {
        int32_t count = 0;
        SOUNDLIBRARYRECORDHEADER header{};
        while (GETLIBRARYRECORDHEADER(path(), 1, count + 1, &header, nullptr, 0) == 0) ++count;
        return count;
    }
    std::string load(int32_t channel, int32_t record) {
        return qv::test::loadStandardRecord(channel, record);
    }
    // Finds out by playing: status 5 straight after the start marks a looping sound. The channel
    // must already be loaded, and the sound is stopped again so that it cannot affect the next
    // check. False only means that the status was not 5.
    bool loops(int32_t channel, int32_t sound) {
        STARTSOUND(channel, sound, 0);
        const bool looping = GETSOUNDSTATUS(channel, sound) == 5;
        STOPSOUND(channel, sound);
        return looping;
    }

    // Must stay above work_, which takes its path. Members are built in this order and destroyed
    // in reverse, so the variable is restored before the folder goes.
    qv::test::TempFolder home_;
    qv::test::ScopedEnv data_{"QUELLORVANE_DATA", qv::test::builtDataFolder().string()};
    qv::test::ScopedEnv work_{"QUELLORVANE_HOME", home_.path().string()};
    qv::test::ScopedEnv output_{"QUELLORVANE_SOUND_OUTPUT", std::string("memory")};
    fs::path path_ =
        qv::test::builtDataFolder() / "Sound Effect Libraries" / "Standard Library.sel";
};

struct Default {
    int32_t channel;
    int32_t record;
    // Each string is a separate query and all must succeed, whereas numbers within one string are
    // alternatives. {"7", "8", "9"} demands all three classes; "7,8,9" would be content with one.
    std::vector<const char*> classTypes;  // what the record must serve
};

void PrintTo(const Default& d, std::ostream* os) {
    *os << "channel " << d.channel << " record " << d.record;
}

class OldDiagramDefault : public StandardLibrary, public ::testing::WithParamInterface<Default> {};

// Diagrams saved before the channel set-up was stored get these records;
// their cells get channels by class type.
TEST_P(OldDiagramDefault, RecordServesTheClassTypesGivenToIt) {
    // A record without sounds gives 0 and an unreadable one -1, so both fail here.
    EXPECT_GT(GETTOTALWAVFILESINRECORD(path(), GetParam().record), 0);
    for (const char* type : GetParam().classTypes) {
        EXPECT_EQ(SOUNDSUPPORTSSYMBOLCLASS(type, path(), 1, GetParam().record), 1) << type;
    }
    EXPECT_EQ(load(GetParam().channel, GetParam().record), "");
}

// Channel 6, for example, gets record 13, which is asked about classes 7, 8 and 9 in turn.
// Renumbering the library's records would break these rows.
INSTANTIATE_TEST_SUITE_P(Table, OldDiagramDefault,
                         ::testing::Values(Default{1, 1, {"-1"}}, Default{2, 2, {"-2"}},
                                           Default{3, 7, {"2"}}, Default{4, 15, {"14"}},
                                           Default{5, 16, {"19"}}, Default{6, 13, {"7", "8", "9"}},
                                           Default{7, 14, {kSymbolClasses}}, Default{8, 8, {"3"}},
                                           Default{9, 9, {kSymbolClasses}},
                                           Default{10, 17, {kSymbolClasses}},
                                           Default{11, 18, {"18"}}, Default{12, 21, {"20"}}));

class NewDiagramDefault : public StandardLibrary, public ::testing::WithParamInterface<Default> {};

// The channel set-up new diagrams start with; the settings reader checks
// each one against the channel's kind.
TEST_P(NewDiagramDefault, RecordServesTheChannelsKind) {
    for (const char* list : GetParam().classTypes) {
        EXPECT_EQ(SOUNDSUPPORTSSYMBOLCLASS(list, path(), 1, GetParam().record), 1) << list;
    }
    EXPECT_EQ(load(GetParam().channel, GetParam().record), "");
}

// Channels 1 and 2 need the breaker and background classes; from channel 3 on, one class from the
// common symbol list is enough.
INSTANTIATE_TEST_SUITE_P(
    Table, NewDiagramDefault,
    ::testing::Values(Default{1, 1, {"-1"}}, Default{2, 2, {"-2"}}, Default{3, 6, {kSymbolClasses}},
                      Default{4, 7, {kSymbolClasses}}, Default{5, 8, {kSymbolClasses}},
                      Default{6, 9, {kSymbolClasses}}, Default{7, 10, {kSymbolClasses}},
                      Default{8, 12, {kSymbolClasses}}, Default{9, 13, {kSymbolClasses}},
                      Default{10, 14, {kSymbolClasses}}, Default{11, 15, {kSymbolClasses}},
                      Default{12, 16, {kSymbolClasses}}, Default{13, 17, {kSymbolClasses}},
                      Default{14, 18, {kSymbolClasses}}, Default{15, 21, {kSymbolClasses}}));

// The reverse of the tables: records 1 and 2 must not be offered for symbols or for each other's
// channel.
TEST_F(StandardLibrary, MainBreakerAndBackgroundRecordsServeOnlyTheirChannel) {
    EXPECT_EQ(SOUNDSUPPORTSSYMBOLCLASS(kSymbolClasses, path(), 1, 1), 0);
    EXPECT_EQ(SOUNDSUPPORTSSYMBOLCLASS(kSymbolClasses, path(), 1, 2), 0);
    EXPECT_EQ(SOUNDSUPPORTSSYMBOLCLASS("-2", path(), 1, 1), 0);
    EXPECT_EQ(SOUNDSUPPORTSSYMBOLCLASS("-1", path(), 1, 2), 0);
}

// Every record holds what its users play: the breaker three sounds, a
// background one loop, relays, switches and buttons two, horns and lights a
// loop, motors seven with the runs and the locked rotor looping and each
// start as long as its stop.
TEST_F(StandardLibrary, EveryRecordHoldsTheSoundsItsUsersPlay) {
    const int32_t records = recordCount();
    // 21 is the highest record number used in the tables above; more records may be added, and the
    // loop then checks them too.
    ASSERT_GE(records, 21);
    for (int32_t record = 1; record <= records; ++record) {
        SCOPED_TRACE("record " + std::to_string(record));
        // Loading does not compare the record's classes with the channel, so channel 3 can serve
        // for records of all kinds.
        ASSERT_EQ(load(3, record), "");
        SOUNDEFFECTCHANNEL channel{};
        GETSOUNDEFFECTCHANNELSTRUCTURE(3, &channel);
        // The first listed class decides which rule applies, so the order of a record's class list
        // matters here.
        const int32_t type = channel.SupportedClasses[0];
        const int32_t sounds = GETTOTALWAVFILESINRECORD(path(), record);
        if (type == -1) {
            EXPECT_EQ(sounds, 3);
            for (int32_t s = 1; s <= 3; ++s) EXPECT_FALSE(loops(3, s));
        } else if (type == -2 || type == 3 || type == 4) {
            EXPECT_EQ(sounds, 1);
            EXPECT_TRUE(loops(3, 1));
        } else if (type == 18) {
            // Stops the test if the count is wrong, since the checks below use sound numbers up to
            // 7.
            ASSERT_EQ(sounds, 7);
            for (int32_t s : {2, 5, 7}) EXPECT_TRUE(loops(3, s)) << s;
            for (int32_t s : {1, 3, 4, 6}) EXPECT_FALSE(loops(3, s)) << s;
            // Compares sizes in bytes: sound 1 pairs with 3, and 4 with 6.
            EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 1), GETCHANNELBUFFERBYTES(3, 3));
            EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 4), GETCHANNELBUFFERBYTES(3, 6));
        } else if (type == 20) {
            EXPECT_EQ(sounds, 1);
            EXPECT_FALSE(loops(3, 1));
        } else {
            // Classes without a rule of their own land here, so a record of a new kind must have
            // exactly two sounds that play once, or be given its own branch.
            EXPECT_EQ(sounds, 2) << "class type " << type;
            EXPECT_FALSE(loops(3, 1));
            EXPECT_FALSE(loops(3, 2));
        }
    }
}

TEST_F(StandardLibrary, SoundsThatPlayOnceAreShort) {
    for (int32_t record = 1; record <= recordCount(); ++record) {
        ASSERT_EQ(load(3, record), "");
        for (int32_t sound = 1; sound <= GETTOTALWAVFILESINRECORD(path(), record); ++sound) {
            // Loops are left out, as they may be longer than the limit.
            if (loops(3, sound)) continue;
            int32_t ms = 0;
            // The extraction is used for the length it reports in milliseconds; it returns 1 on
            // success, unlike the load calls, whose 0 means no error.
            ASSERT_EQ(EXTRACTWAVFILEFROMLIBRARY(path(), 1, record, sound, "check.wav", nullptr,
                                                nullptr, &ms),
                      1);
            EXPECT_LT(ms, 1000) << record << "/" << sound;
        }
    }
}

// The size must stay below 1,048,576 bytes. SetUp has already made sure that the file exists, so
// file_size has something to measure.
TEST_F(StandardLibrary, FileStaysSmall) { EXPECT_LT(fs::file_size(path_), 1024u * 1024u); }

}  // namespace
