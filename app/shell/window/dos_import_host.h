#pragma once

// The DOS import's cell editing done by the running program: the new
// diagram through the application, cells through the editor's commands,
// and the progress window over the main window.

#include <memory>

#include "app/files/dos_import.h"

namespace qv::app {

class Application;
class ProgressWindow;

class ShellDosImportHost : public DosImportHost {
public:
    explicit ShellDosImportHost(Application& app);
    ~ShellDosImportHost() override;

    void createDiagram(int32_t rungs, int32_t columns) override;
    void placeSymbol(int32_t rung, int32_t layer, int32_t col, int32_t index) override;
    void placeLineCell(int32_t rung, int32_t layer, int32_t col) override;
    void deleteSymbolAt(int32_t rung, int32_t layer, int32_t col) override;
    void setCellText(int32_t rung, int32_t layer, int32_t col, int32_t kind, const std::string& text) override;
    void createAssignmentGroup(int32_t rung, int32_t layer, int32_t col,
                               const std::vector<LADASSIGNMENT>& children) override;
    int32_t findLoadedSymbolByClassType(int32_t classType) override;
    std::string mainFontName() override;
    int32_t textHeightAt12(const std::string& text) override;
    void showProgress() override;
    void setProgress(int32_t percent) override;
    void closeProgress() override;
    void pauseHalfSecond() override;

    // The progress window while the import runs (tests look at it).
    ProgressWindow* progressWindow() const { return progress_.get(); }

private:
    Application& app_;
    std::unique_ptr<ProgressWindow> progress_;
};

}  // namespace qv::app
