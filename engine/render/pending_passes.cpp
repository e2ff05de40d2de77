#include "engine/render/pending_passes.h"

// Until the multi-cell and drawing-layer passes exist their layers stay
// empty.

namespace rungcore::render {

void drawMultiCellSymbols(const PassArgs&) {}
void drawDrawingObjects(const PassArgs&) {}

}  // namespace rungcore::render
