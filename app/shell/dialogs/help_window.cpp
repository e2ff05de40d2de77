/*
 * Shows one HTML page of the data folder per numeric context, in a browser window shared by all
 * callers. ShowHelpContext() creates the window when there is none, has ShowContext() load the
 * page or a notice, then matches the window's modality to the active modal dialog and brings it
 * up.
 */
#include "app/shell/dialogs/help_window.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/core/widgets/window_buttons.h"
#include "app/core/widgets/window_utils.h"

namespace qv::app {

std::filesystem::path HelpPagePath(const std::filesystem::path& dataFolder, int32_t context) {
    return dataFolder / ("help_" + std::to_string(context) + ".html");
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("The Quellorvane Help"));
    setWindowFlags(Qt::Window);
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setOpenLinks(true);
    // Links are followed inside this browser; external ones are not passed to the desktop's web
    // browser.
    browser_->setOpenExternalLinks(false);
    layout->addWidget(browser_);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    CenterForm(*this);
}

bool HelpWindow::ShowContext(const std::filesystem::path& dataFolder, int32_t context) {
    const std::filesystem::path page = HelpPagePath(dataFolder, context);
    // Lets relative names in a page, such as pictures and links to other pages, be found in the
    // data folder.
    browser_->setSearchPaths({QString::fromStdString(dataFolder.string())});
    if (!QFile::exists(QString::fromStdString(page.string()))) {
        browser_->setHtml(QStringLiteral("<h2>The Quellorvane Help</h2><p>There is no help page for this topic "
                                         "(context %1) in the program's data folder.</p>")
                              .arg(context));
        return false;
    }
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    return true;
}

void ShowHelpContext(const std::filesystem::path& dataFolder, int32_t context) {
    // The window deletes itself on closing, which turns this pointer null, so the next request
    // builds a new window instead of using a dead one.
    static QPointer<HelpWindow> window;
    if (!window) {
        window = new HelpWindow();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->ShowContext(dataFolder, context);
    // Asked from a modal dialog, the help must take input above it: it is
    // modal itself until it closes.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal && modal != window ? Qt::ApplicationModal : Qt::NonModal;
    if (window->windowModality() != wanted) {
        // Qt ignores a modality change on a visible window, so it is hidden first and shown again
        // below.
        window->hide();
        window->setWindowModality(wanted);
    }
    ShowAskedFor(*window);
}

}  // namespace qv::app
