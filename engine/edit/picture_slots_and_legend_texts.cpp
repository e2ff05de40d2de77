#include <vector>

#include "engine/edit/drawing_objects.h"
#include "engine/rungcore/render_drawing_layer.h"

using namespace rungcore::edit;
using rungcore::store::diagram;

namespace {

constexpr int32_t kPictureSlots = 9;

// The legend texts as they were when the legend was read, with the text
// index of each legend text box in object order.
struct LegendPreTexts {
    std::vector<int16_t> indexes;
};
LegendPreTexts& preTexts() {
    static LegendPreTexts saved;
    return saved;
}

}  // namespace

RUNGCORE_API int32_t GETNEXTAVAILABLEBITMAPOBJECTPTR(int32_t wanted) {
    // The nine slots serve the drawing layer and the legend together: a
    // slot the legend shows is as taken as one of the drawing layer.
    bool used[kPictureSlots + 1] = {};
    const auto markUsed = [&used](const SYMBOLDRAWEDITARRAY& objects) {
        for (int32_t i = 1; i <= objects.upperBound(); ++i) {
            const SYMBOLDRAWEDIT_PACKED& o = *objects.at(i);
            if (o.Type == 13 && o.TextIndex >= 1 && o.TextIndex <= kPictureSlots) used[o.TextIndex] = true;
        }
    };
    markUsed(drawingLayer());
    markUsed(diagram().legendObjects);
    if (wanted >= 1 && wanted <= kPictureSlots && !used[wanted]) return wanted;
    for (int32_t slot = 1; slot <= kPictureSlots; ++slot)
        if (!used[slot]) return slot;
    return 0;
}

RUNGCORE_API void SETUPLEGENDPRETEXTARRAYSPROCEDURE(void) {
    auto& d = diagram();
    d.legendPreTexts = d.legendTexts;
    preTexts().indexes.clear();
    for (int32_t i = 1; i <= d.legendObjects.upperBound(); ++i)
        if (d.legendObjects.at(i)->Type == 10) preTexts().indexes.push_back(d.legendObjects.at(i)->TextIndex);
}

// Text indexes are kept within the restored texts: a text box added since
// the set-up may not point past them.
RUNGCORE_API void RESTORELEGENDTEXTPROCEDURE(void) {
    auto& d = diagram();
    d.legendTexts = d.legendPreTexts;
    const int32_t last = d.legendTexts.upperBound();
    size_t k = 0;
    for (int32_t i = 1; i <= d.legendObjects.upperBound(); ++i) {
        SYMBOLDRAWEDIT_PACKED& o = *d.legendObjects.at(i);
        if (o.Type != 10) continue;
        const int16_t saved = k < preTexts().indexes.size() ? preTexts().indexes[k] : o.TextIndex;
        ++k;
        o.TextIndex = saved >= 0 && saved <= last ? saved : 0;
    }
}
