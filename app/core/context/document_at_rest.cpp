#include "app/core/context/document_at_rest.h"

#include "app/core/context/app_context.h"
#include "app/core/context/live_changes.h"

namespace qv::app {

bool DocumentAtRest(const AppContext& app) {
    return !AskHook<bool>(app.editingHooks.PaneGestureUnderWay, false) && !LiveChangesWaiting();
}

void BringDocumentToRest(AppContext& app) {
    // The drop first: a new object's band ended here may open its text box.
    CallHook(app.editingHooks.EndPaneGesture);
    CallHook(app.editingHooks.CommitTextEdits);
}

void BringDocumentToRestForCommand(AppContext& app) {
    CallHook(app.editingHooks.EndPaneGestureHoldingTheDocument);
    CallHook(app.editingHooks.CommitTextEdits);
}

}  // namespace qv::app
