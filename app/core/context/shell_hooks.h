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
    // The help window on a help context.
    std::function<void(int32_t context)> ShowHelpContext;
    // The screen scheme (Settings::ColorSchemes[0], already in the engine)
    // shown everywhere: the main window's background, the symbol library
    // window and both diagram windows.
    std::function<void()> ScreenSchemeChanged;
    // The display layout `index` applied to the open diagram, as choosing
    // it in the main window's list does; `fallbackIndex` is shown again when
    // the layout does not suit the diagram.
    std::function<void(int32_t index, int32_t fallbackIndex, int32_t showZoom)> ApplyDisplaySetting;
    // The Edit and View menus' command procedures (the context menus' items
    // that are Edit or View commands call them with their numbers).
    std::function<void(int32_t n)> EditMenuCommand;
    std::function<void(int32_t n)> ViewMenuCommand;
    // Every command of the program's windows that edits the document runs
    // through the main window's: a gesture held on a pane ends first where
    // the pointer stands, and what is being typed is stored.
    std::function<void(const std::function<void()>& command)> RunCommand;
    // The drawing tool ends (the diagram redrawn when asked), and the tool
    // buttons show the tool of that ribbon index (0 none).
    std::function<void(int32_t redraw)> CancelDrawingTool;
    std::function<void(int32_t ribbonIndex)> SetDrawingToolButtons;
    // The zoom window armed again for the drawing tool still chosen, as
    // choosing it armed it: a drag that ended without ending its tool left
    // it as the drag had set it.
    std::function<void()> ArmZoomWindowForTool;
    // The magnifying pointer takes its picture again (a drag that outlived
    // the press that started it changed the diagram).
    std::function<void()> RefreshMagnifyingPointer;
    // The bitmap clip mode ends: the windows and menus it put aside come back.
    std::function<void()> EndBitmapClipMode;
    // The auto save file no longer holds the document's unsaved work (a
    // save, a load or a new document overtook it): a start after any end
    // of this run does not offer it.
    std::function<void()> AutoSaveOvertaken;
};

}  // namespace qv::app
