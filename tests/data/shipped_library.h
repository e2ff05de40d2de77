#pragma once

// The symbols of a shipped library, read with the library code.

#include <string>
#include <vector>

#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_record.h"

namespace qv::test {

struct ShippedSymbol {
    app::LibraryIndexEntry entry;
    app::SymbolRecord record;
    // Draw items 0..n (element 0 unused) of frame f, view 0; all frames
    // when f is 0.
    std::vector<SYMBOLDRAW_PACKED> items(int frame = 0) const;
};

// Every symbol of the library file (empty when it cannot be read).
std::vector<ShippedSymbol> readShippedLibrary(const std::string& fileName, std::string* description = nullptr);

}  // namespace qv::test
