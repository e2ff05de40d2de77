#pragma once

#include <cstddef>
#include <vector>

namespace qv::test {

// What a listener hears of a sound, as numbers. Samples are mono, full scale
// 1.0. A looping sound is measured as the endless repetition it plays as.
struct Signal {
    std::vector<double> samples;
    int rate = 22050;
    bool loops = false;
};

double dcOffset(const Signal& signal);
// Share of the sound's energy (DC included) below `hz`, 0..1.
double energyShareBelow(const Signal& signal, double hz);
// Maximum of the A-weighted level with Fast time weighting (125 ms), in dB
// relative to a full-scale constant: the loudness a sound level meter shows.
double aWeightedFastMaxDb(const Signal& signal);
// RMS level in dB of consecutive windows of `window` samples from the start
// (a last partial window is left out).
std::vector<double> windowLevelsDb(const std::vector<double>& samples, std::size_t window);
// RMS level in dB of the windows [k x period, (k+1) x period), period in
// samples, possibly fractional.
std::vector<double> periodLevelsDb(const std::vector<double>& samples, double period);
double peakOf(const std::vector<double>& samples);
// The largest difference between neighbouring samples.
double largestStep(const std::vector<double>& samples);
double rmsDb(const std::vector<double>& samples, std::size_t from, std::size_t to);

}  // namespace qv::test
