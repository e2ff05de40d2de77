#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qv::app {

// Copies symbol n (1-based) of the library at `path` into the diagram: a
// new slot at the end of the engine's symbol table, 2 x F draw-pointer
// ranges (frame 1 view 0, frame 1 view 1, frame 2 view 0, ...; F the
// class's frame count) and the draw items behind them. The slot is added
// first and stays, empty, when the extraction fails. `newIndex` receives the
// slot. 0 ok, -1 failure (after a message naming `shownDescription`, the
// library open in the library window, 8-bit as stored).
int32_t ExtractLibrarySymbol(const std::filesystem::path& path, int32_t n, int32_t& newIndex,
                             const std::string& shownDescription);

}  // namespace qv::app

namespace qv::app {

// Gives diagram symbol k the current definition of symbol n of the library
// at `path` (the symbol the editor saved): the symbol is extracted into a
// new slot, its record copied over k, and the slot dropped again. When the
// extraction fails, symbol k keeps its old definition and the slot is
// dropped. The cells that use k show the new drawing at the next redraw.
// The draw ranges and items k used before are removed from the engine's
// arrays.
void ReloadSymbolDefinition(int32_t k, const std::filesystem::path& path, int32_t n,
                            const std::string& shownDescription);

}  // namespace qv::app
