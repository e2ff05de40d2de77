#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "tests/support/gui_support.h"

namespace qv::test {

// Widgets need a QApplication; the first call makes one for the rest of the
// test program (offscreen under QT_QPA_PLATFORM=offscreen).
inline void ensureWidgetApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "quellorvane-tests";
    static char* argv[] = {name, nullptr};
    useOffscreenPlatformUnlessChosen();
    // Never destroyed: tearing it down among the program's static objects
    // would outlive the file dialog's background threads.
    new QApplication(argc, argv);
}

// Runs `act` on the modal dialog once it is open (polling, so it works
// however deep the dialog's own start-up goes).
inline void whenModalOpens(const std::function<void(QWidget&)>& act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(*modal);
    });
    timer->start();
}

}  // namespace qv::test
