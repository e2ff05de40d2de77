// Feeds arbitrary bytes as a legend file: the parser, a write of what it
// read that must read back to the same bytes, and the reader that puts a
// legend into the diagram (engine arrays and picture files).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/files/legend_file_format.h"
#include "app/files/legend_files.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    using namespace qv::app;
    LegendFileData parsed;
    if (ParseLegendFile({data, size}, parsed) == LegendParse::Loaded) {
        std::string once, twice;
        if (!EncodeLegendFile(parsed, once)) std::abort();
        LegendFileData again;
        if (ParseLegendFile({reinterpret_cast<const uint8_t*>(once.data()), once.size()}, again) !=
            LegendParse::Loaded)
            std::abort();
        if (!EncodeLegendFile(again, twice) || once != twice) std::abort();
    }

    const auto path = folder.file("fuzz.leg");
    qv::fuzz::writeFile(path, data, size);
    DiagramDocumentHost host;
    int32_t error = 0, left = 0, top = 0, width = 0, height = 0;
    std::string flag;
    ReadLegendIntoDiagram(host, folder.path(), error, path.string(), flag, left, top, width, height);
    return 0;
}
