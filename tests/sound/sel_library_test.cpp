/*
 * Checks how sound effect libraries are read, loaded onto a channel and refused when their bytes
 * are wrong. Libraries are built in memory as strings, written to a temporary folder by the
 * fixture's session, and then opened through the public sound functions by path or by channel
 * record. Loading goes through load(), which stores a record on channel 3 and returns the error
 * text, so the checks that follow look at channel 3. Valid libraries are compared down to buffer
 * sizes and class numbers. Damaged ones come from a table that pairs bytes with the exact message
 * expected, and must leave the channel empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "sound/rungcorese.h"
#include "tests/sound/sound_session.h"
#include "tests/support/sound_bytes.h"

namespace {

namespace fs = std::filesystem;
using qv::test::FixtureRecord;
using qv::test::le16;
using qv::test::le32;
using qv::test::libraryFile;
using qv::test::recordHeader;
using qv::test::waveFile;

// The length 4 is given because the samples include a zero byte, at which a plain C string would
// end. One channel of 8 bits makes this 4 data bytes, the size the channel buffers are later
// checked against.
const std::string kClickWave = waveFile(1, 1, 8000, 8, std::string("\x80\xFF\x00\x80", 4));
// Two channels of 16 bits take 4 bytes a frame, so 400 bytes are 100 frames. The size differs from
// the click's 4 bytes, which lets a test tell which record a channel holds.
const std::string kToneWave = waveFile(1, 2, 11025, 16, std::string(400, '\x10'));

// Record 1 has two sounds of 4 data bytes and classes 7, 8 and 9; record 2 has one sound of 400
// data bytes, flagged 1 instead of 0, and class -2. Tests rely on these numbers and on there being
// no record 3.
std::string goodLibrary() {
    return libraryFile({{recordHeader("Relay Click", "7,8,9", "pull-in and drop-out"),
                         {{0, kClickWave}, {0, kClickWave}}},
                        {recordHeader("Hum", "-2"), {{1, kToneWave}}}});
}

// GoogleTest builds a new fixture for each test, so each one gets its own session, with its own
// temporary folder and freshly started sound.
class SelLibrary : public ::testing::Test {
protected:
    // The session's constructor can only note whether sound started. Asserting it here keeps the
    // test body from running without sound, where later failures would mislead.
    void SetUp() override { ASSERT_TRUE(session.started()); }
    std::string folder() const { return session.libraryFolder().string(); }
    // Goes through the channel as a program would: the record is stored first, then loaded by
    // channel number. The result is the error text, empty when the load succeeded.
    std::string load(const std::string& library, int32_t record) {
        return qv::test::assignAndLoad(3, qv::test::channelRecord(library, record), folder());
    }
    qv::test::SoundSession session;
};

TEST_F(SelLibrary, SmallestLibraryByTheByte) {
    // type 1, one record, its header, "QVSD" 1, one sound of 8-bit mono.
    std::string bytes = std::string("\x01\x00\x00\x00\x01\x00\x00\x00", 8);
    // The 404-byte header is fixed-width text padded with spaces: 52 for the name (5 + 47), 100
    // for the class list (1 + 99) and 252 for the rest.
    bytes += std::string("Click") + std::string(47, ' ') + "2" + std::string(99, ' ') +
             std::string(252, ' ');
    bytes += std::string("QVSD\x01\x00\x00\x00", 8);
    // Three little-endian numbers: one sound in the record, its flag 0, and 0x2E = 46 bytes of
    // wave image to follow.
    bytes += std::string(
        "\x01\x00\x00\x00"
        "\x00\x00\x00\x00"
        "\x2E\x00\x00\x00",
        12);
    // The RIFF size leaves out its own 8 leading bytes, so 0x26 = 38 stands for the 46-byte image.
    bytes += std::string("RIFF\x26\x00\x00\x00WAVEfmt \x10\x00\x00\x00", 20);
    // PCM, one channel, 0x1F40 = 8000 frames and as many bytes a second, 1 byte a frame, 8 bits a
    // sample.
    bytes += std::string("\x01\x00\x01\x00\x40\x1F\x00\x00\x40\x1F\x00\x00\x01\x00\x08\x00", 16);
    bytes += std::string("data\x02\x00\x00\x00\x80\xFF", 10);
    // Guards the hand-written literals: a wrong explicit length would shift everything after it
    // and make the later failures hard to read.
    ASSERT_EQ(bytes.size(), 8u + 404u + 8u + 12u + 46u);
    const std::string path = session.addLibrary("Tiny.sel", bytes);

    EXPECT_EQ(GETLIBRARYTYPE(path.c_str()), 1);
    SOUNDLIBRARYRECORDHEADER header{};
    // Starts non-empty so that the check below proves a successful call clears the text and does
    // not merely leave it alone.
    char error[128] = "x";
    EXPECT_EQ(GETLIBRARYRECORDHEADER(path.c_str(), 1, 1, &header, error, sizeof error), 0);
    EXPECT_STREQ(error, "");
    // The structure has the same layout as the file's header, which starts after the 8 bytes of
    // type and count. A change to its fields or packing would break this comparison.
    EXPECT_EQ(std::memcmp(&header, bytes.data() + 8, 404), 0);
    EXPECT_EQ(GETTOTALWAVFILESINRECORD(path.c_str(), 1), 1);

    EXPECT_EQ(load("Tiny.sel", 1), "");
    // The channel counts sample data only: 2 bytes, not the 46 of the whole wave image.
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 1), 2);
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(3, &record);
    EXPECT_EQ(record.Loaded, 1);
    // The name field is filled to its full 52 characters with spaces and has no terminator to rely
    // on, so the string is built with an explicit length.
    EXPECT_EQ(std::string(record.LoadedSoundName, 52), "Click" + std::string(47, ' '));
    EXPECT_EQ(record.SupportedClasses[0], 2);
    EXPECT_EQ(record.SupportedClasses[1], 0);
    EXPECT_EQ(GETTOTALCHANNELSUSED(0), 0);
    EXPECT_EQ(GETTOTALCHANNELSUSED(1), 1);
}

TEST_F(SelLibrary, LoadsARecordWithItsSoundsAndClasses) {
    session.addLibrary("Good.sel", goodLibrary());
    EXPECT_EQ(load("Good.sel", 1), "");
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 1), 4);
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 2), 4);
    // Asking for a sound the record does not have gives 0 bytes, not an error.
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 3), 0);
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(3, &record);
    EXPECT_EQ(record.SupportedClasses[0], 7);
    EXPECT_EQ(record.SupportedClasses[1], 8);
    EXPECT_EQ(record.SupportedClasses[2], 9);
    EXPECT_EQ(record.SupportedClasses[3], 0);

    // Loads over the record already on the channel, without clearing it first. Buffer and class
    // list must both come from the new record.
    EXPECT_EQ(load("Good.sel", 2), "");
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 1), 400);
    GETSOUNDEFFECTCHANNELSTRUCTURE(3, &record);
    // Background sounds use a negative class number, so the list has to be parsed with its sign.
    EXPECT_EQ(record.SupportedClasses[0], -2);
}

// A caller giving a channel another sound reads that sound's classes into
// its own copy of the record: nothing loads, no channel changes.
TEST_F(SelLibrary, ReadsTheClassesOfTheSoundARecordNames) {
    session.addLibrary("Good.sel", goodLibrary());
    SOUNDEFFECTCHANNEL before{};
    // Snapshot for the byte comparison at the end, which would show any change the reads made to
    // the stored channel.
    GETSOUNDEFFECTCHANNELSTRUCTURE(3, &before);
    const struct {
        const char* library;
        int32_t record;
        int32_t read;
        std::vector<int32_t> classes;
    } cases[] = {
        {"Good.sel", 1, 1, {7, 8, 9}},
        {"good.SEL", 2, 1, {-2}},
        {"Good.sel", 3, 0, {}},     // no such record
        {"Good.sel", 0, 0, {}},     // no sound
        {"", 1, 0, {}},             // no library
        {"Gone.sel", 1, 0, {}},     // a library not there
        {"../Good.sel", 1, 0, {}},  // not a bare name
    };
    // The good.SEL row expects a match although the file is written as Good.sel, so letter case in
    // a library name must not matter, even on a case-sensitive file system.
    for (const auto& c : cases) {
        SOUNDEFFECTCHANNEL record = qv::test::channelRecord(c.library, c.record);
        // Classes of a sound the record no longer names never stay.
        std::fill(std::begin(record.SupportedClasses), std::end(record.SupportedClasses), 18);
        EXPECT_EQ(READCHANNELSUPPORTEDCLASSES(folder().c_str(), &record), c.read) << c.library << " " << c.record;
        std::vector<int32_t> classes = c.classes;
        // The expected list is padded with zeros to the field's 30 entries. For {7, 8, 9} this
        // demands 27 zeros behind it, so one leftover 18 fails the row.
        classes.resize(30, 0);
        EXPECT_EQ(std::vector<int32_t>(std::begin(record.SupportedClasses), std::end(record.SupportedClasses)),
                  classes)
            << c.library << " " << c.record;
        EXPECT_EQ(record.Loaded, 0);
    }
    // A null record is answered with 0, the same as a sound that cannot be found.
    EXPECT_EQ(READCHANNELSUPPORTEDCLASSES(folder().c_str(), nullptr), 0);
    SOUNDEFFECTCHANNEL after{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(3, &after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 1), 0);
}

// One damaged library, the record number to ask for, and the full message the load must give.
struct BadLibrary {
    const char* what;
    std::string bytes;
    int32_t record;
    const char* error;
};

// GoogleTest finds this by argument lookup and prints the row's name. Without it a failure would
// show the object's raw bytes.
void PrintTo(const BadLibrary& c, std::ostream* os) { *os << c.what; }

// Gives 8 + 404 * count bytes and stops where the sound data would begin: 412 for one record, 816
// for two.
std::string headersOnly(int32_t count) {
    std::string out = le32(1) + le32(count);
    for (int i = 0; i < count; ++i) out += recordHeader("S", "2");
    return out;
}

// Puts a valid type, count, header and sound data mark in front, so soundPart begins at byte 420
// with the record's sound count and is the only part that can be wrong.
std::string oneRecord(const std::string& soundPart) {
    return headersOnly(1) + "QVSD" + le32(1) + soundPart;
}

// These messages are shared by several rows and compared in full, so rewording one in the library
// means changing it here too.
const char* const kNotLibrary = "The file is not a sound effect library.";
const char* const kHeadersPastEnd = "The library's record headers run past the end of the file.";
const char* const kDataPastEnd = "The library's sound data runs past the end of the file.";
const char* const kBadWave = "A sound in the library is not a PCM wave sound.";

// Adds the parameter through WithParamInterface because SelLibrary already derives from Test;
// TestWithParam would bring in a second Test base.
class MalformedLibrary : public SelLibrary, public ::testing::WithParamInterface<BadLibrary> {};

// The message alone is not enough: after a refusal the channel must have no buffer, start nothing
// and not be marked loaded, so a load that fails halfway may leave nothing behind.
TEST_P(MalformedLibrary, IsRefusedWithItsErrorText) {
    session.addLibrary("Bad.sel", GetParam().bytes);
    EXPECT_EQ(load("Bad.sel", GetParam().record), GetParam().error);
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 1), 0);
    EXPECT_EQ(STARTSOUND(3, 1, 0), 0);
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(3, &record);
    EXPECT_EQ(record.Loaded, 0);
    // Accepts 0 as well as the -1 given for a library that ends after its headers. The temporary
    // path lives until the end of the whole expression, so its c_str() stays valid during the
    // call.
    EXPECT_LE(
        GETTOTALWAVFILESINRECORD((session.libraryFolder() / "Bad.sel").c_str(), GetParam().record),
        0);
}

// Most rows break one thing in an otherwise sound library. Offset 4 holds the record count: 3
// needs 8 + 3 * 404 = 1220 bytes where 412 exist, and 0x7FFFFFFF * 404 does not fit in 32 bits, so
// the bounds check must not wrap. The eight-sounds row has no entries at all, so the count has to
// be judged before they are read. Offset 40 of a wave image is its data length, where 999 claims
// far more than the 4 bytes present. A sound length of -1 is 0xFFFFFFFF in the file and must count
// as too long.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedLibrary,
    ::testing::Values(
        BadLibrary{"type 2", libraryFile({{recordHeader("S", "2"), {{0, kClickWave}}}}, 2), 1,
                   kNotLibrary},
        BadLibrary{"three bytes", std::string("\x01\x00\x00", 3), 1, kNotLibrary},
        BadLibrary{"count cut short", le32(1) + "\x01\x00", 1, kHeadersPastEnd},
        BadLibrary{"no records", le32(1) + le32(0) + "QVSD" + le32(1), 1, "The library is empty."},
        BadLibrary{"negative count", le32(1) + le32(-5), 1, "The library is empty."},
        BadLibrary{"count beyond the file", headersOnly(1).replace(4, 4, le32(3)), 1,
                   kHeadersPastEnd},
        BadLibrary{"count huge", headersOnly(1).replace(4, 4, le32(0x7FFFFFFF)), 1,
                   kHeadersPastEnd},
        BadLibrary{"header cut short", headersOnly(1).substr(0, 200), 1, kHeadersPastEnd},
        BadLibrary{"no sound data", headersOnly(1), 1, "The library holds no sound data."},
        BadLibrary{"foreign sound data", headersOnly(1) + "RIFF" + le32(1) + le32(0), 1,
                   "The library's sound data is in a form this program does not read."},
        BadLibrary{"sound count missing", oneRecord(""), 1, kDataPastEnd},
        BadLibrary{"eight sounds", oneRecord(le32(8)), 1,
                   "A sound effect record holds more than 7 sounds."},
        BadLibrary{"negative sounds", oneRecord(le32(-1)), 1,
                   "A sound effect record has a negative sound count."},
        BadLibrary{"sound entry cut short", oneRecord(le32(1) + le32(0)), 1, kDataPastEnd},
        BadLibrary{"sound length beyond the file",
                   oneRecord(le32(1) + le32(0) + le32(4000) + kClickWave), 1, kDataPastEnd},
        BadLibrary{"sound length huge",
                   oneRecord(le32(1) + le32(0) + le32(0x7FFFFFFF) + kClickWave), 1, kDataPastEnd},
        BadLibrary{"sound length above 2 GiB", oneRecord(le32(1) + le32(0) + le32(-1) + kClickWave),
                   1, kDataPastEnd},
        BadLibrary{"bytes after the last sound",
                   oneRecord(le32(1) + le32(0) + le32(static_cast<int32_t>(kClickWave.size())) +
                             kClickWave + "junk"),
                   1, "The library's sound data does not end where the file ends."},
        BadLibrary{"non-PCM data",
                   libraryFile({{recordHeader("S", "2"), {{0, waveFile(3, 1, 8000, 32, "abcd")}}}}),
                   1, kBadWave},
        BadLibrary{"bad wave header",
                   libraryFile({{recordHeader("S", "2"), {{0, "RIFX" + kClickWave.substr(4)}}}}), 1,
                   kBadWave},
        BadLibrary{"wave data past its image",
                   libraryFile({{recordHeader("S", "2"),
                                 {{0, std::string(kClickWave).replace(40, 4, le32(999))}}}}),
                   1, kBadWave},
        BadLibrary{"wave of twelve bytes with a RIFF size of 0",
                   libraryFile({{recordHeader("S", "2"), {{0, "RIFF" + le32(0) + "WAVE"}}}}), 1,
                   kBadWave},
        BadLibrary{"record beyond the count",
                   libraryFile({{recordHeader("S", "2"), {{0, kClickWave}}}}), 2,
                   "The sound effect record does not exist in the library."},
        BadLibrary{"record with no sounds", libraryFile({{recordHeader("S", "2"), {}}}), 1,
                   "The sound effect record holds no sounds."}));

TEST_F(SelLibrary, MissingLibraryIsFileNotFound) {
    EXPECT_EQ(load("Absent.sel", 1), "File not found");
}

// The name exists but is a folder, which has to be told apart from a missing file by its own
// message.
TEST_F(SelLibrary, FolderUnderALibraryNameIsRefused) {
    fs::create_directory(session.libraryFolder() / "Folder.sel");
    EXPECT_EQ(load("Folder.sel", 1), "The sound effect library is not a file.");
}

// The library is there, so the refusal comes from the channel record: record number 0 means that
// no sound is chosen.
TEST_F(SelLibrary, NoSoundAssigned) {
    session.addLibrary("Good.sel", goodLibrary());
    EXPECT_EQ(load("Good.sel", 0), "The channel has no sound effect assigned.");
    EXPECT_EQ(load("", 1), "The channel has no sound effect assigned.");
}

TEST_F(SelLibrary, LoadingNeedsChannelTypeAndStartedSound) {
    session.addLibrary("Good.sel", goodLibrary());
    char error[128];
    // Channel 21 is past the last valid number, and the call is refused before any record has been
    // stored. A positive result is the length of the error text.
    EXPECT_GT(LOADSOUNDEFFECTCHANNEL(folder().c_str(), 21, 1, error, sizeof error), 0);
    EXPECT_STREQ(error, "The sound channel number is not valid.");
    const SOUNDEFFECTCHANNEL record = qv::test::channelRecord("Good.sel", 1);
    // Loading takes just a channel number, so the record has to be stored first. It names a good
    // library, which leaves the type 2 below as the reason for the refusal.
    SETSOUNDEFFECTCHANNELSTRUCTURE(4, &record);
    LOADSOUNDEFFECTCHANNEL(folder().c_str(), 4, 2, error, sizeof error);
    EXPECT_STREQ(error, "The library type is not supported.");
    // Ends sound in the middle of the test; the same load with a valid type must now fail for that
    // reason. The session's destructor ends it again, which does no harm.
    FREESOUNDEFFECTS();
    LOADSOUNDEFFECTCHANNEL(folder().c_str(), 4, 1, error, sizeof error);
    EXPECT_STREQ(error, "The sound effects have not been initialized.");
}

TEST_F(SelLibrary, ErrorTextFitsTheBufferAndGivesItsLength) {
    char small[5] = "xxxx";
    // Five bytes hold "The " and the terminator, yet the result is the full 38 characters, so a
    // caller can see that the text was cut.
    const int32_t length = LOADSOUNDEFFECTCHANNEL(folder().c_str(), 0, 1, small, sizeof small);
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen("The sound channel number is not valid.")));
    EXPECT_STREQ(small, "The ");
    // A null buffer of size 0 is allowed and still gives the length, so a caller can measure first
    // and allocate afterwards.
    EXPECT_EQ(LOADSOUNDEFFECTCHANNEL(folder().c_str(), 0, 1, nullptr, 0), length);
}

TEST_F(SelLibrary, HeadersReadEvenWhenSoundDataIsDamaged) {
    // The file ends right after its two headers. Headers must be readable from it, while counting
    // a record's sounds, which needs the missing data, gives -1.
    const std::string path = session.addLibrary("Headers.sel", headersOnly(2));
    SOUNDLIBRARYRECORDHEADER header{};
    char error[128];
    EXPECT_EQ(GETLIBRARYRECORDHEADER(path.c_str(), 1, 2, &header, error, sizeof error), 0);
    EXPECT_EQ(std::string(header.SoundName, 1), "S");
    // Records count from 1 to 2 here, so both 3 and 0 are refused.
    EXPECT_GT(GETLIBRARYRECORDHEADER(path.c_str(), 1, 3, &header, error, sizeof error), 0);
    EXPECT_STREQ(error, "The sound effect record does not exist in the library.");
    EXPECT_GT(GETLIBRARYRECORDHEADER(path.c_str(), 1, 0, &header, error, sizeof error), 0);
    EXPECT_GT(GETLIBRARYRECORDHEADER(path.c_str(), 2, 1, &header, error, sizeof error), 0);
    EXPECT_STREQ(error, "The library type is not supported.");
    EXPECT_EQ(GETTOTALWAVFILESINRECORD(path.c_str(), 1), -1);
}

TEST_F(SelLibrary, LibraryTypeIsTheFirstNumber) {
    const std::string one = session.addLibrary("One.sel", goodLibrary());
    // Only the leading number is looked at: a file of type 2 with meaningless content still
    // reports 2, although such a type cannot be loaded.
    const std::string two = session.addLibrary("Two.sel", le32(2) + "anything");
    const std::string tiny = session.addLibrary("Tiny.sel", "ab");
    EXPECT_EQ(GETLIBRARYTYPE(one.c_str()), 1);
    EXPECT_EQ(GETLIBRARYTYPE(two.c_str()), 2);
    // Two bytes are too few for the 4-byte number. A file that is too short, a missing file and a
    // null path all give 0, which therefore cannot serve as a real type.
    EXPECT_EQ(GETLIBRARYTYPE(tiny.c_str()), 0);
    EXPECT_EQ(GETLIBRARYTYPE((session.libraryFolder() / "None.sel").c_str()), 0);
    EXPECT_EQ(GETLIBRARYTYPE(nullptr), 0);
}

struct ClassQuery {
    const char* wanted;
    int32_t record;
    int32_t expected;
};

void PrintTo(const ClassQuery& c, std::ostream* os) {
    *os << '"' << c.wanted << "\" record " << c.record;
}

class SupportsClass : public SelLibrary, public ::testing::WithParamInterface<ClassQuery> {};

// The first record's list has spaces around its numbers, so the numbers must be compared, not the
// text.
TEST_P(SupportsClass, AnswersByTheRecordsClassList) {
    const std::string path = session.addLibrary(
        "Classes.sel", libraryFile({{recordHeader("Coil", " 7 , 8,9"), {{0, kClickWave}}},
                                    {recordHeader("Breaker", "-1"), {{0, kClickWave}}}}));
    EXPECT_EQ(SOUNDSUPPORTSSYMBOLCLASS(GetParam().wanted, path.c_str(), 1, GetParam().record),
              GetParam().expected);
}

// One shared class is enough: "3,8" matches the list 7, 8, 9 through its 8, while "2,3,4" shares
// nothing with it. Records 3 and 0 do not exist and give 0, not an error.
INSTANTIATE_TEST_SUITE_P(
    Table, SupportsClass,
    ::testing::Values(ClassQuery{"7", 1, 1}, ClassQuery{"9", 1, 1}, ClassQuery{"3,8", 1, 1},
                      ClassQuery{"2,3,4", 1, 0}, ClassQuery{"-1", 1, 0}, ClassQuery{"-1", 2, 1},
                      ClassQuery{"-2", 2, 0}, ClassQuery{"2,3,4,7,8,9,14,17,18,19,20", 1, 1},
                      ClassQuery{"", 1, 1}, ClassQuery{"7", 3, 0}, ClassQuery{"7", 0, 0}));

TEST_F(SelLibrary, SupportsClassNeedsALibraryOfTypeOne) {
    // Record 1 does list class 7, so the two refusals can come only from the wrong type and the
    // missing file.
    const std::string path = session.addLibrary("Good.sel", goodLibrary());
    EXPECT_EQ(SOUNDSUPPORTSSYMBOLCLASS("7", path.c_str(), 2, 1), 0);
    EXPECT_EQ(SOUNDSUPPORTSSYMBOLCLASS("7", (session.libraryFolder() / "No.sel").c_str(), 1, 1), 0);
}

TEST_F(SelLibrary, SymbolClassesThatSupportSound) {
    char buffer[64];
    const int32_t length = GETSTRINGOFSYMBOLCLASSESTHATSUPPORTSOUND(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "2,3,4,7,8,9,14,17,18,19,20");
    // Six one-digit and five two-digit numbers with 10 commas make 6 + 10 + 10 = 26; the
    // terminator is not counted.
    EXPECT_EQ(length, 26);
    EXPECT_EQ(GETSTRINGOFSYMBOLCLASSESTHATSUPPORTSOUND(nullptr, 0), 26);
}

}  // namespace
