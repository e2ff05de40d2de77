#pragma once

#include "engine/render/pass_args.h"

namespace rungcore::render {

// The steps of the drawing pass that arrive with their own features. Each
// is called from its place in the pass and does nothing until its feature
// lands; the comment names what goes there.

// DISPLAYDRAWMULTICELLSYMBOLOBJECTS.
void drawMultiCellSymbols(const PassArgs& pass);
// DISPLAYDRAWDRAWINGOBJECTS.
void drawDrawingObjects(const PassArgs& pass);

}  // namespace rungcore::render
