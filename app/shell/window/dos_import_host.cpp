/*
 * Passes each edit of a DOS import on to the running program's own editing functions, and keeps
 * the window that shows how far the conversion has come. createDiagram goes through the
 * application, the cell calls go to the editor's functions, and only the text of a cell is
 * converted on its way. The progress calls share progress_: showProgress fills it, setProgress
 * draws into it and closeProgress empties it, so it is null outside that span.
 */
#include "app/shell/window/dos_import_host.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

#include "app/core/context/fonts.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/progress_window.h"
#include "app/editing/cells/assignment_links.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_placement.h"
#include "app/shell/panes/cell_text_editor.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kRungNumbersOn = 1;
constexpr int32_t kPowerType = 1;
constexpr int32_t kDisplaySetting = 7;
constexpr int kHalfSecondMs = 500;

}  // namespace

ShellDosImportHost::ShellDosImportHost(Application& app) : app_(app) {}

ShellDosImportHost::~ShellDosImportHost() = default;

void ShellDosImportHost::createDiagram(int32_t rungs, int32_t columns) {
    // The caller has already asked about the open diagram's changes.
    app_.CreateDiagram(rungs, columns, kRungNumbersOn, kPowerType, kDisplaySetting, "", "", "", "", 0);
}

void ShellDosImportHost::placeSymbol(int32_t rung, int32_t layer, int32_t col, int32_t index) {
    PlaceSymbol(app_, rung, layer, col, index, 0);
}

void ShellDosImportHost::placeLineCell(int32_t rung, int32_t layer, int32_t col) {
    PlaceLineCell(app_, rung, layer, col, 0);
}

void ShellDosImportHost::deleteSymbolAt(int32_t rung, int32_t layer, int32_t col) {
    DeleteSymbolAt(app_, rung, layer, col);
}

void ShellDosImportHost::setCellText(int32_t rung, int32_t layer, int32_t col, int32_t kind,
                                     const std::string& text) {
    // The DOS file's texts are 8-bit characters; the editor takes UTF-8.
    SetCellText(rung, layer, col, kind, cp1252ToUtf8(text));
}

void ShellDosImportHost::createAssignmentGroup(int32_t rung, int32_t layer, int32_t col,
                                               const std::vector<LADASSIGNMENT>& children) {
    CreateAssignmentGroup(rung, layer, col, children);
}

int32_t ShellDosImportHost::findLoadedSymbolByClassType(int32_t classType) {
    return FindLoadedSymbolByClassType(classType);
}

// Falls back to the shell's default font name while there is no main window, so textHeightAt12 has
// a family to measure with in either case.
std::string ShellDosImportHost::mainFontName() {
    const MainWindow* window = app_.mainWindow();
    return window ? window->font().family().toStdString() : app_.shell.DefaultFontName;
}

int32_t ShellDosImportHost::textHeightAt12(const std::string& text) {
    const QFontMetrics metrics(MakeFont(mainFontName(), 12, 0));
    return metrics.boundingRect(QString::fromStdString(text)).height();
}

void ShellDosImportHost::showProgress() {
    MainWindow* window = app_.mainWindow();
    // A second call replaces the window, and the assignment destroys the earlier one.
    progress_ = std::make_unique<ProgressWindow>(window);
    progress_->caption()->setText(QStringLiteral("Converting DOS File"));
    progress_->SetTextColor(QBQColor(0));
    progress_->SetColor(QBQColor(3));
    progress_->ResetDisplay();
    // Without a main window there is nothing to centre on, and the progress window is shown where
    // it is.
    if (window) progress_->Center(*window);
    // On top, but the focus stays where it was.
    progress_->setAttribute(Qt::WA_ShowWithoutActivating);
    progress_->show();
    progress_->raise();
}

void ShellDosImportHost::setProgress(int32_t percent) {
    if (!progress_) return;
    progress_->SetPercent(percent);
    // repaint() draws at once; update() would wait for an event loop, which a conversion in
    // progress may not reach.
    progress_->repaint();
}

void ShellDosImportHost::closeProgress() { progress_.reset(); }

void ShellDosImportHost::pauseHalfSecond() {
    // Long enough for the window to be seen; events go on meanwhile.
    QEventLoop wait;
    QTimer::singleShot(kHalfSecondMs, &wait, &QEventLoop::quit);
    // Keys and clicks are held back during the wait, not dropped: Qt delivers them once events are
    // processed without this flag.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace qv::app
