#include "app/simulation/log_files.h"

#include <string_view>

#include "platform/files/atomic_save.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"

namespace qv::app {

int32_t SaveLogFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return saveAtomically(path, [&](std::FILE* file) -> int32_t {
        for (const std::string& line : lines) {
            if (std::fwrite(line.data(), 1, line.size(), file) != line.size() ||
                std::fwrite("\r\n", 1, 2, file) != 2)
                return kErrDeviceIo;
        }
        return 0;
    });
}

namespace {

// Calls take(line) for each line of the bytes (split at CR LF, CR or LF; a
// last line without an end counts when it is not empty).
template <class Take>
void forEachLine(const std::vector<uint8_t>& bytes, Take take) {
    const char* text = reinterpret_cast<const char*>(bytes.data());
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        take(std::string_view(text + start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) take(std::string_view(text + start, bytes.size() - start));
}

}  // namespace

int32_t LoadLogFile(const std::filesystem::path& path, std::vector<std::string>& lines, size_t maxBytes,
                    size_t maxLines) {
    std::vector<uint8_t> bytes;
    if (const int32_t error = readWholeFile(path, maxBytes, bytes)) return error;
    // Counted first, so that only the lines kept are ever made: a file of
    // nothing but line ends would otherwise become millions of them.
    size_t total = 0;
    forEachLine(bytes, [&](std::string_view) { ++total; });
    const size_t skipped = total > maxLines ? total - maxLines : 0;
    lines.clear();
    lines.reserve(total - skipped);
    size_t seen = 0;
    forEachLine(bytes, [&](std::string_view line) {
        if (seen++ >= skipped) lines.emplace_back(line);
    });
    return 0;
}

}  // namespace qv::app
