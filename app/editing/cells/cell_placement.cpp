#include "app/editing/cells/cell_placement.h"

#include <cstring>
#include <functional>
#include <string>

#include "app/core/context/app_context.h"
#include "app/core/context/diagram_arrays.h"
#include "app/editing/cells/undo_redo.h"
#include "app/symbols/library/symbol_extract.h"
#include "app/symbols/window/symbol_library_window.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

LADINDEX readCell(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    return cell;
}

// A line byte with only "line present" and no saved nibble.
void setOnlyLinePresent(int32_t& line) { line = 1; }

// The symbol's index in the diagram's table, loading the library pick
// when the table does not hold it; 0 when it cannot be loaded.
int32_t symbolOfPick(const LibraryPick& pick) {
    if (pick.Symbol <= 0) return 0;
    const int32_t loaded = ISSYMBOLLOADEDINLADSYMBOLARRAY(pick.LibraryDescription.c_str(), pick.Name.c_str());
    if (loaded > 0) return loaded;
    int32_t index = 0;
    if (ExtractLibrarySymbol(pick.LibraryPath, pick.Symbol, index, pick.LibraryDescription) != 0) {
        // The empty slot the failed extraction left is dropped again.
        if (index > 0 && index == GETUBLADSYMBOL() && SYMBOLPTREXIST(index) == 0) DELETEDATAINLADARRAYS(index);
        return 0;
    }
    return index;
}

// A fill stops where it reaches a wire that passes through the grid point,
// so that its new line ends at that wire instead of running on past it and
// joining wires further along. Bit 0 alone says a line end is there: the
// other bits (a symbol's connection bits, the line-short bit, a saved
// nibble) describe the same real line end, so a test of the whole byte
// against 1 would let the fill run over such a wire.
bool junctionAtLine(int32_t line) { return (line & 1) != 0; }

// A fill is one undo step; its cells mark the diagram where they change
// it, so a fill that places nothing keeps Undo and marks nothing.
void runFill(AppContext& app, const std::function<void()>& fill) {
    RunEdit(app, kUndoFillLine, fill);
    UpdateRungUsageAfterEdit(app, 0, 0);
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    app.Redraw();
}

// The start of a fill: the opened line end of an occupied cell, or a new
// line cell. True when the fill goes on from there.
bool startFill(AppContext& app, int32_t lineEnd, int32_t rung, int32_t layer, int32_t col, bool towardsRbSide) {
    LADINDEX cell = readCell(rung, layer, col);
    if (cell.SymbolPtr == 0) {
        PlaceLineCell(app, rung, layer, col, 1);
        return true;
    }
    const LADINDEX before = cell;
    if (lineEnd == 0)
        setOnlyLinePresent(cell.LtLine);
    else
        setOnlyLinePresent(cell.RbLine);
    SETLADINDEX(rung, layer, col, &cell);
    SETSYMBOLLINESHORTBITS(rung, layer, col);
    const LADINDEX after = readCell(rung, layer, col);
    if (std::memcmp(&before, &after, sizeof after) != 0) app.MarkDiagramModified();
    return (lineEnd == 1) == towardsRbSide;
}

void toggleSection(AppContext& app, int32_t rung, int32_t layer, int32_t col, bool rbSide) {
    RunEdit(app, kUndoNone, [&] {
        LADINDEX cell = readCell(rung, layer, col);
        int32_t& line = rbSide ? cell.RbLine : cell.LtLine;
        line = (line & 1) != 0 ? 0 : 1;
        SETLADINDEX(rung, layer, col, &cell);
        SETSYMBOLLINESHORTBITS(rung, layer, col);
        app.MarkDiagramModified();
    });
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    app.Redraw();
}

}  // namespace

int32_t FindLoadedSymbolByClassType(int32_t classType) {
    const int32_t count = GETUBLADSYMBOL();
    for (int32_t n = 1; n <= count; ++n)
        if (GETLADSYMBOLCLASSTYPE(n) == classType) return n;
    return 0;
}

int32_t PlaceSymbol(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t index, int32_t shortBits,
                    const LibraryPick* pick) {
    if (index == 0) index = pick ? symbolOfPick(*pick) : 0;
    // Nothing is placed when the symbol cannot be had.
    if (index <= 0 || index > GETUBLADSYMBOL()) return 0;
    LADINDEX cell{};
    cell.Enabled = 1;
    cell.SymbolPtr = index;
    const int32_t symbolClass = GETLADSYMBOLCLASS(index);
    SYMBOLCLASSINFO info{};
    GETCLASSSTRUCTURE(symbolClass, &info);
    if (info.MapValue == 254 || info.MapValue == 255) cell.MapValue = GETLADSYMBOLMAPVALUE(index);
    cell.LineStyle = info.LineStyle;
    SYMBOLLINECODE code{};
    GETSYMBOLLINECODESTRUCTURE(&code, info.LineStyle);
    if (app.editing.DashedLines != 0)
        for (int32_t k = 0; k < 6; ++k)
            if ((code.Point[k] & 2) != 0) cell.DashedLines |= 1 << k;
    MapSymbolLineCode(cell, code, layer);
    ApplyTextBoxUsage(cell, info.TextBoxUsage);
    SETLADINDEX(rung, layer, col, &cell);
    if (shortBits) {
        SETSYMBOLLINESHORTBITS(rung, layer, col);
        SETADJOININGSYMBOLLINESHORTBITS(rung, layer, col);
    }
    app.MarkDiagramModified();
    return index;
}

void PlaceLineCell(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t shortBits) {
    const LADINDEX old = readCell(rung, layer, col);
    LADINDEX cell{};
    cell.SymbolPtr = -1;
    cell.Enabled = 1;
    cell.LineStyle = 1;
    cell.LtTerminalPtr = -1;
    cell.RbTerminalPtr = -1;
    if (app.editing.DashedLines != 0) cell.DashedLines = 0x30;
    cell.LtLine = (old.LtLine & 0xF0) | 1;
    cell.RbLine = (old.RbLine & 0xF0) | 1;
    SETLADINDEX(rung, layer, col, &cell);
    if (shortBits) SETSYMBOLLINESHORTBITS(rung, layer, col);
    LADINDEX back = readCell(rung, layer, col);
    for (int32_t* line : {&back.LtLine, &back.RbLine}) {
        uint8_t byte = static_cast<uint8_t>(*line);
        *line = CLEARCONNECTINGLINEBUFFER(&byte);
    }
    SETLADINDEX(rung, layer, col, &back);
    app.MarkDiagramModified();
}

void FillRightWithLine(AppContext& app, int32_t lineEnd, int32_t rung, int32_t, int32_t col) {
    runFill(app, [&] {
        const int32_t maxRungs = app.document.DiagramSize.MaxRungs, maxCols = app.document.DiagramSize.MaxCols;
        if (startFill(app, lineEnd, rung, 1, col, true)) {
            for (int32_t c = col + 1; c <= maxCols; ++c) {
                const bool above = junctionAtLine(readCell(rung, 0, c).RbLine);
                if (above && (rung == maxRungs || junctionAtLine(readCell(rung + 1, 0, c).LtLine))) break;
                if (readCell(rung, 1, c).SymbolPtr != 0) break;
                PlaceLineCell(app, rung, 1, c, 1);
            }
        }
    });
}

void FillLeftWithLine(AppContext& app, int32_t lineEnd, int32_t rung, int32_t, int32_t col) {
    runFill(app, [&] {
        const int32_t maxRungs = app.document.DiagramSize.MaxRungs;
        if (startFill(app, lineEnd, rung, 1, col, false)) {
            for (int32_t c = col; c >= 2; --c) {
                const bool above = junctionAtLine(readCell(rung, 0, c).RbLine);
                if (above && (rung == maxRungs || junctionAtLine(readCell(rung + 1, 0, c).LtLine))) break;
                if (readCell(rung, 1, c - 1).SymbolPtr != 0) break;
                PlaceLineCell(app, rung, 1, c - 1, 1);
            }
        }
    });
}

void FillBelowWithLine(AppContext& app, int32_t lineEnd, int32_t rung, int32_t, int32_t col) {
    runFill(app, [&] {
        const int32_t maxRungs = app.document.DiagramSize.MaxRungs;
        if (startFill(app, lineEnd, rung, 0, col, true)) {
            for (int32_t r = rung; r <= maxRungs - 1; ++r) {
                const bool left = junctionAtLine(readCell(r, 1, col).LtLine);
                if (left && (col == 1 || junctionAtLine(readCell(r, 1, col - 1).RbLine))) break;
                if (readCell(r + 1, 0, col).SymbolPtr != 0) break;
                PlaceLineCell(app, r + 1, 0, col, 1);
            }
        }
    });
}

void FillAboveWithLine(AppContext& app, int32_t lineEnd, int32_t rung, int32_t, int32_t col) {
    runFill(app, [&] {
        if (startFill(app, lineEnd, rung, 0, col, false)) {
            for (int32_t r = rung - 1; r >= 1; --r) {
                const bool left = junctionAtLine(readCell(r, 1, col).LtLine);
                if (left && (col == 1 || junctionAtLine(readCell(r, 1, col - 1).RbLine))) break;
                if (readCell(r, 0, col).SymbolPtr != 0) break;
                PlaceLineCell(app, r, 0, col, 1);
            }
        }
    });
}

void ToggleLtLineSection(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    toggleSection(app, rung, layer, col, false);
}

void ToggleRbLineSection(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    toggleSection(app, rung, layer, col, true);
}

void CycleCrossover(AppContext& app, int32_t rung, int32_t col) {
    RunEdit(app, kUndoNone, [&] {
        const int32_t old = GETLADXOVER(rung, col);
        int32_t code = old + 1;
        if (code > GETXOVERMAXSELECTIONS()) code = 0;
        SETLADXOVER(rung, col, code);
        if (code != old) app.MarkDiagramModified();
    });
}

void UpdateRungUsageAfterEdit(AppContext& app, int32_t rung, int32_t layer) {
    UpdateRungUsage(app.shell.UsageStatistics, rung, layer);
}

}  // namespace qv::app
