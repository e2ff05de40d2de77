#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "app/shell/window/application.h"
#include "tests/benchmarks/bench_folder.h"
#include "tests/benchmarks/bench_program.h"

// The diagrams of 100 and 1000 rungs a benchmark file edits, written once
// into a folder of their own before the program starts; each benchmark opens
// its own as the File menu does.
namespace qv::bench {

class DiagramWorkplace {
public:
    // `write`(path, rungs) makes the diagram of that many rungs.
    template <class Write>
    DiagramWorkplace(const char* folderPrefix, std::string fileName, Write write)
        : folder_(folderPrefix), fileName_(std::move(fileName)) {
        ensureProgramEnvironment();
        for (const int16_t rungs : {100, 1000}) write(diagramFile(rungs), rungs);
        program_ = std::make_unique<app::Application>();
        if (!program_->Start({}, quietStart())) std::abort();
    }

    std::string diagramFile(int64_t rungs) const {
        return (folder_ / (fileName_ + "-" + std::to_string(rungs) + ".lad")).string();
    }
    app::Application& program() { return *program_; }

private:
    BenchFolder folder_;
    std::string fileName_;
    std::unique_ptr<app::Application> program_;
};

}  // namespace qv::bench
