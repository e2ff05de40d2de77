#pragma once

// Blocks built in memory for the paste tests, to be written by the
// program's encoder: common points with a power supply, and a multi-cell
// symbol with its objects.

#include <algorithm>
#include <cstring>
#include <string>

#include "app/editing/clipboard/copy_data_file.h"
#include "app/editing/clipboard/copy_data_reader.h"
#include "tests/app/editing/clipboard/copy_data_bytes.h"

namespace qv::test {

inline void setFixed(char* field, size_t size, const std::string& text) {
    std::memset(field, ' ', size);
    std::memcpy(field, text.data(), std::min(size, text.size()));
}

// Common points (class 6, 1 frame) in columns 1..3 of the horizontal row,
// one group; a two-point power supply on the vertical cells of columns 1
// and 4 below them; crossover codes 200 and 1 under columns 1 and 2.
inline qv::app::CopyDataFile commonPointBlock() {
    qv::app::CopyDataFile f;
    f.Kind = qv::app::kTemplateFileKind;
    f.CellBlockFlag = 1;
    HIGHLIGHTAREA& b = f.Block;
    b.Flag = 1, b.StartRung = 5, b.StartCol = 5, b.StartLayer = 0, b.Width = 4, b.Height = 2;
    b.CellsPerRow[0] = 4, b.CellsPerRow[1] = 4, b.RowCount = 3;
    f.Cells.assign(5 * 2 * 3, LADINDEX_PACKED{});
    for (int32_t c = 1; c <= 3; ++c) {
        LADINDEX_PACKED& cell = f.Cells[qv::app::CopyCellIndex(b, c, 1, 1)];
        cell.SymbolPtr = 1, cell.LtLine = 1, cell.RbLine = 1, cell.LineStyle = 1, cell.Enabled = 1;
        cell.AssignmentPtr = 1;
    }
    f.Symbols.assign(2, LADSYMBOL_PACKED{});
    setFixed(f.Symbols[1].LibraryName, 50, kTestLibrary);
    setFixed(f.Symbols[1].SymbolName, 25, "Test Common Point");
    f.Symbols[1].ClassType = 5, f.Symbols[1].Class = 6, f.Symbols[1].DrawPtr = 1;
    f.DrawRanges = {{0, 0}, {1, 1}, {2, 2}};
    f.DrawSteps.assign(3, SYMBOLDRAW_PACKED{});
    f.DrawSteps[1].Type = f.DrawSteps[2].Type = 1;
    f.CellTexts.assign(1, {});
    f.Crossovers.assign(5 * 3, 0);
    f.Crossovers[1 + 1 * 5] = 200;
    f.Crossovers[2 + 1 * 5] = 1;
    f.AssignmentMembers.assign(1, {});
    f.AssignmentGroups.assign(1, {});
    f.CommonPointMembers = {{0, 0, 0}, {1, 1, 1}, {1, 1, 2}, {1, 1, 3}};
    f.CommonPointGroups = {{0, 0}, {1, 3}};
    f.SwitchGroupMembers.assign(1, {});
    f.SwitchGroups.assign(1, {});
    f.PowerPoints.assign(4, POWERPOINT_PACKED{});
    for (int i = 1; i <= 3; ++i) {
        POWERPOINT_PACKED& p = f.PowerPoints[static_cast<size_t>(i)];
        p.PowerType = 1, p.SetNumber = 1, p.IndexInSet = static_cast<uint8_t>(i), p.PointsInSet = 2;
        p.ColorIndex = static_cast<uint8_t>(10 + i);
        p.Layer = 0, p.Rung = 1, p.Col = static_cast<int16_t>(i == 1 ? 0 : 3);
    }
    f.PowerPoints[3].Rung = -5, f.PowerPoints[3].Col = -5;  // the unused third point
    f.PowerPointLines.assign(8, 0);
    f.Transformers.assign(1, XFMR_PACKED{});
    f.TransformerColors.assign(3, 0);
    f.FontNames.assign(1, {});
    return f;
}

// One terminal-strip-like multi-cell symbol over the horizontal cell of
// the block's first column: a box and a text box "TB1" as its item 1.
inline qv::app::CopyDataFile multiCellBlock() {
    qv::app::CopyDataFile f = commonPointBlock();
    for (LADINDEX_PACKED& cell : f.Cells) cell = LADINDEX_PACKED{};
    f.Cells[qv::app::CopyCellIndex(f.Block, 1, 1, 1)].SymbolPtr = -4;
    f.CommonPointMembers.assign(1, {});
    f.CommonPointGroups.assign(1, {});
    f.PowerPoints.assign(1, POWERPOINT_PACKED{});
    f.PowerPointLines.assign(2, 0);
    f.Crossovers.assign(f.Crossovers.size(), 0);
    MULTICELLSYMBOL symbol{};
    setFixed(symbol.Name, sizeof symbol.Name, "Strip");
    symbol.RungStart = 1, symbol.ColStart = 1, symbol.Width = 1, symbol.Height = 1;
    symbol.Items[0] = {1, 2};
    f.MultiCellSymbols = {symbol};
    f.MultiCellObjects.assign(3, SYMBOLDRAWEDIT_PACKED{});
    f.MultiCellObjects[1].Type = 3, f.MultiCellObjects[1].X2 = 20, f.MultiCellObjects[1].Y2 = 20;
    f.MultiCellObjects[2].Type = 10, f.MultiCellObjects[2].TextIndex = 1, f.MultiCellObjects[2].FontIndex = 1;
    f.MultiCellObjectInfos.assign(3, MULTICELLSYMBOLOBJECTINFO{});
    f.MultiCellObjectInfos[1].X2.Pixels = 20;
    f.MultiCellObjectInfos[2].FlowColored = 1;
    f.MultiCellTexts = {"", "TB1"};
    f.FontNames = {"", "Arial"};
    return f;
}

}  // namespace qv::test
