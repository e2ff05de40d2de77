#pragma once

// The drawing tool options window as the rest of the drawing layer's
// editing keeps it in step with the tool and the selection. The window is
// made the first time it is needed, owned by the main window and placed
// where it stood last.

#include <cstdint>

namespace qv::app {

class AppContext;
class DrawingToolOptionsWindow;

// The window; nullptr before it was first needed.
DrawingToolOptionsWindow* FindDrawingToolOptions(AppContext& app);
DrawingToolOptionsWindow* DrawingToolOptions(AppContext& app);

// Shown: refilled for the tool or the selection (show), or its message
// (nothing to show, or cells highlighted). Hidden: the main window's
// "Display Options" button follows `show`.
void UpdateDrawingToolOptions(AppContext& app, bool show);
// Setup when there is a selection, else the "No Drawing Objects Selected"
// message.
void SetDrawingToolOptionsSelection(AppContext& app, bool hasSelection);
// The window's message, when the window exists.
void ResetDrawingToolOptions(AppContext& app, int32_t kind);
// The window brought in line with the chosen tool and the selection as they
// are now, whatever path changed them: the tool's options while a tool is
// chosen, else the selected objects' (none with cells among them), else its
// message; while it is put away, its "Display Options" button shows where
// there is something to show. Only what differs from what it shows is
// filled again (a redraw while the user types into it leaves it alone);
// while a bitmap clip is chosen the window stays as that mode left it.
void KeepDrawingToolOptions(AppContext& app);
// Shows or hides the window.
void ShowDrawingToolOptions(AppContext& app, bool visible);
// What was typed into the window's text box and is not stored yet, stored
// on the text boxes it was typed for now, before the selection can change.
void StoreDrawingOptionsText(AppContext& app);
// The same while the typing goes on (the auto save keeps what is typed).
void StoreDrawingOptionsTextSoFar(AppContext& app);

}  // namespace qv::app
