/*
 * Removes texts from the three arrays that cells point into, and keeps the cells' pointers
 * matching. A removal first only marks its element; applying the marks closes up the arrays and
 * then corrects the cells in one pass over the grid. Without a hold this happens at once,
 * otherwise when the last hold is released or a caller asks for settled arrays. Until then arrays
 * and pointers both keep the old numbering.
 */
#include "engine/store/cell_text_removals.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "engine/store/packed_field.h"

namespace rungcore::store {

namespace {

// Counts open holds, so they can nest.
int32_t holds = 0;

constexpr CellField16 kDescriptionPointers[] = {RUNGCORE_CELL_FIELD16(DescriptionPtr)};
constexpr CellField16 kTerminalPointers[] = {RUNGCORE_CELL_FIELD16(LtTerminalPtr),
                                             RUNGCORE_CELL_FIELD16(RbTerminalPtr)};
constexpr CellField16 kWirePointers[] = {RUNGCORE_CELL_FIELD16(LtWirePtr), RUNGCORE_CELL_FIELD16(RbWirePtr)};

// A cell's left/top and right/bottom labels share their array.
std::span<const CellField16> pointersInto(CellTexts which) {
    switch (which) {
    case CellTexts::Description: return kDescriptionPointers;
    case CellTexts::TerminalId: return kTerminalPointers;
    case CellTexts::WireId: break;
    }
    return kWirePointers;
}

TextArray& arrayOf(DiagramStore& store, CellTexts which) {
    switch (which) {
    case CellTexts::Description: return store.descriptionTexts;
    case CellTexts::TerminalId: return store.terminalIdTexts;
    case CellTexts::WireId: break;
    }
    return store.wireIdTexts;
}

// The enumerator's value is the index, and applying casts the index back, so both must keep the
// same order.
HeldTextRemovals& heldFor(CellTexts which) { return diagram().heldTextRemovals[static_cast<size_t>(which)]; }

// Room for every element up to `last` (texts appended while held are not
// removed yet) and the end mark after it.
void reach(HeldTextRemovals& held, int32_t last) {
    // Slot 0 and the end mark make two extra: a last element of 5 needs slots 0 to 6.
    const size_t had = held.next.size(), size = static_cast<size_t>(last) + 2;
    if (had >= size) return;
    held.next.resize(size);
    // A slot naming itself means not removed. Existing links stay, and the former end mark turns
    // into an ordinary kept element.
    std::iota(held.next.begin() + static_cast<std::ptrdiff_t>(had), held.next.end(), static_cast<int32_t>(had));
}

// The first element from n on not removed, shortening the path walked.
int32_t firstKept(std::vector<int32_t>& next, int32_t n) {
    // Each step also makes the link skip one: with 2, 3 and 4 removed, the walk from 2 relinks 2
    // to 4, then goes on to 5. The end mark names itself, so the walk ends.
    while (next[static_cast<size_t>(n)] != n) {
        int32_t& link = next[static_cast<size_t>(n)];
        link = next[static_cast<size_t>(link)];
        n = link;
    }
    return n;
}

// Takes the removed elements out, the others keeping their order; gives for
// each number 0 .. ub + 1 how many removed elements lie below it.
std::vector<int32_t> closeUp(TextArray& texts, HeldTextRemovals& held) {
    const int32_t last = texts.upperBound();
    reach(held, last);
    std::vector<std::string>& items = texts.items();
    std::vector<int32_t> below(static_cast<size_t>(last) + 2, 0);
    int32_t kept = 0;
    for (int32_t i = 1; i <= last; ++i) {
        // Of the i - 1 elements below, `kept` remain. With 2 and 4 removed out of 5, entries 1 to
        // 6 are 0, 0, 1, 1, 2, 2.
        below[static_cast<size_t>(i)] = i - 1 - kept;
        if (held.next[static_cast<size_t>(i)] != i) continue;
        // An element that keeps its number is not moved, since moving a string onto itself may
        // lose its text.
        if (++kept != i) items[static_cast<size_t>(kept)] = std::move(items[static_cast<size_t>(i)]);
    }
    below[static_cast<size_t>(last) + 1] = last - kept;
    // Element 0 comes out empty, as a removal has always left it.
    items[0].clear();
    texts.resize(kept);
    return below;
}

}  // namespace

bool removeCellText(CellTexts which, int32_t n) {
    TextArray& texts = arrayOf(diagram(), which);
    const int32_t last = texts.upperBound();
    if (n < 1 || n > last) return false;
    HeldTextRemovals& held = heldFor(which);
    reach(held, last);
    // An element already removed under a hold stands for the next one kept, which would have moved
    // into its number: after 3 goes, removing 3 again takes 4.
    const int32_t element = firstKept(held.next, n);
    // Only the end mark is left, so there is nothing to remove.
    if (element > last) return false;
    held.next[static_cast<size_t>(element)] = element + 1;
    ++held.count;
    if (holds == 0) applyHeldCellTextRemovals();
    return true;
}

void holdCellTextRemovals() { ++holds; }

// A release without a hold leaves the count at 0 and still applies whatever is marked.
void releaseCellTextRemovals() {
    if (holds > 0) --holds;
    if (holds == 0) applyHeldCellTextRemovals();
}

void applyHeldCellTextRemovals() {
    DiagramStore& store = diagram();
    // Per array, the removed elements below each number; none where nothing went.
    std::array<std::vector<int32_t>, 3> below;
    bool removed = false;
    for (size_t k = 0; k < below.size(); ++k) {
        HeldTextRemovals& held = store.heldTextRemovals[k];
        if (held.count > 0) {
            below[k] = closeUp(arrayOf(store, static_cast<CellTexts>(k)), held);
            removed = true;
        }
        // The links use the old numbering and must not outlive the closing up.
        held = {};
    }
    if (!removed) return;
    for (LADINDEX_PACKED& cell : store.cells.all()) {
        if (!holdsTextPointers(cell)) continue;
        for (size_t k = 0; k < below.size(); ++k) {
            const std::vector<int32_t>& lower = below[k];
            if (lower.empty()) continue;
            for (const CellField16 pointer : pointersInto(static_cast<CellTexts>(k))) {
                const int32_t n = pointer.get(cell);
                if (n < 1) continue;
                // A pointer past the end mark is lowered by the total: with 5 texts and 2 removed,
                // 9 becomes 7.
                const size_t at = std::min(static_cast<size_t>(n), lower.size() - 1);
                // A pointer to a removed element ends up at the next one kept: with 2 removed it
                // stays 2, where the old 3 now lies.
                pointer.set(cell, static_cast<int16_t>(n - lower[at]));
            }
        }
    }
}

// Applies the marks even while a hold is open; the hold itself goes on.
TextArray& settledCellTexts(CellTexts which) {
    applyHeldCellTextRemovals();
    return arrayOf(diagram(), which);
}

// Lowers pointers only and leaves the array alone: with `removed` 4, a 6 becomes 5 and a 4 stays.
// Held removals go first so that the comparison uses settled numbers.
void lowerCellTextPointersAbove(CellTexts which, int32_t removed) {
    applyHeldCellTextRemovals();
    for (LADINDEX_PACKED& cell : diagram().cells.all()) {
        if (!holdsTextPointers(cell)) continue;
        for (const CellField16 pointer : pointersInto(which))
            if (pointer.get(cell) > removed) pointer.set(cell, static_cast<int16_t>(pointer.get(cell) - 1));
    }
}

}  // namespace rungcore::store
