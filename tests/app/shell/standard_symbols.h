#pragma once

#include <fcntl.h>

#include <filesystem>
#include <vector>

#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_extract.h"
#include "platform/files/app_folders.h"

namespace qv::test {

// The first symbol of a class in the shipped standard library, copied into
// the diagram; its slot (0 when the library has none).
inline int32_t standardSymbol(int32_t symbolClass) {
    const std::filesystem::path path = qv::dataFolder() / "STANDARD.SLB";
    qv::app::LibraryFile file(::open(path.c_str(), O_RDONLY));
    std::vector<qv::app::LibraryIndexEntry> entries;
    int32_t count = 0, error = 0;
    qv::app::ReadLibraryIndex(file, entries, count, error);
    for (int32_t n = 1; n <= count; ++n) {
        if (entries[static_cast<size_t>(n)].Class != symbolClass) continue;
        int32_t slot = 0;
        if (qv::app::ExtractLibrarySymbol(path, n, slot, "Standard") == 0) return slot;
    }
    return 0;
}

}  // namespace qv::test
