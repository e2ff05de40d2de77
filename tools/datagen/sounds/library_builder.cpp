/*
 * Renders a library recipe into the bytes of a sound library. Each record's sounds are rendered
 * first, then those that lead into a loop are joined to it, and only then is the record scaled and
 * converted to PCM, because the scale depends on the loudest sample of the whole record. Seeds
 * come from the positions of record and sound, so the same recipe gives the same noise each time.
 * Bad recipes and failed encoding surface as runtime_error.
 */
#include "tools/datagen/sounds/library_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/text/cp1252.h"
#include "sound/format/sel_writer.h"
#include "sound/format/wave.h"
#include "tools/datagen/sounds/dsp.h"
#include "tools/datagen/sounds/synth.h"

namespace datagen {

namespace {

std::vector<uint8_t> toPcm16(const std::vector<double>& samples, double scale, uint64_t seed) {
    Rng dither(seed);
    std::vector<uint8_t> pcm;
    pcm.reserve(samples.size() * 2);
    for (double s : samples) {
        // Triangular dither of one step keeps quiet tails from turning into
        // buzzing steps.
        const double value = s * scale * 32767.0 + (dither.uniform() - dither.uniform());
        // Dither can push a full-scale sample past the 16-bit range: 32767 plus 0.9 rounds to
        // 32768, which would wrap to a negative value without the clamp.
        const auto q = static_cast<int16_t>(std::clamp(std::lround(value), -32767L, 32767L));
        pcm.push_back(static_cast<uint8_t>(q & 0xFF));
        pcm.push_back(static_cast<uint8_t>((static_cast<uint16_t>(q) >> 8) & 0xFF));
    }
    return pcm;
}

// `number` starts at 1. The seed number * 16 + i is unique while a record has at most 16 sounds:
// record 1 uses 16 to 31, record 2 starts at 32. Moving a record therefore changes its noise.
rungcorese::SelRecordSource buildRecord(const RecordRecipe& record, uint64_t number) {
    std::vector<std::vector<double>> rendered;
    double loudest = 0;
    for (std::size_t i = 0; i < record.sounds.size(); ++i) {
        rendered.push_back(renderSound(record.sounds[i], number * 16 + i));
        for (double s : rendered.back()) loudest = std::max(loudest, std::abs(s));
    }
    // A second pass, since a sound may lead into one that stands later in the record and must
    // already be rendered.
    for (std::size_t i = 0; i < record.sounds.size(); ++i) {
        const SoundRecipe& sound = record.sounds[i];
        if (sound.into == 0) continue;
        // `into` counts from 1, with 0 for none, so 2 means index 1.
        const auto next = static_cast<std::size_t>(sound.into - 1);
        if (next >= record.sounds.size() || !record.sounds[next].loops ||
            record.sounds[next].rate != sound.rate) {
            throw std::runtime_error("line " + std::to_string(sound.line) +
                                     ": into names no loop of the same rate in this record");
        }
        joinLoop(rendered[i], rendered[next], sound.rate);
        // Joining can change the samples, so the sound is measured again. The peak from before the
        // join still counts.
        for (double s : rendered[i]) loudest = std::max(loudest, std::abs(s));
    }
    // Also protects the division by `loudest` below.
    if (loudest <= 0) throw std::runtime_error("record " + record.name + " is silent");

    rungcorese::SelRecordSource source;
    source.soundName = qv::utf8ToCp1252(record.name);
    source.classList = record.classes;
    source.description = qv::utf8ToCp1252(record.description);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        const SoundRecipe& sound = record.sounds[i];
        // One factor serves all sounds of the record, which keeps their levels relative to each
        // other. With a peak of 0.5 and a loudest sample of 2.0, each is scaled by 0.25.
        const std::vector<uint8_t> pcm =
            toPcm16(rendered[i], record.peak / loudest, number * 16 + i);
        source.sounds.push_back({sound.loops, rungcorese::buildWave({1, 16, sound.rate}, pcm)});
    }
    return source;
}

}  // namespace

std::vector<uint8_t> buildLibrary(const LibraryRecipe& recipe) {
    std::vector<rungcorese::SelRecordSource> records;
    for (std::size_t i = 0; i < recipe.records.size(); ++i) {
        records.push_back(buildRecord(recipe.records[i], i + 1));
    }
    auto bytes = rungcorese::buildSelLibrary(records);
    if (!bytes.ok()) throw std::runtime_error(bytes.error());
    return bytes.value();
}

}  // namespace datagen
