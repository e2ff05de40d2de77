// Feeds arbitrary bytes to the readers of the DOS version's files. The
// first byte chooses the file: 0 a DOS diagram, 1 "DOSNAMES.DAT", 2
// "Legend.Dat"; the rest is its content.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/files/dos_diagram_file.h"
#include "app/files/dos_support_files.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    using namespace qv::app;
    // Without a first byte there is nothing to choose the reader by.
    if (size == 0) return 0;
    // The remainder lets every byte value choose a reader: 7 gives 1, the names file.
    const uint8_t which = data[0] % 3;
    const uint8_t* content = data + 1;
    const size_t length = size - 1;
    if (which == 0) {
        auto diagram = std::make_unique<DosDiagram>();
        if (ParseDosDiagram({content, length}, *diagram)) {
            int32_t last = 0;
            for (int32_t rung = 1; rung <= kDosRungs; ++rung) {
                // Conversion may move a rung down but not up, and must keep the order. If rung 4
                // becomes 6, rung 5 must become 6 or more; equal results pass.
                if (ConvertedRung(*diagram, rung) < rung) std::abort();
                if (ConvertedRung(*diagram, rung) < last) std::abort();
                last = ConvertedRung(*diagram, rung);
            }
            const int32_t used = LastUsedDosRung(*diagram);
            if (used < 0 || used > kDosRungs) std::abort();
        }
    } else if (which == 1) {
        // The reader is given only the folder, so the file must carry this name.
        qv::fuzz::writeFile(folder.file("DOSNAMES.DAT"), content, length);
        std::vector<std::string> names;
        ReadDosSymbolNames(folder.path(), names);
    } else {
        qv::fuzz::writeFile(folder.file("Legend.Dat"), content, length);
        DosLegendTemplate legend;
        // The count is checked only after a successful read, which returns 0.
        if (ReadDosLegendTemplate(folder.path(), legend) == 0 && legend.texts.size() < 7) std::abort();
    }
    return 0;
}
