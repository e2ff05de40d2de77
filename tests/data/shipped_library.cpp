/*
 * Reads a library file into decoded symbols: a session opens it, the index gives an entry for each
 * symbol, and the entry leads to its record. ShippedSymbol::items then turns a record's objects
 * into draw items.
 */
#include "tests/data/shipped_library.h"

#include <memory>

#include "app/core/util/fixed_text.h"
#include "app/core/util/record_converters.h"
#include "app/symbols/library/library_session.h"
#include "tests/data/shipped_data.h"

namespace qv::test {

std::vector<SYMBOLDRAW_PACKED> ShippedSymbol::items(int frame) const {
    // Starts with one blank element, so the items count from 1.
    std::vector<SYMBOLDRAW_PACKED> out(1);
    for (size_t i = 1; i < record.Objects.size(); ++i) {
        const SYMBOLDRAWEDIT_PACKED& o = record.Objects[i];
        // Flags are looked at only when one frame is asked for; frame 0 takes every object.
        if (frame != 0 && (o.Group != frame || o.Flags != 0)) continue;
        out.push_back(app::SymbolDrawEditToSymbolDraw(o));
    }
    return out;
}

std::vector<ShippedSymbol> readShippedLibrary(const std::string& fileName, std::string* description) {
    std::unique_ptr<app::LibrarySession> session;
    if (app::LibrarySession::OpenForReading(shippedData(fileName), session) != app::LibraryOpenStatus::Ok)
        return {};
    std::vector<app::LibraryIndexEntry> entries;
    int32_t count = 0, error = 0;
    app::ReadLibraryIndex(session->file(), entries, count, error);
    std::vector<ShippedSymbol> symbols;
    for (int32_t n = 1; n <= count; ++n) {
        ShippedSymbol symbol;
        symbol.entry = entries[static_cast<size_t>(n)];
        // One unreadable record empties the whole result, so no caller sees part of a library.
        if (!app::ReadSymbolRecord(session->file(), symbol.entry, symbol.record)) return {};
        symbols.push_back(std::move(symbol));
    }
    if (description) {
        char text[app::kLibraryDescriptionSize];
        if (session->file().read(app::kLibraryDescriptionOffset, text, sizeof text))
            *description = app::TrimBlanks(app::FixedText(text, sizeof text));
    }
    return symbols;
}

}  // namespace qv::test
