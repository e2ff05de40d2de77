/*
 * Builds the lists that contact-location symbols show for the coil before them.
 * GENERATECONTACTLOCATIONS empties the lists, clears the cell marks and visits the used area; each
 * run of symbols with a coil that has children gets a text and a size under one index, and its
 * first cell keeps that index in Property1. Status is the shared mark that stops later cells of a
 * run from starting a list of their own. The text functions read what the last generation left.
 */
#include "engine/render/contact_locations.h"

#include <string>

#include "engine/render/annotation_status.h"
#include "engine/render/annotation_symbols.h"
#include "engine/render/cell_geometry.h"
#include "engine/render/render_access.h"
#include "engine/render/rounding.h"
#include "engine/render/used_area.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/render_contact_locations.h"
#include "engine/rungcore/render_rung_numbers.h"
#include "engine/store/text_array.h"

namespace rungcore::render {

ContactLocations& contactLocations() {
    static ContactLocations lists;
    return lists;
}

void resetContactLocations() { contactLocations() = ContactLocations{}; }

namespace {

// An empty cell or one without a symbol counts as type 0.
int32_t classTypeAt(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    const LADSYMBOL_PACKED* symbol = cell ? symbolOf(*cell) : nullptr;
    return symbol ? symbol->ClassType : 0;
}

bool holdsContactLocation(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    return cell && isContactLocationSymbol(symbolOf(*cell));
}

// The number a child is listed by: the generated number of the rung-number
// symbol before it, else its own rung (column for vertical lists).
int32_t referenceNumber(const LADASSIGNMENT_PACKED& child, int32_t layer) {
    // The search answers with a column here but with a rung in the layer 0 case below, so the two
    // cell lookups differ. An answer of 0 means no such symbol was found.
    if (layer != 0) {
        const int32_t c = GETRUNGNUMBERTOLEFTORTOP(child.Rung, 1, child.Col);
        return c ? roundEven(cellAt(child.Rung, 1, c)->Property2) : child.Rung;
    }
    const int32_t r = GETRUNGNUMBERTOLEFTORTOP(child.Rung, 0, child.Col);
    return r ? roundEven(cellAt(r, 0, child.Col)->Property2) : child.Col;
}

// Six characters a child: "_" for a normally closed contact, else a blank;
// the number; blanks to the end.
std::string listText(const INDEXRANGE& group, int32_t layer) {
    std::string text;
    const auto& children = store::diagram().assignments;
    for (int32_t i = group.Start; i <= group.End; ++i) {
        const LADASSIGNMENT_PACKED* child = children.at(i);
        if (!child) continue;
        std::string entry = child->ChildClass == CLASS_CONTACT_NC ? "_" : " ";
        entry += std::to_string(referenceNumber(*child, layer));
        // resize pads and cuts alike, so each entry starts at a multiple of 6. A normally closed
        // contact on 12 gives "_12" and three blanks.
        entry.resize(6, ' ');
        text += entry;
    }
    return text;
}

// The assignment group of the coil before the cell, when it has children.
const INDEXRANGE* coilGroup(int32_t rung, int32_t layer, int32_t col) {
    const int32_t coil = GETCOILCOLONLEFTORTOP(rung, layer, col);
    if (coil == 0) return nullptr;
    const LADINDEX_PACKED* coilCell = layer != 0 ? cellAt(rung, 1, coil) : cellAt(coil, 0, col);
    if (!coilCell || coilCell->AssignmentPtr <= 0) return nullptr;
    const INDEXRANGE* group = store::diagram().assignmentPtrs.at(coilCell->AssignmentPtr);
    // Both ends are inclusive, so a group with End equal to Start still holds one child; End below
    // Start means none.
    if (!group || group->Start < 1 || group->End < group->Start) return nullptr;
    return group;
}

void visit(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX_PACKED* cell = annotationCell(rung, layer, col);
    if (!cell || !isContactLocationSymbol(symbolOf(*cell)) || cell->Status != 0) return;
    cell->Status = 1;
    const INDEXRANGE* group = coilGroup(rung, layer, col);
    if (!group) return;
    ContactLocations& lists = contactLocations();
    const int32_t n = lists.texts.upperBound() + 1;
    // The index is stored as a float, which holds whole numbers exactly up to 16,777,216.
    cell->Property1 = static_cast<float>(n);
    lists.texts.resize(n);
    lists.sizes.resize(n);
    lists.texts.set(n, listText(*group, layer));
    RUNGCORE_RECT size{};
    // Besides measuring, this call marks the rest of the run as visited, so the walk does not list
    // the same coil again at the next cell.
    GETCONTACTLOCATIONDISPLAYRECT(rung, layer, col, &size);
    lists.sizes.set(n, size);
}

}  // namespace
}  // namespace rungcore::render

using namespace rungcore::render;

// Walks back from the cell before the given one, leftwards for layer 1 and upwards for layer 0,
// and returns the column or rung of the nearest coil. A miscellaneous symbol blocks the way: from
// column 6, a coil in 3 is found only if 4 and 5 hold none.
RUNGCORE_API int32_t GETCOILCOLONLEFTORTOP(int32_t rung, int32_t layer, int32_t col) {
    const bool alongRung = layer != 0;
    for (int32_t at = (alongRung ? col : rung) - 1; at >= 1; --at) {
        const int32_t type = alongRung ? classTypeAt(rung, 1, at) : classTypeAt(at, 0, col);
        if (type == CLASSTYPE_RELAY_COIL_A || type == CLASSTYPE_RELAY_COIL_B ||
            type == CLASSTYPE_RELAY_COIL_C)
            return at;
        if (type == CLASSTYPE_MISCELLANEOUS) return 0;
    }
    return 0;
}

RUNGCORE_API void GENERATECONTACTLOCATIONS(void) {
    ContactLocations& lists = contactLocations();
    lists.texts.size(0);
    lists.sizes.size(0);
    // Marks left from an earlier generation would make visit skip those cells, so they are cleared
    // before the walk.
    clearAnnotationStatus(false);
    const UsedArea area = usedArea();
    // The walk follows the direction of the runs, along rungs for layer 1 and down columns for
    // layer 0, so a run's first cell is met first and carries the list.
    for (int32_t rung = area.topRung; rung <= area.bottomRung; ++rung)
        for (int32_t col = area.leftCol; col <= area.rightCol; ++col) visit(rung, 1, col);
    for (int32_t col = area.leftCol; col <= area.rightCol; ++col)
        for (int32_t rung = area.topRung; rung <= area.bottomRung; ++rung) visit(rung, 0, col);
}

RUNGCORE_API int32_t GETCONTACTLOCATIONTEXTLENGTH(int32_t n) {
    return rungcore::store::textLength(contactLocations().texts, n);
}

RUNGCORE_API int32_t GETCONTACTLOCATIONTEXT(int32_t n, char* buffer, int32_t size) {
    return rungcore::store::copyTextOut(contactLocations().texts, n, buffer, size);
}

RUNGCORE_API int32_t GETCONTACTLOCATIONDISPLAYRECT(int32_t rung, int32_t layer, int32_t col,
                                                   RUNGCORE_RECT* size) {
    const bool alongRung = layer != 0;
    const int32_t limit = alongRung ? maxCols() : maxRungs();
    int32_t m = 0;
    for (int32_t at = alongRung ? col : rung; at <= limit; ++at, ++m) {
        const int32_t r = alongRung ? rung : at;
        const int32_t c = alongRung ? at : col;
        // A start cell without such a symbol leaves m at 0 and the result all zero.
        if (!holdsContactLocation(r, layer, c)) break;
        annotationCell(r, layer, c)->Status = 1;
    }
    RUNGCORE_RECT out{};
    if (m > 0) {
        const DISPLAY& d = displayOf(0);
        const SYMBOLSIZE& s = symbolSizeOf(0);
        if (alongRung) {
            // This is a size, so Left and Top stay 0. Three cells whose left edges lie 100 apart,
            // with a symbol size of 50, give 200 + 50 + 1 = 251.
            out.Right = symbolLeft(d, s, col + m - 1, layer) + s.Size - symbolLeft(d, s, col, layer) + 1;
            out.Bottom = s.Size + 1;
        } else {
            out.Right = s.Size + 11;
            out.Bottom = symbolTop(d, s, rung + m - 1, layer) + s.Size - symbolTop(d, s, rung, layer) + 1;
        }
    }
    if (size) *size = out;
    return 0;
}
