// Feeds arbitrary bytes as the symbol editor's names file "SYMEDIT.DAT".
// A file that reads whole must write back to the same bytes it came from,
// up to where the reader stopped.

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "app/symbols/library/editor_names_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    qv::app::SymbolEditorNames names;
    if (qv::app::DecodeSymbolEditorNames(std::span(data, size), names) == 0) {
        const std::vector<uint8_t> again = qv::app::EncodeSymbolEditorNames(names);
        if (again.size() > size || std::memcmp(again.data(), data, again.size()) != 0)
            qv::fuzz::finding("the names file does not write back as it was read");
    }
    const auto path = folder.file("SYMEDIT.DAT");
    qv::fuzz::writeFile(path, data, size);
    qv::app::ReadSymbolEditorNames(path, names);
    return 0;
}
