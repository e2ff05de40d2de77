#pragma once

// What the polling tick, the hover texts, the menus and the toolbar keep
// between calls.

#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace qv::app {

// The cell under the pointer, on which the context menu acts; window -1
// and zeros: no cell.
struct PopupCellInfo {
    int32_t Rung = 0, Column = 0, Layer = 0, HotArea = 0, Window = -1;
};

// What one tick leaves for the next.
struct PollState {
    // 0 idle; above 0 the time of the first arrow step; -1 repeating.
    double KeyRepeatTimer = 0;
    int32_t LastX = -1, LastY = -1;
    // Set once the rest action ran at the present position.
    bool Rested = false;
    // A key whose action ran once; ticks do nothing more until it is up.
    int32_t WaitKeyRelease = 0;
    // The mouse button of the last tick: a press is handed on once, on the
    // tick that first sees it.
    int32_t LastButton = 0;
    // The count of presses the last tick saw: a button let go and pressed
    // again between two ticks is a new press all the same.
    uint32_t LastPressCount = 0;
    // Set while the tick at work hands a press on (one not handed over
    // yet): only that press starts something new.
    bool NewPress = false;
    // The pointer, button, wheel and key events the program has seen, the
    // count the last timer tick saw, and how many timer ticks in a row found
    // it unchanged: they set the timer's pace.
    uint32_t InputEvents = 0;
    uint32_t LastInputEvents = 0;
    int32_t QuietTicks = 0;
};

struct InteractionState {
    int32_t PointerWindow = -1;
    PollState Poll;
    PopupCellInfo PopupCell;
    int32_t BitmapClipMode = 0;
    // Slots: 0 library visible, 1 Insert/Delete window open, 2 toolbar
    // shown, then the Enabled of the top-level menus.
    std::array<int16_t, 18> SavedUiState{};
    // Non-zero while the Insert/Delete window is open; negative once it
    // asked to close.
    int32_t PositionWindowHandle = 0;
    // The diagram size dialog while it is loaded.
    QWidget* PreviewSizeWindowHandle = nullptr;
    // The environment and the diagram options dialogs while they are loaded.
    QWidget* SetupWindowHandle = nullptr;
    QWidget* SpacingWindowHandle = nullptr;
    // Kind of what the clipboard file holds; > 0 something to paste.
    int32_t ClipboardContent = 0;
    int32_t LibraryAutoPlace = 0;
    // The display-settings list's entry now and the one before it, however
    // it was chosen.
    int32_t DisplaySettingShown = 1, DisplaySettingBefore = 1;
    // Set while a tick runs, so that a tick started from its own event
    // processing returns at once.
    bool InTick = false;
    // Seconds of the key-repeat timing; tests set their own clock.
    std::function<double()> Clock;
};

}  // namespace qv::app
