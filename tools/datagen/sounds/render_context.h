#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/datagen/sounds/params.h"

namespace datagen {

// How fast a machine turns during a sound, 0..1 of its rated speed; tones
// and noises that follow it change pitch and level with it.
struct SpeedCurve {
    double from = 1.0, to = 1.0, start = 0.0, stop = 0.0;
    enum class Shape { Linear, Smooth, EaseIn, EaseOut } shape = Shape::Smooth;
    double at(double t) const;
};

// The buffer an element renders into. It covers [-preRoll, length + tail):
// a looping sound is rendered with a lead-in, so everything that rings is
// already ringing where the loop begins, and a tail that is folded back into
// its beginning.
struct RenderContext {
    int rate = 22050;
    bool loops = false;
    double length = 0;   // seconds of the finished sound
    double preRoll = 0;  // seconds before time 0
    double tail = 0;     // seconds after length
    SpeedCurve speed;
    uint64_t seed = 1;

    std::size_t samples() const {
        return static_cast<std::size_t>(std::lround((preRoll + length + tail) * rate));
    }
    double timeOf(std::size_t i) const { return static_cast<double>(i) / rate - preRoll; }
    double begin() const { return -preRoll; }
    double end() const { return length + tail; }
    // In a loop every repeating thing must fit the loop a whole number of
    // times, or the seam would show.
    double snapHz(double hz) const;
    double snapPeriod(double seconds) const;
};

// The gain of an element at time t: attack and release ramps inside
// [start, stop), an exponential decay from start, 0 outside.
double envelope(double t, double start, double stop, double attack, double release, double decay);

// The filters every element may take: lowpass, highpass (Hz), band
// (hz/q, 0 dB at the centre), peak (hz/q/db as "hz/q" plus "db" in a triple).
void applyFilters(const Params& params, std::vector<double>& samples, int rate);

std::vector<double> renderImpact(const Params& params, const RenderContext& context);
std::vector<double> renderTone(const Params& params, const RenderContext& context);
std::vector<double> renderNoise(const Params& params, const RenderContext& context);

}  // namespace datagen
