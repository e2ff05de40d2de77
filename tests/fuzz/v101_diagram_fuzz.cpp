// Feeds arbitrary bytes as a version-1.01 diagram. A refused file must say
// why (a non-zero error code).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/files/diagram_version101.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    using namespace qv::app;
    // Runs once, on the first input: the engine is started, given the work folder and then loaded
    // with the class table. Without the table the run aborts, since no result would mean anything.
    static const bool started = [] {
        LIBMAIN(0, 1, 0);
        SETDLLWORKPATH(folder.path().c_str());
        if (LOADDLLDATAFILE((qv::fuzz::dataFolder() / "TQXXYDLL.DAT").c_str()) != 1) std::abort();
        return true;
    }();
    (void)started;
    // The engine keeps its state between inputs, so the symbols of the previous diagram are
    // dropped first.
    SIZELADSYMBOLARRAY(0);
    const auto path = folder.file("fuzz.lad");
    qv::fuzz::writeFile(path, data, size);
    OldDiagramEnvironment environment;
    environment.systemLibrary = qv::fuzz::dataFolder() / "SYS_LIB._SL";
    // There is no legend or panel here, so the callbacks do nothing.
    environment.clearLegend = [] {};
    environment.clearPanelButtonsBusy = [] {};
    int32_t error = 0;
    std::string text1, text2;
    const int32_t loaded = ReadDiagramVersion101(error, path.string(), text1, text2, environment);
    // The result and the error code must agree: 0 goes with a non-zero code, 1 with zero.
    if (loaded == 0 && error == 0) qv::fuzz::finding("refused without an error code");
    if (loaded == 1 && error != 0) qv::fuzz::finding("loaded with an error code");
    return 0;
}
