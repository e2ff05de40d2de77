// Feeds arbitrary bytes to the WAVE parser as a sound image of a library.

#include <cstdint>
#include <span>

#include "sound/format/wave.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto view = rungcorese::parseWave(std::span(data, size));
    if (view.ok()) {
        const rungcorese::WaveView& wave = view.value();
        // What the parser promises: samples inside the image, whole frames.
        if (wave.dataBytes == 0 || wave.dataOffset > size || wave.dataBytes > size - wave.dataOffset ||
            wave.dataBytes % static_cast<size_t>(wave.format.blockAlign()) != 0)
            qv::fuzz::finding("wave view outside its image");
    }
    return 0;
}
