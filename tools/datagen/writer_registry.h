#pragma once

// Each kind of shipped data file has one writer, registered under a name by
// its own source file; the command line picks it: datagen <kind> <args...>.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qv::datagen {

// Returns the process exit code; reports its own errors on stderr.
using Writer = std::function<int(const std::vector<std::string>& args)>;

struct WriterInfo {
    Writer run;
    std::string usage;
};

std::map<std::string, WriterInfo>& writers();

struct RegisterWriter {
    RegisterWriter(const std::string& kind, const std::string& usage, Writer run) {
        writers()[kind] = {std::move(run), usage};
    }
};

}  // namespace qv::datagen
