/*
 * Plays short blocks of samples on a fixed pool of OpenAL sources, each paired with the buffer at
 * the same index. play() creates the pool on first use and searches round from next_ for a source
 * that is not playing. release() clears created_, so a later play() builds the pool again; both
 * need the OpenAL context to be current.
 */
#include "sound/playback/fade_ramps.h"

#include <AL/al.h>

namespace rungcorese {

bool FadeRamps::create() {
    if (created_) return true;
    // Clears any earlier error, which would otherwise be taken for a failure of alGenSources.
    alGetError();
    alGenSources(static_cast<ALsizei>(kSources), sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        sources_.fill(0);
        return false;
    }
    alGenBuffers(static_cast<ALsizei>(kSources), buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(static_cast<ALsizei>(kSources), sources_.data());
        sources_.fill(0);
        buffers_.fill(0);
        return false;
    }
    for (unsigned source : sources_) {
        // Placed at the listener with no rolloff, so distance does not change the loudness.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    created_ = true;
    return true;
}

void FadeRamps::play(const std::vector<int16_t>& frames, int channels, int rate, float gain) {
    if (frames.empty() || !create()) return;
    // A free source, or else the one used longest ago.
    std::size_t pick = next_;
    for (std::size_t i = 0; i < kSources; ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(sources_[(next_ + i) % kSources], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            pick = (next_ + i) % kSources;
            break;
        }
    }
    next_ = (pick + 1) % kSources;
    const unsigned source = sources_[pick];
    alSourceStop(source);
    // OpenAL refuses new data for a buffer still attached to a source, so it is detached first.
    alSourcei(source, AL_BUFFER, 0);
    alBufferData(buffers_[pick], channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 frames.data(), static_cast<ALsizei>(frames.size() * sizeof(int16_t)), rate);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[pick]));
    alSourcef(source, AL_GAIN, gain);
    alSourcePlay(source);
}

void FadeRamps::release() {
    if (!created_) return;
    for (unsigned source : sources_) alSourceStop(source);
    // Sources go first, because a buffer still attached to one cannot be deleted.
    alDeleteSources(static_cast<ALsizei>(kSources), sources_.data());
    alDeleteBuffers(static_cast<ALsizei>(kSources), buffers_.data());
    sources_.fill(0);
    buffers_.fill(0);
    created_ = false;
}

}  // namespace rungcorese
