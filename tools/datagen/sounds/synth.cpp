#include "tools/datagen/sounds/synth.h"

#include <algorithm>
#include <stdexcept>

#include "tools/datagen/sounds/dsp.h"
#include "tools/datagen/sounds/render_context.h"

namespace datagen {

namespace {

constexpr double kLoopLeadIn = 1.0;     // seconds of lead-in before a loop
constexpr double kMaxCrossfade = 0.08;  // seconds folded from a loop's tail into its head
constexpr double kRumbleHz = 20.0;      // below hearing: only DC and rumble live there
constexpr double kJoinSeconds = 0.03;   // a start's blend into the loop that follows it

SpeedCurve speedCurve(const Params& params, double length) {
    SpeedCurve curve;
    curve.from = params.number("from", 1.0);
    curve.to = params.number("to", curve.from);
    curve.start = params.number("start", 0.0);
    curve.stop = params.number("stop", length);
    const std::string shape = params.word("curve", "smooth");
    if (shape == "linear")
        curve.shape = SpeedCurve::Shape::Linear;
    else if (shape == "smooth")
        curve.shape = SpeedCurve::Shape::Smooth;
    else if (shape == "in")
        curve.shape = SpeedCurve::Shape::EaseIn;
    else if (shape == "out")
        curve.shape = SpeedCurve::Shape::EaseOut;
    else
        throw std::runtime_error("unknown speed curve " + shape);
    return curve;
}

// Folds the tail of a loop into its head: the periodic parts are equal at
// both ends, so only the noise blends, and the seam disappears.
std::vector<double> closeLoop(const std::vector<double>& buffer, const RenderContext& context) {
    const auto head = static_cast<std::size_t>(std::lround(context.preRoll * context.rate));
    const auto length = static_cast<std::size_t>(std::lround(context.length * context.rate));
    const auto fade = static_cast<std::size_t>(std::lround(context.tail * context.rate));
    std::vector<double> out(buffer.begin() + static_cast<std::ptrdiff_t>(head),
                            buffer.begin() + static_cast<std::ptrdiff_t>(head + length));
    for (std::size_t i = 0; i < fade && head + length + i < buffer.size(); ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        out[i] = out[i] * w + buffer[head + length + i] * (1.0 - w);
    }
    return out;
}

// A sound that plays once starts and ends at rest, without a click. One
// that leads into a loop ends where the loop begins instead (joinLoop), and
// one that takes over from a running sound fades in as that one fades out.
void fadeEdges(std::vector<double>& samples, int rate, double fadeIn, bool fadeOut) {
    const auto in = std::min(samples.size(),
                             static_cast<std::size_t>(std::max(0.0003, fadeIn) * rate) + 1);
    const auto out = std::min(samples.size(), static_cast<std::size_t>(0.005 * rate) + 1);
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<double>(i) / in;
    if (!fadeOut) return;
    for (std::size_t i = 0; i < out; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<double>(i) / out;
    }
}

}  // namespace

std::vector<double> renderSound(const SoundRecipe& sound, uint64_t seed) {
    RenderContext context;
    context.rate = sound.rate;
    context.loops = sound.loops;
    context.length = sound.seconds;
    context.preRoll = sound.loops ? kLoopLeadIn : 0.0;
    context.tail = sound.loops ? std::min(kMaxCrossfade, sound.seconds / 4) : 0.0;
    context.seed = seed;
    context.speed.stop = 0;  // constant full speed unless a speed line says else

    const Element* reverb = nullptr;
    for (const Element& element : sound.elements) {
        if (element.kind == "speed") context.speed = speedCurve(Params(element), sound.seconds);
        if (element.kind == "reverb") reverb = &element;
    }

    std::vector<double> mix(context.samples(), 0.0);
    uint64_t index = 0;
    for (const Element& element : sound.elements) {
        RenderContext own = context;
        own.seed = seed * 1000003 + (++index);
        std::vector<double> part;
        if (element.kind == "impact")
            part = renderImpact(Params(element), own);
        else if (element.kind == "tone")
            part = renderTone(Params(element), own);
        else if (element.kind == "noise")
            part = renderNoise(Params(element), own);
        else
            continue;
        for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += part[i];
    }
    if (reverb) {
        const Params params(*reverb);
        addReverb(mix, context.rate, params.number("mix", 0.2), params.number("size", 0.5));
    }
    // Nothing a speaker can play lies below 20 Hz; there it would only be a
    // DC offset or rumble that eats the sound's share of full scale.
    Biquad::highpass(kRumbleHz, 0.7071, context.rate).run(mix);

    if (sound.loops) return closeLoop(mix, context);
    mix.resize(static_cast<std::size_t>(std::lround(sound.seconds * sound.rate)), 0.0);
    fadeEdges(mix, sound.rate, sound.fadeIn, sound.into == 0);
    return mix;
}

void joinLoop(std::vector<double>& lead, const std::vector<double>& loop, int rate) {
    const std::size_t blend =
        std::min({lead.size(), loop.size(), static_cast<std::size_t>(kJoinSeconds * rate)});
    const std::size_t from = lead.size() - blend;
    const std::size_t loopFrom = loop.size() - blend;
    for (std::size_t k = 0; k < blend; ++k) {
        const double w = static_cast<double>(k + 1) / static_cast<double>(blend);
        lead[from + k] = lead[from + k] * (1.0 - w) + loop[loopFrom + k] * w;
    }
}

}  // namespace datagen
