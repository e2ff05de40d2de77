#pragma once

// The dialogs a cell's menus open: each is set up for the cell, run
// modally and released; what the user chose is stored for the cell. The
// assignment, delay, contact logic, sound and symbol information windows
// belong to other parts and are reached through the editing hooks.

#include <cstdint>

namespace qv::app {

class AppContext;

void ShowAssignmentDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t classType,
                          int32_t symbolClass, int32_t setType);
void ShowDelaySettingDialog(AppContext& app, int32_t type, int32_t rung, int32_t layer, int32_t col);
// After the dialog the head's contacts are set again for its position.
void ShowContactLogicDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t position);
// A counter's preset value through the number dialog.
void ShowPresetValueDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col);
void SetCellPresetValue(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t value);
void ShowConnectingLinesDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col);
void ShowSoundEffectDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t classType);
void ShowSymbolInformation(AppContext& app, int32_t symbolClass);
// The labels of the transformer whose middle cell this is; nothing for
// any other cell.
void ShowXfmrLabelsDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col);

}  // namespace qv::app
