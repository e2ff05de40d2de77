#pragma once

#include <filesystem>
#include <string>

namespace qv::app {

// Deletes a library file whose symbols are already safe in the TRASH CAN.
// A failure is reported (naming the library by its description) and gives
// false; the file then stays.
bool RemoveLibraryFile(const std::filesystem::path& path, const std::string& description);

}  // namespace qv::app
