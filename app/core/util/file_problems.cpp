#include "app/core/util/file_problems.h"

#include <filesystem>
#include <system_error>

namespace qv::app {

std::string DamagedFileMessage(const std::string& path, const std::string& kind) {
    return "The file '" + path + "' is either not a valid " + kind + " file or the file is corrupted.";
}

std::string EmptyFileMessage(const std::string& path) {
    return "The file '" + path + "' is empty and cannot be loaded.";
}

std::string CannotWriteMessage(const std::string& path, int error) {
    return "The file '" + path + "' cannot be written: " + std::system_category().message(error) + ".";
}

bool IsEmptyFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file(path);
    if (!std::filesystem::is_regular_file(file, error)) return false;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size == 0;
}

}  // namespace qv::app
