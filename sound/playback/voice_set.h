#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/format/sel_reader.h"

namespace rungcorese {

// The sounds of one channel on the current OpenAL context: each sound has a
// buffer and a source of its own, so sounds of one channel overlap (a motor
// fades from one sound into another). Sounds are numbered from 1.
class VoiceSet {
public:
    static constexpr int kMaxVoices = 7;

    VoiceSet() = default;
    ~VoiceSet() { release(); }
    VoiceSet(const VoiceSet&) = delete;
    VoiceSet& operator=(const VoiceSet&) = delete;

    // Replaces the sounds; an empty text when all are ready to play.
    std::string load(const std::vector<LibrarySound>& sounds, float gain);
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
        unsigned buffer = 0;
        unsigned source = 0;
        bool loops = false;
        int32_t bytes = 0;
        int32_t blockAlign = 1;
    };
    const Voice* voice(int sound) const;
    bool playing(const Voice& voice) const;

    std::array<Voice, kMaxVoices> voices_{};
    int count_ = 0;
};

}  // namespace rungcorese
