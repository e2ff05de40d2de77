/*
 * Turns numbered usage events into changes of one UsageLog and writes that log, together with a
 * snapshot of the program's state, as a binary file. Two numberings meet here: settings keys pick
 * a field by its position in a table, while event numbers go through switches to a counter or a
 * maximum. The log belongs to the caller and is changed in place, also by encoding and writing it.
 * The file carries no field names, so its reader depends on the exact order and width of the
 * values.
 */
#include "app/core/context/usage_log.h"

#include <QDateTime>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/files/atomic_save.h"
#include "platform/files/runtime_errors.h"

namespace qv::app {

namespace {

// Fields by [Use Log] key 0..49, in key order.
int32_t* fieldByKey(UsageLog& l, int32_t key) {
    // The position in the table is the key, so an entry put in the middle would move the later
    // settings to other fields: key 5 is MaxUsedRungs. The table holds addresses inside the log
    // passed in and is therefore built anew for each call.
    int32_t* const table[50] = {
        &l.Id, &l.Starts, &l.Ends, &l.TotalMinutes, &l.Maximum2, &l.MaxUsedRungs,
        &l.MaxUsedColumns, &l.MaxSizeRungs, &l.MaxSizeColumns, &l.SymbolEditor,
        &l.AssignmentWindow, &l.MPContactLogic, &l.DailyTipsRead, &l.LegendsSaved,
        &l.LegendsInserted, &l.CircuitSimulation, &l.PanelButtons, &l.TutorialFilesLoaded,
        &l.SplitNone, &l.SplitHorizontal, &l.SplitVertical, &l.DxfExports, &l.GridLayerLocked,
        &l.GridLayerVisible, &l.DrawingLayerLocked, &l.DrawingLayerVisible, &l.Renumber,
        &l.PowerPoint2Single, &l.PowerPoint3Single, &l.PowerPointThreePhase, &l.PlcModules,
        &l.VariableSpeedDrives, &l.TerminalStrips, &l.SoftStarters, &l.Transformer3P,
        &l.TransformerSPCTSingle, &l.TransformerSPCTParallel, &l.TransformerSPCTSeries,
        &l.TransformerSP2WSingle, &l.TransformerSP2WParallel, &l.TransformerSP2WSeries,
        &l.GeneralReports, &l.TechnicalReports, &l.LibrariesCreated, &l.LibraryRenames,
        &l.Printing, &l.UpdateWizardStarts, &l.Key47, &l.Key48, &l.SimulationLog};
    return key >= 0 && key < 50 ? table[key] : nullptr;
}

// The counter an event adds one to, or null.
int32_t* counterOfEvent(UsageLog& l, int32_t event) {
    // Event numbers are not settings keys: event 7 counts SymbolEditor, whose key is 9. A number
    // without a case gives null, which lets RecordUsage go on to its other kinds of event.
    switch (event) {
    case 7: return &l.SymbolEditor;
    case 8: return &l.AssignmentWindow;
    case 9: return &l.MPContactLogic;
    case 10: return &l.UpdateWizardStarts;
    case 12: return &l.LegendsSaved;
    case 13: return &l.LegendsInserted;
    case 14: return &l.TutorialFilesLoaded;
    case 15: return &l.CircuitSimulation;
    case 16: return &l.SplitNone;
    case 17: return &l.SplitHorizontal;
    case 18: return &l.SplitVertical;
    case 19: return &l.PanelButtons;
    case 20: return &l.DailyTipsRead;
    case 21: return &l.DxfExports;
    case 22: return &l.GridLayerVisible;
    case 24: return &l.GridLayerLocked;
    case 26: return &l.DrawingLayerVisible;
    case 28: return &l.DrawingLayerLocked;
    case 30: return &l.Renumber;
    case 31: return &l.PowerPointThreePhase;
    case 32: return &l.PowerPoint2Single;
    case 33: return &l.PowerPoint3Single;
    case 34: return &l.PlcModules;
    case 35: return &l.TerminalStrips;
    case 36: return &l.VariableSpeedDrives;
    case 37: return &l.SoftStarters;
    case 38: return &l.Transformer3P;
    case 39: return &l.TransformerSPCTSingle;
    case 40: return &l.TransformerSPCTParallel;
    case 41: return &l.TransformerSPCTSeries;
    case 42: return &l.TransformerSP2WSingle;
    case 43: return &l.TransformerSP2WParallel;
    case 44: return &l.TransformerSP2WSeries;
    case 45: return &l.GeneralReports;
    case 46: return &l.TechnicalReports;
    case 47: return &l.Printing;
    case 48: return &l.LibrariesCreated;
    case 49: return &l.LibraryRenames;
    case 50: return &l.Starts;
    case 51: return &l.Ends;
    case 54: return &l.SimulationLog;
    default: return nullptr;
    }
}

// The field in which an event keeps the largest value seen, or null. Its numbers 2 to 6 do not
// occur in counterOfEvent, which is asked first and would otherwise win.
int32_t* maximumOfEvent(UsageLog& l, int32_t event) {
    switch (event) {
    case 2: return &l.Maximum2;
    case 3: return &l.MaxUsedRungs;
    case 4: return &l.MaxUsedColumns;
    case 5: return &l.MaxSizeRungs;
    case 6: return &l.MaxSizeColumns;
    default: return nullptr;
    }
}

// Collects values back to back, in the machine's own byte order and without padding. The
// argument's type sets the width, so changing a field from int32_t to double would shift whatever
// follows it.
class Writer {
public:
    template <class T>
    void value(T v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    // A four-byte length, then the characters without a terminator: "abc" takes 7 bytes, an empty
    // text 4.
    void text(const std::string& s) {
        value(static_cast<int32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    std::vector<uint8_t> bytes;
};

// Strips spaces only, not tabs or line ends; a text of nothing but spaces becomes empty.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string{} : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

int32_t* UsageField(UsageLog& log, int32_t key) { return fieldByKey(log, key); }

// Whole days come from the date and the fraction from the clock: noon on 1 January 1900 gives 2.5.
double CurrentDateTime() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate epoch(1899, 12, 30);
    const double days = static_cast<double>(epoch.daysTo(now.date()));
    return days + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// Tries the counters, then the maxima, then the events for dates and minutes; an unknown number
// changes nothing. Counters ignore `value`.
void RecordUsage(UsageLog& log, int32_t event, double value) {
    if (int32_t* counter = counterOfEvent(log, event)) {
        // A full counter stays at its limit, since signed overflow is undefined.
        if (*counter < INT32_MAX) ++*counter;
    } else if (int32_t* maximum = maximumOfEvent(log, event)) {
        // The range is checked before the cast, because converting a double that does not fit an
        // int32_t is undefined. The fraction is cut off: 12.7 is kept as 12.
        if (std::isfinite(value) && value > *maximum && value <= INT32_MAX)
            *maximum = static_cast<int32_t>(value);
    } else if (event == 52) {
        log.StartTime = value;
    } else if (event == 53) {
        log.EndTime = value;
    } else if (event == 1) {
        // Events 52 and 53 must have set both times before this one. Only whole minutes count: a
        // difference of 0.25 days adds 360, and a zero or negative span adds nothing.
        const double minutes = std::floor((log.EndTime - log.StartTime) * 1440.0 + 1e-9);
        if (minutes > 0 && minutes < 1e7) log.TotalMinutes += static_cast<int32_t>(minutes);
    }
}

std::string UsageLogFileName(const UsageLog& log) { return "800_" + std::to_string(log.Id) + ".dat"; }

// The order of the calls below is the file format. The log is not const because its spare texts
// are emptied on the way.
std::vector<uint8_t> EncodeUsageLogFile(UsageLog& l, const UsageLogContext& c) {
    Writer w;
    w.value(kUseLogCheckValue);
    w.value(1.1);
    w.text(c.Date);
    w.text(c.Time);
    for (int i = 0; i < 4; ++i) w.value<int32_t>(0);
    w.value<int32_t>(c.DiagramRungs);
    w.value<int32_t>(c.DiagramColumns);
    w.value<int32_t>(c.LastUsedRung);
    w.value<int32_t>(c.LastUsedColumn);
    w.text(trimmed(c.SchemeName));
    for (int32_t v : {c.PredefinedLayoutIndex, c.TipsAtStartup, c.AutoSaveEnabled,
                      c.SnapGridEnabled, c.DashedLines})
        w.value(v);
    w.value(c.Zoom0);
    w.value(c.Zoom1);
    w.value(c.LibraryZoom);
    // This order is neither that of the settings keys nor that of the struct, so it must not be
    // sorted to match either.
    for (int32_t v :
         {l.TutorialFilesLoaded, l.AssignmentWindow, l.CircuitSimulation, l.DailyTipsRead,
          l.DrawingLayerLocked, l.DrawingLayerVisible, l.DxfExports, l.GeneralReports,
          l.GridLayerLocked, l.GridLayerVisible, l.Id, l.LegendsInserted, l.LegendsSaved,
          l.MaxSizeColumns, l.MaxSizeRungs, l.MaxUsedColumns, l.MaxUsedRungs, l.Maximum2,
          l.MPContactLogic, l.PanelButtons, l.PlcModules, l.PowerPoint2Single,
          l.PowerPoint3Single, l.PowerPointThreePhase, l.Printing, l.Renumber, l.SimulationLog,
          l.SoftStarters, l.SplitHorizontal, l.SplitNone, l.SplitVertical, l.SymbolEditor,
          l.LibrariesCreated, l.LibraryRenames, l.TechnicalReports, l.TerminalStrips, l.Ends,
          l.Starts, l.TotalMinutes, l.Key47, l.UpdateWizardStarts, l.Key48,
          l.VariableSpeedDrives, l.Transformer3P, l.TransformerSP2WParallel,
          l.TransformerSP2WSeries, l.TransformerSP2WSingle, l.TransformerSPCTParallel,
          l.TransformerSPCTSeries, l.TransformerSPCTSingle, l.Reserved[0]})
        w.value(v);
    // Starts at 1 because Reserved[0] already closed the list above.
    for (size_t i = 1; i < l.Reserved.size(); ++i) w.value(l.Reserved[i]);
    l.SpareText1.clear(), l.SpareText2.clear(), l.SpareText3.clear();
    w.text(l.SpareText1);
    w.text(l.SpareText2);
    w.text(l.SpareText3);
    w.value<int32_t>(c.SoundEnabled);
    // No channel count is written, so the length of this last part depends on how many entries the
    // caller supplies.
    for (const UsageLogContext::Channel& channel : c.Channels) {
        w.text(trimmed(channel.LibraryName));
        w.text(trimmed(channel.SoundName));
        w.value(channel.Record);
        w.value(channel.Volume);
    }
    return w.bytes;
}

std::string WriteUsageLogFile(UsageLog& log, const UsageLogContext& context,
                              const std::filesystem::path& tempFolder, int32_t tickCount) {
    // Must come before the name and the encoding, which both use the Id. It stays in the log even
    // when the write fails, so a later try gets the same file name unless the tick count was 0.
    if (log.Id == 0) log.Id = tickCount;
    const std::string name = UsageLogFileName(log);
    const std::vector<uint8_t> bytes = EncodeUsageLogFile(log, context);
    // A file of the program's own: put whole in place of whatever stands at
    // its name, never written through a link there.
    const int32_t error = saveAtomically(tempFolder / name, [&](std::FILE* out) -> int32_t {
        // A short write is reported as an error, which makes the function return an empty name.
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0 : kErrDeviceIo;
    }, nullptr, NameLinks::Never);
    return error == 0 ? name : std::string();
}

}  // namespace qv::app
