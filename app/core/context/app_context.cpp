#include "app/core/context/app_context.h"

#include <utility>

#include "app/core/context/modified_flags.h"
#include "app/core/widgets/diagram_window.h"
#include "engine/rungcore.h"

namespace qv::app {

void AppContext::MarkDiagramModified() { MARKDIAGRAMMODIFIED(); }

void AppContext::ClearDiagramModified() {
    ClearModifiedFlags();
    // Saved or replaced: an auto save written before holds older work.
    if (std::exchange(document.AutoSaveHoldsUnsavedWork, false)) CallHook(shellHooks.AutoSaveOvertaken);
}

void AppContext::Redraw() {
    if (document.NewDiagramInProgress) return;
    RedrawDiagramWindows(settings.SplitState, editing.CurrentHighlightArea.data());
    CallHook(editingHooks.RedrawHeldOutlines);
    // Every change of the selection or of the chosen tool is drawn: the
    // options window shows what the panes now show.
    CallHook(editingHooks.KeepDrawingToolOptions);
}

}  // namespace qv::app
