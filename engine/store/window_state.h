#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/rungcore/records.h"
#include "engine/rungcore/vb_array.hpp"

namespace rungcore::store {

// What the program registers for one diagram window.
struct WindowRegistration {
    int32_t hWnd = 0;
    int32_t hDC = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The three kinds of cell text box.
enum class TextFormatKind { Description = 0, WireId = 1, TerminalId = 2 };

// Everything the engine keeps about the windows it draws into, besides the
// diagram: geometry per window (0 main, 1 split, 2 unzoomed reference), the
// handles of windows and back buffers, picture slots, colours, flags.
struct WindowState {
    std::array<DISPLAY, 3> display{};
    std::array<SYMBOLSIZE, 3> symbolSize{};
    std::array<int32_t, 3> baseMargin{95, 95, 95};
    std::array<float, 3> zoom{0.0f, 0.0f, 1.0f};
    std::array<std::array<FONTOPTIONS, 2>, 3> textFormats{};  // [kind][window]
    std::array<FONTOPTIONS, 3> textFormats100{};             // [kind]
    std::array<int16_t, 2> vScroll{};
    std::array<int16_t, 2> hScroll{};
    std::array<DISPLAYSTARTSTOP, 3> visibleRange{};
    std::array<WindowRegistration, 3> windows{};
    std::array<BITMAPOBJECT, 3> backBuffers{};
    VbArray<BITMAPOBJECT> pictureSlots;
    std::array<int32_t, 2> formatTextWindows{};
    std::array<int32_t, 16> qbColors{};
    std::array<SCHEMEINFO, 2> schemes{};
    DIAGRAMSIZE diagramSize{};
    XOVER_STORE xover{};
    int32_t gridLayerShown = 0;
    int32_t drawingLayerShown = 0;
    int32_t gridLayerLocked = 0;
    int32_t drawingLayerLocked = 0;
    int32_t diagramModified = 0;
    int32_t autoSaveModified = 0;
    int32_t lastWindowUsed = 0;
    int32_t splitScreenType = 0;
    int32_t rungNumberFontSize = 0;
    int32_t rungNumberJustification = 0;
    std::string workPath;
    // Snap grid: the grid and mask bitmaps and their size, per window 0..1.
    std::array<BITMAPOBJECT, 2> snapGridBitmap{};
    std::array<BITMAPOBJECT, 2> snapGridMask{};
    std::array<std::array<int32_t, 2>, 2> snapGridBitmapSize{};
    // Snap grid: spacing at zoom 1.0, whether it is shown and used, dot colour.
    std::array<int32_t, 2> snapSpacing{};
    int32_t snapVisible = 0;
    int32_t snapEnabled = 0;
    int32_t snapColour = 0;
    // Outlines of the cell text boxes are drawn and hot.
    int32_t textBoxOutlines = 0;
    // Highlight slots, three bytes each: group (int16) and type.
    std::array<std::array<uint8_t, 3>, 3> highlightSlots{};
};

WindowState& windows();

// Puts every value back to what it is when the library is attached.
void resetWindowState();

// Element i of a fixed table, or null when i is outside it.
template <class T, size_t N>
T* pick(std::array<T, N>& table, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < N ? &table[static_cast<size_t>(i)] : nullptr;
}

}  // namespace rungcore::store
