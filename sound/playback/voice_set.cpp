/*
 * Plays a channel's sounds through OpenAL and hides from callers that a lead may run on into its
 * loop. Loading makes a buffer and a source for each sound, then the joined buffers. Starting,
 * stopping and the queries look a voice up by number, and status and position come from its
 * source. The clip field ties this together: it names the voice whose buffer a source holds,
 * changes when a loop takes over a lead's source, and tells the offset and ramp code which samples
 * are playing. Outside release, sources are stopped through fadeOut.
 */
#include "sound/playback/voice_set.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "sound/format/error_texts.h"
#include "sound/playback/fade_ramps.h"
#include "sound/rungcorese.h"

namespace rungcorese {

// Wave files hold little-endian samples; OpenAL takes the host's order.
static_assert(std::endian::native == std::endian::little, "16-bit samples are passed as they are");

namespace {

ALenum alFormat(const WaveFormat& format) {
    if (format.channels == 1) return format.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return format.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

bool sameForm(const WaveFormat& a, const WaveFormat& b) {
    return a.channels == b.channels && a.bitsPerSample == b.bitsPerSample &&
           a.sampleRate == b.sampleRate;
}

const uint8_t* samplesOf(const LibrarySound& sound) {
    return sound.image.data() + sound.wave.dataOffset;
}

// Whole frames only: the division drops a partial frame at the end of the data.
int32_t framesOf(const LibrarySound& sound) {
    return static_cast<int32_t>(sound.wave.dataBytes) / sound.wave.format.blockAlign();
}

// One sample of a frame, on the 16-bit scale.
double sampleOf(const LibrarySound& sound, int32_t frame, int channel) {
    const WaveFormat& f = sound.wave.format;
    const std::size_t index = static_cast<std::size_t>(frame) * static_cast<std::size_t>(f.channels) +
                              static_cast<std::size_t>(channel);
    const uint8_t* data = samplesOf(sound);
    // 8-bit wave samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    if (f.bitsPerSample == 8) return (data[index] - 128) * 256.0;
    // Low byte first; the cast restores the sign, so bytes FF FF give 65535 and then -1.
    return static_cast<int16_t>(data[2 * index] | (data[2 * index + 1] << 8));
}

}  // namespace

std::string VoiceSet::load(const std::vector<LibrarySound>& sounds, float gain,
                           const std::vector<Join>& joins, FadeRamps* ramps) {
    release();
    if (sounds.size() > static_cast<std::size_t>(kMaxVoices)) return text::kTooManySounds;
    ramps_ = ramps;
    // Clears an error left by earlier OpenAL calls, which the check in the loop would otherwise
    // blame on the first sound.
    alGetError();
    for (const LibrarySound& sound : sounds) {
        // The count goes up before anything is created, so that release also frees a half-made
        // voice when a later step fails. It is then also this voice's own number, counted from 1.
        Voice& v = voices_[static_cast<std::size_t>(count_++)];
        v.sound = sound;
        v.clip = count_;
        v.loops = sound.loops;
        v.bytes = static_cast<int32_t>(sound.wave.dataBytes);
        v.blockAlign = sound.wave.format.blockAlign();
        alGenBuffers(1, &v.buffer);
        alBufferData(v.buffer, alFormat(sound.wave.format), samplesOf(sound),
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
    // Joins come last because they name sounds by number, and both must be loaded.
    for (const Join& j : joins) {
        if (std::string error = join(j); !error.empty()) {
            release();
            return error;
        }
    }
    return {};
}

// Builds the lead's joined buffer. A join that does not fit gives an empty text, not an error, and
// leaves next at 0, so the lead simply plays alone. The forms must match because one buffer has
// one format and rate.
std::string VoiceSet::join(const Join& j) {
    Voice* lead = voice(j.lead);
    const Voice* loop = voice(j.loop);
    if (lead == nullptr || loop == nullptr || lead->loops || !loop->loops ||
        !sameForm(lead->sound.wave.format, loop->sound.wave.format) ||
        alIsExtensionPresent("AL_SOFT_loop_points") != AL_TRUE) {
        return {};
    }
    std::vector<uint8_t> both(samplesOf(lead->sound), samplesOf(lead->sound) + lead->bytes);
    both.insert(both.end(), samplesOf(loop->sound), samplesOf(loop->sound) + loop->bytes);
    // The joined buffer is not given to a source here but in start: OpenAL refuses to change the
    // loop points of a buffer that a source holds. They count frames, so a lead of 1000 and a loop
    // of 500 give 1000 and 1500.
    alGenBuffers(1, &lead->joined);
    alBufferData(lead->joined, alFormat(lead->sound.wave.format), both.data(),
                 static_cast<ALsizei>(both.size()), lead->sound.wave.format.sampleRate);
    // Once the loop is taken over, the source loops over the loop's part only.
    const ALint points[2] = {framesOf(lead->sound), framesOf(lead->sound) + framesOf(loop->sound)};
    alBufferiv(lead->joined, AL_LOOP_POINTS_SOFT, points);
    lead->next = j.loop;
    return alGetError() == AL_NO_ERROR ? std::string() : std::string(text::kPlaybackFailed);
}

// All sources go before any buffer, since OpenAL does not delete a buffer still attached to a
// source, and after a takeover a loop's source holds the joined buffer of another voice. Resetting
// each voice makes a second call harmless.
void VoiceSet::release() {
    for (int i = 0; i < count_; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.source) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
    }
    for (int i = 0; i < count_; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.buffer) alDeleteBuffers(1, &v.buffer);
        if (v.joined) alDeleteBuffers(1, &v.joined);
        v = Voice{};
    }
    count_ = 0;
    ramps_ = nullptr;
}

VoiceSet::Voice* VoiceSet::voice(int sound) {
    return sound >= 1 && sound <= count_ ? &voices_[static_cast<std::size_t>(sound - 1)] : nullptr;
}

const VoiceSet::Voice* VoiceSet::voice(int sound) const {
    return sound >= 1 && sound <= count_ ? &voices_[static_cast<std::size_t>(sound - 1)] : nullptr;
}

bool VoiceSet::playing(const Voice& v) const {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Counted from the start of the buffer the source holds, so in a joined buffer it includes the
// lead's bytes.
int32_t VoiceSet::offset(const Voice& v) const {
    ALint bytes = 0;
    alGetSourcei(v.source, AL_BYTE_OFFSET, &bytes);
    return bytes;
}

// For a loop that took over a lead of 4000 bytes this is 4000; a sound on its own clip has 0.
int32_t VoiceSet::base(const Voice& v) const {
    return v.clip == numberOf(v) ? 0 : voice(v.clip)->bytes;
}

bool VoiceSet::runningOn(const Voice& v) const {
    return v.next != 0 && v.clip == numberOf(v) && playing(v) && offset(v) >= v.bytes;
}

// Computes the ramp from the samples in memory, following the clip as the source would play it.
// The frame count is rounded up: 0.005 seconds at 44100 Hz is 220.5, so 221 frames.
std::vector<int16_t> VoiceSet::rampFrom(const Voice& v, double position, double seconds,
                                        double (*weight)(int frame, int frames)) const {
    const Voice& owner = *voice(v.clip);
    const Voice* loop = owner.next != 0 ? voice(owner.next) : nullptr;
    ALint looping = AL_FALSE;
    alGetSourcei(v.source, AL_LOOPING, &looping);

    const int32_t ownFrames = framesOf(owner.sound);
    const int32_t loopFrames = loop ? framesOf(loop->sound) : 0;
    auto sampleAt = [&](int64_t frame, int channel) -> double {
        if (frame < ownFrames) return sampleOf(owner.sound, static_cast<int32_t>(frame), channel);
        if (loop == nullptr) {
            if (!looping) return 0.0;
            return sampleOf(owner.sound, static_cast<int32_t>(frame % ownFrames), channel);
        }
        // Past the lead, only the loop's part repeats: with 1000 lead and 500 loop frames, frame
        // 1700 is 700 into the loop and wraps to its frame 200. Without looping it is silence, as
        // the run-on ends after one pass.
        int64_t inLoop = frame - ownFrames;
        if (inLoop >= loopFrames && !looping) return 0.0;
        return sampleOf(loop->sound, static_cast<int32_t>(inLoop % loopFrames), channel);
    };

    const WaveFormat& form = owner.sound.wave.format;
    const auto frames = static_cast<int>(std::ceil(seconds * form.sampleRate));
    const auto first = static_cast<int64_t>(std::floor(position));
    const double fraction = position - static_cast<double>(first);
    std::vector<int16_t> ramp;
    ramp.reserve(static_cast<std::size_t>(frames * form.channels));
    for (int k = 0; k < frames; ++k) {
        const double w = weight(k, frames);
        for (int c = 0; c < form.channels; ++c) {
            // Interpolates between neighbouring frames so that the ramp begins at the level the
            // source had reached: position 100.25 takes 0.75 of frame 100 and 0.25 of frame 101.
            const double value = sampleAt(first + k, c) * (1.0 - fraction) +
                                 sampleAt(first + k + 1, c) * fraction;
            ramp.push_back(static_cast<int16_t>(std::lround(value * w)));
        }
    }
    return ramp;
}

// Takes the source's current gain so that the ramp is as loud as the sound it continues. Needs
// ramps_ to be set, which fadeOut checks.
void VoiceSet::playRamp(const Voice& v, const std::vector<int16_t>& ramp) {
    ALfloat gain = 1.0f;
    alGetSourcef(v.source, AL_GAIN, &gain);
    const WaveFormat& form = voice(v.clip)->sound.wave.format;
    ramps_->play(ramp, form.channels, form.sampleRate, gain);
}

void VoiceSet::fadeOut(Voice& v) {
    // Position and ramp must be taken before the source stops, because a stopped source no longer
    // reports where it was.
    if (ramps_ != nullptr && playing(v)) {
        ALfloat position = 0;  // in frames, with the resampler's fraction
        alGetSourcef(v.source, AL_SAMPLE_OFFSET, &position);
        // A raised cosine from full level down to silence.
        playRamp(v, rampFrom(v, position, FadeRamps::kSeconds, [](int k, int frames) {
                     return 0.5 * (1.0 + std::cos(std::numbers::pi * k / frames));
                 }));
    }
    alSourceStop(v.source);
}

// Settles run-ons of other voices first, then restarts this one. The voice itself is skipped in
// that loop, as its own source is faded out further down in any case.
bool VoiceSet::start(int sound, int32_t startByte) {
    Voice* v = voice(sound);
    if (v == nullptr) return false;
    for (int i = 0; i < count_; ++i) {
        Voice& lead = voices_[static_cast<std::size_t>(i)];
        if (&lead == v || !runningOn(lead)) continue;
        if (lead.next == sound && startByte <= 0) {
            // The loop already plays on from the lead: it goes on as this
            // sound, from where it is.
            fadeOut(*v);
            // The loop gets the source that is playing and the lead gets the loop's stopped one,
            // so each voice still owns exactly one source. Turning looping on keeps it within the
            // loop points instead of ending after one pass.
            std::swap(v->source, lead.source);
            v->clip = lead.clip;
            lead.clip = numberOf(lead);
            alSourcei(v->source, AL_LOOPING, AL_TRUE);
            return true;
        }
        // Any other start ends a run-on that no one took over.
        fadeOut(lead);
    }
    // A restart begins from the new place, and one past the end of a sound
    // that does not loop has nothing left to play.
    fadeOut(*v);
    if (startByte < 0) startByte = 0;
    if (startByte >= v->bytes) {
        if (!v->loops) return false;
        // With 1000 bytes, a looping start at 2500 begins at 500.
        startByte %= v->bytes;
    }
    // Rounds down to a whole frame: with 4-byte frames, 1003 becomes 1000. An offset inside a
    // frame would split a sample or swap the channels.
    startByte -= startByte % v->blockAlign;
    // Undoes an earlier takeover, as the source gets this sound's own clip again. Its buffer can
    // be changed because fadeOut has stopped it.
    v->clip = sound;
    // A new buffer puts the source at the start of it.
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(v->next != 0 ? v->joined : v->buffer));
    alSourcei(v->source, AL_LOOPING, v->loops ? AL_TRUE : AL_FALSE);
    // OpenAL fades a source in over its first mix when it starts part-way,
    // where it would begin with a step. So does a loop at its beginning,
    // which runs on from its end: it starts one frame in.
    if (startByte == 0 && v->loops) startByte = v->blockAlign;
    if (startByte > 0) alSourcei(v->source, AL_BYTE_OFFSET, startByte);
    alSourcePlay(v->source);
    return true;
}

void VoiceSet::stop(int sound) {
    if (Voice* v = voice(sound)) fadeOut(*v);
}

void VoiceSet::stopAll() {
    for (int i = 1; i <= count_; ++i) stop(i);
}

int32_t VoiceSet::status(int sound) const {
    const Voice* v = voice(sound);
    if (v == nullptr || !playing(*v)) return 0;
    // A lead that plays on into its loop has itself ended.
    if (v->next != 0 && v->clip == sound && offset(*v) >= v->bytes) return 0;
    return v->loops ? SOUND_STATUS_PLAYING | SOUND_STATUS_LOOPING : SOUND_STATUS_PLAYING;
}

// The status check also covers an unknown number, so the voice is not null below it. After a
// takeover from a 4000-byte lead, source offset 5200 is position 1200 in the loop.
int32_t VoiceSet::position(int sound) const {
    const Voice* v = voice(sound);
    if (status(sound) == 0) return 0;
    return offset(*v) - base(*v);
}

int32_t VoiceSet::bytes(int sound) const {
    const Voice* v = voice(sound);
    return v ? v->bytes : 0;
}

void VoiceSet::setGain(float gain) {
    for (int i = 0; i < count_; ++i)
        alSourcef(voices_[static_cast<std::size_t>(i)].source, AL_GAIN, gain);
}

}  // namespace rungcorese
