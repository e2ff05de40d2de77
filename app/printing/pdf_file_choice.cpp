/*
 * Works out which PDF file a print goes into: one part proposes a path from the open document, the
 * other lets the user confirm or change a suggestion. Asking goes through a chooser set on the app
 * where there is one, else through Qt's save dialog. Both sides deal in plain path strings, so a
 * proposal can be handed on as the suggestion.
 */
#include "app/printing/pdf_file_choice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <filesystem>

#include "app/core/context/app_context.h"
#include "app/core/context/document_file.h"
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

std::string ProposedPdfPath(const AppContext& app, const std::string& suffix) {
    namespace fs = std::filesystem;
    const fs::path document = OpenDocumentPath(app);
    std::string stem = document.stem().string();
    if (stem.empty()) stem = app.document.File.EditMode == kLegend ? "Legend" : "Diagram";
    // A shipped example's folder is the program's, often read-only: then the
    // user's work folder.
    fs::path folder = document.has_parent_path() ? document.parent_path() : app.shell.WorkFolder;
    // A folder that does not exist fails this test too, so a document whose folder is gone also
    // gets the work folder.
    if (!QFileInfo(QString::fromStdString(folder.string())).isWritable()) folder = app.shell.WorkFolder;
    // Only the last extension was dropped: "plant.v2.x" with the suffix "_1" gives
    // "plant.v2_1.pdf".
    return (folder / (stem + suffix + ".pdf")).string();
}

}  // namespace qv::app
