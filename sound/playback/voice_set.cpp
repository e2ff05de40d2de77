#include "sound/playback/voice_set.h"

#include <AL/al.h>

#include <bit>

#include "sound/format/error_texts.h"
#include "sound/rungcorese.h"

namespace rungcorese {

// Wave files hold little-endian samples; OpenAL takes the host's order.
static_assert(std::endian::native == std::endian::little, "16-bit samples are passed as they are");

namespace {

ALenum alFormat(const WaveFormat& format) {
    if (format.channels == 1) return format.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return format.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

}  // namespace

std::string VoiceSet::load(const std::vector<LibrarySound>& sounds, float gain) {
    release();
    if (sounds.size() > static_cast<std::size_t>(kMaxVoices)) return text::kTooManySounds;
    alGetError();
    for (const LibrarySound& sound : sounds) {
        Voice& v = voices_[static_cast<std::size_t>(count_++)];
        v.loops = sound.loops;
        v.bytes = static_cast<int32_t>(sound.wave.dataBytes);
        v.blockAlign = sound.wave.format.blockAlign();
        alGenBuffers(1, &v.buffer);
        alBufferData(v.buffer, alFormat(sound.wave.format),
                     sound.image.data() + sound.wave.dataOffset,
                     static_cast<ALsizei>(sound.wave.dataBytes), sound.wave.format.sampleRate);
        alGenSources(1, &v.source);
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(v.buffer));
        // Every sound plays at the listener, untouched by distance.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(v.source, AL_LOOPING, v.loops ? AL_TRUE : AL_FALSE);
        alSourcef(v.source, AL_GAIN, gain);
        if (alGetError() != AL_NO_ERROR) {
            release();
            return text::kPlaybackFailed;
        }
    }
    return {};
}

void VoiceSet::release() {
    for (int i = 0; i < count_; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.source) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
        if (v.buffer) alDeleteBuffers(1, &v.buffer);
        v = Voice{};
    }
    count_ = 0;
}

const VoiceSet::Voice* VoiceSet::voice(int sound) const {
    return sound >= 1 && sound <= count_ ? &voices_[static_cast<std::size_t>(sound - 1)] : nullptr;
}

bool VoiceSet::playing(const Voice& v) const {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool VoiceSet::start(int sound, int32_t startByte) {
    const Voice* v = voice(sound);
    if (v == nullptr) return false;
    // A restart begins from the new place, and one past the end of a sound
    // that does not loop has nothing left to play.
    alSourceStop(v->source);
    if (startByte < 0) startByte = 0;
    if (startByte >= v->bytes) {
        if (!v->loops) return false;
        startByte %= v->bytes;
    }
    startByte -= startByte % v->blockAlign;
    alSourcei(v->source, AL_BYTE_OFFSET, startByte);
    alSourcePlay(v->source);
    return true;
}

void VoiceSet::stop(int sound) {
    if (const Voice* v = voice(sound)) alSourceStop(v->source);
}

void VoiceSet::stopAll() {
    for (int i = 1; i <= count_; ++i) stop(i);
}

int32_t VoiceSet::position(int sound) const {
    const Voice* v = voice(sound);
    if (v == nullptr || !playing(*v)) return 0;
    ALint offset = 0;
    alGetSourcei(v->source, AL_BYTE_OFFSET, &offset);
    return offset;
}

int32_t VoiceSet::bytes(int sound) const {
    const Voice* v = voice(sound);
    return v ? v->bytes : 0;
}

int32_t VoiceSet::status(int sound) const {
    const Voice* v = voice(sound);
    if (v == nullptr || !playing(*v)) return 0;
    return v->loops ? SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING : SOUND_STATUS_PLAYING;
}

void VoiceSet::setGain(float gain) {
    for (int i = 0; i < count_; ++i)
        alSourcef(voices_[static_cast<std::size_t>(i)].source, AL_GAIN, gain);
}

}  // namespace rungcorese
