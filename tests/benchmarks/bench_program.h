#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shell/window/application.h"
#include "tests/benchmarks/bench_application.h"
#include "tests/benchmarks/bench_folder.h"

// The program's own environment for a benchmark: offscreen, in a fresh work
// folder, one widget application kept to the end.
namespace qv::bench {

inline void ensureProgramEnvironment() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    // Made before any program a benchmark starts, so removed after it.
    static const BenchFolder home("qvstart");
    ::setenv("QUELLORVANE_HOME", home.path().c_str(), 1);
    ensureApplication();
}

// Start-up without the splash window's wait, the single-instance socket or
// the desktop's registration.
inline app::StartOptions quietStart() {
    app::StartOptions options;
    options.SplashSeconds = 0;
    options.SingleInstance = false;
    options.RegisterHost = false;
    options.ScreenWidth = 1280;
    options.ScreenHeight = 800;
    return options;
}

}  // namespace qv::bench
