#include "app/printing/pdf_file_choice.h"

#include <QFileDialog>

#include "app/core/context/app_context.h"
#include "app/core/util/refused_links.h"

namespace qv::app {

namespace {

std::string askForPdfFile(AppContext& app, QWidget* owner, const std::string& suggested) {
    if (app.print.ChoosePdfFile) return app.print.ChoosePdfFile(owner, suggested);
    return QFileDialog::getSaveFileName(owner, QStringLiteral("Print To PDF File"), QString::fromStdString(suggested),
                                        QStringLiteral("PDF Files (*.pdf)"))
        .toStdString();
}

}  // namespace

std::string ChoosePdfFile(AppContext& app, QWidget* owner, const std::string& suggested) {
    for (std::string proposed = suggested;;) {
        const std::string path = askForPdfFile(app, owner, proposed);
        if (path.empty()) return path;
        switch (AskAboutRefusedLink(path)) {
        case RefusedLinkAnswer::NoneRefused: return path;
        case RefusedLinkAnswer::AnotherName: proposed = path; break;
        case RefusedLinkAnswer::DoNotSave: return {};
        }
    }
}

}  // namespace qv::app
