/*
 * Hands out the lowest free slot of one array shared by the whole process as a file's number; slot
 * 0 is never used, so 0 can mean that none was given.
 */
#include "platform/files/file_table.h"

#include <array>

#include "platform/files/runtime_errors.h"

namespace qv {
namespace {

constexpr int32_t kMaxFiles = 511;
std::array<std::FILE*, kMaxFiles + 1> g_files{};

}  // namespace

int32_t FileTable::add(std::FILE* file) {
    if (!file) return 0;
    for (int32_t n = 1; n <= kMaxFiles; ++n) {
        if (!g_files[static_cast<size_t>(n)]) {
            g_files[static_cast<size_t>(n)] = file;
            return n;
        }
    }
    return 0;
}

std::FILE* FileTable::get(int32_t number) {
    return number >= 1 && number <= kMaxFiles ? g_files[static_cast<size_t>(number)] : nullptr;
}

int32_t FileTable::close(int32_t number) {
    std::FILE* file = get(number);
    if (!file) return kErrBadFileNameOrNumber;
    // Freed before fclose, which ends the stream even when it reports an error: the number must
    // not lead to it again.
    g_files[static_cast<size_t>(number)] = nullptr;
    return std::fclose(file) == 0 ? 0 : kErrDeviceIo;
}

}  // namespace qv
