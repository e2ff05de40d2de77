#pragma once

// The main window's two magnifiers: the magnifying pointer in the tool bar
// and the zoom window for drawing-layer point drags. What start-up hands
// them, what the settings make of the zoom window, and its arming while a
// drawing tool is chosen.

#include <cstdint>

namespace qv::app {

class Application;
class MainWindow;
struct LensStyle;

// The magnifying pointer's place, colours and windows; it starts disabled.
void SetUpLoupeCursor(MainWindow& window);
// Enables it and takes its first picture.
void StartLoupeCursor(MainWindow& window);

// The zoom window's look for a display size (0 small, 1 medium, 2 large;
// any other value counts as medium).
LensStyle ZoomWindowStyle(int32_t displaySize);
// Applies the zoom-window settings (at start-up and after the environment
// options): armed for a tool or a drag, it follows the enabled setting
// again; otherwise it stays disarmed.
void ConfigureZoomWindow(Application& app);
// Armed for the drawing tool just chosen: either pane, no drag yet.
void ArmZoomWindowForTool(Application& app);
void DisarmZoomWindow(Application& app);

}  // namespace qv::app
