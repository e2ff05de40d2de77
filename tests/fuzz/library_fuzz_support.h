#pragma once

// Shared by the symbol library and copy file targets: the class table the
// symbol code looks classes up in, and the check that an edit which reported
// success left a library the program itself would open.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/symbols/library/library_session.h"
#include "engine/rungcore.h"
#include "tests/fuzz/fuzz_support.h"

namespace qv::fuzz {

inline void loadClassTable() {
    const std::filesystem::path table = dataFolder() / "TQXXYDLL.DAT";
    if (LOADDLLDATAFILE(table.c_str()) != 1) finding("the shipped class table does not load");
}

// A folder of its own, and the engine started with the shipped class table.
struct LibraryFuzzSession {
    FuzzFolder folder;
    LibraryFuzzSession() {
        LIBMAIN(0, 1, 0);
        loadClassTable();
    }
};

inline void expectValidLibrary(const std::filesystem::path& path, const char* after) {
    std::unique_ptr<app::LibrarySession> session;
    if (app::LibrarySession::OpenForReading(path, session) != app::LibraryOpenStatus::Ok) {
        std::fprintf(stderr, "after %s:\n", after);
        finding("an edit that reported success left a library that does not open");
    }
}

}  // namespace qv::fuzz
