#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "tests/support/gui_support.h"
#include "tests/support/test_scoped_poll.h"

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
// however deep the dialog's own start-up goes), within the running test; a
// watch given an owner also ends with the owner, for a dialog that may not
// come.
inline void whenModalOpens(const std::function<void(QWidget&)>& act, QObject* owner = nullptr) {
    pollWithinTheTest(
        [act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return false;
            act(*modal);
            return true;
        },
        owner);
}

// Presses Return in a field of an open dialog. A dialog that does not take
// the answer (a box about a file that is not there, or the dialog left open)
// is closed, so that the test fails where it would otherwise wait for ever.
inline void pressReturnOrGiveUp(QWidget& dialog, QWidget& field) {
    QTimer::singleShot(2000, &dialog, [&dialog] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &dialog) modal->close();
    });
    QTest::keyClick(&field, Qt::Key_Return);
    if (auto* asked = qobject_cast<QDialog*>(&dialog); asked && asked->isVisible()) asked->reject();
}

}  // namespace qv::test
