// Feeds arbitrary bytes as the global data file "TQXGLB.DAT", from memory
// and from a file.

#include <cstdint>
#include <span>

#include "app/core/context/global_data_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    qv::app::GlobalData decoded;
    if (qv::app::DecodeGlobalDataFile(std::span(data, size), decoded) == 0)
        qv::app::EncodeGlobalDataFile(decoded);
    const auto path = folder.file("TQXGLB.DAT");
    qv::fuzz::writeFile(path, data, size);
    qv::app::GlobalData read;
    qv::app::ReadGlobalDataFile(path, read);
    return 0;
}
