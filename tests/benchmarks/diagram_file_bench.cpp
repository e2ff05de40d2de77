#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/rungcore.h"
#include "sound/rungcorese.h"
#include "tests/support/full_diagram.h"

namespace {

// A diagram as large as a file takes: 32767 stored cells, each with its own
// description and a wire id on both sides.
class FullDiagram {
public:
    FullDiagram() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        file_ = (folder_ / "full.lad").string();
        build();
    }
    ~FullDiagram() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::string& file() const { return file_; }
    void build() {
        LIBMAIN(0, 1, 0);
        CLEARALLSOUNDEFFECTCHANNELS(2);
        SETDLLWORKPATH(folder_.c_str());
        SIZELADSYMBOLARRAY(1);
        qv::test::full::fillCells(qv::test::full::kFullRungs, 1);
    }

private:
    std::filesystem::path folder_;
    std::string file_;
};

FullDiagram& diagram() {
    static FullDiagram full;
    return full;
}

void BM_SaveFullDiagram(benchmark::State& state) {
    const std::string& file = diagram().file();
    for (auto _ : state) {
        int32_t error = 0;
        SAVEDIAGRAM(&error, file.c_str(), "", "", "");
        if (error) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_SaveFullDiagram)->Unit(benchmark::kMillisecond);

void BM_LoadFullDiagram(benchmark::State& state) {
    std::string file = diagram().file();
    int32_t error = 0;
    SAVEDIAGRAM(&error, file.c_str(), "", "", "");
    for (auto _ : state) {
        char texts[3][51] = {};
        if (LOADDIAGRAM(&error, file.data(), texts[0], texts[1], texts[2]) != 1.06f)
            state.SkipWithError("load failed");
    }
    diagram().build();
}
BENCHMARK(BM_LoadFullDiagram)->Unit(benchmark::kMillisecond);

}  // namespace
