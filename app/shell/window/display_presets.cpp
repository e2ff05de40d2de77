#include "app/shell/window/display_presets.h"

#include <cmath>

#include "app/core/context/fonts.h"
#include "app/core/context/stored_layout.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_utils.h"
#include "app/editing/cells/undo_redo.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {
constexpr double kLargestExtent = 31128.65;

}  // namespace

void ApplyDisplaySetting(Application& app, int32_t index, int32_t fallbackIndex, int32_t showZoom) {
    MainWindow* window = app.mainWindow();
    const DisplayLayoutTable& layouts = app.settings.DisplayLayouts;
    if (index == 0 && layouts.CustomSet == 0) {
        if (window) window->SelectDisplaySettingsQuietly(1, 1);
        index = 1;
    }
    // The layout changes only the fields it holds of the formats in use.
    SYMBOLSIZE size{};
    FONTOPTIONS description{}, wireId{}, terminalId{};
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    GETDLLWIREIDZOOM100STRUCTURE(&wireId);
    GETDLLTERMINALIDZOOM100STRUCTURE(&terminalId);
    GetDisplayLayoutPreset(layouts, index, size, description, wireId, terminalId);
    // A custom layout whose geometry cannot be drawn is not loaded: the
    // standard layout takes its place, with a word to the user.
    if (index == 0 && (!CellsHaveSize(size) || description.FontSize <= 0 || wireId.FontSize <= 0 ||
                       terminalId.FontSize <= 0)) {
        if (window) window->SelectDisplaySettingsQuietly(1, 1);
        ShowMessage("An error has occured while loading the custom information. The display setting will be set to "
                    "Standard Spacing.",
                    mb::kOk | mb::kIconExclamation);
        index = 1;
        GetDisplayLayoutPreset(layouts, index, size, description, wireId, terminalId);
    }
    const DIAGRAMSIZE& diagram = app.document.DiagramSize;
    const auto refuse = [&](const char* direction, const char* what) {
        ShowMessage(std::string("The ") + direction + " spacing used in " + DisplayLayoutName(index) +
                        " is too large for the number of " + what +
                        " that the diagram is currently using. You will need to reduce the number of " + what +
                        " in the diagram before using this selection.",
                    mb::kOk | mb::kIconInformation);
        if (window) window->SelectDisplaySettingsQuietly(fallbackIndex, 1);
    };
    (void)diagram;
    if (GETTOTALSIZEXFROMCONNECTINGLINESIZE(size.HorizLine + 1) > kLargestExtent) {
        refuse("horizontal", "columns");
        return;
    }
    if (GETTOTALSIZEYFROMCONNECTINGLINESIZE(size.VertLine + 1) > kLargestExtent) {
        refuse("vertical", "rungs");
        return;
    }
    // Objects without auto-resize keep their pixels at 100 %: their corners
    // are taken before the cells change and anchored again after.
    RESETDONONAUTORESIZINGVALUES100PERCENT();
    SETDLLSYMBOLSIZESTRUCTURE(&size, 2);
    SETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    SETDLLWIREIDZOOM100STRUCTURE(&wireId);
    SETDLLTERMINALIDZOOM100STRUCTURE(&terminalId);
    for (int32_t w = 0; w < 2; ++w) {
        SETDLLDESCRIPTIONSTRUCTURE(w, &description);
        SETDLLWIREIDSTRUCTURE(w, &wireId);
        SETDLLTERMINALIDSTRUCTURE(w, &terminalId);
    }
    ApplyFontTableToTextStyles();
    // The reference window holds the new layout at 100 %; the windows then
    // rescale from it at their own zoom.
    SETDISPLAYSTRUCTURE(2, 0);
    for (int32_t w = 0; w < 2; ++w) SETSCREENZOOMVALUE(w, GETSCREENZOOMVALUE(w) > 0 ? GETSCREENZOOMVALUE(w) : 1.0f);
    if (window && showZoom) {
        window->ShowZoomPercent(0, 1);
        window->ShowZoomPercent(1, 1);
    }
    for (int32_t w = 0; w < 2; ++w) SETDISPLAYSTRUCTURE(w, 0);
    if (window) window->UpdatePanesForLayout();
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    SETDONONAUTORESIZINGGRIDREFERENCEFROMVALUES();
    // Circles and squares stretched with their cells are squared again.
    RESETALLPROPORTIONALDRAWINGOBJECTSXYS();
}

}  // namespace qv::app

namespace qv::app {

namespace {

bool sameBoxes(const FONTOPTIONS& a, const FONTOPTIONS& b, int count) {
    for (int i = 0; i < count; ++i)
        if (a.BoxLCofs[i] != b.BoxLCofs[i] || a.BoxURofs[i] != b.BoxURofs[i] || a.BoxWidth[i] != b.BoxWidth[i] ||
            a.BoxHeight[i] != b.BoxHeight[i])
            return false;
    return true;
}

}  // namespace

bool CellsHaveSize(const SYMBOLSIZE& size) { return size.Size > 0 && size.HorizLine > 0 && size.VertLine > 0; }

int32_t FindDisplaySettingPreset(const DisplayLayoutTable& layouts, const SYMBOLSIZE& size,
                                 const FONTOPTIONS& description, const FONTOPTIONS& wireId,
                                 const FONTOPTIONS& terminalId) {
    for (int32_t i = 1; i <= 52; ++i) {
        const DisplayLayout& p = layouts.Layouts[static_cast<size_t>(i)];
        if (p.SymbolSize.HorizLine == size.HorizLine && p.SymbolSize.VertLine == size.VertLine &&
            sameBoxes(p.Description, description, 2) && sameBoxes(p.WireId, wireId, 4) &&
            sameBoxes(p.TerminalId, terminalId, 4))
            return i;
    }
    return 0;
}

void SelectMatchingDisplayPreset(Application& app) {
    SYMBOLSIZE size{};
    FONTOPTIONS description{}, wireId{}, terminalId{};
    GETDLLSYMBOLSIZESTRUCTURE(&size, 2);
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    GETDLLWIREIDZOOM100STRUCTURE(&wireId);
    GETDLLTERMINALIDZOOM100STRUCTURE(&terminalId);
    // A file whose cells have no size would show and print nothing: it
    // takes the standard layout instead.
    if (!CellsHaveSize(size)) {
        if (MainWindow* window = app.mainWindow()) window->SelectDisplaySettingsQuietly(1, 1);
        ApplyDisplaySetting(app, 1, 1, 1);
        return;
    }
    int32_t index = FindDisplaySettingPreset(app.settings.DisplayLayouts, size, description, wireId, terminalId);
    if (index == 0) SnapshotTextFormats(app.settings.DisplayLayouts, size, description, wireId, terminalId);
    if (MainWindow* window = app.mainWindow()) window->SelectDisplaySettingsQuietly(index, 1);
}

void DisplaySettingsChosen(Application& app, int32_t index) {
    CallHook(app.editingHooks.ClearAllSelections);
    // The layout is the diagram's and its file keeps it: a change of it is
    // an edit without an undo step (the Undo before would put it back).
    RunEdit(app, kUndoNone, [&] {
        const std::string before = LayoutAsStored();
        ApplyDisplaySetting(app, index, app.interaction.DisplaySettingBefore, 1);
        MarkLayoutChangeSince(app, before);
    });
    app.Redraw();
}

}  // namespace qv::app
