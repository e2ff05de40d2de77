#pragma once

// frmLog: the simulation log window. The engine keeps the log's lines and
// caption; the window shows them, starts, stops and clears the log, sets
// its size and saves and opens log files.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "app/core/widgets/file_dialog.h"

class QListWidget;
class QMenuBar;
class QPushButton;

namespace qv::app {

class AppContext;
class RunInterface;

class LogWindow : public QWidget {
    Q_OBJECT
public:
    LogWindow(AppContext& app, RunInterface& run, QWidget* owner);

    // Registers with the engine and sets the running state by the power.
    void Setup();
    void EnableLogButtons(int32_t enabled);
    // Shows the engine's lines and caption (only what changed).
    void SyncWithEngine();
    void AskLogMaxLines();
    void SaveLogAs();
    void OpenLogFile();

    QListWidget* list() const { return list_; }
    QPushButton* button(int32_t i) const { return buttons_[i]; }

    // Chooses the file of a save or open; the common file dialog unless a
    // test puts its own.
    std::function<FileDialogResult(const FileDialogRequest&)> chooseFile;
    // Asks the log size: -1 when cancelled; the log-size dialog unless a
    // test puts its own.
    std::function<int32_t(int32_t current)> askLogSize;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void onButton(int32_t i);
    void rebuildList();
    void storePlacement();
    // The file chosen in the dialog of `kind`, remembered for the next.
    FileDialogResult chooseAndRemember(int32_t kind);

    AppContext& app_;
    RunInterface& run_;
    QMenuBar* menu_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* buttons_[3] = {};
    int32_t shownCount_ = 0;
};

}  // namespace qv::app
