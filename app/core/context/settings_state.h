#pragma once

// Every setting the settings file carries, with the value the reader takes
// when its key is missing. The application object owns one of these; the
// settings reader and writer and the windows that change settings share it.
// Settings that the engine holds (snap grid, layers, rung numbers, sound
// switch) live only in the engine and are read and written through it.

#include <array>
#include <cstdint>
#include <string>

#include "app/core/context/global_data_file.h"
#include "app/core/widgets/file_dialog_state.h"
#include "engine/rungcore/records.h"
#include "sound/rungcorese.h"

namespace qv::app {

// Tool windows by number, as ToolWindowPlacements is indexed.
enum ToolWindow : int {
    kToolSymbolLibrary = 1,
    kToolDrawingOptions = 2,
    kToolPanelButtons = 3,
    kToolLog = 4,
    kToolVolume = 5,
};

// Where a tool window stands, in twips, until the user places it.
struct FirstToolWindowPlace {
    int32_t Left, Top;
};
inline constexpr FirstToolWindowPlace kFirstToolWindowPlaces[6] = {
    {0, 0}, {1800, 2000}, {8865, 765}, {3795, 855}, {3795, 855}, {0, 0}};

inline constexpr int kSoundChannelCount = 20;
inline constexpr int kUseLogKeyCount = 50;  // keys "0" .. "49"

struct Settings {
    // [Screen]
    int32_t SplitState = 0;  // 0 one window, 1 split vertically, 2 horizontally
    int32_t DividerLeft = 4500;
    int32_t DividerTop = 3000;

    // [New Diagram]
    int32_t NewDiagramRungs = 50;
    int32_t NewDiagramColumns = 15;
    int32_t NewDiagramRungNumbers = 0;
    int32_t NewDiagramPowerType = 3;
    int32_t PredefinedLayoutIndex = 1;  // 0 custom, 1..52 presets
    std::string NewDiagramTemplateFile;
    int32_t NewDiagramIncludeTemplate = 0;
    std::string NewDiagramLegendFile;
    int32_t NewDiagramIncludeLegend = 0;

    // [Drawing Layer Zoom Window]
    bool ZoomWindowEnabled = true;
    int32_t ZoomWindowDelay = 1000;  // milliseconds, 1..9999
    int32_t ZoomWindowSize = 1;      // 0 small, 1 medium, 2 large

    // [Custom Display]: element 0 with its set flag and check value. The
    // shell fills the whole table from the global data file before reading.
    DisplayLayoutTable DisplayLayouts{};

    // [Power Switch]
    int32_t PowerIndicatorType = 0;
    int32_t PowerSwitchLabelType = 0;

    // [Tool Bar]
    int32_t ToolBarDisplay = 1;

    // [Wire Connection]: crossover styles where lines connect / only cross.
    int32_t XoverConnection = 0;
    int32_t XoverNoConnection = 0;

    // [Files]
    std::string LastDiagramPath;
    bool LoadLastDiagram = false;
    std::string DiagramFileExtension = "LAD";

    // [Windows]: the symbol library window's visibility as read ("0" hidden);
    // start-up turns it into a truth value, and the shell sets it from the
    // window ("True"/"False") before saving.
    std::string SymbolLibraryTag = "0";
    // Elements 1..5 (ToolWindow). Before saving, the shell copies the live
    // position of each window that exists into its placement.
    std::array<ToolWindowPlacement, 6> ToolWindowPlacements{};

    // [Log]
    int32_t LogMaxLines = 5000;

    // [Symbol Library]; name and folder of the last library are entry 3 of
    // RecentFileUse (Description and Folder).
    float LibraryZoom = 1.0f;
    int32_t DisplayFilter = 1;
    int32_t MultipleFilters = 0;

    // [Auto Save]
    int32_t AutoSaveEnabled = 1;
    int32_t AutoSaveDelay = 5;  // minutes, 1..99

    // [MRUs]: most recent first.
    std::array<std::string, 4> RecentFiles{};

    // [Print Options]
    int32_t PageUsage = 0;  // 1 combined pages
    int32_t ClipDrawingObjects = 0;
    int32_t PrintLegendMode = 0;
    int32_t BorderMode = 0;
    int32_t PrintBorderStyle = 1;

    // [Renumber]
    int32_t RenumberOffset = 0;
    int32_t RenumberBoxType = 0;

    // [Color Scheme]: element 0 the screen, 1 printing.
    std::array<SCHEMEINFO, 2> ColorSchemes{};

    // [Daily Tips]
    int32_t TipsAtStartup = 1;
    std::string TipSubjectName;
    int32_t LastTipIndex = 0;

    // [Download Wizard]
    int32_t WizardAutoRun = 1;
    int32_t WizardAutoRunDays = 10;
    std::string WizardAutoRunDate;

    // [Miscellaneous]: 0 offer the first-use tutorial, 2 the new features,
    // 1 nothing.
    int32_t WhatsNew = 0;

    // [Recent File Use] folders, and the files each command chose last.
    RecentFileUseTable RecentFileUse{};

    // [Sound Effects] channels that new diagrams start with, 1..20.
    std::array<SOUNDEFFECTCHANNEL, kSoundChannelCount + 1> NewDiagramSoundChannels{};
    // A channel whose library failed its check at start-up is off for this
    // session only: what the file held is written back unless the channel
    // was set up again meanwhile.
    std::array<bool, kSoundChannelCount + 1> SoundChannelOffThisSession{};
    std::array<SOUNDEFFECTCHANNEL, kSoundChannelCount + 1> SoundChannelsAsStored{};

    // [Use Log]: the usage counters by key number "0".."49". Key "1" is the
    // program-start counter.
    std::array<int32_t, kUseLogKeyCount> UseLog{};
};

}  // namespace qv::app
