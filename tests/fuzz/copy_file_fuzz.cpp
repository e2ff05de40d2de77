// Feeds arbitrary bytes as a symbol copy file (the symbol clipboard file,
// the starter symbols "new_lib.dat") to the paste and to library creation.
// A paste that reports success must leave a library that still opens.

#include <cstdint>
#include <span>
#include <vector>

#include "app/symbols/library/copy_file.h"
#include "app/symbols/library/library_create.h"
#include "app/symbols/library/symbol_transfer.h"
#include "tests/fuzz/library_fuzz_support.h"

using namespace qv::app;
namespace fz = qv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fz::LibraryFuzzSession session;
    std::vector<CopiedSymbol> symbols;
    if (DecodeCopyFile(std::span(data, size), symbols)) SumCopyFileObjects(symbols);

    const auto copy = session.folder.file("new_lib.dat");
    const auto lib = session.folder.file("TARGET.SLB");
    const auto backups = session.folder.file("Temp");
    fz::writeFile(copy, data, size);

    if (WriteEmptyLibrary(lib, "Target") != 0) fz::finding("cannot write the target library");
    int32_t result = -9;
    PasteSymbolsFromCopyFile(copy, lib, 0, -1, 0, result, "Target", backups);
    if (result == 0) {
        fz::expectValidLibrary(lib, "a paste into an empty library");
        // Once more, in front of what the first paste put there.
        PasteSymbolsFromCopyFile(copy, lib, 1, -1, 0, result, "Target", backups);
        if (result == 0) fz::expectValidLibrary(lib, "a second paste");
    }

    std::error_code ignored;
    std::filesystem::remove(session.folder.file("NEW.SLB"), ignored);
    if (CreateLibraryFile(session.folder.path().string(), "NEW", ".SLB", "New", 1, copy, backups) == 0 &&
        std::filesystem::exists(session.folder.file("NEW.SLB")))
        fz::expectValidLibrary(session.folder.file("NEW.SLB"), "creating a library from starter symbols");
    return 0;
}
