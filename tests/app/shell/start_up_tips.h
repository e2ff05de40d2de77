#pragma once

// The tips of the start-up offers in a data folder of the test's own, and
// the start-up offers run as the program runs them.

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTextBrowser>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "app/shell/window/application.h"
#include "app/shell/window/startup_offers.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

// One subject of two tips in a data folder of the test's own.
inline std::filesystem::path tipFolder(const TempFolder& folder) {
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream out(data / "General.tip", std::ios::binary);
    out << "{\\rtf1\\ansi QUELLORVANE TIPS 01 ---\\par\nFirst tip~\\par\nSecond tip~\\par\n}";
    return data;
}

// Start-up as the program runs it, with the tip window answered by its
// Close button once it shows; returns the tip text it showed.
inline QString startWithTips(app::Application& app, const std::filesystem::path& data) {
    app.shell.DataFolder = data;
    app.settings.WizardAutoRun = 0;
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("frmDailyTip") && top->isVisible()) {
                shown = top->findChild<QTextBrowser*>()->toPlainText();
                qobject_cast<QDialog*>(top)->accept();
            }
    });
    closer.start(10);
    app::RunStartUpOffers(app);
    return shown;
}

}  // namespace qv::test
