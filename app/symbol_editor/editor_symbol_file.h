#pragma once

// Reading the symbol the editor opens from its library, and moving objects
// between the stored form and the editor's grid.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/symbols/library/conduction.h"
#include "engine/rungcore/drawing_object_array.h"
#include "engine/rungcore/records.h"

namespace qv::app {

struct OpenedSymbol {
    std::string Name;  // trimmed
    int32_t Class = 0;
    int32_t ClassType = 0;
    SYMBOLPROPERTIES_PACKED Properties{};
    std::vector<SYMBOLDRAWEDIT_PACKED> Objects = std::vector<SYMBOLDRAWEDIT_PACKED>(1);
    // The conduction the library stores for the symbol.
    SymbolConduction Conduction;
};

// Reads the symbol of that name. 0 when it was read; otherwise its message
// has been shown (the locked library by its description, any other
// failure by its file name) and the result is non-zero.
int32_t ReadEditorSymbol(const std::filesystem::path& library, const std::string& name,
                         const std::string& description, OpenedSymbol& symbol);

// The stored objects into the editor's array, view-0 coordinates moved by
// the grid offset; selection statuses are not carried over.
void ImportObjects(const std::vector<SYMBOLDRAWEDIT_PACKED>& from, SYMBOLDRAWEDITARRAY& to, int32_t offset);
// The editor's objects in their stored form (the offset taken off again).
std::vector<SYMBOLDRAWEDIT_PACKED> ExportObjects(const SYMBOLDRAWEDITARRAY& from, int32_t offset);

}  // namespace qv::app
