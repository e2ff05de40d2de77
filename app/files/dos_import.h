#pragma once

// Import of a DOS-version diagram into a new diagram of the current format.
// The cell editing the import needs (placing symbols and line cells, texts,
// assignment groups, a new diagram) comes from the program through
// DosImportHost, so the conversion runs without a main window.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::app {

class DosImportHost {
public:
    virtual ~DosImportHost() = default;
    // A new diagram replacing the open one without asking: rung numbers
    // on, power type 1 (power points at (1, vertical, 2) and (1, vertical,
    // 3)), display setting 7, no name.
    virtual void createDiagram(int32_t rungs, int32_t columns) = 0;
    // Symbol `index` of the diagram's table into a horizontal or vertical
    // cell, without line-short bits.
    virtual void placeSymbol(int32_t rung, int32_t layer, int32_t col, int32_t index) = 0;
    virtual void placeLineCell(int32_t rung, int32_t layer, int32_t col) = 0;
    virtual void deleteSymbolAt(int32_t rung, int32_t layer, int32_t col) = 0;
    // kind 2 description, 6 right/bottom wire id.
    virtual void setCellText(int32_t rung, int32_t layer, int32_t col, int32_t kind, const std::string& text) = 0;
    virtual void createAssignmentGroup(int32_t rung, int32_t layer, int32_t col,
                                       const std::vector<LADASSIGNMENT>& children) = 0;
    virtual int32_t findLoadedSymbolByClassType(int32_t classType) = 0;
    // The main window's font, and the pixel height of "Wg" in it at size 12.
    virtual std::string mainFontName() = 0;
    virtual int32_t textHeightAt12(const std::string& text) = 0;
    // The progress window "Converting DOS File": shown, moved on, closed.
    virtual void showProgress() {}
    virtual void setProgress(int32_t /*percent*/) {}
    virtual void closeProgress() {}
    // Keeps the progress window up for half a second.
    virtual void pauseHalfSecond() {}
};

// Imports the DOS-version diagram at `path` (the DOS data files are in
// `programFolder`). Sets errorFlag to 1 on failure (after the message) and
// leaves it unchanged on success. `replaced` tells whether the new diagram
// had already taken the open one's place (a failure after that leaves it
// half built).
void LoadDosFile(int32_t& errorFlag, const std::string& path, const std::filesystem::path& programFolder,
                 DosImportHost& host, bool* replaced = nullptr);

}  // namespace qv::app
