#include "app/shell/window/run_mode_wiring.h"

#include <memory>

#include "app/core/context/document_at_rest.h"
#include "app/core/context/editing_hooks.h"
#include "app/core/widgets/diagram_window.h"
#include "app/shell/panes/hover_info.h"
#include "app/shell/panes/loupe_cursor.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/simulation/run_interface.h"
#include "app/simulation/sound_effects.h"

namespace qv::app {

void ConnectRunMode(Application& app) {
    RunInterface& run = AttachRunInterface(app);
    EditingHooks& shell = app.editingHooks;
    RunInterface* r = &run;
    Application* a = &app;
    shell.PowerSwitchClicked = [r] { r->RunMenuClick(); };
    shell.ShowLogWindow = [r](bool show) { r->ShowSimulationLog(show); };
    shell.ShowPanelButtonsWindow = [r](bool show) { r->ShowPanelButtons(show); };

    RunHooks& hooks = run.hooks;
    // The run loop names the pointer's point when it moves and only the
    // window once it rests there: the rest is at the last point named.
    auto lastPoint = std::make_shared<QPoint>();
    hooks.showCellInfo = [a, lastPoint](int32_t window, QPoint point) {
        *lastPoint = point;
        if (window >= 0) ShowCellInfo(*a, window, point, false);
    };
    hooks.showHotAreaInfo = [a, lastPoint](int32_t window) { ShowHotAreaInfo(*a, window, *lastPoint); };
    hooks.loadSoundEffectsForRun = [a] { LoadSoundEffectsForRun(*a); };
    // The design tick moves the magnifying pointer; during a run the run
    // loop does, and a click refreshes its picture.
    hooks.trackMagnifier = [a](int32_t window, QPoint point) {
        MainWindow* main = a->mainWindow();
        if (!main || window < 0 || window > 1) return;
        DiagramWindow* pane = main->diagramWindow(window);
        main->loupe()->TrackPointer(pane->mapToGlobal(point), pane);
    };
    hooks.refreshMagnifier = [a] {
        if (MainWindow* main = a->mainWindow()) main->loupe()->Refresh();
    };
    hooks.enableDrawingToolButtons = [a](int32_t enabled) { EnableDrawingToolButtons(*a, enabled != 0); };
    hooks.bitmapClipMode = [a] { return a->interaction.BitmapClipMode != 0; };
    hooks.endBitmapClipMode = [a] { EndBitmapClipMode(*a); };
    // The editing hooks are read when called, so the editor may fill them
    // after this.
    hooks.saveDisplayAreaAsBitmap = [a](int32_t window) { CallHook(a->editingHooks.SaveDisplayAreaAsBitmap, window); };
    // The run simulates the diagram as the user left it, never half a drag.
    hooks.bringDocumentToRest = [a] { BringDocumentToRest(*a); };
    hooks.clearAllSelections = [a] { CallHook(a->editingHooks.ClearAllSelections); };
    hooks.closeToolWindow = [a](int32_t toolWindow) {
        if (toolWindow == kToolLog) ShowSimulationLog(*a, false);
        if (toolWindow == kToolPanelButtons) ShowPanelButtons(*a, false);
    };
}

}  // namespace qv::app
