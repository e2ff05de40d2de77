// Struck things: relay armatures, breaker mechanisms, bells, buzzer
// armatures. Each strike rings a set of damped modes and may add a short
// burst of noise for the click of the contact itself.
#include <algorithm>
#include <limits>

#include "tools/datagen/sounds/dsp.h"
#include "tools/datagen/sounds/render_context.h"

namespace datagen {

namespace {

struct Strike {
    double time;
    double gain;
    long pattern;  // which strike of the loop's pattern, or the strike's number
};

std::vector<Strike> strikeTimes(const Params& params, const RenderContext& context) {
    const double at = params.number("at", 0.0);
    const double repeat = context.snapPeriod(params.number("repeat", 0.0));
    const double jitter = params.number("jitter", 0.0);
    const double vary = params.number("vary", 0.0);
    const double until = params.number("until", context.end());
    const auto count = static_cast<long>(params.number("count", 1e9));

    std::vector<Strike> strikes;
    if (repeat <= 0) {
        strikes.push_back({at, 1.0, 0});
        return strikes;
    }
    // Repeats reach back into the lead-in of a loop; their random offsets
    // repeat with the loop so its two ends match.
    const long perLoop = context.loops ? std::lround(context.length / repeat) : 0;
    const long first =
        context.loops ? static_cast<long>(std::floor((context.begin() - at) / repeat)) : 0;
    for (long k = first; at + k * repeat < std::min(until, context.end()); ++k) {
        if (!context.loops && k >= count) break;
        const long pattern = perLoop > 0 ? ((k % perLoop) + perLoop) % perLoop : k;
        Rng rng(context.seed * 7919 + static_cast<uint64_t>(pattern) + 1);
        const double offset = jitter * repeat * 0.5 * rng.bipolar();
        const double gain = 1.0 + vary * rng.bipolar();
        strikes.push_back({at + k * repeat + offset, gain, pattern});
    }
    return strikes;
}

}  // namespace

std::vector<double> renderImpact(const Params& params, const RenderContext& context) {
    const std::size_t n = context.samples();
    std::vector<double> modes(n, 0.0), clicks(n, 0.0);
    const double level = params.number("level", 1.0);
    const double noiseLevel = params.number("noise", 0.0);
    const double noiseDecay = params.number("noisedecay", 0.002);
    const auto modeList =
        params.has("modes") ? params.triples("modes") : std::vector<std::array<double, 3>>{};
    Rng noise(context.seed * 31 + 5);

    for (const Strike& strike : strikeTimes(params, context)) {
        const double first = std::ceil((strike.time + context.preRoll) * context.rate);
        if (first >= static_cast<double>(n)) continue;
        const auto start = static_cast<std::size_t>(std::max(0.0, first));
        for (const auto& [hz, decay, gain] : modeList) {
            if (hz >= 0.45 * context.rate || decay <= 0) continue;
            const double amplitude = level * gain * strike.gain;
            const auto ring = static_cast<std::size_t>(decay * 9.2 * context.rate);  // to -80 dB
            for (std::size_t i = start; i < std::min(n, start + ring); ++i) {
                const double dt = context.timeOf(i) - strike.time;
                modes[i] += amplitude * std::sin(kTwoPi * hz * dt) * std::exp(-dt / decay);
            }
        }
        if (noiseLevel > 0) {
            // In a loop each strike of the pattern clicks the same way every
            // time round, so the loop's ends match.
            Rng looped(context.seed * 31 + 5 + 7 * static_cast<uint64_t>(strike.pattern));
            Rng& clickNoise = context.loops ? looped : noise;
            const auto burst = static_cast<std::size_t>(noiseDecay * 9.2 * context.rate) + 1;
            for (std::size_t i = start; i < std::min(n, start + burst); ++i) {
                const double dt = context.timeOf(i) - strike.time;
                clicks[i] +=
                    level * noiseLevel * strike.gain * clickNoise.bipolar() * std::exp(-dt / noiseDecay);
            }
        }
    }
    if (params.has("noiselp")) {
        Biquad::lowpass(params.number("noiselp", 0), 0.7071, context.rate).run(clicks);
    }
    if (params.has("noisehp")) {
        Biquad::highpass(params.number("noisehp", 0), 0.7071, context.rate).run(clicks);
    }
    for (std::size_t i = 0; i < n; ++i) modes[i] += clicks[i];
    return modes;
}

}  // namespace datagen
