#pragma once

// The "Power Point" and "Xfmr" menus' commands: converting, recolouring and
// removing a power-point set; rotating, recolouring and deleting a
// transformer. Each works on the cell the menu was opened on.

#include <QString>
#include <cstdint>

#include "app/core/util/drawing_utils.h"
#include "engine/rungcore/records.h"

namespace qv::app {

class AppContext;

// The Power menu's new set near the top left of window 0's view, scrolled
// into view when placed.
void AddPowerPointSetAt(AppContext& app, int32_t powerType, int32_t rung, int32_t col);

// The set at the cell becomes power type 1 (single phase, 2 wire), 2 (single
// phase, 3 wire) or 3 (three phase).
void ConvertPowerPoints(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t powerType);
// Asks first.
void RemovePowerPointSet(AppContext& app, int32_t rung, int32_t layer, int32_t col);
// The colour palette for the one point at the cell.
void ChangePowerFlowColor(AppContext& app, int32_t rung, int32_t layer, int32_t col);

// Transformers, by their middle cell.
void RotateTransformer(AppContext& app, int32_t rung, int32_t layer, int32_t col);
void DeleteTransformerAt(AppContext& app, int32_t rung, int32_t layer, int32_t col);
void ChangeTransformerColors(AppContext& app, int32_t rung, int32_t layer, int32_t col);

// "Power Point: " with the set number and the point's letter (A, B, C).
QString PowerPointCaption(const POWERPOINT& point);
// The swatch grids of the two colour dialogs: 24 and 12 pixel swatches.
SwatchLayout PowerPointSwatches();
SwatchLayout TransformerSwatches();

}  // namespace qv::app
