#include "app/editing/menus/rung_number_commands.h"

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/widgets/window_utils.h"
#include "app/editing/cells/rung_numbers.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/dialogs/dialog_support.h"
#include "app/editing/dialogs/get_values_dialog.h"
#include "app/editing/dialogs/set_rung_number_dialog.h"
#include "engine/rungcore.h"

namespace qv::app {

// The edits themselves mark the diagram changed, each number placed or label
// rewritten: a fill that finds no empty cell, or an offset that changes no
// label, leaves the diagram as it was, marks nothing and keeps Undo.
void FillWithRungNumbers(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    RunEdit(app, kUndoFillRungNumbers, [&] {
        if (layer == 1)
            FillRungNumbersDown(app, rung, layer, col);
        else
            FillRungNumbersRight(app, rung, layer, col);
    });
    app.Redraw();
}

void ShowRungNumberOptions(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    RunEdit(app, kUndoNone, [&] {
        LADINDEX before{};
        GETLADINDEX(rung, layer, col, &before);
        SetRungNumberDialog dialog(app, app.window());
        dialog.Setup(rung, layer, col);
        RunCentred(app, dialog);
        // The number belongs to the diagram; the font is a setting of the program.
        LADINDEX after{};
        GETLADINDEX(rung, layer, col, &after);
        if (after.Property1 != before.Property1) app.MarkDiagramModified();
    });
    app.Redraw();
}

void RenumberSelection(AppContext& app) {
    {
        GetValuesDialog dialog(app, app.window());
        dialog.Setup(0, 0, 0, kRenumberOffset, kSignedDigits);
        RunCentred(app, dialog);
        if (dialog.PRV_FormCanceled == 0 && !app.editing.CurrentHighlightArea.empty()) {
            RunEdit(app, kUndoRenumber, [&] {
                RENUMBERLABELS(dialog.PRV_TextBox, dialog.PRV_OptionBoxSelected,
                               app.editing.CurrentHighlightArea.data());
            });
            app.Redraw();
        }
    }
    WaitMouseRelease();
}

}  // namespace qv::app
