// Feeds arbitrary bytes to LOADDIAGRAM as a diagram file. Every message box
// is answered as nobody is there to answer it, so a run never waits.

#include <cstdint>
#include <string>

#include "engine/rungcore.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    LIBMAIN(0, 1, 0);
    SETDLLWORKPATH(folder.path().c_str());
    const auto file = folder.file("input.lad");
    qv::fuzz::writeFile(file, data, size);

    int32_t error = 0;
    std::string name = file.string();
    char texts[3][51] = {};
    LOADDIAGRAM(&error, name.data(), texts[0], texts[1], texts[2]);
    return 0;
}
