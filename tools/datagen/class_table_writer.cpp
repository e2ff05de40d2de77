// qv_datagen class-table <classes> <line codes> <test spots> <TQXXYDLL.DAT>

#include <cstdio>

#include "tools/datagen/class_table_source.h"
#include "tools/datagen/output_file.h"
#include "tools/datagen/text_table.h"
#include "tools/datagen/writer_registry.h"

namespace qv::datagen {
namespace {

// Returns 2 for a wrong argument count, 1 for a faulty source or a failed write, and 0 for
// success. The sources are read and encoded before WriteOutput is called, so a SourceError from
// them leaves the output untouched.
int writeClassTable(const std::vector<std::string>& args) {
    if (args.size() != 4) return 2;
    try {
        const ClassTableFile file = ReadClassTableSources(args[0], args[1], args[2]);
        return WriteOutput(args[3], EncodeClassTableFile(file)) ? 0 : 1;
    } catch (const SourceError& e) {
        std::fprintf(stderr, "qv_datagen: %s\n", e.what());
        return 1;
    }
}

const RegisterWriter registration("class-table", "<classes> <line codes> <test spots> <output>",
                                  writeClassTable);

}  // namespace
}  // namespace qv::datagen
