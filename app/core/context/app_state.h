#pragma once

// The program's state, grouped by what it describes. One Application owns
// one of each and hands them to the windows and procedures that need them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/context/diagram_file_state.h"
#include "app/core/context/global_data_file.h"
#include "app/core/context/recent_files.h"
#include "app/core/context/settings_state.h"
#include "app/core/context/usage_log.h"
#include "engine/rungcore/records.h"

namespace qv::app {

// The settings (Settings) are the settings file's; see settings_state.h.

// Split states of the diagram area.
enum SplitType : int32_t { kSplitNone = 0, kSplitVertical = 1, kSplitHorizontal = 2 };

// Kinds of document being edited; -1 before the first one is open.
enum DocumentKind : int32_t { kNoDocument = -1, kLadderDiagram = 0, kLegend = 1 };

// The open document and the files around it.
struct DocumentState {
    // Edit mode, version, description, legend flag, auto-save time.
    DiagramFileState File;
    DIAGRAMSIZE DiagramSize{};
    std::string Title;
    struct {
        int16_t RungStart = 0, RungEnd = 0, Spare = 0, ColStart = 0, ColEnd = 0;
    } PrintRange;
    int32_t AutoSaveAvailable = 0;
    int32_t NewDiagramInProgress = 0;
    int32_t AutoSaveRunning = 0;
    // The document the auto save file holds, as this run wrote it: its name
    // is not in the file (auto_save.h), its kind is in the file's header.
    std::string AutoSaveFileName;
    int32_t AutoSaveWasLegend = 0;
    // The auto-save file holds work of the open document done since it was
    // last saved or loaded (a save, a load or a new document clears it): the
    // only copy of unsaved work, which an end by the system keeps.
    bool AutoSaveHoldsUnsavedWork = false;
};

// The drawing tool: what the next object drawn gets. Colours are RGB
// values of the standard colours.
struct DrawingToolState {
    int32_t Type = 0;      // the object type the next drag creates, 0 no tool
    int32_t FillType = 0;  // 0 transparent, 1 solid: tools with a twin draw the filled one
    int32_t BorderColor = 0;
    int32_t FillColor = 0;
    int32_t LineStyle = 0;  // 0..4, an index of the line-style defaults
    int32_t AutoResize = 1;
    int32_t TextColor = 0;
    std::string FontName;
    int32_t FontSize = 10;
    int32_t FontFlags = 0;  // alignment bits 0..3, bold 4, italic 5, underline 6
    int32_t LineHeight = 0;
    std::string Text;
};

// Editing state the shell sets up and the editing windows use.
struct EditingState {
    std::vector<HIGHLIGHTAREA> CurrentHighlightArea = std::vector<HIGHLIGHTAREA>(1);
    int32_t TextEditWindow = -1;
    int32_t MoveDrawingObjectsWithCells = -1;
    int32_t PanelButtonOffset = 0;
    int32_t RangeMode = 0;
    int32_t DashedLines = 0;  // 1: new connecting lines are dashed
    // The tab last chosen in a contact assignment dialog; the next one whose
    // child has no assignment opens on it.
    int32_t AssignmentTab = 0;
    DrawingToolState CurrentDrawingTool;
};

// Run-mode state the shell prepares.
struct RunState {
    std::array<int32_t, 20> PanelButtonBusy{};
    // Switches the power off and restores the design state (the run
    // interface's power switch), then calls `then` (when given); empty while
    // there is none. Asked while the switch is still switching the power on
    // or off, it waits until that is done.
    std::function<void(std::function<void()> then)> SwitchPowerOff;
};

// What the program keeps of its sound effects for the session.
struct SoundSessionState {
    // A channel whose sounds failed to load, by what it named: it is not
    // tried (nor reported) again until it names another library or sound.
    struct FailedChannel {
        int32_t Channel = 0;
        std::string LibraryName;
        int32_t SoundIndex = 0;
    };
    std::vector<FailedChannel> FailedChannels;
    // Told once that, without an audio device, sound effects are silent.
    bool SilentOutputReported = false;
};

// Undo and redo captions after each undoable action.
struct UndoState {
    uint8_t UndoAction = 0;
    // What the Edit menu offers at rest; its items show it, or what it will
    // be once a gesture held is dropped.
    bool UndoOffered = false;
    bool RedoOffered = false;
    // What the last snapshot not kept told (what is lost, and why): told
    // once while the same thing stands in the way.
    std::string ToldProblem;
    // The texts start empty by their own constructor: no braced initialiser,
    // on which clang 14 crashes for nested arrays of strings.
    std::array<std::array<std::string, 2>, 18> Captions;
};

// One installed font as the font lists show it.
struct SystemFont {
    std::string Name;
    int32_t TrueType = 0;
};

// What start-up finds out about the machine and the program's folders.
struct ShellState {
    std::filesystem::path DataFolder;  // read-only shipped data
    std::filesystem::path WorkFolder;  // per-user, writable
    std::filesystem::path TempFolder;
    std::filesystem::path ModifiedLibraryFolder;
    std::filesystem::path TutorialTempFolder;
    std::filesystem::path SoundLibrariesFolder;
    std::filesystem::path ColorSchemesFilePath;
    int32_t ServicePack = 2;
    int32_t BitmapBackgroundColor = -1;
    int32_t StartupFinished = 0;
    int32_t SettingsSaveAllowed = 0;
    int32_t SplashDismissed = 0;
    GlobalData Global;
    UndoState Undo;
    std::string DefaultFontName;
    std::vector<SystemFont> SystemFontList;  // 1..n
    // The usage counters; the settings keep them by key (Settings::UseLog).
    UsageLog UsageStatistics;
};

}  // namespace qv::app
