#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace qv::test {

// A writer for a save that puts down `bytes`: 0 when all of them went, else
// the full disk's error (61).
inline std::function<int32_t(std::FILE*)> writing(const std::string& bytes) {
    return [bytes](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : 61;
    };
}

}  // namespace qv::test
