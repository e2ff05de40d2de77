#pragma once

// A private folder of the writers' own under the system's temporary folder,
// removed again with everything in it.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace qv::datagen {

class TemporaryFolder {
public:
    // `prefix` starts the folder's name; empty path() when none was made.
    explicit TemporaryFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace qv::datagen
