/*
 * Measures sounds in the time domain and, for weighting and energy shares, in the frequency
 * domain. aWeightedFastMaxDb sends the samples through aWeighted, which transforms, scales and
 * transforms back, and then runs a meter over the result. The window and period measures share
 * rmsDb. Levels are 10 log10 of a mean square with a floor of 1e-20, so silence reads -200 dB
 * instead of minus infinity.
 */
#include "tests/support/sound_measures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace qv::test {

namespace {

using Complex = std::complex<double>;

// In-place radix-2 transform; the length must be a power of two.
void fft(std::vector<Complex>& a, bool inverse) {
    const std::size_t n = a.size();
    // j counts along with i but with its bits reversed: for n = 8, i = 1, 2, 3 meets j = 4, 2, 6.
    // Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into one of length len, doubling until the
    // whole array is one.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1 : -1);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const Complex u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    // The division makes a forward and an inverse pass give back the input.
    if (inverse)
        for (Complex& c : a) c /= static_cast<double>(n);
}

// IEC 61672 A-weighting, magnitude, 0 dB at 1 kHz.
double aWeight(double f) {
    if (f <= 0) return 0;
    const double f2 = f * f;
    const double num = 12194.0 * 12194.0 * f2 * f2;
    const double den = (f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) *
                       (f2 + 12194.0 * 12194.0);
    return num / den * std::pow(10.0, 2.0 / 20.0);
}

// A-weighted samples of a sound padded with silence, so its ringing is not
// folded back onto its start.
std::vector<double> aWeighted(const std::vector<double>& samples, int rate) {
    // The smallest power of two that holds twice the samples: 3 samples need 8.
    std::size_t size = 1;
    while (size < 2 * samples.size()) size <<= 1;
    std::vector<Complex> spectrum(size);
    for (std::size_t i = 0; i < samples.size(); ++i) spectrum[i] = samples[i];
    fft(spectrum, false);
    for (std::size_t k = 0; k <= size / 2; ++k) {
        const double g = aWeight(static_cast<double>(k) * rate / static_cast<double>(size));
        spectrum[k] *= g;
        // Bin k and its mirror size - k get the same gain, so the result stays real. Bins 0 and
        // size / 2 are their own mirrors and must not be scaled twice.
        if (k != 0 && k != size / 2) spectrum[size - k] *= g;
    }
    fft(spectrum, true);
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = spectrum[i].real();
    return out;
}

}  // namespace

double dcOffset(const Signal& signal) {
    if (signal.samples.empty()) return 0;
    double sum = 0;
    for (double s : signal.samples) sum += s;
    return sum / static_cast<double>(signal.samples.size());
}

double energyShareBelow(const Signal& signal, double hz) {
    const std::size_t n = signal.samples.size();
    double total = 0;
    for (double s : signal.samples) total += s * s;
    // Silent or empty sound: returning here avoids dividing by zero below.
    if (total <= 0) return 0;
    // Parseval over the sound's own length: bins k/N x rate below hz.
    const auto bins = static_cast<std::size_t>(std::ceil(hz * static_cast<double>(n) / signal.rate));
    double low = 0;
    for (std::size_t k = 0; k < bins && k <= n / 2; ++k) {
        // A direct sum per bin works for any length without padding, at a cost of bins times
        // samples.
        Complex sum = 0;
        const double w = -2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
        for (std::size_t i = 0; i < n; ++i)
            sum += signal.samples[i] * std::polar(1.0, w * static_cast<double>(i));
        low += (k == 0 ? 1.0 : 2.0) * std::norm(sum) / static_cast<double>(n);
    }
    return std::min(1.0, low / total);
}

double aWeightedFastMaxDb(const Signal& signal) {
    // A loop plays on: it is measured in its fourth repetition, where the
    // filter and the meter have settled.
    constexpr std::size_t kRepeats = 4;
    std::vector<double> played;
    for (std::size_t r = 0; r < (signal.loops ? kRepeats : 1); ++r)
        played.insert(played.end(), signal.samples.begin(), signal.samples.end());
    const std::vector<double> weighted = aWeighted(played, signal.rate);
    // Share of each new squared sample in the running mean: 1 / 2756.25 at a rate of 22050.
    const double alpha = 1.0 / (0.125 * signal.rate);
    const std::size_t from = signal.loops ? (kRepeats - 1) * signal.samples.size() : 0;
    double level = 0, loudest = 0;
    for (std::size_t i = 0; i < weighted.size(); ++i) {
        level += alpha * (weighted[i] * weighted[i] - level);
        // The meter runs from the first sample, but for a loop the maximum counts only from the
        // fourth repetition on.
        if (i >= from) loudest = std::max(loudest, level);
    }
    return 10 * std::log10(std::max(loudest, 1e-20));
}

// The range is half open and must end within the samples; an empty one gives the floor, as the
// divisor is at least 1.
double rmsDb(const std::vector<double>& samples, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
    return 10 * std::log10(std::max(sum / static_cast<double>(std::max<std::size_t>(1, to - from)), 1e-20));
}

std::vector<double> windowLevelsDb(const std::vector<double>& samples, std::size_t window) {
    std::vector<double> levels;
    // A window of 0 would never advance, so it gives no levels.
    for (std::size_t from = 0; window > 0 && from + window <= samples.size(); from += window)
        levels.push_back(rmsDb(samples, from, from + window));
    return levels;
}

std::vector<double> periodLevelsDb(const std::vector<double>& samples, double period) {
    std::vector<double> levels;
    // The period must be above 0 or start never advances. Rounding both ends the same way leaves
    // no gap: a period of 2.5 gives windows 0 to 3 and 3 to 5.
    for (double start = 0; start + period <= static_cast<double>(samples.size()); start += period) {
        levels.push_back(rmsDb(samples, static_cast<std::size_t>(std::lround(start)),
                               static_cast<std::size_t>(std::lround(start + period))));
    }
    return levels;
}

double peakOf(const std::vector<double>& samples) {
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Gives 0 for fewer than two samples; the step from a loop's end back to its start is not
// included.
double largestStep(const std::vector<double>& samples) {
    double step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

}  // namespace qv::test
