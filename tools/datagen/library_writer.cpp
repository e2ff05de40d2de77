// qv_datagen library <TQXXYDLL.DAT> <library list> <library file>
// qv_datagen copy-file <TQXXYDLL.DAT> <library list> <symbol copy file>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/symbols/library/symbol_transfer.h"
#include "tools/datagen/library_building.h"
#include "tools/datagen/temporary_folder.h"
#include "tools/datagen/text_table.h"
#include "tools/datagen/writer_registry.h"

namespace qv::datagen {
namespace {

int writeLibrary(const std::vector<std::string>& args) {
    if (args.size() != 3) return 2;
    try {
        LoadClassTable(args[0]);
        if (BuildLibraryFile(ReadLibrarySource(args[1]), args[2])) return 0;
        std::fprintf(stderr, "qv_datagen: cannot write %s\n", args[2].c_str());
    } catch (const SourceError& e) {
        std::fprintf(stderr, "qv_datagen: %s\n", e.what());
    }
    return 1;
}

// The symbols of the list, copied out of a library built for the purpose,
// as the library window's copy command writes them.
int writeCopyFile(const std::vector<std::string>& args) {
    if (args.size() != 3) return 2;
    try {
        LoadClassTable(args[0]);
        const LibrarySource library = ReadLibrarySource(args[1]);
        // The scratch library is made away from the data folder, whose
        // libraries would be looked up among the user's own copies.
        const TemporaryFolder folder("qv_datagen");
        if (folder.path().empty()) {
            std::fprintf(stderr, "qv_datagen: no temporary folder\n");
            return 1;
        }
        const std::filesystem::path scratch = folder.path() / "copy-file.library";
        if (!BuildLibraryFile(library, scratch)) {
            std::fprintf(stderr, "qv_datagen: cannot write %s\n", scratch.c_str());
            return 1;
        }
        std::vector<int32_t> all{0};
        for (size_t n = 1; n <= library.symbols.size(); ++n) all.push_back(static_cast<int32_t>(n));
        int32_t result = 0;
        app::CopySymbolsToCopyFile(scratch, args[2], all, -1, 0, result, library.description);
        if (result == 0) return 0;
        std::fprintf(stderr, "qv_datagen: cannot write %s (error %d)\n", args[2].c_str(), result);
    } catch (const SourceError& e) {
        std::fprintf(stderr, "qv_datagen: %s\n", e.what());
    }
    return 1;
}

const RegisterWriter libraryRegistration("library", "<class table> <library list> <output>", writeLibrary);
const RegisterWriter copyRegistration("copy-file", "<class table> <library list> <output>", writeCopyFile);

}  // namespace
}  // namespace qv::datagen
