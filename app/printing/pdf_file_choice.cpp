#include "app/printing/pdf_file_choice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <filesystem>

#include "app/core/context/app_context.h"
#include "app/core/util/path_text.h"
#include "app/core/util/refused_links.h"

namespace qv::app {

namespace {

std::string askForPdfFile(AppContext& app, QWidget* owner, const std::string& suggested) {
    if (app.print.ChoosePdfFile) return app.print.ChoosePdfFile(owner, suggested);
    return QFileDialog::getSaveFileName(owner, QStringLiteral("Print To PDF File"), QString::fromStdString(suggested),
                                        QStringLiteral("PDF Files (*.pdf)"))
        .toStdString();
}

// The file the open document was read from or saved as, which its Save
// writes; empty for one that has none yet (new, or brought back from the
// auto save).
std::string documentPath(const AppContext& app) {
    const FileDialogState& entry =
        app.settings.RecentFileUse[app.document.File.EditMode == kLegend ? kSlotLegend : kSlotLadderDiagram];
    return entry.FileName.empty() ? std::string() : CombinePath(entry.Folder, entry.FileName);
}

}  // namespace

std::string ChoosePdfFile(AppContext& app, QWidget* owner, const std::string& suggested) {
    // Asked again, the dialog opens at the name chosen before.
    std::string proposed = suggested;
    return ChooseFileThatCanBeWritten([&] { return proposed = askForPdfFile(app, owner, proposed); });
}

std::string ProposedPdfPath(const AppContext& app, const std::string& suffix) {
    namespace fs = std::filesystem;
    const fs::path document = documentPath(app);
    std::string stem = document.stem().string();
    if (stem.empty()) stem = app.document.File.EditMode == kLegend ? "Legend" : "Diagram";
    // A shipped example's folder is the program's, often read-only: then the
    // user's work folder.
    fs::path folder = document.has_parent_path() ? document.parent_path() : app.shell.WorkFolder;
    if (!QFileInfo(QString::fromStdString(folder.string())).isWritable()) folder = app.shell.WorkFolder;
    return (folder / (stem + suffix + ".pdf")).string();
}

}  // namespace qv::app
