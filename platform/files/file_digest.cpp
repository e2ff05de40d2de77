/*
 * Hashes a whole file in chunks or a span at once with XXH3; equal bytes give equal digests either
 * way.
 */
#include "platform/files/file_digest.h"

#include <xxhash.h>

#include <array>
#include <cstdio>
#include <memory>

#include "platform/files/regular_file.h"

namespace qv {

namespace {

std::string digestText(XXH128_hash_t hash) {
    // The canonical form has a fixed byte order whatever the machine's; the bytes are raw and may
    // include zeros.
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    return {reinterpret_cast<const char*>(canonical.digest), sizeof canonical.digest};
}

struct StateFree {
    void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

}  // namespace

std::string fileDigestOf(const std::filesystem::path& path) {
    ReadFile file;
    if (openRegularFileToRead(path, file) != 0) return {};
    const std::unique_ptr<XXH3_state_t, StateFree> state(XXH3_createState());
    if (!state || XXH3_128bits_reset(state.get()) != XXH_OK) return {};
    std::array<char, 64 * 1024> chunk{};
    for (;;) {
        const size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
        XXH3_128bits_update(state.get(), chunk.data(), got);
        // A short read is the end or an error, told apart by ferror below; a file of exactly 65536
        // bytes takes a second read of 0.
        if (got < chunk.size()) break;
    }
    return std::ferror(file.get()) ? std::string{} : digestText(XXH3_128bits_digest(state.get()));
}

std::string bytesDigestOf(std::span<const uint8_t> bytes) {
    return digestText(XXH3_128bits(bytes.data(), bytes.size()));
}

}  // namespace qv
