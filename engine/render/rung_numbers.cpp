#include "engine/render/annotation_status.h"
#include "engine/render/annotation_symbols.h"
#include "engine/render/render_access.h"
#include "engine/render/rounding.h"
#include "engine/render/used_area.h"
#include "engine/rungcore/render_rung_numbers.h"

namespace rungcore::render {
namespace {

bool holdsRungNumber(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    return cell && isRungNumberSymbol(symbolOf(*cell));
}

// Contact-location entries hold a reference of five digits at most: a
// larger explicit number is refused and the symbol counts as having none.
constexpr float kLargestExplicitNumber = 99999.0f;

// One run of cells: an explicit number restarts the count, which goes on
// only through an unbroken run of rung-number symbols.
class Numbering {
public:
    void visit(LADINDEX_PACKED* cell, int32_t ownNumber) {
        if (!cell || !isRungNumberSymbol(symbolOf(*cell))) {
            base_ = 0;
            return;
        }
        if (cell->Property1 > 0 && cell->Property1 <= kLargestExplicitNumber) {
            cell->Property2 = cell->Property1;
            count_ = 0;
            base_ = roundEven(cell->Property1);
        } else if (base_ <= 0) {
            cell->Property2 = static_cast<float>(ownNumber);
        } else {
            ++count_;
            cell->Property2 = static_cast<float>(base_ + count_);
        }
    }

private:
    int32_t base_ = 0;
    int32_t count_ = 0;
};

}  // namespace
}  // namespace rungcore::render

using namespace rungcore::render;

RUNGCORE_API void GENERATERUNGNUMBERS(void) {
    clearAnnotationStatus(true);
    const UsedArea area = usedArea();
    // Symbols in vertical cells count the columns of their rung.
    for (int32_t rung = area.topRung; rung <= area.bottomRung; ++rung) {
        int32_t first = 0, last = -1;
        usedColumns(rung, 0, first, last);
        Numbering numbering;
        for (int32_t col = first; col <= last; ++col)
            numbering.visit(annotationCell(rung, 0, col), col);
    }
    // Symbols in horizontal cells count the rungs of their column.
    for (int32_t col = area.leftCol; col <= area.rightCol; ++col) {
        Numbering numbering;
        for (int32_t rung = area.topRung; rung <= area.bottomRung; ++rung)
            numbering.visit(annotationCell(rung, 1, col), rung);
    }
}

RUNGCORE_API int32_t GETRUNGNUMBERTOLEFTORTOP(int32_t rung, int32_t layer, int32_t col) {
    if (layer != 0) {
        for (int32_t c = col; c >= 1; --c)
            if (holdsRungNumber(rung, 1, c)) return c;
        return 0;
    }
    for (int32_t r = rung; r >= 1; --r)
        if (holdsRungNumber(r, 0, col)) return r;
    return 0;
}
