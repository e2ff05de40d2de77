// qv_datagen global-data <data/global folder> <TQXGLB.DAT>

#include <cstdio>

#include "tools/datagen/global_data_source.h"
#include "tools/datagen/output_file.h"
#include "tools/datagen/text_table.h"
#include "tools/datagen/writer_registry.h"

namespace qv::datagen {
namespace {

int writeGlobalData(const std::vector<std::string>& args) {
    if (args.size() != 2) return 2;
    try {
        // The sources are read and encoded in full before WriteOutput is called, so a bad row ends
        // in the catch below with the output not yet touched. A failed write gives status 1 as
        // well.
        return WriteOutput(args[1], app::EncodeGlobalDataFile(ReadGlobalDataSources(args[0]))) ? 0 : 1;
    } catch (const SourceError& e) {
        std::fprintf(stderr, "qv_datagen: %s\n", e.what());
        return 1;
    }
}

const RegisterWriter registration("global-data", "<source folder> <output>", writeGlobalData);

}  // namespace
}  // namespace qv::datagen
