#pragma once

#include <filesystem>
#include <string>

namespace qv::app {

// Deletes a library file whose symbols are already safe in the TRASH CAN:
// for a path into the shipped data folder, the user's copy; in the folder
// the rule of links leads to (library_reads.h), a link at its name going
// itself. A failure is reported (naming the library by its description,
// 8-bit as stored; a link the rule refuses by its own words) and gives
// false; the file then stays, as a library read from the shipped folder
// always does.
bool RemoveLibraryFile(const std::filesystem::path& library, const std::string& description);

}  // namespace qv::app
