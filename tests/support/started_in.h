#pragma once

#include <filesystem>

namespace qv::test {

// Works in `folder` while it lives, as a program started there from a
// terminal; the folder before comes back after.
class StartedIn {
public:
    explicit StartedIn(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~StartedIn() { std::filesystem::current_path(before_); }
    StartedIn(const StartedIn&) = delete;
    StartedIn& operator=(const StartedIn&) = delete;

private:
    std::filesystem::path before_;
};

}  // namespace qv::test
