#pragma once

// The toolbar's buttons, the layer switches, the drawing tools, the four
// tool windows, and putting the menus aside around a modal mode such as the
// bitmap clip.

#include <cstdint>

namespace qv::app {

class Application;

// Drawing-tool ribbon 1..10 of a drawing object type and back; 0 for any
// other value.
int32_t DrawingTypeToRibbon(int32_t type);
int32_t RibbonToDrawingType(int32_t ribbon);

// A toolbar push button (ribToolBar index): its command, the button back up.
void ToolBarButtonPressed(Application& app, int32_t index);
void LayerSwitchClicked(Application& app, int32_t index);
void ReferenceBoxesClicked(Application& app);
void LineStyleClicked(Application& app, int32_t index);
void SymbolPictureClicked(Application& app);
// "Display Options" (also Edit 11).
void ShowDrawingOptionsCommand(Application& app);
void SetDrawingToolOptionsWindowVisible(Application& app, bool visible);

void DrawingToolClicked(Application& app, int32_t ribbon, bool pressed);
void StartDrawingTool(Application& app, int32_t type);
void CancelDrawingTool(Application& app, int32_t redraw);
// Releases every pressed ribbon but `ribbon`.
void SetDrawingToolButtons(Application& app, int32_t ribbon);
void EnableDrawingToolButtons(Application& app, bool enabled);

bool SymbolLibraryShown(Application& app);
// The user's command that shows or hides the library window (View > Display
// Symbol Library, the window's close box, a press aiming at an empty cell,
// the start as the user left it): shown, it takes the keyboard.
void ShowSymbolLibrary(Application& app, bool show);
void ShowSimulationLog(Application& app, bool show);
void ShowVolumeControls(Application& app, bool show);
void ShowPanelButtons(Application& app, bool show);
void ShowDiagramOptions(Application& app, int32_t tab);

// -1 restores, anything else saves and disables.
void SaveOrRestoreUiState(Application& app, int32_t mode);
void StartBitmapClipMode(Application& app);
void EndBitmapClipMode(Application& app);

}  // namespace qv::app
