// Builds the shipped binary data files from their readable sources.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/datagen/writer_registry.h"

int main(int argc, char** argv) {
    const auto& writers = qv::datagen::writers();
    if (argc < 2 || writers.find(argv[1]) == writers.end()) {
        std::fprintf(stderr, "usage: qv_datagen <kind> <arguments...>\n");
        for (const auto& [kind, info] : writers)
            std::fprintf(stderr, "  qv_datagen %s %s\n", kind.c_str(), info.usage.c_str());
        return 2;
    }
    // The writer receives only what follows the kind: "library a b c" gives it {a, b, c}, the
    // three arguments its own count check expects. Its return value becomes the exit status.
    const std::vector<std::string> args(argv + 2, argv + argc);
    return writers.at(argv[1]).run(args);
}
