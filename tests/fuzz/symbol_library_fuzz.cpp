// Feeds arbitrary bytes as a symbol library with its index to everything
// that reads or edits one: open and validate, extract into the diagram,
// copy to a copy file, paste, delete, append and the description. After
// every edit that reports success the library must still open.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/symbols/library/library_create.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_append.h"
#include "app/symbols/library/symbol_extract.h"
#include "app/symbols/library/symbol_record.h"
#include "app/symbols/library/symbol_transfer.h"
#include "tests/fuzz/library_fuzz_support.h"

namespace {

using namespace qv::app;
namespace fz = qv::fuzz;

// The count comes from the input, so only the first symbols are read to keep each run short.
constexpr int32_t kSymbolsTried = 6;

// Reads the library through one session and ignores the error codes, since a refusal is a fair
// answer to arbitrary bytes. It runs before the edits and again after them, and returns early if
// the library does not open.
void readEverything(const std::filesystem::path& path) {
    std::unique_ptr<LibrarySession> library;
    if (LibrarySession::OpenForReading(path, library) != LibraryOpenStatus::Ok) return;
    std::vector<LibraryIndexEntry> entries;
    int32_t count = 0, error = 0;
    ReadLibraryIndex(library->file(), entries, count, error);
    // Symbols count from 1 and so do the entries, so entries must hold count + 1 elements for the
    // last index to be valid.
    for (int32_t n = 1; n <= count && n <= kSymbolsTried; ++n) {
        LibraryIndexEntry entry;
        std::vector<uint8_t> bytes;
        ReadSymbolData(library->file(), n, entry, bytes, error);
        SymbolRecord record;
        ReadSymbolRecord(library->file(), entries[static_cast<size_t>(n)], record);
        int32_t number = 0;
        // Looks up the symbol by the name its own index entry gives, so the search runs with names
        // that the file itself supplied.
        FindSymbolInLibrary(library->file(), entries[static_cast<size_t>(n)].Name, number, error);
    }
    int32_t percent = 0;
    GetLibraryFill(library->file(), percent, -1, 0, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fz::LibraryFuzzSession session;
    LIBMAIN(0, 1, 0);
    const auto lib = session.folder.file("FUZZ.SLB");
    const auto other = session.folder.file("OTHER.SLB");
    const auto copy = session.folder.file("SL_Copy.TMP");
    const auto backups = session.folder.file("Temp");
    fz::writeFile(lib, data, size);
    // Made afresh for every input, so the paste below starts from an empty library and not from an
    // earlier input's symbols.
    if (WriteEmptyLibrary(other, "Other") != 0) fz::finding("cannot write the second library");

    readEverything(lib);
    // Number 0 lies below the first symbol, and the others may lie beyond the last one, so
    // refusals are tried too.
    for (int32_t n = 0; n <= 3; ++n) {
        int32_t slot = 0;
        ExtractLibrarySymbol(lib, n, slot, "Fuzz");
    }

    // Starts at a value that is not success, so a copy that never sets it is not followed by a
    // paste.
    int32_t result = -9;
    CopySymbolsToCopyFile(lib, copy, {0, 1, 2, 3}, -1, 0, result, "Fuzz");
    if (result == 0) {
        // Pasting needs the copy file just made, so both pastes hang on the copy's success. A
        // failed paste is allowed; only a reported success obliges the library to open.
        PasteSymbolsFromCopyFile(copy, other, 0, -1, 0, result, "Other", backups);
        if (result == 0) fz::expectValidLibrary(other, "a paste into another library");
        PasteSymbolsFromCopyFile(copy, lib, 2, -1, 0, result, "Fuzz", backups);
        if (result == 0) fz::expectValidLibrary(lib, "a paste into the library itself");
    }
    // The numbers are out of order on purpose of coverage: 3 comes before 1, so the delete cannot
    // count on a sorted list.
    int32_t current = 2;
    if (DeleteSymbols(lib, {0, 3, 1}, -1, 0, current, "Fuzz", backups) == 0)
        fz::expectValidLibrary(lib, "a delete");
    {
        // This block ends the editing session on every path, so the file is released before the
        // description is changed below.
        std::unique_ptr<LibrarySession> editing;
        if (LibrarySession::OpenForEditing(lib, editing) == LibraryOpenStatus::Ok) {
            // Element 0 stays at its defaults and the one drawn object is element 1, in keeping
            // with arrays that count from 1.
            std::vector<SYMBOLDRAWEDIT_PACKED> objects(2);
            objects[1].Group = 1;
            objects[1].Type = 2;
            objects[1].X2 = 10;
            if (AppendSymbolToLibrary(editing->file(), "APPENDED", objects, 7, 7, {}, 1.0f) == 0 &&
                editing->Commit() == 0) {
                // The session is closed before the check opens the same file for reading.
                editing.reset();
                fz::expectValidLibrary(lib, "an append");
            }
        }
    }
    if (SetLibraryDescription(session.folder.path().string(), "FUZZ", "Described", "Fuzz") == 0)
        fz::expectValidLibrary(lib, "a new description");
    // Reads once more what the edits left, going further into the records than the opening checks
    // do.
    readEverything(lib);
    return 0;
}
