#include <algorithm>
#include <functional>
#include <vector>

#include "engine/edit/drawing_objects.h"
#include "engine/edit/grid.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_multicell.h"

using rungcore::store::diagram;

namespace {

// A symbol covers the horizontal cells of rungs RungStart..RungStart+Height
// in columns ColStart..ColStart+Width-1 and the vertical cells of rungs
// RungStart+1..RungStart+Height in columns ColStart..ColStart+Width.
bool covers(const MULTICELLSYMBOL& s, int32_t rung, int32_t layer, int32_t col) {
    const int64_t r = rung, c = col;
    if (layer == 1) return r >= s.RungStart && r <= int64_t{s.RungStart} + s.Height && c >= s.ColStart &&
                           c <= int64_t{s.ColStart} + s.Width - 1;
    return layer == 0 && r >= int64_t{s.RungStart} + 1 && r <= int64_t{s.RungStart} + s.Height &&
           c >= s.ColStart && c <= int64_t{s.ColStart} + s.Width;
}

// A symbol's objects go with it, their placements and texts too; the later
// objects close up and the other symbols' ranges follow them.
void removeSymbolObjects(const MULTICELLSYMBOL& s) {
    auto& objects = diagram().drawingObjects[1];
    std::vector<int32_t> owned;
    for (const MULTICELLITEM& range : s.Items)
        for (int32_t i = std::max(range.First, 1); i <= std::min(range.Last, objects.upperBound()); ++i)
            owned.push_back(i);
    std::sort(owned.begin(), owned.end(), std::greater<>());
    owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
    for (int32_t i : owned) {
        if (objects.at(i)->Type == 10) DELETEDRAWINGTEXTINARRAY(&objects, &diagram().drawingTexts[1], i);
        rungcore::edit::removeObject(objects, i);
    }
}

}  // namespace

RUNGCORE_API int32_t GETMULTICELLSYMBOLIDFROMPOSITION(int32_t rung, int32_t layer, int32_t col) {
    const auto& symbols = diagram().multiCellSymbols;
    for (int32_t i = 1; i <= symbols.upperBound(); ++i)
        if (covers(*symbols.at(i), rung, layer, col)) return i;
    return 0;
}

RUNGCORE_API void DELETEHIGHLIGHTEDMULTICELLSYMBOLS(void) {
    auto& items = diagram().multiCellSymbols.items();
    // Examines the same place again after a removal; the end moves with it.
    for (size_t i = 1; i < items.size();) {
        const LADINDEX_PACKED* anchor = diagram().cells.at(items[i].RungStart, 1, items[i].ColStart);
        if (anchor && anchor->Highlight != 0) {
            removeSymbolObjects(items[i]);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
            ++i;
    }
}
