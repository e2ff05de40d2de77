#pragma once

// Shell commands a part of the program starts itself: the shell fills these
// when it builds the program object; an empty entry does nothing.

#include <cstdint>
#include <functional>

namespace qv::app {

struct ShellHooks {
    // The layer box `index` (0 grid, 2 drawing) clicked: its layer follows
    // the box and the menus and tool bar with it.
    std::function<void(int32_t index)> LayerSwitchClicked;
    // "Display Options": the drawing tool options window, shown.
    std::function<void()> ShowDrawingOptions;
    // Both diagram windows' pointers back to the crosshair.
    std::function<void()> SetCrosshairPointers;
    // The Edit menu's command n (2 cut, 3 copy, 4 paste, 5 delete, 6 to
    // front, 9 to back, 15 save as template, 17 group or ungroup).
    std::function<void(int32_t n)> EditMenuCommand;
    // The drawing tool ends (the diagram redrawn when asked), and the tool
    // buttons show the tool of that ribbon index (0 none).
    std::function<void(int32_t redraw)> CancelDrawingTool;
    std::function<void(int32_t ribbonIndex)> SetDrawingToolButtons;
    // The magnifying pointer takes its picture again (a drag that outlived
    // the press that started it changed the diagram).
    std::function<void()> RefreshMagnifyingPointer;
};

}  // namespace qv::app
