#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace rungcorese {

// Sounds that are stopped fade out here. A stop is immediate for the caller:
// the sound's own source stops at once and is free to start again, while a
// short copy of what it would have played next, ramped down to silence,
// plays on one of these sources from the very sample where it stood. A cut
// mid-wave would click.
class FadeRamps {
public:
    static constexpr double kSeconds = 0.005;

    FadeRamps() = default;
    ~FadeRamps() { release(); }
    FadeRamps(const FadeRamps&) = delete;
    FadeRamps& operator=(const FadeRamps&) = delete;

    // Plays `frames` (interleaved 16-bit, already ramped) at `rate` and `gain`.
    void play(const std::vector<int16_t>& frames, int channels, int rate, float gain);
    // Silences and frees every source (before the context goes).
    void release();

private:
    static constexpr std::size_t kSources = 16;
    bool create();
    std::array<unsigned, kSources> sources_{};
    std::array<unsigned, kSources> buffers_{};
    bool created_ = false;
    std::size_t next_ = 0;
};

}  // namespace rungcorese
