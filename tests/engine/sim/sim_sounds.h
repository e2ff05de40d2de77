/*
 * Collects sound events in the order they arrive, as plain values that a test compares with
 * expected calls built by the helper functions at the end.
 */
#pragma once

// Records the simulation's calls of the sound-effects library through the
// library's event hook, with the engine's sound switch on.

#include <tuple>
#include <vector>

#include "engine/rungcore.h"
#include "sound/rungcorese.h"

namespace simtest {

struct SoundCall {
    int32_t event, channel, sound, startByte;
    bool operator==(const SoundCall& o) const {
        return std::tie(event, channel, sound, startByte) ==
               std::tie(o.event, o.channel, o.sound, o.startByte);
    }
};

class SoundRecorder {
public:
    explicit SoundRecorder(bool enabled = true) {
        SETSOUNDEVENTHOOK(&record, this);
        SOUNDEFFECTSINFO info{enabled ? -1 : 0, 1};
        ACCESSSOUNDEFFECTSINFO(1, &info);
    }
    // Clears the hook, which was given this object's address, before calls_ is destroyed; the
    // sound switch is not restored.
    ~SoundRecorder() { SETSOUNDEVENTHOOK(nullptr, nullptr); }
    // A copy would not be registered itself, yet its destructor would clear the hook.
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    const std::vector<SoundCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    // Static because the hook takes a plain function; self is the pointer the constructor
    // registered.
    static void record(void* self, int32_t event, int32_t channel, int32_t sound, int32_t startByte) {
        static_cast<SoundRecorder*>(self)->calls_.push_back({event, channel, sound, startByte});
    }
    std::vector<SoundCall> calls_;
};

inline SoundCall started(int32_t channel, int32_t sound, int32_t startByte = 0) {
    return {SOUND_EVENT_START, channel, sound, startByte};
}
inline SoundCall stopped(int32_t channel, int32_t sound) {
    return {SOUND_EVENT_STOP, channel, sound, 0};
}
// Equality compares all four fields, so this matches only an event reported with three zeros.
inline SoundCall stoppedAll() { return {SOUND_EVENT_STOP_ALL, 0, 0, 0}; }

}  // namespace simtest
