/*
 * Holds the timing and filter arithmetic that an element's renderer draws on: the speed curve, the
 * snapping of rates to a loop, the gain envelope and the filter chain. The time functions keep no
 * state, while applyFilters changes the finished buffer in place.
 */
#include "tools/datagen/sounds/render_context.h"

#include <algorithm>

#include "tools/datagen/sounds/dsp.h"

namespace datagen {

double SpeedCurve::at(double t) const {
    // An empty span is a step at start; returning here also avoids dividing by zero.
    if (stop <= start) return t < start ? from : to;
    const double u = std::clamp((t - start) / (stop - start), 0.0, 1.0);
    double shaped = u;
    switch (shape) {
        case Shape::Linear:
            break;
        case Shape::Smooth:
            shaped = u * u * (3 - 2 * u);
            break;
        case Shape::EaseIn:
            shaped = u * u;
            break;
        case Shape::EaseOut:
            shaped = 1 - (1 - u) * (1 - u);
            break;
    }
    return from + (to - from) * shaped;
}

double RenderContext::snapHz(double hz) const {
    if (!loops || hz <= 0) return hz;
    // A 2 second loop turns 100.3 Hz into 201 / 2 = 100.5 Hz. The floor of one cycle keeps a slow
    // rate from rounding to 0.
    return std::max(1.0, std::round(hz * length)) / length;
}

double RenderContext::snapPeriod(double seconds) const {
    if (!loops || seconds <= 0) return seconds;
    return length / std::max(1.0, std::round(length / seconds));
}

double envelope(double t, double start, double stop, double attack, double release, double decay) {
    if (t < start || t >= stop) return 0.0;
    double gain = 1.0;
    if (attack > 0) gain *= std::min(1.0, (t - start) / attack);
    if (release > 0) gain *= std::min(1.0, (stop - t) / release);
    // decay is a time constant: that many seconds after start the gain is down to about 0.37.
    if (decay > 0) gain *= std::exp(-(t - start) / decay);
    return gain;
}

void applyFilters(const Params& params, std::vector<double>& samples, int rate) {
    constexpr double kButterworthQ = 0.7071;
    if (params.has("lowpass")) {
        Biquad::lowpass(params.number("lowpass", 0), kButterworthQ, rate).run(samples);
    }
    if (params.has("highpass")) {
        Biquad::highpass(params.number("highpass", 0), kButterworthQ, rate).run(samples);
    }
    if (params.has("band")) {
        const auto [hz, q] = params.pair("band");
        Biquad::bandpass(hz, q, rate).run(samples);
    }
    if (params.has("peak")) {
        for (const auto& [hz, q, db] : params.triples("peak")) {
            Biquad::peaking(hz, q, db, rate).run(samples);
        }
    }
}

}  // namespace datagen
