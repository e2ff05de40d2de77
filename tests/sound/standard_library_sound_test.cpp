// What the shipped sounds sound like, measured: no rumble below hearing, no
// DC, sounds of one kind about equally loud, loops without a dip at the
// seam, a steady bell, nothing at full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sound/format/sel_reader.h"
#include "tests/support/sound_measures.h"
#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;
using qv::test::Signal;

struct ShippedRecord {
    std::string name;
    std::string classes;
    std::vector<Signal> sounds;
};

std::string trimmed(const char* text, std::size_t size) {
    std::string s(text, size);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

Signal decode(const rungcorese::LibrarySound& sound) {
    Signal signal;
    signal.rate = sound.wave.format.sampleRate;
    signal.loops = sound.loops;
    const uint8_t* data = sound.image.data() + sound.wave.dataOffset;
    for (std::size_t i = 0; i + 1 < sound.wave.dataBytes; i += 2) {
        const auto value = static_cast<int16_t>(data[i] | (data[i + 1] << 8));
        signal.samples.push_back(value / 32768.0);
    }
    return signal;
}

const std::vector<ShippedRecord>& shippedRecords() {
    static const std::vector<ShippedRecord> records = [] {
        std::vector<ShippedRecord> out;
        const fs::path path =
            qv::test::builtDataFolder() / "Sound Effect Libraries" / "Standard Library.sel";
        auto library = rungcorese::SelLibrary::open(path, true);
        if (!library.ok()) return out;
        for (int32_t r = 1; r <= library.value().recordCount(); ++r) {
            ShippedRecord record;
            const auto header = library.value().header(r).value();
            record.name = trimmed(header.data(), 52);
            record.classes = trimmed(header.data() + 52, 100);
            for (int32_t s = 1; s <= library.value().soundCount(r); ++s) {
                const auto sound = library.value().sound(r, s);
                if (sound.ok() && sound.value().wave.format.bitsPerSample == 16 &&
                    sound.value().wave.format.channels == 1)
                    record.sounds.push_back(decode(sound.value()));
            }
            out.push_back(std::move(record));
        }
        return out;
    }();
    return records;
}

const ShippedRecord& record(const std::string& name) {
    for (const ShippedRecord& r : shippedRecords())
        if (r.name == name) return r;
    static const ShippedRecord none;
    ADD_FAILURE() << "no record " << name;
    return none;
}

double loudness(const std::string& name) {
    double loudest = -200;
    for (const Signal& s : record(name).sounds)
        loudest = std::max(loudest, qv::test::aWeightedFastMaxDb(s));
    return loudest;
}

// A loop's ends are blended over this many samples (the generator's seam).
std::size_t seamWindow(const Signal& loop) {
    const double seconds = static_cast<double>(loop.samples.size()) / loop.rate;
    return static_cast<std::size_t>(std::lround(std::min(0.08, seconds / 4) * loop.rate));
}

std::string soundName(const ShippedRecord& r, std::size_t i) {
    return r.name + " #" + std::to_string(i + 1);
}

TEST(ShippedSounds, AllAreRead) {
    ASSERT_GE(shippedRecords().size(), 23u);
    for (const ShippedRecord& r : shippedRecords()) EXPECT_FALSE(r.sounds.empty()) << r.name;
}

TEST(ShippedSounds, NoneHasADcOffset) {
    for (const ShippedRecord& r : shippedRecords())
        for (std::size_t i = 0; i < r.sounds.size(); ++i)
            EXPECT_LT(std::abs(qv::test::dcOffset(r.sounds[i])), 0.001) << soundName(r, i);
}

TEST(ShippedSounds, NoneSpendsItsLevelBelowHearing) {
    for (const ShippedRecord& r : shippedRecords())
        for (std::size_t i = 0; i < r.sounds.size(); ++i)
            EXPECT_LT(qv::test::energyShareBelow(r.sounds[i], 20), 0.05) << soundName(r, i);
}

TEST(ShippedSounds, NoSampleReachesFullScale) {
    for (const ShippedRecord& r : shippedRecords())
        for (std::size_t i = 0; i < r.sounds.size(); ++i)
            EXPECT_LT(qv::test::peakOf(r.sounds[i].samples), 0.95) << soundName(r, i);
}

// The backgrounds all play for the whole run and the counters on every
// count: one of them much louder or quieter than the others would stand out.
TEST(ShippedSounds, SoundsOfOneClassAreAboutEquallyLoud) {
    for (const char* classes : {"-2", "20"}) {
        double quietest = 0, loudest = -200;
        std::string names;
        for (const ShippedRecord& r : shippedRecords()) {
            if (r.classes != classes) continue;
            const double level = loudness(r.name);
            quietest = std::min(quietest, level);
            loudest = std::max(loudest, level);
            names += " " + r.name + " " + std::to_string(level);
        }
        EXPECT_LE(loudest - quietest, 3.0) << classes << names;
    }
    EXPECT_NEAR(loudness("Plant Floor"), loudness("Control Panel Hum"), 3.0);
    EXPECT_NEAR(loudness("Electronic Counter Beep"), loudness("Counter"), 3.0);
}

// Where a loop's ends are blended it is as loud as anywhere else in it.
TEST(ShippedSounds, LoopsDoNotDipAtTheirSeam) {
    int loops = 0;
    for (const ShippedRecord& r : shippedRecords()) {
        for (std::size_t i = 0; i < r.sounds.size(); ++i) {
            if (!r.sounds[i].loops) continue;
            ++loops;
            const auto levels = qv::test::windowLevelsDb(r.sounds[i].samples, seamWindow(r.sounds[i]));
            ASSERT_GE(levels.size(), 4u);
            EXPECT_GE(levels[0], *std::min_element(levels.begin() + 1, levels.end()) - 0.25)
                << soundName(r, i);
        }
    }
    EXPECT_EQ(loops, 14);
}

TEST(ShippedSounds, AlarmBellStrikesEvenly) {
    const Signal& bell = record("Alarm Bell").sounds.at(0);
    const auto strikes = qv::test::periodLevelsDb(bell.samples, bell.rate / 20.0);
    ASSERT_EQ(strikes.size(), 10u);
    EXPECT_LE(*std::max_element(strikes.begin(), strikes.end()) -
                  *std::min_element(strikes.begin(), strikes.end()),
              3.0);
}

// A motor's start ends where its run loop begins, so the loop can follow it
// without a click: the step from the start's last sample to the loop's first
// is no larger than the loop's own steps.
TEST(ShippedSounds, MotorStartsRunOnIntoTheirRunLoops) {
    for (const ShippedRecord& r : shippedRecords()) {
        if (r.classes != "18") continue;
        ASSERT_EQ(r.sounds.size(), 7u) << r.name;
        for (auto [start, run] : {std::pair{0, 1}, std::pair{3, 4}}) {
            const auto& lead = r.sounds[static_cast<std::size_t>(start)].samples;
            const auto& loop = r.sounds[static_cast<std::size_t>(run)].samples;
            EXPECT_LE(std::abs(loop.front() - lead.back()), qv::test::largestStep(loop))
                << r.name << " start " << start + 1;
        }
    }
}

}  // namespace
