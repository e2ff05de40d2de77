/*
 * Keeps the assignments of panel buttons in step with the grid cells they name. A button holds its
 * assignments in parallel arrays used from index 1, with Count telling how many are live. When a
 * cell moves its address is rewritten, when it is deleted the arrays close up, and the validity
 * check compares the remembered class type with the symbol now in the cell. One cell may be named
 * by several buttons, so these operations walk them all.
 */
#include <algorithm>
#include <cstring>

#include "engine/edit/grid.h"
#include "engine/rungcore/edit_cells.h"

using rungcore::store::diagram;

namespace {

constexpr int32_t kLastButton = 19;
constexpr int32_t kMaxAssignments = 10;

// A Count above ten is cut to ten, so loops over k stay within the entries in use.
int32_t assignmentCount(const PBASSIGNMENT_PACKED& button) {
    return std::min<int32_t>(button.Count, kMaxAssignments);
}

bool names(const PBASSIGNMENT_PACKED& button, int32_t k, int32_t rung, int32_t layer, int32_t col) {
    return button.Rung[k] == rung && button.Layer[k] == layer && button.Col[k] == col;
}

template <class Visit>
void forEachButton(Visit&& visit) {
    auto& buttons = diagram().panelButtons;
    // Buttons count from 0, unlike their assignments, so at most twenty are visited.
    for (int32_t b = 0; b <= std::min(kLastButton, buttons.upperBound()); ++b)
        if (PBASSIGNMENT_PACKED* button = buttons.at(b)) visit(*button);
}

// The class type of the symbol a cell holds; 0 for no symbol (which matches
// no assignment).
int32_t classTypeAt(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = rungcore::edit::gridCell(rung, layer, col);
    if (!cell || cell->SymbolPtr <= 0) return 0;
    const LADSYMBOL_PACKED* symbol = diagram().symbols.at(cell->SymbolPtr);
    return symbol ? symbol->ClassType : 0;
}

}  // namespace

// Only the address changes; ClassType and Action stay with the entry.
RUNGCORE_API void UPDATEPANELBUTTONASSIGNMENTS(int32_t oldRung, int32_t oldLayer, int32_t oldCol, int32_t newRung,
                                               int32_t newLayer, int32_t newCol) {
    forEachButton([&](PBASSIGNMENT_PACKED& button) {
        for (int32_t k = 1; k <= assignmentCount(button); ++k)
            if (names(button, k, oldRung, oldLayer, oldCol)) {
                button.Rung[k] = static_cast<int16_t>(newRung);
                button.Layer[k] = static_cast<uint8_t>(newLayer);
                button.Col[k] = static_cast<int16_t>(newCol);
            }
    });
}

// After a removal k stays put, because the next entry has moved into its place. With three entries
// and the second matching, entry 3 becomes 2, Count becomes 2 and index 2 is tested again.
RUNGCORE_API void DELETEPANELBUTTONASSIGNMENTS(int32_t rung, int32_t layer, int32_t col) {
    forEachButton([&](PBASSIGNMENT_PACKED& button) {
        int32_t k = 1;
        while (k <= assignmentCount(button)) {
            if (!names(button, k, rung, layer, col)) {
                ++k;
                continue;
            }
            const int32_t last = assignmentCount(button);
            for (int32_t i = k; i < last; ++i) {
                button.Rung[i] = button.Rung[i + 1];
                button.Layer[i] = button.Layer[i + 1];
                button.Col[i] = button.Col[i + 1];
                button.ClassType[i] = button.ClassType[i + 1];
                button.Action[i] = button.Action[i + 1];
            }
            button.ClassType[last] = 0;
            button.Count = static_cast<uint8_t>(last - 1);
        }
    });
}

// The result is a count over all buttons, not just a yes or no.
RUNGCORE_API int32_t ISASSIGNEDTOPANELBUTTON(int32_t rung, int32_t layer, int32_t col) {
    int32_t count = 0;
    forEachButton([&](const PBASSIGNMENT_PACKED& button) {
        for (int32_t k = 1; k <= assignmentCount(button); ++k) count += names(button, k, rung, layer, col);
    });
    return count;
}

RUNGCORE_API void RESETINVALIDPANELBUTTONS(void) {
    forEachButton([&](PBASSIGNMENT_PACKED& button) {
        for (int32_t k = 1; k <= assignmentCount(button); ++k) {
            const int32_t now = classTypeAt(button.Rung[k], button.Layer[k], button.Col[k]);
            // An empty cell gives 0, which must fail even if the stored class type is 0 too.
            if (now != 0 && now == button.ClassType[k]) continue;
            // The button no longer operates what it was given: mark its
            // caption and drop every assignment.
            char caption[sizeof button.Caption];
            // The old caption moves one byte to the right and its last byte drops out. The copy is
            // built aside because source and target overlap.
            caption[0] = '*';
            std::memcpy(caption + 1, button.Caption, sizeof caption - 1);
            std::memcpy(button.Caption, caption, sizeof caption);
            button.Count = 0;
            for (int32_t i = 1; i <= kMaxAssignments; ++i) {
                button.Rung[i] = 0;
                button.Layer[i] = 0;
                button.Col[i] = 0;
                button.ClassType[i] = 0;
                button.Action[i] = 0;
            }
            // This leaves only the callback, so the remaining buttons are still checked.
            return;
        }
    });
}
