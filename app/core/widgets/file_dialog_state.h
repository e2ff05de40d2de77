#pragma once

// The last file each command of the program chose: one entry per purpose,
// kept for the life of the process; the folders persist in the settings.

#include <array>
#include <string>

namespace qv::app {

struct FileDialogState {
    std::string FileName;
    std::string Folder;
    std::string Description;
};

// Which entry of RecentFileUse a command keeps its file in.
enum RecentFileSlot : int {
    kSlotLadderDiagram = 1,
    kSlotDiagramLayout = 2,
    kSlotSymbolLibrary = 3,
    kSlotDxf = 4,
    kSlotDelete = 5,
    kSlotTemplate = 6,
    kSlotLegend = 7,
    kSlotDiagramLegend = 8,
    kSlotPicture = 9,
    kSlotTutorial = 11,
    kSlotBitmapClip = 13,
    kSlotLog = 14,
    kSlotPlcIo = 17,
    kSlotTerminalStrip = 18,
    kSlotVariableSpeed = 19,
    kSlotSoftStarter = 20,
};

// Elements 1..20; element 0 unused.
using RecentFileUseTable = std::array<FileDialogState, 21>;

}  // namespace qv::app
