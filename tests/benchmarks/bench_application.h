#pragma once

#include <stdlib.h>

#include <QApplication>
#include <cstdlib>

// The one Qt application of the benchmarks, offscreen unless told otherwise.
// A widget application serves the drawing benchmarks as well, and it is
// kept to the end: the program a benchmark starts is taken down after the
// others' statics, and its windows need the application still there.
namespace qv::bench {

inline void ensureApplication() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "quellorvane-bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // kept to the end of the program
}

}  // namespace qv::bench
