/*
 * Checks the 372-byte channel record, both as raw memory and as it passes through the set, get and
 * clear calls. The tests build a record by hand as a byte string, copy it over the struct, store
 * it on a channel and compare what comes back byte for byte. Channel records are state shared
 * behind the calls, so each test runs with a session of its own from the fixture. No test here
 * loads a sound.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sound/rungcorese.h"
#include "tests/sound/sound_session.h"
#include "tests/support/sound_bytes.h"

namespace {

using qv::test::le32;
using qv::test::padded;

// A channel record laid out by hand: 372 bytes as diagram files hold them.
std::string handRecord(int32_t loaded) {
    // The parts add up to the record size: 4 + 4 + 52 + 4 + 52 = 116 bytes here, then 136
    // patterned bytes and 30 integers of 4 bytes, 372 in all.
    std::string bytes = le32(loaded) + le32(85) + padded("Standard Library.sel", 52) + le32(7) +
                        padded("Toggle Switch", 52);
    for (int i = 0; i < 136; ++i) bytes += static_cast<char>(0xA0 + i % 50);  // carried unread
    for (int i = 1; i <= 30; ++i) bytes += le32(i <= 2 ? i + 1 : 0);
    return bytes;
}

std::string recordBytes(const SOUNDEFFECTCHANNEL& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

class ChannelRecord : public ::testing::Test {
protected:
    qv::test::SoundSession session;
};

TEST_F(ChannelRecord, FieldsSitAtTheirByteOffsets) {
    SOUNDEFFECTCHANNEL record{};
    // Each value avoids zero bytes, because the literals it is compared with are read as C strings
    // and would end at the first zero.
    record.Loaded = 0x01020304;
    record.Volume = 0x05060708;
    record.LibraryName[0] = 'L';
    record.SoundIndex = 0x0A0B0C0D;
    record.LoadedSoundName[51] = 'N';
    record.Reserved[0] = 0xEE;
    // The last class starts at 252 + 29 * 4 = 368, so it also pins the end of the record.
    record.SupportedClasses[29] = -2;
    const std::string bytes = recordBytes(record);
    ASSERT_EQ(bytes.size(), 372u);
    EXPECT_EQ(bytes.substr(0, 4), "\x04\x03\x02\x01");
    EXPECT_EQ(bytes.substr(4, 4), "\x08\x07\x06\x05");
    EXPECT_EQ(bytes[8], 'L');
    EXPECT_EQ(bytes.substr(60, 4), "\x0D\x0C\x0B\x0A");
    EXPECT_EQ(bytes[64 + 51], 'N');
    EXPECT_EQ(static_cast<unsigned char>(bytes[116]), 0xEE);
    EXPECT_EQ(bytes.substr(368, 4), "\xFE\xFF\xFF\xFF");
}

TEST_F(ChannelRecord, CopiedInAndOutByteForByte) {
    const std::string hand = handRecord(0);
    SOUNDEFFECTCHANNEL in{};
    std::memcpy(&in, hand.data(), sizeof in);
    ASSERT_EQ(SETSOUNDEFFECTCHANNELSTRUCTURE(5, &in), 1);
    SOUNDEFFECTCHANNEL out{};
    ASSERT_EQ(GETSOUNDEFFECTCHANNELSTRUCTURE(5, &out), 1);
    EXPECT_EQ(recordBytes(out), hand);
}

TEST_F(ChannelRecord, LoadedIsNotKeptForSoundsThatAreNotInMemory) {
    const std::string hand = handRecord(1);
    SOUNDEFFECTCHANNEL in{};
    std::memcpy(&in, hand.data(), sizeof in);
    SETSOUNDEFFECTCHANNELSTRUCTURE(3, &in);
    SOUNDEFFECTCHANNEL out{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(3, &out);
    // Loaded went in as 1 and comes back as 0; the other 368 bytes must be unchanged.
    EXPECT_EQ(recordBytes(out), handRecord(0));
}

TEST_F(ChannelRecord, ClearingZeroesTheRecord) {
    const std::string hand = handRecord(0);
    SOUNDEFFECTCHANNEL in{};
    std::memcpy(&in, hand.data(), sizeof in);
    SETSOUNDEFFECTCHANNELSTRUCTURE(20, &in);
    SETSOUNDEFFECTCHANNELSTRUCTURE(1, &in);
    EXPECT_EQ(CLEARSOUNDEFFECTCHANNEL(20), 1);
    SOUNDEFFECTCHANNEL out{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(20, &out);
    EXPECT_EQ(recordBytes(out), std::string(372, '\0'));
    // Channel 1 holds the same record, which shows that clearing channel 20 touched no neighbour.
    GETSOUNDEFFECTCHANNELSTRUCTURE(1, &out);
    EXPECT_EQ(recordBytes(out), hand);
    CLEARALLSOUNDEFFECTCHANNELS(2);
    GETSOUNDEFFECTCHANNELSTRUCTURE(1, &out);
    EXPECT_EQ(recordBytes(out), std::string(372, '\0'));
}

TEST_F(ChannelRecord, ChannelsOutsideOneToTwentyDoNothing) {
    const std::string hand = handRecord(0);
    SOUNDEFFECTCHANNEL in{};
    std::memcpy(&in, hand.data(), sizeof in);
    for (int32_t channel : {0, 21, -1}) {
        EXPECT_EQ(SETSOUNDEFFECTCHANNELSTRUCTURE(channel, &in), 0) << channel;
        SOUNDEFFECTCHANNEL out{};
        // A marker value: a refused get must leave the caller's record as it was.
        out.Volume = 42;
        EXPECT_EQ(GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &out), 0) << channel;
        EXPECT_EQ(out.Volume, 42);
        EXPECT_EQ(CLEARSOUNDEFFECTCHANNEL(channel), 0) << channel;
    }
    EXPECT_EQ(SETSOUNDEFFECTCHANNELSTRUCTURE(1, nullptr), 0);
    EXPECT_EQ(GETSOUNDEFFECTCHANNELSTRUCTURE(1, nullptr), 0);
}

TEST_F(ChannelRecord, ChannelsToLoadCountThoseWithALibraryAndASound) {
    const SOUNDEFFECTCHANNEL assigned = qv::test::channelRecord("Standard Library.sel", 1);
    const SOUNDEFFECTCHANNEL noSound = qv::test::channelRecord("Standard Library.sel", 0);
    const SOUNDEFFECTCHANNEL noLibrary = qv::test::channelRecord("", 4);
    SETSOUNDEFFECTCHANNELSTRUCTURE(1, &assigned);
    SETSOUNDEFFECTCHANNELSTRUCTURE(2, &noSound);
    SETSOUNDEFFECTCHANNELSTRUCTURE(3, &noLibrary);
    SETSOUNDEFFECTCHANNELSTRUCTURE(20, &assigned);
    // Channels 1 and 20 count. Channel 2 has a library but sound index 0, so it does not. The
    // count comes from the stored records, as nothing has been loaded.
    EXPECT_EQ(GETTOTALCHANNELSUSED(0), 2);
    EXPECT_EQ(GETTOTALCHANNELSUSED(1), 2);
}

}  // namespace
