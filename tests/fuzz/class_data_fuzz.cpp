// Feeds arbitrary bytes as the class data file to LOADDLLDATAFILE, then
// reads every table it filled through the accessors.

#include <cstdint>

#include "engine/rungcore.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    const auto path = folder.file("TQXXYDLL.DAT");
    qv::fuzz::writeFile(path, data, size);
    LOADDLLDATAFILE(path.c_str());
    for (int32_t c = -1; c <= 70; ++c) {
        SYMBOLCLASSINFO info{};
        GETCLASSSTRUCTURE(c, &info);
        GETCLASSTYPE(c);
        GETCLASSMAXFRAMES(c);
        GETCLASSMAPVALUE(c);
        GETCLASSLINESTYLE(c);
    }
    for (int32_t style = -1; style <= 8; ++style) {
        SYMBOLLINECODE code{};
        GETSYMBOLLINECODESTRUCTURE(&code, style);
    }
    return 0;
}
