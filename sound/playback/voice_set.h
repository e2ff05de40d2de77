#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/format/sel_reader.h"

namespace rungcorese {

class FadeRamps;

// The sounds of one channel on the current OpenAL context: each sound has a
// buffer and a source of its own, so sounds of one channel overlap (a motor
// fades from one sound into another). Sounds are numbered from 1.
//
// A sound that plays once may run on into a loop of the channel (a motor's
// start into its run): it plays from one buffer holding both, so the loop
// follows without a gap, and when the loop is started while that run-on
// plays, the loop takes the playing source over instead of starting afresh.
// A run-on that no one takes over ends with the next other start, or after
// one pass of the loop.
class VoiceSet {
public:
    static constexpr int kMaxVoices = 7;
    struct Join {
        int lead;  // plays once
        int loop;  // follows it
    };

    VoiceSet() = default;
    ~VoiceSet() { release(); }
    VoiceSet(const VoiceSet&) = delete;
    VoiceSet& operator=(const VoiceSet&) = delete;

    // Replaces the sounds; an empty text when all are ready to play. Joins
    // that do not fit (a lead that loops, other sample forms) are left out.
    // With `ramps`, stopped sounds fade out there instead of being cut.
    std::string load(const std::vector<LibrarySound>& sounds, float gain,
                     const std::vector<Join>& joins = {}, FadeRamps* ramps = nullptr);
    void release();
    int count() const { return count_; }

    bool start(int sound, int32_t startByte);
    void stop(int sound);
    void stopAll();
    int32_t position(int sound) const;
    int32_t bytes(int sound) const;
    int32_t status(int sound) const;
    void setGain(float gain);

private:
    struct Voice {
        LibrarySound sound;
        unsigned buffer = 0;
        unsigned joined = 0;  // this sound, then the loop it runs on into
        int next = 0;         // that loop's number, 0 none
        unsigned source = 0;
        int clip = 0;  // whose buffer the source holds: this sound's, or a lead's joined one
        bool loops = false;
        int32_t bytes = 0;
        int32_t blockAlign = 1;
    };
    Voice* voice(int sound);
    const Voice* voice(int sound) const;
    int numberOf(const Voice& v) const { return static_cast<int>(&v - voices_.data()) + 1; }
    bool playing(const Voice& v) const;
    int32_t offset(const Voice& v) const;
    // Bytes of the source's buffer that come before this sound's own.
    int32_t base(const Voice& v) const;
    // A lead whose own part has ended and whose loop plays on.
    bool runningOn(const Voice& v) const;
    std::string join(const Join& join);
    // Stops the voice's source at once; what it played fades out on a ramp.
    void fadeOut(Voice& v);
    // `seconds` of the clip that the voice's source plays, from `position`
    // (frames, with a fraction) on, times `weight` of the ramp's frame
    // number and length.
    std::vector<int16_t> rampFrom(const Voice& v, double position, double seconds,
                                  double (*weight)(int frame, int frames)) const;
    void playRamp(const Voice& v, const std::vector<int16_t>& ramp);

    std::array<Voice, kMaxVoices> voices_{};
    int count_ = 0;
    FadeRamps* ramps_ = nullptr;
};

}  // namespace rungcorese
