/*
 * Turns a display layout index into engine settings. ApplyDisplaySetting() fetches the layout
 * through GetDisplayLayoutPreset(), refuses it when the engine computes too large a total extent,
 * and otherwise sends the symbol size and the three text styles to the engine before both windows
 * are rescaled and updated. Index 0 is the custom layout, the one whose numbers TextFormatSum()
 * adds up.
 */
#include "app/shell/display_presets.h"

#include <cmath>

#include "app/shell/application.h"
#include "app/shell/fonts.h"
#include "app/shell/main_window.h"
#include "app/shell/messages.h"
#include "app/shell/path_utils.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {
constexpr double kLargestExtent = 31128.65;

// Sums the first `count` text boxes; callers pass 2 for descriptions and 4 for wire and terminal
// ids, and the arrays must be that long.
int32_t boxSum(const FONTOPTIONS& f, int count) {
    int32_t sum = 0;
    for (int i = 0; i < count; ++i) sum += f.BoxLCofs[i] + f.BoxURofs[i] + f.BoxWidth[i] + f.BoxHeight[i];
    return sum;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where
// std::round would give 3 and 4.
int32_t nearest(double value) { return static_cast<int32_t>(std::nearbyint(value)); }
}  // namespace

// Each spacing group numbers its 15 entries from 1: index 8 is "Proportional Spacing #1", 22 is
// #15 and 23 is "Horizontal Spacing #1". An index outside 0 to 52 gives an empty string.
std::string DisplayLayoutName(int32_t index) {
    static const char* kFirst[8] = {"Custom Display Settings",
                                    "Standard Display Settings #1",
                                    "Standard Display Settings #2",
                                    "Standard Display Settings #3",
                                    "PLC Brick Spacing",
                                    "Vertical PLC I/O Or Terminal Strip",
                                    "Horizontal PLC I/O Or Terminal Strip",
                                    "DOS Quellorvane Version"};
    if (index >= 0 && index < 8) return kFirst[index];
    if (index >= 8 && index <= 22) return "Proportional Spacing #" + std::to_string(index - 7);
    if (index >= 23 && index <= 37) return "Horizontal Spacing #" + std::to_string(index - 22);
    if (index >= 38 && index <= 52) return "Vertical Spacing #" + std::to_string(index - 37);
    return {};
}

// Rounds after adding each font size, not once at the end, so the order affects the result: two
// sizes of 8.4 add 16, not 17. Different layouts can share a sum.
int32_t TextFormatSum(const DisplayLayoutTable& layouts) {
    const DisplayLayout& c = layouts.Layouts[0];
    const SYMBOLSIZE& s = c.SymbolSize;
    int32_t a = nearest(static_cast<double>(s.Size + s.HorizLine + s.VertLine + s.CenterOfs) +
                        static_cast<double>(c.Description.FontSize));
    a += c.Description.FontColor + c.Description.FontOptions + boxSum(c.Description, 2);
    const int32_t b = nearest(a + static_cast<double>(c.WireId.FontSize)) + c.WireId.FontColor +
                      c.WireId.FontOptions + boxSum(c.WireId, 4);
    return nearest(b + static_cast<double>(c.TerminalId.FontSize)) + c.TerminalId.FontColor +
           c.TerminalId.FontOptions + boxSum(c.TerminalId, 4);
}

void GetDisplayLayoutPreset(const DisplayLayoutTable& layouts, int32_t index, SYMBOLSIZE& size,
                            FONTOPTIONS& description, FONTOPTIONS& wireId, FONTOPTIONS& terminalId) {
    // An index outside the table falls back to layout 1, so the table needs at least two entries.
    if (index < 0 || index >= static_cast<int32_t>(layouts.Layouts.size())) index = 1;
    const DisplayLayout& layout = layouts.Layouts[static_cast<size_t>(index)];
    size = layout.SymbolSize;
    description = layout.Description;
    wireId = layout.WireId;
    terminalId = layout.TerminalId;
    // Layouts keep their fonts by name; the index copied with the style is replaced by the one the
    // engine's font table gives for the trimmed name.
    description.FontIndex = ADDFONTNAMETOFONTTABLE(TrimBlanks(layout.DescriptionFont).c_str());
    wireId.FontIndex = ADDFONTNAMETOFONTTABLE(TrimBlanks(layout.WireIdFont).c_str());
    terminalId.FontIndex = ADDFONTNAMETOFONTTABLE(TrimBlanks(layout.TerminalIdFont).c_str());
}

void ApplyDisplaySetting(Application& app, int32_t index, int32_t fallbackIndex, int32_t showZoom) {
    // May be null; the engine is then still updated and only the window calls are skipped.
    MainWindow* window = app.mainWindow();
    const DisplayLayoutTable& layouts = app.shell.Global.DisplayLayouts;
    // With no custom layout set, layout 1 is used and the window's selection is moved to match.
    if (index == 0 && layouts.CustomSet == 0) {
        if (window) window->SelectDisplaySettingsQuietly(1, 1);
        index = 1;
    }
    SYMBOLSIZE size{};
    FONTOPTIONS description{}, wireId{}, terminalId{};
    GetDisplayLayoutPreset(layouts, index, size, description, wireId, terminalId);
    const DIAGRAMSIZE& diagram = app.document.DiagramSize;
    // Tells the user and moves the selection back to the fallback index. It runs before the new
    // sizes and styles are sent to the engine, so the diagram keeps its present layout.
    const auto refuse = [&](const char* direction, const char* what) {
        ShowMessage(std::string("The ") + direction + " spacing used in " + DisplayLayoutName(index) +
                        " is too large for the number of " + what +
                        " that the diagram is currently using. You will need to reduce the number of " + what +
                        " in the diagram before using this selection.",
                    mb::kOk | mb::kIconInformation);
        if (window) window->SelectDisplaySettingsQuietly(fallbackIndex, 1);
    };
    (void)diagram;
    // A total exactly at the limit still passes, here and in the vertical check.
    if (GETTOTALSIZEXFROMCONNECTINGLINESIZE(size.HorizLine + 1) > kLargestExtent) {
        refuse("horizontal", "columns");
        return;
    }
    if (GETTOTALSIZEYFROMCONNECTINGLINESIZE(size.VertLine + 1) > kLargestExtent) {
        refuse("vertical", "rungs");
        return;
    }
    SETDLLSYMBOLSIZESTRUCTURE(&size, 2);
    SETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    SETDLLWIREIDZOOM100STRUCTURE(&wireId);
    SETDLLTERMINALIDZOOM100STRUCTURE(&terminalId);
    // Both windows get the same unscaled text styles as the 100 % set above.
    for (int32_t w = 0; w < 2; ++w) {
        SETDLLDESCRIPTIONSTRUCTURE(w, &description);
        SETDLLWIREIDSTRUCTURE(w, &wireId);
        SETDLLTERMINALIDSTRUCTURE(w, &terminalId);
    }
    ApplyFontTableToTextStyles();
    // The reference window holds the new layout at 100 %; the windows then
    // rescale from it at their own zoom.
    SETDISPLAYSTRUCTURE(2, 0);
    // Sets each window's zoom to the value it already has, so that it rescales from the new
    // layout; a zoom of zero or less becomes 1.0.
    for (int32_t w = 0; w < 2; ++w) SETSCREENZOOMVALUE(w, GETSCREENZOOMVALUE(w) > 0 ? GETSCREENZOOMVALUE(w) : 1.0f);
    if (window && showZoom) {
        window->ShowZoomPercent(0, 1);
        window->ShowZoomPercent(1, 1);
    }
    for (int32_t w = 0; w < 2; ++w) SETDISPLAYSTRUCTURE(w, 0);
    if (window) window->UpdateAllScrollRanges();
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
}

}  // namespace qv::app
