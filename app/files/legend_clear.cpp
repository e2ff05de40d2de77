#include "app/files/legend_clear.h"

#include "app/files/file_utilities.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/rungcore/store_window.h"

namespace qv::app {

namespace {
constexpr int32_t kLegendPictureSlots = 9;
}

void ClearLegend(const std::filesystem::path& workFolder, DiagramFileState& file) {
    DeleteLegendBitmapTempFiles(workFolder);
    DELETEALLBITMAPOBJECTBITMAPS();
    SIZEDLLBITMAPOBJECTARRAY(kLegendPictureSlots);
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
