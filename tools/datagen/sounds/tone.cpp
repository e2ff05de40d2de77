// Periodic sounds: hums, whines, horns, sirens, beeps. A tone is a sum of
// harmonics of one fundamental whose pitch may glide, wobble or follow the
// machine's speed.
#include <algorithm>
#include <stdexcept>

#include "tools/datagen/sounds/dsp.h"
#include "tools/datagen/sounds/render_context.h"

namespace datagen {

namespace {

// An explicit harmonics list replaces the wave altogether. Entry k - 1 belongs to harmonic k; for
// a triangle the odd ones run 1, -1/9, 1/25 and the even ones are 0.
std::vector<double> harmonicAmplitudes(const Params& params) {
    if (params.has("harmonics")) return params.list("harmonics");
    const std::string wave = params.word("wave", "sine");
    constexpr int kPartials = 40;
    std::vector<double> amplitudes(kPartials, 0.0);
    for (int k = 1; k <= kPartials; ++k) {
        double& a = amplitudes[static_cast<std::size_t>(k - 1)];
        if (wave == "sine")
            a = k == 1 ? 1.0 : 0.0;
        else if (wave == "saw")
            a = 1.0 / k;
        else if (wave == "square")
            a = k % 2 ? 1.0 / k : 0.0;
        else if (wave == "triangle")
            a = k % 2 ? ((k / 2) % 2 ? -1.0 : 1.0) / (k * k) : 0.0;
        else
            throw std::runtime_error("unknown wave " + wave);
    }
    return amplitudes;
}

}  // namespace

// Builds the tone sample by sample: the envelope decides whether it sounds, glide, vibrato and
// speed set the momentary pitch, and the harmonics are summed at that pitch. The filters run last,
// over the whole buffer, so they can ring on into the silence after stop.
std::vector<double> renderTone(const Params& params, const RenderContext& context) {
    const std::size_t n = context.samples();
    std::vector<double> out(n, 0.0);
    // Both ends of the glide are snapped, as are the vibrato and tremolo rates below, so a steady
    // tone meets itself at the seam of a loop.
    const double f0 = context.snapHz(params.number("hz", 440));
    const double f1 = context.snapHz(params.number("to", params.number("hz", 440)));
    const bool expGlide = params.word("curve", "exp") == "exp";
    const double start = params.number("start", context.begin());
    const double stop = params.number("stop", context.end());
    const double attack = params.number("attack", 0.003);
    const double release = params.number("release", 0.003);
    const double decay = params.number("decay", 0.0);
    const double level = params.number("level", 1.0);
    const bool follows = params.word("follow", "") == "speed";
    const double power = params.number("power", 1.0);
    std::array<double, 2> vibrato{0, 0}, tremolo{0, 0};
    if (params.has("vibrato")) vibrato = params.pair("vibrato");
    if (params.has("tremolo")) tremolo = params.pair("tremolo");
    vibrato[1] = context.snapHz(vibrato[1]);
    tremolo[1] = context.snapHz(tremolo[1]);

    const std::vector<double> amplitudes = harmonicAmplitudes(params);
    std::vector<double> phases(amplitudes.size());
    Rng rng(context.seed * 131 + 7);
    for (double& p : phases) p = rng.uniform();

    double cycle = 0;  // the fundamental's phase in cycles
    for (std::size_t i = 0; i < n; ++i) {
        const double t = context.timeOf(i);
        const double gain = envelope(t, start, stop, attack, release, decay);
        if (gain <= 0) continue;
        // The division is sound because a positive gain means start <= t < stop, so the span is
        // above 0.
        const double u = std::clamp((t - start) / (stop - start), 0.0, 1.0);
        // Halfway from 200 to 800 Hz the exponential glide is at 400 and the linear one at 500.
        // The ratio needs both ends above 0; otherwise the linear form is used.
        double hz = expGlide && f0 > 0 && f1 > 0 ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
        hz *= 1.0 + vibrato[0] * std::sin(kTwoPi * vibrato[1] * t);
        double amplitude = level * gain;
        // The bracket swings between 0 and 1, so a depth of 0.4 moves the level between 1 and 0.6
        // and never raises it.
        amplitude *= 1.0 - tremolo[0] * (0.5 - 0.5 * std::sin(kTwoPi * tremolo[1] * t));
        if (follows) {
            const double speed = context.speed.at(t);
            hz *= speed;
            amplitude *= std::pow(std::max(0.0, speed), power);
        }
        // The phase is summed step by step because the pitch changes; computing it as hz * t would
        // make it jump with each change.
        cycle += hz / context.rate;
        double sum = 0;
        for (std::size_t k = 0; k < amplitudes.size(); ++k) {
            const double harmonic = static_cast<double>(k + 1);
            // Harmonics near half the sample rate are left out, as they would fold back as false
            // tones. At a rate of 22050 the limit is 9922.5 Hz, so a 1000 Hz tone keeps harmonics
            // 1 to 9.
            if (amplitudes[k] == 0 || harmonic * hz >= 0.45 * context.rate) continue;
            sum += amplitudes[k] * std::sin(kTwoPi * (harmonic * cycle + phases[k]));
        }
        out[i] = amplitude * sum;
    }
    applyFilters(params, out, context.rate);
    return out;
}

}  // namespace datagen
