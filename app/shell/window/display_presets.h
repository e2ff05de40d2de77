#pragma once

// The display layouts: a symbol spacing and three cell-text formats, 52
// presets from the global data file and one custom layout.

#include <cstdint>
#include <string>

#include "app/core/context/global_data_file.h"
#include "app/files/custom_display_settings.h"
#include "app/files/display_layouts.h"

namespace qv::app {

class Application;

// Applies a layout to the open diagram; a layout too large for the diagram
// is refused with a message and the list shows `fallbackIndex` again.
void ApplyDisplaySetting(Application& app, int32_t index, int32_t fallbackIndex, int32_t showZoom);

// The user chose list entry `index` of "Diagram Spacing And Font Settings".
void DisplaySettingsChosen(Application& app, int32_t index);

}  // namespace qv::app

namespace qv::app {

// The first preset 1..52 with the geometry given (fonts not compared), 0
// when none.
int32_t FindDisplaySettingPreset(const DisplayLayoutTable& layouts, const SYMBOLSIZE& size,
                                 const FONTOPTIONS& description, const FONTOPTIONS& wireId,
                                 const FONTOPTIONS& terminalId);
// False when cells of this geometry would have no size.
bool CellsHaveSize(const SYMBOLSIZE& size);
// After a diagram was opened: the list shows the preset it matches, or the
// diagram's layout becomes the custom one; a layout whose cells have no
// size gives way to the standard one.
void SelectMatchingDisplayPreset(Application& app);

}  // namespace qv::app
