#pragma once

// The cells a diagram file keeps: a symbol or any line byte. An empty cell
// is not stored, and a file stores at most 32767 cells.

namespace qv::app {

template <class Cell>
bool KeptByDiagramFile(const Cell& cell) {
    return cell.SymbolPtr != 0 || cell.LtLine != 0 || cell.RbLine != 0;
}

}  // namespace qv::app
