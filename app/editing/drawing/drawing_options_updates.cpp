/*
 * Keeps one drawing tool options window in step with the chosen drawing tool, the selected objects
 * and the highlighted cells. Functions that may have to show it go through DrawingToolOptions,
 * which finds the window among the main window's children or builds it; the others use
 * FindDrawingToolOptions and never create one. The stored Visible setting decides whether an
 * update goes to the window or only to the Display Options button. The contents come from Setup,
 * or from ResetToNoSection when there is nothing to edit.
 */
#include "app/editing/drawing/drawing_options_updates.h"

#include <utility>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/context/tool_window_place.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/drawing/drawing_options_window.h"

namespace qv::app {

namespace {

// Stored placements are in twips, 15 to a pixel, so a saved Height of 6750 opens as 450 pixels.
constexpr int kTwips = 15;

// Reads the saved choice, where -1 means shown, and not whether the widget is on screen at this
// moment.
bool placedVisible(const AppContext& app) {
    return app.settings.ToolWindowPlacements[kToolDrawingOptions].Visible == -1;
}

// Shown where the user left it, else beside the main window off its bars.
void showPlaced(AppContext& app, DrawingToolOptionsWindow& window) {
    // A window already on screen is not placed again, so updates do not move it.
    if (window.isVisible()) return;
    PlaceToolWindow(app, window, kToolDrawingOptions);
    window.show();
}

}  // namespace

DrawingToolOptionsWindow* FindDrawingToolOptions(AppContext& app) {
    if (!app.window()) return nullptr;
    return app.window()->findChild<DrawingToolOptionsWindow*>(QStringLiteral("frmDrawingToolOptions"),
                                                              Qt::FindDirectChildrenOnly);
}

DrawingToolOptionsWindow* DrawingToolOptions(AppContext& app) {
    if (DrawingToolOptionsWindow* window = FindDrawingToolOptions(app)) return window;
    if (!app.window()) return nullptr;
    auto* window = new DrawingToolOptionsWindow(app, app.window());
    const ToolWindowPlacement& placement = app.settings.ToolWindowPlacements[kToolDrawingOptions];
    // A Height of zero or less keeps the constructor's 450 pixels; the width is fixed there and is
    // not restored.
    if (placement.Height > 0) window->resize(window->width(), placement.Height / kTwips);
    window->InitializeFormAndControls();
    window->ResetToNoSection(0);
    return window;
}

void UpdateDrawingToolOptions(AppContext& app, bool show) {
    if (!placedVisible(app)) {
        SetDisplayOptionsButtonVisible(app, show);
        return;
    }
    DrawingToolOptionsWindow* window = DrawingToolOptions(app);
    if (!window) return;
    showPlaced(app, *window);
    const bool cells = app.editing.CurrentHighlightArea[0].Flag != 0;
    // Message 1 needs both resize flags and highlighted cells; the other cases that end here give
    // 0.
    if (!show || cells)
        window->ResetToNoSection(TotalResizeFlagsSet() > 0 && cells ? 1 : 0);
    else
        window->Setup();
}

void SetDrawingToolOptionsSelection(AppContext& app, bool hasSelection) {
    DrawingToolOptionsWindow* window = FindDrawingToolOptions(app);
    if (!window) return;
    if (hasSelection) window->Setup();
    else window->ResetToNoSection(0);
}

void ResetDrawingToolOptions(AppContext& app, int32_t kind) {
    if (DrawingToolOptionsWindow* window = FindDrawingToolOptions(app)) window->ResetToNoSection(kind);
}

void KeepDrawingToolOptions(AppContext& app) {
    if (app.interaction.BitmapClipMode != 0) return;
    const int32_t tool = app.editing.CurrentDrawingTool.Type;
    const bool cells = app.editing.CurrentHighlightArea[0].Flag != 0;
    std::vector<int32_t> objects = SelectedDrawingObjects();
    const bool something = tool > 0 || (!objects.empty() && !cells);
    if (!placedVisible(app)) {
        SetDisplayOptionsButtonVisible(app, something);
        return;
    }
    DrawingToolOptionsWindow* window = FindDrawingToolOptions(app);
    if (!window) return;
    const int32_t mixed = !objects.empty() && cells ? 1 : 0;
    // The list is moved out only here, after something and mixed have been worked out from it.
    // With tool 3 the result is {1, 3, {}, 0}, whatever is selected.
    const DrawingOptionsShown wanted = tool > 0     ? DrawingOptionsShown{1, tool, {}, 0}
                                       : something ? DrawingOptionsShown{1, 0, std::move(objects), 0}
                                                   : DrawingOptionsShown{-1, 0, {}, mixed};
    if (window->Shown() == wanted) return;
    if (something)
        window->Setup();
    else
        window->ResetToNoSection(wanted.Message);
}

void ShowDrawingToolOptions(AppContext& app, bool visible) {
    if (!visible) {
        if (DrawingToolOptionsWindow* window = FindDrawingToolOptions(app)) window->hide();
        return;
    }
    DrawingToolOptionsWindow* window = DrawingToolOptions(app);
    if (!window) return;
    // Filled for the tool or the selection as it is shown.
    const bool cells = app.editing.CurrentHighlightArea[0].Flag != 0;
    const bool objects = TotalResizeFlagsSet() > 0;
    // A chosen tool wins over the selection, and highlighted cells rule out Setup for objects
    // alone. Filling comes before showPlaced, so a hidden window does not appear with old
    // contents.
    if (app.editing.CurrentDrawingTool.Type > 0 || (objects && !cells))
        window->Setup();
    else
        window->ResetToNoSection(objects && cells ? 1 : 0);
    showPlaced(app, *window);
    window->raise();
}

void StoreDrawingOptionsText(AppContext& app) {
    if (DrawingToolOptionsWindow* window = FindDrawingToolOptions(app)) window->StoreTypedText();
}

void StoreDrawingOptionsTextSoFar(AppContext& app) {
    if (DrawingToolOptionsWindow* window = FindDrawingToolOptions(app)) window->StoreTypedTextSoFar();
}

}  // namespace qv::app
