// Air, rumble, hiss, arcing and the rush of a fan: filtered noise with an
// envelope, optionally following the machine's speed.
#include <algorithm>
#include <stdexcept>

#include "tools/datagen/sounds/dsp.h"
#include "tools/datagen/sounds/render_context.h"

namespace datagen {

// Builds the noise, filters the whole buffer, and then multiplies each sample by a gain made of
// envelope, tremolo, gate and speed. An unknown color is an error and does not fall back to white.
std::vector<double> renderNoise(const Params& params, const RenderContext& context) {
    const std::size_t n = context.samples();
    const std::string colourName = params.word("color", "white");
    ColouredNoise::Colour colour = ColouredNoise::Colour::White;
    if (colourName == "pink")
        colour = ColouredNoise::Colour::Pink;
    else if (colourName == "brown")
        colour = ColouredNoise::Colour::Brown;
    else if (colourName != "white")
        throw std::runtime_error("unknown noise color " + colourName);
    ColouredNoise source(colour, context.seed * 977 + 3);

    std::vector<double> out(n, 0.0);
    if (context.loops) {
        // A loop's noise repeats with the loop, so its two ends are the same
        // noise and the seam's blend cannot thin it out.
        const auto period = std::max<std::size_t>(1, std::lround(context.length * context.rate));
        // In a loop the white samples come from this generator, and `source` serves only as the
        // colouring filter.
        Rng white(context.seed * 977 + 3);
        std::vector<double> cycle(period);
        for (double& s : cycle) s = white.bipolar();
        // Only the white input repeats; the filter state runs on across the wrap. With a period of
        // 4, sample 5 takes cycle[1] again.
        for (std::size_t i = 0; i < n; ++i) out[i] = source.colour(cycle[i % period]);
    } else {
        for (double& s : out) s = source.next();
    }
    // Must come before the gains, so that the filters cannot smear the edges of the envelope and
    // gate.
    applyFilters(params, out, context.rate);

    const double start = params.number("start", context.begin());
    const double stop = params.number("stop", context.end());
    const double attack = params.number("attack", 0.003);
    const double release = params.number("release", 0.003);
    const double decay = params.number("decay", 0.0);
    const double level = params.number("level", 1.0);
    const bool follows = params.word("follow", "") == "speed";
    const double power = params.number("power", 1.0);
    std::array<double, 2> tremolo{0, 0}, gate{0, 1};
    if (params.has("tremolo")) tremolo = params.pair("tremolo");
    if (params.has("gate")) gate = params.pair("gate");
    tremolo[1] = context.snapHz(tremolo[1]);
    gate[0] = context.snapHz(gate[0]);

    for (std::size_t i = 0; i < n; ++i) {
        const double t = context.timeOf(i);
        double gain = level * envelope(t, start, stop, attack, release, decay);
        // The gain swings between 1 and 1 minus the depth. A depth of 0.4 moves between 0.6 and
        // 1.0 and stands at 0.8 at time zero.
        gain *= 1.0 - tremolo[0] * (0.5 - 0.5 * std::sin(kTwoPi * tremolo[1] * t));
        if (gate[0] > 0) {
            // The fraction of the current gate cycle. floor keeps it in 0 to 1 for negative times
            // too. A gate of 4/0.25 is open for the first 62.5 ms of every 250 ms; at t = -0.05
            // the phase is 0.8, so it is closed.
            const double phase = t * gate[0] - std::floor(t * gate[0]);
            gain *= phase < gate[1] ? 1.0 : 0.0;
        }
        // The clamp matters because a negative base with a fractional power gives NaN. With a
        // power of 2, half speed gives a quarter of the gain.
        if (follows) gain *= std::pow(std::max(0.0, context.speed.at(t)), power);
        out[i] *= gain;
    }
    return out;
}

}  // namespace datagen
