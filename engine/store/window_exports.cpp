/*
 * Keeps the settings and handles that callers hand over for their windows, and answers reads from
 * them. Nearly all of it lives in the one state behind windows(): setters copy structures in and
 * getters copy them out. Per-window functions go through pick, and a null from it makes a setter
 * do nothing and a getter give zero. The modified flags live there too, and MARKDIAGRAMMODIFIED
 * sets them together before telling the watch. Mouse and Escape reads come from the input platform
 * instead.
 */
#include <cstring>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/store_window.h"
#include "engine/store/window_state.h"
#include "platform/handles/handle_table.h"
#include "platform/input/input_state.h"

using rungcore::store::pick;
using rungcore::store::TextFormatKind;
using rungcore::store::windows;

namespace {

// Leaves the output fully defined even when there is no source, so a caller's old contents never
// pass for a real record.
template <class T>
void copyOrZero(T* out, const T* in) {
    if (!out) return;
    if (in) {
        *out = *in;
    } else {
        *out = T{};
    }
}

// Formats are held by kind first and window second.
FONTOPTIONS* textFormat(TextFormatKind kind, int32_t window) {
    return pick(windows().textFormats[static_cast<size_t>(kind)], window);
}

// The zoom 100 formats are held once per kind, with no window.
FONTOPTIONS* textFormat100(TextFormatKind kind) {
    return &windows().textFormats100[static_cast<size_t>(kind)];
}

// Releases a bitmap slot's device context and bitmap; the device context
// gives back what was selected into it when it goes.
void releaseBitmapObject(BITMAPOBJECT& slot) {
    qv::HandleTable::release(slot.hDC);
    qv::HandleTable::release(slot.hBitmap);
    // Clearing the slot keeps the released handles from being read back or released a second time.
    slot = BITMAPOBJECT{};
}

}  // namespace

RUNGCORE_API int32_t GETDLLVERSION(void) { return RUNGCORE_VERSION; }

RUNGCORE_API void SETDLLDISPLAYSTRUCTURE(const DISPLAY* display, int32_t window) {
    if (DISPLAY* slot = pick(windows().display, window); slot && display) *slot = *display;
}

RUNGCORE_API void GETDLLDISPLAYSTRUCTURE(DISPLAY* display, int32_t window) {
    copyOrZero(display, pick(windows().display, window));
}

RUNGCORE_API void SETDLLSYMBOLSIZESTRUCTURE(const SYMBOLSIZE* size, int32_t window) {
    if (SYMBOLSIZE* slot = pick(windows().symbolSize, window); slot && size) *slot = *size;
}

RUNGCORE_API void GETDLLSYMBOLSIZESTRUCTURE(SYMBOLSIZE* size, int32_t window) {
    copyOrZero(size, pick(windows().symbolSize, window));
}

// Each use makes one getter that returns a single field, with 0 for a window that has no record.
#define DISPLAY_FIELD(NAME, FIELD)                                  \
    RUNGCORE_API int32_t NAME(int32_t window) {                     \
        const DISPLAY* display = pick(windows().display, window);   \
        return display ? display->FIELD : 0;                        \
    }
DISPLAY_FIELD(GETDISPLAYCELLSIZEX, CellSizeX)
DISPLAY_FIELD(GETDISPLAYCELLSIZEY, CellSizeY)
DISPLAY_FIELD(GETDISPLAYTOTALSIZEX, TotalSizeX)
DISPLAY_FIELD(GETDISPLAYTOTALSIZEY, TotalSizeY)
DISPLAY_FIELD(GETDISPLAYLEFTMARGIN, LeftMargin)
DISPLAY_FIELD(GETDISPLAYUPPERMARGIN, UpperMargin)
DISPLAY_FIELD(GETDISPLAYRIGHTMARGIN, RightMargin)
DISPLAY_FIELD(GETDISPLAYLOWERMARGIN, LowerMargin)
DISPLAY_FIELD(GETDISPLAYOVERLAPSIZE, OverlapSize)

#define SYMBOLSIZE_FIELD(NAME, FIELD)                                    \
    RUNGCORE_API int32_t NAME(int32_t window) {                          \
        const SYMBOLSIZE* size = pick(windows().symbolSize, window);     \
        return size ? size->FIELD : 0;                                   \
    }
SYMBOLSIZE_FIELD(GETSYMBOLSIZE, Size)
SYMBOLSIZE_FIELD(GETSYMBOLHORIZLINE, HorizLine)
SYMBOLSIZE_FIELD(GETSYMBOLVERTLINE, VertLine)

#define TEXT_FORMAT(STEM, KIND)                                                           \
    RUNGCORE_API void SETDLL##STEM##STRUCTURE(int32_t window, const FONTOPTIONS* format) { \
        if (FONTOPTIONS* slot = textFormat(KIND, window); slot && format) *slot = *format; \
    }                                                                                     \
    RUNGCORE_API void GETDLL##STEM##STRUCTURE(int32_t window, FONTOPTIONS* format) {       \
        copyOrZero(format, textFormat(KIND, window));                                     \
    }                                                                                     \
    RUNGCORE_API void SETDLL##STEM##ZOOM100STRUCTURE(const FONTOPTIONS* format) {          \
        if (format) *textFormat100(KIND) = *format;                                       \
    }                                                                                     \
    RUNGCORE_API void GETDLL##STEM##ZOOM100STRUCTURE(FONTOPTIONS* format) {                \
        copyOrZero(format, textFormat100(KIND));                                          \
    }
TEXT_FORMAT(DESCRIPTION, TextFormatKind::Description)
TEXT_FORMAT(WIREID, TextFormatKind::WireId)
TEXT_FORMAT(TERMINALID, TextFormatKind::TerminalId)

RUNGCORE_API void SETDLLVSCROLLGLOBALS(int32_t value, int32_t window) {
    // The slot holds 16 bits, so only -32768 to 32767 comes back unchanged; 40000 would read as
    // -25536.
    if (int16_t* slot = pick(windows().vScroll, window)) *slot = static_cast<int16_t>(value);
}

RUNGCORE_API void SETDLLHSCROLLGLOBALS(int32_t value, int32_t window) {
    if (int16_t* slot = pick(windows().hScroll, window)) *slot = static_cast<int16_t>(value);
}

RUNGCORE_API int32_t GETDLLVSCROLL(int32_t window) {
    const int16_t* slot = pick(windows().vScroll, window);
    return slot ? *slot : 0;
}

RUNGCORE_API int32_t GETDLLHSCROLL(int32_t window) {
    const int16_t* slot = pick(windows().hScroll, window);
    return slot ? *slot : 0;
}

// A result of 0 can mean either a stored 0 or no range for the window.
RUNGCORE_API int32_t GETDLLDISPLAYSTARTSTOPRUNGSTART(int32_t window) {
    const DISPLAYSTARTSTOP* range = pick(windows().visibleRange, window);
    return range ? range->RungStart : 0;
}

RUNGCORE_API int32_t GETDLLDISPLAYSTARTSTOPCOLSTART(int32_t window) {
    const DISPLAYSTARTSTOP* range = pick(windows().visibleRange, window);
    return range ? range->ColStart : 0;
}

RUNGCORE_API void SETDLLDIAGRAMSIZESTRUCTURE(const DIAGRAMSIZE* size) {
    if (size) windows().diagramSize = *size;
}

RUNGCORE_API void GETDLLDIAGRAMSIZESTRUCTURE(DIAGRAMSIZE* size) {
    copyOrZero(size, &windows().diagramSize);
}

RUNGCORE_API void GETDLLXOVERSTRUCTURE(XOVER* settings) {
    // The stored record is in the short form, so it is converted on the way out instead of copied.
    if (settings) SHORTTOLONGXOVER(&windows().xover, settings);
}

RUNGCORE_API void SETDLLPICTUREBOXARRAY(int32_t window, int32_t hDC, int32_t hWnd, int32_t width,
                                        int32_t height) {
    // The record takes the window handle before the device context, the reverse of the parameters;
    // both are int32_t, so a mix-up would still compile.
    if (auto* slot = pick(windows().windows, window)) *slot = {hWnd, hDC, width, height};
}

RUNGCORE_API void SETDLLBITMAPARRAY(int32_t window, const BITMAPOBJECT* buffer) {
    if (BITMAPOBJECT* slot = pick(windows().backBuffers, window); slot && buffer) *slot = *buffer;
}

RUNGCORE_API void SIZEDLLBITMAPOBJECTARRAY(int32_t n) { windows().pictureSlots.size(n); }

// Copies the handles without releasing any itself, so a bitmap already in the slot needs
// DELETEBITMAPOBJECTBITMAP first.
RUNGCORE_API void SETDLLBITMAPOBJECTARRAY(int32_t slot, const BITMAPOBJECT* bitmap) {
    if (bitmap) windows().pictureSlots.set(slot, *bitmap);
}

RUNGCORE_API void GETDLLBITMAPOBJECTARRAY(int32_t slot, BITMAPOBJECT* bitmap) {
    if (bitmap) *bitmap = windows().pictureSlots.get(slot);
}

RUNGCORE_API int32_t GETUBBITMAPOBJECTARRAY(void) { return windows().pictureSlots.upperBound(); }

RUNGCORE_API void DELETEBITMAPOBJECTBITMAP(int32_t slot) {
    // Slot 0 is never released through here; a slot that does not exist is skipped as well.
    if (slot == 0) return;
    if (BITMAPOBJECT* bitmap = windows().pictureSlots.at(slot)) releaseBitmapObject(*bitmap);
}

RUNGCORE_API void DELETEALLBITMAPOBJECTBITMAPS(void) {
    for (int32_t slot = 1; slot <= 9; ++slot) DELETEBITMAPOBJECTBITMAP(slot);
}

RUNGCORE_API void SETDLLFORMATTEXTHWNDS(int32_t verticalCellEdit, int32_t horizontalCellEdit) {
    windows().formatTextWindows = {verticalCellEdit, horizontalCellEdit};
}

RUNGCORE_API void SETDLLQBCOLORS(int32_t index, int32_t rgb) {
    if (int32_t* slot = pick(windows().qbColors, index)) *slot = rgb;
}

// Needs an exact match; when two entries hold the same colour the lower index wins, and -1 means
// none of the sixteen.
RUNGCORE_API int32_t GETQBCOLORINDEXFROMCOLOR(int32_t rgb) {
    const auto& colors = windows().qbColors;
    for (int32_t i = 0; i < 16; ++i)
        if (colors[static_cast<size_t>(i)] == rgb) return i;
    return -1;
}

RUNGCORE_API void SETDLLSCHEMEINFO(int32_t scheme, const SCHEMEINFO* info) {
    if (SCHEMEINFO* slot = pick(windows().schemes, scheme); slot && info)
        std::memcpy(slot, info, sizeof *slot);
}

RUNGCORE_API int32_t GETSCHEMEBASICCOLORINDEXFROMCOLOR(int32_t rgb) {
    const SCHEMEINFO& screen = windows().schemes[0];
    // The sixteen basic colours stand at Slot 13 to 28 of scheme 0, so a match at Slot 20 returns
    // 7.
    for (int32_t i = 0; i < 16; ++i)
        if (screen.Slot[13 + i] == rgb) return i;
    return -1;
}

RUNGCORE_API void SETGLBDISPLAYGRIDLAYER(int32_t flag) { windows().gridLayerShown = flag; }
RUNGCORE_API void SETGLBDISPLAYDRAWINGLAYER(int32_t flag) { windows().drawingLayerShown = flag; }
RUNGCORE_API void SETGLBDISPLAYGRIDLAYERLOCK(int32_t flag) { windows().gridLayerLocked = flag; }
RUNGCORE_API void SETGLBDISPLAYDRAWINGLAYERLOCK(int32_t flag) { windows().drawingLayerLocked = flag; }

// One entry point both reads and writes: op 2 returns the flag, and another value is stored as the
// flag itself, with 0 returned. Calling it with 0 clears this flag but leaves the auto-save one as
// it was.
RUNGCORE_API int32_t ACCESSDIAGRAMMODIFIEDFLAG(int32_t op) {
    if (op == 2) return windows().diagramModified;
    windows().diagramModified = op;
    return 0;
}

RUNGCORE_API void SETAUTOSAVEDIAGRAMMODIFIEDFLAG(void) { windows().autoSaveModified = 1; }
// Clearing this flag leaves diagramModified alone, so the diagram can still count as changed.
RUNGCORE_API void RESETAUTOSAVEDIAGRAMMODIFIEDFLAG(void) { windows().autoSaveModified = 0; }
RUNGCORE_API int32_t GETAUTOSAVEDIAGRAMMODIFIEDFLAG(void) { return windows().autoSaveModified; }

namespace {

DIAGRAMMARKWATCH& markWatch() {
    // The static starts out null, so marking works before a watch is set.
    static DIAGRAMMARKWATCH watch = nullptr;
    return watch;
}

}  // namespace

// Both flags are set before the watch runs, so it already sees the changed state. The watch is
// copied to a local, so the pointer tested is the one called.
RUNGCORE_API void MARKDIAGRAMMODIFIED(void) {
    windows().diagramModified = 1;
    windows().autoSaveModified = 1;
    if (const DIAGRAMMARKWATCH watch = markWatch()) watch();
}

// A new watch replaces the former one; null turns the notice off.
RUNGCORE_API void SETDIAGRAMMARKWATCH(DIAGRAMMARKWATCH watch) { markWatch() = watch; }

RUNGCORE_API void SETLASTWINDOWUSEDINDEX(int32_t window) { windows().lastWindowUsed = window; }
RUNGCORE_API int32_t GETLASTWINDOWUSEDINDEX(void) { return windows().lastWindowUsed; }
RUNGCORE_API void SETDLLSPLITSCREENTYPE(int32_t type) { windows().splitScreenType = type; }

RUNGCORE_API void SETRUNGNUMBERFONTSIZE(int32_t points) { windows().rungNumberFontSize = points; }
RUNGCORE_API int32_t GETRUNGNUMBERFONTSIZE(void) { return windows().rungNumberFontSize; }
RUNGCORE_API void SETRUNGNUMBERJUSTIFICATION(int32_t value) {
    windows().rungNumberJustification = value;
}
RUNGCORE_API int32_t GETRUNGNUMBERJUSTIFICATION(void) { return windows().rungNumberJustification; }

// A null folder is stored as an empty path.
RUNGCORE_API void SETDLLWORKPATH(const char* folder) { windows().workPath = folder ? folder : ""; }

// Only what is held down now counts; a press that was released before this
// read is not reported.
RUNGCORE_API int32_t GETMOUSEBUTTON(void) {
    // With several buttons down, left wins over right and right over middle: right and middle
    // together give 2.
    const int32_t buttons = qvInputMouseButtons();
    if (buttons & QV_MOUSE_LEFT) return 1;
    if (buttons & QV_MOUSE_RIGHT) return 2;
    if (buttons & QV_MOUSE_MIDDLE) return 3;
    return 0;
}

RUNGCORE_API int32_t GETESCKEY(void) {
    constexpr int32_t kVirtualKeyEscape = 27;
    return qvInputKeyDown(kVirtualKeyEscape) ? 1 : 0;
}
