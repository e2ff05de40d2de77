/*
 * Checks the display and the engine's version, then shows the main window and runs the event loop.
 */
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <cstdio>

#include "app/shell/display_check.h"
#include "engine/rungcore.h"

int main(int argc, char* argv[]) {
    // This comes before QApplication, which aborts the process where it finds no display.
    if (const std::string reason = qv::app::missingDisplayReason(); !reason.empty()) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        return 1;
    }
    QApplication app(argc, argv);
    // QMessageBox needs the QApplication made above.
    if (GETDLLVERSION() != RUNGCORE_VERSION) {
        QMessageBox::critical(nullptr, "The Quellorvane 8.0 [Error]",
                              "The engine library has the wrong version.");
        return 1;
    }
    QMainWindow window;
    window.setWindowTitle("The Quellorvane 8.0");
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
