/*
 * Fills long pixel runs with memset or with memcpy calls that double the filled part.
 */
#include <cstring>

#include "platform/gfx/raster.h"

namespace qv::gfx::detail {

void fillLongRun(uint32_t* p, qsizetype n, uint32_t colour) {
    if (colour == (colour & 0xFFu) * 0x01010101u) {
        std::memset(p, static_cast<int>(colour & 0xFFu), static_cast<size_t>(n) * sizeof(uint32_t));
        return;
    }
    // The caller must pass n of at least kLongRun, as fillPixels does.
    std::fill_n(p, kLongRun, colour);
    for (qsizetype done = kLongRun; done < n;) {
        // For n = 200 the filled part grows 64, 128, 200; source and target never overlap, as
        // memcpy requires.
        const qsizetype more = std::min(done, n - done);
        std::memcpy(p + done, p, static_cast<size_t>(more) * sizeof(uint32_t));
        done += more;
    }
}

}  // namespace qv::gfx::detail
