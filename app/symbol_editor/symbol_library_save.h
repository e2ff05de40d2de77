#pragma once

// The library side of saving a symbol from the editor. A symbol of a new
// name is appended; a symbol of an existing name takes the old one's number
// and the old record goes, after a backup of the library as it was to
// "Library Before Delete.Slb". The whole change is made on a copy and put in
// place of the library at once, so a failure or a crash at any moment
// leaves either the old library or the new one, never both records.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/symbols/library/conduction.h"
#include "engine/rungcore/records.h"

namespace qv::app {

struct SymbolToSave {
    std::string Name;
    // Element 0 the empty slot; the selection already cleared.
    std::vector<SYMBOLDRAWEDIT_PACKED> Objects = std::vector<SYMBOLDRAWEDIT_PACKED>(1);
    int32_t Class = 0;
    int32_t ClassType = 0;
    SYMBOLPROPERTIES_PACKED Properties{};
    float Version = 1.0f;
    // The conduction to store; none: the drawing's, found as it is stored.
    std::optional<SymbolConduction> Conduction;
};

struct SymbolSaveOutcome {
    // 0 saved; -1 or a run-time error number when the library is unchanged.
    int32_t Result = -1;
    // The symbol's number in the library after the save.
    int32_t Number = 0;
    bool Replaced = false;
};

// Writes the symbol into the library; every failure has shown its message
// (naming `shownDescription`, the library open in the library window).
SymbolSaveOutcome WriteSymbolToLibrary(const std::filesystem::path& library, const SymbolToSave& symbol,
                                       const std::string& shownDescription,
                                       const std::filesystem::path& backupFolder);

}  // namespace qv::app
