#pragma once

// What every fuzz target shares: a private temporary folder, message boxes
// answered as nobody is there to answer them, and the input written out as
// a file, since the readers under test take their bytes from files.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/rungcore.h"
#include "platform/host/host_callbacks.h"
#include "platform/host/message_box.h"

namespace qv::fuzz {

inline int32_t quietBox(void*, const char*, const char*, int32_t style) {
    return qv::mb::unattendedAnswer(style);
}

// The shipped data as the build made it (the class table, the system library,
// the program folder of the DOS files), named by QV_FUZZ_DATA_DIR, which
// scripts/fuzz sets. A run-time setting keeps the checkout's folder off the
// targets' compile lines, so the shared compiler cache serves every clone.
inline const std::filesystem::path& dataFolder() {
    static const std::filesystem::path folder = [] {
        const char* named = std::getenv("QV_FUZZ_DATA_DIR");
        if (!named || !*named) {
            std::fprintf(stderr, "QV_FUZZ_DATA_DIR must name the built data folder (build/share/quellorvane)\n");
            std::abort();
        }
        return std::filesystem::path(named);
    }();
    return folder;
}

class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvfuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        QvHostCallbacks host{};
        host.messageBox = &quietBox;
        qvSetHostCallbacks(&host);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }
    std::filesystem::path file(const std::string& name) const { return folder_ / name; }

private:
    std::filesystem::path folder_;
};

inline void writeFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    if (size && std::fwrite(data, 1, size, out) != size) std::abort();
    if (std::fclose(out) != 0) std::abort();
}

inline std::string readFile(const std::filesystem::path& path) {
    std::string bytes;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return bytes;
    char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, n);
    std::fclose(in);
    return bytes;
}

// A fault the target checks for itself: reported like a crash.
[[noreturn]] inline void finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

}  // namespace qv::fuzz
