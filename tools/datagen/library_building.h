#pragma once

#include <filesystem>

#include "tools/datagen/symbol_source.h"

namespace qv::datagen {

// Loads the class table the symbols are checked and saved against; throws
// SourceError when the engine cannot load it.
void LoadClassTable(const std::filesystem::path& classTable);

// Writes the library of the list at `output`: an empty library with the
// list's description, then every symbol appended as the symbol editor saves
// it (its map byte and connection groups found from its drawing). Throws
// SourceError for a symbol whose class has no type or fewer frames than it
// draws; returns false when the file could not be written.
bool BuildLibraryFile(const LibrarySource& library, const std::filesystem::path& output);

}  // namespace qv::datagen
