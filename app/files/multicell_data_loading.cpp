/*
 * Loads a multi-cell symbol data file into the diagram at a given rung and column and turns the
 * engine's return code into a result and, for some codes, a message. The engine does the reading
 * and placing; the code here checks the kind, logs the usage, clears the selections and keeps the
 * status text and the redraw in step.
 */
#include "app/files/multicell_data_loading.h"

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/context/usage_log.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The engine's answers.
constexpr int32_t kLoaded = 0;
constexpr int32_t kWrongKind = -2;
constexpr int32_t kNewerVersion = -3;
constexpr int32_t kNoRoom = -6;

constexpr int32_t kFirstUsageEvent = 34;  // 34..37 by kind
constexpr int32_t kStatusLoadingTemplate = 9;

const char* wrongKindMessage(int32_t kind) {
    switch (kind) {
    case kMultiCellPlcIo: return "This is not a valid PLC I/O file.";
    case kMultiCellTerminalStrip: return "This is not a valid terminal strip file.";
    case kMultiCellVariableSpeedDrive: return "This is not a variable speed drive file.";
    // Stands for the soft starter only because the caller has already turned away kinds outside
    // the range.
    default: return "This is not a soft starter file.";
    }
}

}  // namespace

MultiCellLoadResult LoadMultiCellDataFile(AppContext& app, const std::string& folder, const std::string& name,
                                          int32_t kind, int32_t rung, int32_t column) {
    MultiCellLoadResult result;
    // Must come first: the usage number is computed from kind, and a refused kind leaves
    // selections and status text untouched.
    if (kind < kMultiCellPlcIo || kind > kMultiCellSoftStarter) return result;
    // Kind 1 logs event 34, kind 3 logs 34 + 3 - 1 = 36.
    RecordUsage(app.shell.UsageStatistics, kFirstUsageEvent + kind - 1);
    CallHook(app.editingHooks.ClearAllSelections);
    ShellWindow* window = app.window();
    if (window) window->ShowStatusMessage(kStatusLoadingTemplate);
    const std::string path = CombinePath(folder, name);
    const int32_t rc =
        LOADMULTICELLSYMBOLDATAFILE(path.c_str(), kind, rung, column, &result.Symbol, &result.Rung, &result.Column);
    app.Redraw();
    // The working text goes before any message, not only after it.
    if (window) window->ShowStatusMessage(0);
    // The engine is handed these fields directly, so they are zeroed on failure in case it wrote
    // to them.
    if (rc != kLoaded) result.Symbol = result.Rung = result.Column = 0;
    switch (rc) {
    case kLoaded:
        app.MarkDiagramModified();
        result.Accepted = 1;
        break;
    case kNoRoom:
        ShowMessage("The diagram does not have enough available space to add this item. Use the 'Change Diagram "
                    "Size' feature found in the 'Options' menu to increase the size of you diagram.",
                    mb::kOk | mb::kIconInformation);
        // Accepted is 1 here as well, but the position stays 0 and the diagram is not marked
        // modified.
        result.Accepted = 1;
        break;
    case kWrongKind:
        ShowMessage(wrongKindMessage(kind), mb::kOk | mb::kIconExclamation);
        break;
    case kNewerVersion:
        ShowMessage("This file version is not supported by the version of The Quellorvane you are running. The "
                    "program must be upgraded before it will load this file.",
                    mb::kOk | mb::kIconInformation);
        break;
    default:
        // An empty, damaged or unreadable file: the engine left the diagram as it was.
        break;
    }
    return result;
}

}  // namespace qv::app
