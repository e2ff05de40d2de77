// Feeds arbitrary bytes as a simulation log file: the reader keeps to the
// line limit it is given and splits at every line end.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/simulation/log_files.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    using namespace qv::app;
    const auto path = folder.file("fuzz.log");
    qv::fuzz::writeFile(path, data, size);
    // A small limit, so that cutting to the newest lines is reached often.
    for (const size_t limit : {size_t{3}, size_t{kMaxLogLines}}) {
        std::vector<std::string> lines;
        const int32_t error = LoadLogFile(path, lines, kMaxLogFileBytes, limit);
        if (error != 0 && !lines.empty()) qv::fuzz::finding("lines kept after a failed read");
        if (lines.size() > limit) qv::fuzz::finding("more lines than the limit");
        for (const std::string& line : lines)
            if (line.find_first_of("\r\n") != std::string::npos) qv::fuzz::finding("a line end inside a line");
    }
    return 0;
}
