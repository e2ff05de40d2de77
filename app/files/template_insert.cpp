/*
 * Pastes a template file into the open diagram through the editing hooks, shows a working status
 * while that runs, and remembers the template when it succeeds.
 */
#include "app/files/template_insert.h"

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/path_text.h"
#include "app/core/widgets/file_dialog_state.h"

namespace qv::app {

namespace {
constexpr int32_t kUndoInsertTemplate = 8;
constexpr int32_t kTemplateKind = 7;
constexpr int32_t kStatusWorking = 9;
}  // namespace

int32_t LoadTemplateIntoDiagram(AppContext& app, const std::string& folder, const std::string& name,
                                const std::string& description, int32_t rung, int32_t col, int32_t scrollAfter) {
    EditingHooks& hooks = app.editingHooks;
    CallHook(hooks.ClearAllSelections);
    app.window()->ShowStatusMessage(kStatusWorking);
    // What the paste places is the insert's undoable edit.
    const int32_t result = AskHook<int32_t>(hooks.PasteFromDataFile, -1, CombinePath(folder, name), kTemplateKind,
                                            rung, col, scrollAfter, 1, kUndoInsertTemplate);
    // Redraw and status reset run after a failed paste too, so the working message does not stay
    // on screen.
    app.Redraw();
    app.window()->ShowStatusMessage(0);
    // A failed paste leaves the slot with the template remembered before.
    if (result != -1) app.settings.RecentFileUse[kSlotTemplate] = FileDialogState{name, folder, description};
    return result;
}

}  // namespace qv::app
