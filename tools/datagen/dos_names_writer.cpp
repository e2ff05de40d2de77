// qv_datagen dos-names <library list> <DOSNAMES.DAT>
//
// The symbol name of each DOS cell code (dos_symbol_names.cpp), checked
// against the symbols of the DOS.SLB list so no code names a missing one.

#include <cstdio>
#include <set>

#include "app/symbols/library/library_index.h"
#include "tools/datagen/dos_symbol_names.h"
#include "tools/datagen/output_file.h"
#include "tools/datagen/string_array_bytes.h"
#include "tools/datagen/symbol_source.h"
#include "tools/datagen/text_table.h"
#include "tools/datagen/writer_registry.h"

namespace qv::datagen {
namespace {

int writeDosNames(const std::vector<std::string>& args) {
    if (args.size() != 2) return 2;
    try {
        std::set<std::string> inLibrary;
        for (const SymbolSource& symbol : ReadLibrarySource(args[0]).symbols)
            inLibrary.insert(app::SymbolNameKey(symbol.name));
        const std::vector<std::string>& names = DosSymbolNames();
        for (size_t code = 1; code < names.size(); ++code)
            if (!inLibrary.count(app::SymbolNameKey(names[code])))
                throw SourceError("DOS code " + std::to_string(code) + " names '" + names[code] +
                                  "', which the library lacks");
        std::vector<uint8_t> bytes;
        AppendI16(bytes, static_cast<int64_t>(names.size()) - 1);  // the highest index
        AppendStringArray(bytes, names);
        return WriteOutput(args[1], bytes) ? 0 : 1;
    } catch (const SourceError& e) {
        std::fprintf(stderr, "qv_datagen: %s\n", e.what());
        return 1;
    }
}

const RegisterWriter registration("dos-names", "<library list> <output>", writeDosNames);

}  // namespace
}  // namespace qv::datagen
