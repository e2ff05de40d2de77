#pragma once

#include <fcntl.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "app/symbols/library/library_file.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_extract.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"

// What the benchmarks' diagrams are made of: the shipped class table and
// the standard library's symbols.
namespace qv::bench {

inline void loadShippedClasses() { LOADDLLDATAFILE((qv::dataFolder() / "TQXXYDLL.DAT").string().c_str()); }

// The standard library's symbol of that name, added to the diagram's
// symbols; its index there.
inline int32_t standardSymbol(const char* name) {
    const std::filesystem::path library = qv::dataFolder() / "STANDARD.SLB";
    int32_t error = 0, number = 0, symbol = 0;
    {
        const int fd = ::open(library.string().c_str(), O_RDONLY);
        app::LibraryFile file(fd);
        number = app::FindSymbolNumberByName(error, file, name);
    }
    app::ExtractLibrarySymbol(library, number, symbol, "Standard Library");
    if (symbol <= 0) std::abort();
    return symbol;
}

}  // namespace qv::bench
