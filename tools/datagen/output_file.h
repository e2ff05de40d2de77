#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qv::datagen {

// Writes the bytes as the file (through a temporary file); prints the
// reason and returns false on failure.
bool WriteOutput(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace qv::datagen
