/*
 * Empties the legend in the engine's store and clears its flag in the file state, leaving alone
 * each picture slot that the drawing layer still uses.
 */
#include "app/files/legend_clear.h"

#include "app/files/file_utilities.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/rungcore/store_window.h"

namespace qv::app {

namespace {
constexpr int32_t kLegendPictureSlots = 9;
}

void ClearLegend(const std::filesystem::path& workFolder, DiagramFileState& file) {
    // The slots are shared with the drawing layer: its pictures stay.
    if (GETUBBITMAPOBJECTARRAY() < kLegendPictureSlots) SIZEDLLBITMAPOBJECTARRAY(kLegendPictureSlots);
    // Slots count from 1. The array was grown beforehand where needed, so that slot 9 exists too.
    for (int32_t slot = 1; slot <= kLegendPictureSlots; ++slot) {
        if (GETTOTALBITMAPOBJECTPTRPROCEDURE(0, slot) > 0) continue;
        DeleteBitmapTempFile(workFolder, slot);
        DELETEBITMAPOBJECTBITMAP(slot);
    }
    SIZELEGENDOBJECTARRAY(0);
    SIZELEGENDTEXTARRAY(0);
    SIZELEGENDFONTTABLEARRAY(0);
    SETLEGENDWIDTH(0);
    SETLEGENDHEIGHT(0);
    SETLEGENDXOFS(0);
    SETLEGENDYOFS(0);
    file.LegendFlag.clear();
}

}  // namespace qv::app
