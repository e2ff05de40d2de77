#include <string>
#include <string_view>

#include "convert/rungcoreconvert.h"
#include "engine/edit/grid.h"
#include "engine/rungcore/edit_grid.h"
#include "engine/store/text_array.h"

using rungcore::edit::gridCell;
using rungcore::edit::isUsedCell;
using rungcore::edit::maxCols;
using rungcore::edit::maxRungs;
using rungcore::store::diagram;

namespace {

int32_t countUsed(int32_t rung, int32_t layer, int32_t col, bool byRung) {
    int32_t used = 0;
    const int32_t last = byRung ? maxCols() : maxRungs();
    for (int32_t k = 1; k <= last; ++k) {
        const LADINDEX_PACKED* cell = byRung ? gridCell(rung, layer, k) : gridCell(k, layer, col);
        used += cell && isUsedCell(*cell);
    }
    return used;
}

// Points of the drawing layer's grid references on a rung or a column.
int32_t countReferencePoints(int32_t value, bool byRung) {
    int32_t points = 0;
    const auto& references = diagram().gridReferences;
    for (int32_t i = 1; i <= references.upperBound(); ++i)
        for (int k = 0; k < 4; ++k) points += (byRung ? references.at(i)->Rung[k] : references.at(i)->Col[k]) == value;
    return points;
}

int32_t firstXfmrPart(int32_t layer, int32_t rung, int32_t col, bool alongRung) {
    const int32_t last = alongRung ? maxCols() : maxRungs();
    for (int32_t k = 1; k <= last; ++k) {
        const LADINDEX_PACKED* cell = alongRung ? gridCell(rung, layer, k) : gridCell(k, layer, col);
        if (const int32_t part = cell ? ISCELLPARTOFXFMR(cell->SymbolPtr) : 0) return part;
    }
    return 0;
}

std::string trimmedUpper(std::string_view text) {
    const size_t end = text.find('\0');
    if (end != std::string_view::npos) text = text.substr(0, end);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return rungcore::store::upperCp1252(text);
}

// The cells of a class type's symbols within the used area.
template <class Change>
void forEachCellOfClassType(int32_t classType, Change&& change) {
    const auto& usage = diagram().rungUsage;
    const RUNGUSAGE whole = usage.get(0);
    for (int32_t r = std::max<int32_t>(whole.Start[0], 1); r <= whole.End[0]; ++r)
        for (int32_t l = 0; l <= 1; ++l) {
            const RUNGUSAGE rung = usage.get(r);
            for (int32_t c = std::max<int32_t>(rung.Start[l], 1); c <= rung.End[l]; ++c) {
                LADINDEX_PACKED* cell = gridCell(r, l, c);
                if (!cell || cell->SymbolPtr <= 0) continue;
                const LADSYMBOL_PACKED* symbol = diagram().symbols.at(cell->SymbolPtr);
                if (symbol && symbol->ClassType == classType) change(*cell);
            }
        }
}

}  // namespace

RUNGCORE_API void SETALLPROPERTY1(int32_t classType, float value) {
    forEachCellOfClassType(classType, [&](LADINDEX_PACKED& cell) { cell.Property1 = value; });
}

RUNGCORE_API int32_t ISRUNGOCCUPIED(int32_t rung, int32_t layer, int32_t countObjects) {
    return countUsed(rung, layer, 0, true) + (countObjects ? countReferencePoints(rung, true) : 0);
}

RUNGCORE_API int32_t ISCOLUMNOCCUPIED(int32_t layer, int32_t col, int32_t countObjects) {
    return countUsed(0, layer, col, false) + (countObjects ? countReferencePoints(col, false) : 0);
}

RUNGCORE_API int32_t DOESRUNGINTERSECTXFMRS(int32_t rung) { return firstXfmrPart(1, rung, 0, true); }

RUNGCORE_API int32_t DOESCOLUMNINTERSECTXFMRS(int32_t col) { return firstXfmrPart(0, 0, col, false); }

RUNGCORE_API int32_t SYMBOLPTREXIST(int32_t index) {
    if (index <= 0) return 0;
    int32_t count = 0;
    auto& cells = diagram().cells;
    for (int32_t r = 0; r <= cells.rungBound(); ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 0; c <= cells.colBound(); ++c)
                if (const LADINDEX_PACKED* cell = cells.at(r, l, c)) count += cell->SymbolPtr == index;
    return count;
}

RUNGCORE_API int32_t ISSYMBOLLOADEDINLADSYMBOLARRAY(const char* library, const char* symbolName) {
    const std::string wantedLibrary = trimmedUpper(library ? library : "");
    const std::string wantedName = trimmedUpper(symbolName ? symbolName : "");
    const auto& symbols = diagram().symbols;
    for (int32_t i = 1; i <= symbols.upperBound(); ++i) {
        const LADSYMBOL_PACKED& s = *symbols.at(i);
        if (trimmedUpper({s.LibraryName, sizeof s.LibraryName}) == wantedLibrary &&
            trimmedUpper({s.SymbolName, sizeof s.SymbolName}) == wantedName)
            return i;
    }
    return 0;
}

RUNGCORE_API int32_t SYMBOLCLASSTYPESUPPORTSSOUNDEFFECTS(int32_t classType) {
    switch (classType) {
    case 2: case 3: case 4: case 7: case 8: case 9: case 14: case 17: case 18: case 19: case 20: return 1;
    default: return 0;
    }
}
