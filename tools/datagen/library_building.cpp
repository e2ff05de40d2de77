/*
 * Builds a symbol library through the program's own library calls, checking each symbol against
 * the engine's class table. LoadClassTable has to run first, because BuildLibraryFile asks the
 * engine for the type and frame count of a symbol's class. The file is created empty, reopened in
 * an editing session, filled in list order and committed last; a failing step before that returns
 * or throws without reaching Commit.
 */
#include "tools/datagen/library_building.h"

#include <cstdio>
#include <memory>

#include "app/symbols/library/library_create.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/symbol_append.h"
#include "engine/rungcore.h"
#include "tools/datagen/color_names.h"
#include "tools/datagen/text_table.h"

namespace qv::datagen {

void LoadClassTable(const std::filesystem::path& classTable) {
    if (LOADDLLDATAFILE(classTable.c_str()) != 1)
        throw SourceError("the class table " + classTable.string() + " cannot be loaded");
    for (int i = 0; i < 16; ++i) SETDLLQBCOLORS(i, StandardColor(i));
}

bool BuildLibraryFile(const LibrarySource& library, const std::filesystem::path& output) {
    if (app::WriteEmptyLibrary(output, library.description) != 0) return false;
    std::unique_ptr<app::LibrarySession> session;
    if (app::LibrarySession::OpenFileForEditing(output, session) != app::LibraryOpenStatus::Ok) return false;
    for (const SymbolSource& symbol : library.symbols) {
        const int32_t classType = GETCLASSTYPE(symbol.symbolClass);
        if (classType == 0)
            throw SourceError("symbol '" + symbol.name + "': class " + std::to_string(symbol.symbolClass) +
                              " is not in use");
        const int32_t frames = GETCLASSMAXFRAMES(symbol.symbolClass);
        // Counting starts at 1, so objects[0] is not held to the limit. A group equal to the frame
        // count still passes: with 2 frames, group 2 is accepted and group 3 throws.
        for (size_t i = 1; i < symbol.objects.size(); ++i)
            if (symbol.objects[i].Group > frames)
                throw SourceError("symbol '" + symbol.name + "' draws frame " +
                                  std::to_string(symbol.objects[i].Group) + " but its class has " +
                                  std::to_string(frames));
        if (app::AppendSymbolToLibrary(session->file(), symbol.name, symbol.objects, symbol.symbolClass,
                                       classType, symbol.properties, 1.0f) != 0)
            return false;
    }
    // The session's end takes its lock file along: none is left lying in
    // the data folder.
    return session->Commit() == 0;
}

}  // namespace qv::datagen
