/*
 * Tracks which part of the grid is in use, as the first and last used column of each rung and
 * layer. SETRUNGUSAGEARRAY scans the cells into rungUsage; the GETRUNGUSAGE readers, GETTOPRUNG,
 * GETBOTTOMRUNG, GETABSLEFTCOL and GETABSRIGHTCOL read only that array, so after cells change they
 * are stale until it runs again. GETLEFTCOL, GETRIGHTCOL and the used-cell searches at the end
 * look at the cells themselves and need no rebuild. Rungs and columns count from 1, so 0 means
 * none found.
 */
#include <algorithm>

#include "engine/edit/grid.h"
#include "engine/rungcore/edit_grid.h"
#include "engine/store/diagram_store.h"

using rungcore::edit::maxCols;
using rungcore::edit::maxRungs;
using rungcore::store::diagram;

namespace {

// A position for which the grid gives no cell counts as unused, so the scans need no bounds check
// of their own.
bool isUsed(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = diagram().cells.at(rung, layer, col);
    return cell && rungcore::edit::isUsedCell(*cell);
}

void setOuts(int32_t* a, int32_t va, int32_t* b, int32_t vb) {
    if (a) *a = va;
    if (b) *b = vb;
}

// An empty layer holds Start 0 and End -1, which the >= 1 tests keep out. With layer 0 used from 3
// to 7 and layer 1 empty, Min becomes 3 and Max 7; with both empty, both become 0.
void rebuildMinMax(RUNGUSAGE& usage) {
    int16_t low = 0, high = 0;
    for (int layer = 0; layer <= 1; ++layer) {
        if (usage.Start[layer] >= 1 && (low == 0 || usage.Start[layer] < low)) low = usage.Start[layer];
        if (usage.End[layer] >= 1 && usage.End[layer] > high) high = usage.End[layer];
    }
    usage.Min = low;
    usage.Max = high;
}

void rebuildRungLayer(int32_t rung, int32_t layer) {
    RUNGUSAGE* usage = diagram().rungUsage.at(rung);
    if (!usage || layer < 0 || layer > 1) return;
    const int32_t right = GETRIGHTCOL(rung, layer);
    usage->Start[layer] = static_cast<int16_t>(GETLEFTCOL(rung, layer));
    // End is -1 rather than 0 for an empty layer, so a loop from Start 0 to End runs no times.
    usage->End[layer] = static_cast<int16_t>(right == 0 ? -1 : right);
    rebuildMinMax(*usage);
}

}  // namespace

RUNGCORE_API int32_t GETLEFTCOL(int32_t rung, int32_t layer) {
    for (int32_t c = 1; c <= maxCols(); ++c)
        if (isUsed(rung, layer, c)) return c;
    return 0;
}

RUNGCORE_API int32_t GETRIGHTCOL(int32_t rung, int32_t layer) {
    for (int32_t c = maxCols(); c >= 1; --c)
        if (isUsed(rung, layer, c)) return c;
    return 0;
}

// A rung is in use when its Max is above 0. The walk starts at 1 because entry 0 holds the totals
// of the whole diagram.
RUNGCORE_API int32_t GETTOPRUNG(void) {
    for (int32_t r = 1; r <= diagram().rungUsage.upperBound(); ++r)
        if (diagram().rungUsage.at(r)->Max > 0) return r;
    return 0;
}

RUNGCORE_API int32_t GETBOTTOMRUNG(void) {
    for (int32_t r = diagram().rungUsage.upperBound(); r >= 1; --r)
        if (diagram().rungUsage.at(r)->Max > 0) return r;
    return 0;
}

RUNGCORE_API int32_t GETABSLEFTCOL(void) {
    int32_t left = 0;
    for (int32_t r = 1; r <= diagram().rungUsage.upperBound(); ++r) {
        const int32_t low = diagram().rungUsage.at(r)->Min;
        // Empty rungs have Min 0 and must not win the minimum: Min values 0, 4 and 2 give 2.
        if (low > 0 && (left == 0 || low < left)) left = low;
    }
    return left;
}

RUNGCORE_API int32_t GETABSRIGHTCOL(void) {
    int32_t right = 0;
    for (int32_t r = 1; r <= diagram().rungUsage.upperBound(); ++r)
        right = std::max<int32_t>(right, diagram().rungUsage.at(r)->Max);
    return right;
}

// A rung of 0 or less rebuilds both layers of every rung and ignores the layer argument; a
// positive rung rebuilds just the given layer.
RUNGCORE_API void SETRUNGUSAGEARRAY(int32_t rung, int32_t layer) {
    auto& usage = diagram().rungUsage;
    if (!usage.dimensioned()) return;
    if (rung <= 0) {
        for (int32_t r = 1; r <= usage.upperBound(); ++r) {
            rebuildRungLayer(r, 0);
            rebuildRungLayer(r, 1);
        }
    } else {
        rebuildRungLayer(rung, layer);
    }
    // The totals come last because they are taken from the Min and Max values rebuilt above. In
    // entry 0 the index is not a layer: [0] holds the top and bottom rung, [1] the leftmost and
    // rightmost column.
    RUNGUSAGE& whole = *usage.at(0);
    const int32_t bottom = GETBOTTOMRUNG();
    const int32_t right = GETABSRIGHTCOL();
    whole.Start[0] = static_cast<int16_t>(GETTOPRUNG());
    whole.Start[1] = static_cast<int16_t>(GETABSLEFTCOL());
    whole.End[0] = static_cast<int16_t>(bottom == 0 ? -1 : bottom);
    whole.End[1] = static_cast<int16_t>(right == 0 ? -1 : right);
}

RUNGCORE_API int32_t GETRUNGUSAGESTART(int32_t rung, int32_t layer) {
    const RUNGUSAGE* usage = diagram().rungUsage.at(rung);
    return usage && layer >= 0 && layer <= 1 ? usage->Start[layer] : 0;
}

// A rung or layer out of range gives 0, while an empty layer gives the stored -1.
RUNGCORE_API int32_t GETRUNGUSAGEEND(int32_t rung, int32_t layer) {
    const RUNGUSAGE* usage = diagram().rungUsage.at(rung);
    return usage && layer >= 0 && layer <= 1 ? usage->End[layer] : 0;
}

RUNGCORE_API int32_t GETRUNGUSAGEMIN(int32_t rung) {
    const RUNGUSAGE* usage = diagram().rungUsage.at(rung);
    return usage ? usage->Min : 0;
}

RUNGCORE_API int32_t GETRUNGUSAGEMAX(int32_t rung) {
    const RUNGUSAGE* usage = diagram().rungUsage.at(rung);
    return usage ? usage->Max : 0;
}

RUNGCORE_API int32_t GETRUNGUSAGEARRAYUBOUND(void) { return diagram().rungUsage.upperBound(); }

namespace {

// The four searches differ only in which axis is outer and in which
// direction the outer axis and the layers are walked; the inner axis always
// ascends.
struct UsedCell {
    int32_t rung = 0, layer = 0, col = 0;
};

UsedCell findUsedCell(bool byColumn, bool fromEnd) {
    const int32_t outerCount = byColumn ? maxCols() : maxRungs();
    const int32_t innerCount = byColumn ? maxRungs() : maxCols();
    for (int32_t i = 1; i <= outerCount; ++i) {
        const int32_t outer = fromEnd ? outerCount + 1 - i : i;
        for (int32_t k = 0; k <= 1; ++k) {
            const int32_t layer = fromEnd ? 1 - k : k;
            for (int32_t inner = 1; inner <= innerCount; ++inner) {
                const int32_t rung = byColumn ? inner : outer;
                const int32_t col = byColumn ? outer : inner;
                if (isUsed(rung, layer, col)) return {rung, layer, col};
            }
        }
    }
    return {};
}

}  // namespace

RUNGCORE_API int32_t GETFIRSTUSEDRUNG(int32_t* layer, int32_t* col) {
    const UsedCell found = findUsedCell(false, false);
    setOuts(layer, found.layer, col, found.col);
    return found.rung;
}

// As the columns still ascend, col is the leftmost used column of the layer found in the last
// rung, not the rightmost.
RUNGCORE_API int32_t GETLASTUSEDRUNG(int32_t* layer, int32_t* col) {
    const UsedCell found = findUsedCell(false, true);
    setOuts(layer, found.layer, col, found.col);
    return found.rung;
}

RUNGCORE_API int32_t GETFIRSTUSEDCOL(int32_t* rung, int32_t* layer) {
    const UsedCell found = findUsedCell(true, false);
    setOuts(rung, found.rung, layer, found.layer);
    return found.col;
}

RUNGCORE_API int32_t GETLASTUSEDCOL(int32_t* rung, int32_t* layer) {
    const UsedCell found = findUsedCell(true, true);
    setOuts(rung, found.rung, layer, found.layer);
    return found.col;
}
