#include "app/simulation/log_files.h"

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

int32_t LoadLogFile(const std::filesystem::path& path, std::vector<std::string>& lines, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    if (const int32_t error = readWholeFile(path, maxBytes, bytes)) return error;
    lines.clear();
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return 0;
}

}  // namespace qv::app
