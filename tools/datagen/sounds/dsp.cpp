/*
 * Computes the filter coefficients, noise colouring and room effect that the sound renderers
 * share. The filter factories turn a frequency and Q into unnormalised coefficients, which the
 * Biquad constructor divides by a0. Filters and coloured noise carry state from sample to sample,
 * so samples must be fed in order and each independent signal needs its own object. The reverb
 * instead keeps its delay lines local and works on a whole buffer at once.
 */
#include "tools/datagen/sounds/dsp.h"

#include <array>

namespace datagen {

namespace {

// The angle advanced per sample. The cap keeps it below half the sample rate, where the sine would
// reach zero and the filter would degenerate: at a rate of 8000, a request for 5000 Hz becomes
// 3920 Hz.
double omega(double hz, int rate) { return kTwoPi * std::min(hz, 0.49 * rate) / rate; }

}  // namespace

Biquad Biquad::lowpass(double hz, double q, int rate) {
    const double w = omega(hz, rate), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::highpass(double hz, double q, int rate) {
    const double w = omega(hz, rate), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::bandpass(double hz, double q, int rate) {
    const double w = omega(hz, rate), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
}

// `a` is the square root of the linear gain, because it acts once in the numerator and once in the
// denominator. For +6 dB it is about 1.41, giving about 2.0 at the centre; 0 dB makes both halves
// equal and leaves the signal unchanged.
Biquad Biquad::peaking(double hz, double q, double db, int rate) {
    const double a = std::pow(10.0, db / 40.0);
    const double w = omega(hz, rate), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return {1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a};
}

double ColouredNoise::colour(double white) {
    switch (colour_) {
        case Colour::White:
            return white;
        case Colour::Pink: {
            // Paul Kellet's refined pink filter.
            b0_ = 0.99886 * b0_ + white * 0.0555179;
            b1_ = 0.99332 * b1_ + white * 0.0750759;
            b2_ = 0.96900 * b2_ + white * 0.1538520;
            b3_ = 0.86650 * b3_ + white * 0.3104856;
            b4_ = 0.55000 * b4_ + white * 0.5329522;
            b5_ = -0.7616 * b5_ - white * 0.0168980;
            // Reads b6_ before the next line replaces it, so this term comes from the previous
            // white sample.
            const double pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + white * 0.5362;
            b6_ = white * 0.115926;
            return pink * 0.2;
        }
        case Colour::Brown:
            // A leaky sum: the factor 0.995 keeps it from drifting without limit. A constant input
            // of 1 would settle at 0.1 / 0.005 = 20.
            brown_ = 0.995 * brown_ + 0.1 * white;
            return brown_ * 1.5;
    }
    return white;
}

// Runs the combs in parallel on the dry signal, then the allpasses in series on their sum. The
// buffer does not grow, so a tail that outlasts it is cut off.
void addReverb(std::vector<double>& samples, int rate, double mix, double size) {
    if (mix <= 0.0) return;
    constexpr std::array<double, 4> kCombs = {0.0297, 0.0371, 0.0411, 0.0437};
    constexpr std::array<double, 2> kAllpasses = {0.0050, 0.0017};
    const double scale = 0.4 + 0.6 * size;
    const double feedback = 0.6 + 0.3 * size;
    const double damping = 0.3;

    std::vector<double> wet(samples.size(), 0.0);
    for (double seconds : kCombs) {
        // The delay must come to at least one sample, as it is both the line's length and the
        // divisor for `pos`.
        const auto delay = static_cast<std::size_t>(seconds * scale * rate);
        std::vector<double> line(delay, 0.0);
        double low = 0.0;
        std::size_t pos = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double out = line[pos];
            // Smooths what is fed back, so high frequencies die away faster than low ones. With
            // size at most 1 the feedback stays at or below 0.9, which makes the echoes decay.
            low = out * (1 - damping) + low * damping;
            line[pos] = samples[i] + low * feedback;
            pos = (pos + 1) % delay;
            wet[i] += out / kCombs.size();
        }
    }
    for (double seconds : kAllpasses) {
        const auto delay = static_cast<std::size_t>(seconds * rate);
        std::vector<double> line(delay, 0.0);
        std::size_t pos = 0;
        for (double& s : wet) {
            const double buffered = line[pos];
            const double out = -s + buffered;
            line[pos] = s + buffered * 0.5;
            pos = (pos + 1) % delay;
            s = out;
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += mix * wet[i];
}

}  // namespace datagen
