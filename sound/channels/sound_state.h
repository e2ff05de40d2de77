#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>

#include "sound/playback/audio_output.h"
#include "sound/playback/fade_ramps.h"
#include "sound/playback/voice_set.h"
#include "sound/rungcorese.h"

namespace rungcorese {

// One of the twenty channels: the record callers see and the sounds that
// are in memory for it.
struct ChannelSlot {
    SOUNDEFFECTCHANNEL record{};
    VoiceSet voices;
    int32_t bufferVolume = SOUND_VOLUME_FULL;
    // What the voices were loaded from, to tell a stored record that still
    // names them from one that names something else.
    std::array<char, sizeof(SOUNDEFFECTCHANNEL::LibraryName)> loadedLibrary{};
    int32_t loadedIndex = 0;

    bool holdsSounds() const { return voices.count() > 0; }
    void freeSounds();
};

// The library's whole state. One program thread calls in; the lock only
// guards against a stray second one.
struct SoundState {
    std::recursive_mutex mutex;
    std::unique_ptr<AudioOutput> output;
    FadeRamps ramps;  // on the output; freed before it
    std::array<ChannelSlot, SOUND_CHANNEL_COUNT> channels;
    VoiceSet preview;  // the one sample a sound browser plays
    std::filesystem::path tempFolder;  // empty: the work folder's Temp
    SoundEventHook hook = nullptr;
    void* hookContext = nullptr;

    ~SoundState();
    // Null for a channel outside 1..20.
    ChannelSlot* channel(int32_t number);
    // Sounds of every channel freed, Loaded cleared, output closed.
    void shutDown();
};

SoundState& soundState();

}  // namespace rungcorese
