/*
 * Saves a byte vector to a path, turning a failed save into a message on stderr and a false
 * result.
 */
#include "tools/datagen/output_file.h"

#include <cstdio>

#include "platform/files/atomic_save.h"
#include "platform/files/runtime_errors.h"

namespace qv::datagen {

bool WriteOutput(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    const int32_t error = saveAtomically(path, [&](std::FILE* out) -> int32_t {
        // A short write counts as an error. An empty vector passes, since 0 of 0 bytes were
        // written.
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0 : kErrDeviceIo;
    });
    if (error != 0) std::fprintf(stderr, "qv_datagen: cannot write %s (error %d)\n", path.c_str(), error);
    return error == 0;
}

}  // namespace qv::datagen
