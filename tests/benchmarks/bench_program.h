#pragma once

#include <stdlib.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shell/window/application.h"

// The program's own environment for a benchmark: offscreen, in a fresh work
// folder, one widget application kept to the end.
namespace qv::bench {

inline void ensureProgramEnvironment() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "qvstart-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    ::setenv("QUELLORVANE_HOME", pattern.c_str(), 1);
    static int argc = 1;
    static char name[] = "quellorvane-bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // kept to the end of the program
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
