#pragma once

// How the program is used: counters kept in the settings file's [Use Log]
// section and handed to the update program in a use-log file.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::app {

struct UsageLog {
    int32_t Id = 0;
    double StartTime = 0;  // days since 30 Dec 1899, as the settings keep dates
    double EndTime = 0;
    int32_t Starts = 0, Ends = 0, TotalMinutes = 0, Maximum2 = 0;
    int32_t MaxUsedRungs = 0, MaxUsedColumns = 0, MaxSizeRungs = 0, MaxSizeColumns = 0;
    int32_t SymbolEditor = 0, AssignmentWindow = 0, MPContactLogic = 0, DailyTipsRead = 0;
    int32_t LegendsSaved = 0, LegendsInserted = 0, CircuitSimulation = 0, SimulationLog = 0;
    int32_t PanelButtons = 0, TutorialFilesLoaded = 0;
    int32_t SplitNone = 0, SplitHorizontal = 0, SplitVertical = 0, DxfExports = 0;
    int32_t GridLayerLocked = 0, GridLayerVisible = 0, DrawingLayerLocked = 0,
            DrawingLayerVisible = 0;
    int32_t Renumber = 0, PowerPoint2Single = 0, PowerPoint3Single = 0, PowerPointThreePhase = 0;
    int32_t PlcModules = 0, VariableSpeedDrives = 0, TerminalStrips = 0, SoftStarters = 0;
    int32_t Transformer3P = 0, TransformerSPCTSingle = 0, TransformerSPCTParallel = 0,
            TransformerSPCTSeries = 0, TransformerSP2WSingle = 0, TransformerSP2WParallel = 0,
            TransformerSP2WSeries = 0;
    int32_t GeneralReports = 0, TechnicalReports = 0, LibrariesCreated = 0, LibraryRenames = 0;
    int32_t Printing = 0, UpdateWizardStarts = 0, Key47 = 0, Key48 = 0;
    std::array<int32_t, 22> Reserved{};
    std::string SpareText1, SpareText2, SpareText3;
};

// The counter behind a [Use Log] key "0".."49" (null for "47"/"48"'s
// absence never happens: every key has a field).
int32_t* UsageField(UsageLog& log, int32_t key);

// Days since 30 Dec 1899 of the local date and time now.
double CurrentDateTime();

// Applies one usage event; `value` is the number or date the event carries.
void RecordUsage(UsageLog& log, int32_t event, double value = 0);

// What the use-log file carries besides the counters.
struct UsageLogContext {
    int32_t DiagramRungs = 0, DiagramColumns = 0, LastUsedRung = 0, LastUsedColumn = 0;
    std::string SchemeName;
    int32_t PredefinedLayoutIndex = 0, TipsAtStartup = 0, AutoSaveEnabled = 0, SnapGridEnabled = 0,
            DashedLines = 0;
    float Zoom0 = 1, Zoom1 = 1, LibraryZoom = 1;
    int32_t SoundEnabled = 0;
    struct Channel {
        std::string LibraryName, SoundName;
        int32_t Record = 0, Volume = 0;
    };
    std::vector<Channel> Channels;  // the twenty channels, 1..20 in order
    std::string Date;               // "mm-dd-yyyy"
    std::string Time;               // "hh:mm:ss"
};

// The fixed first double of the file that tells the update program it is ours.
inline constexpr double kUseLogCheckValue = 8020.5;

std::vector<uint8_t> EncodeUsageLogFile(UsageLog& log, const UsageLogContext& context);
// "800_<id>.dat", written into `tempFolder`; empty when nothing was written.
// Id becomes `tickCount` when it is still 0.
std::string WriteUsageLogFile(UsageLog& log, const UsageLogContext& context,
                              const std::filesystem::path& tempFolder, int32_t tickCount);
std::string UsageLogFileName(const UsageLog& log);

}  // namespace qv::app
