#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace datagen {

// Deterministic noise, so every build writes the same library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double bipolar() { return 2.0 * uniform() - 1.0; }

private:
    uint64_t state_;
};

// Second-order filter sections in the usual cookbook forms.
class Biquad {
public:
    static Biquad lowpass(double hz, double q, int rate);
    static Biquad highpass(double hz, double q, int rate);
    static Biquad bandpass(double hz, double q, int rate);  // 0 dB at the centre
    static Biquad peaking(double hz, double q, double db, int rate);

    double process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void run(std::vector<double>& samples) {
        for (double& s : samples) s = process(s);
    }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0, z2_ = 0;
};

// Pink (-3 dB/octave) and brown (-6 dB/octave) noise from white, at about
// the level of the white noise they come from.
class ColouredNoise {
public:
    enum class Colour { White, Pink, Brown };
    ColouredNoise(Colour colour, uint64_t seed) : colour_(colour), rng_(seed) {}
    double next() { return colour(rng_.bipolar()); }
    // Colours the given white sample instead of one of its own.
    double colour(double white);

private:
    Colour colour_;
    Rng rng_;
    double b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
    double brown_ = 0;
};

// A small room: four damped feedback combs and two allpasses. `size` 0..1
// goes from a cabinet to a machine hall.
void addReverb(std::vector<double>& samples, int rate, double mix, double size);

constexpr double kTwoPi = 6.283185307179586;

}  // namespace datagen
