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
    // Asked again, the dialog opens at the name chosen before.
    std::string proposed = suggested;
    return ChooseFileThatCanBeWritten([&] { return proposed = askForPdfFile(app, owner, proposed); });
}

}  // namespace qv::app
