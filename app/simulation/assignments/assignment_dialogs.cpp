/*
 * Runs the three assignment dialogs modally and plugs them into the editing hooks, so that editing
 * code can open them without knowing their classes. Each run builds the dialog on the stack,
 * connects its help signal, lets Setup read the cell, clears the library's tooltip and blocks in
 * exec until the user closes it.
 */
#include "app/simulation/assignments/assignment_dialogs.h"

#include <QDialog>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/simulation/assignments/assignment_dialog.h"
#include "app/simulation/assignments/contact_logic_dialog.h"
#include "app/simulation/assignments/delay_setting_dialog.h"
#include "app/symbols/window/symbol_library_window.h"

namespace qv::app {

namespace {

// The library's hover tip would stand over the dialog: it goes first.
void hideLibraryToolTip(AppContext& app) {
    // Does nothing when there is no shell window or it holds no symbol library.
    if (ShellWindow* window = app.window())
        if (auto* library = window->findChild<SymbolLibraryWindow*>()) library->ResetToolTip();
}

// Works for any dialog with a helpRequested signal. The function is copied into the connection,
// which ends with the dialog; an empty one is skipped.
template <class Dialog>
void connectHelp(Dialog& dialog, const ShowHelpFunction& help) {
    QObject::connect(&dialog, &Dialog::helpRequested, &dialog, [help](int context) {
        if (help) help(context);
    });
}

}  // namespace

void RunAssignmentDialog(AppContext& app, const ShowHelpFunction& help, int32_t rung, int32_t layer, int32_t col,
                         int32_t classType, int32_t symbolClass, int32_t setType) {
    AssignmentDialog dialog(app, app.window());
    connectHelp(dialog, help);
    dialog.Setup(rung, layer, col, classType, symbolClass, setType);
    // Has to follow Setup, as it picks the tab and the selected line from the child read there.
    dialog.SetTabRow(classType, setType);
    hideLibraryToolTip(app);
    dialog.exec();
    // The new group is drawn highlighted.
    if (dialog.stored()) app.Redraw();
}

void RunDelaySettingDialog(AppContext& app, const ShowHelpFunction& help, int32_t type, int32_t rung, int32_t layer,
                           int32_t col) {
    DelaySettingDialog dialog(app, app.window());
    connectHelp(dialog, help);
    dialog.Setup(type, rung, layer, col);
    hideLibraryToolTip(app);
    dialog.exec();
}

void RunContactLogicDialog(AppContext& app, const ShowHelpFunction& help, int32_t rung, int32_t layer, int32_t col) {
    ContactLogicDialog dialog(app, app.window());
    connectHelp(dialog, help);
    dialog.Setup(rung, layer, col);
    hideLibraryToolTip(app);
    dialog.exec();
}

// The hooks keep a pointer to the context and their own copies of the help function. The context
// must therefore outlive them, while the caller's function need not.
void InstallAssignmentDialogs(AppContext& app, ShowHelpFunction help) {
    EditingHooks& hooks = app.editingHooks;
    AppContext* a = &app;
    hooks.RunAssignmentDialog = [a, help](int32_t rung, int32_t layer, int32_t col, int32_t classType,
                                          int32_t symbolClass, int32_t setType) {
        RunAssignmentDialog(*a, help, rung, layer, col, classType, symbolClass, setType);
    };
    hooks.RunDelaySettingDialog = [a, help](int32_t type, int32_t rung, int32_t layer, int32_t col) {
        RunDelaySettingDialog(*a, help, type, rung, layer, col);
    };
    hooks.RunContactLogicDialog = [a, help](int32_t rung, int32_t layer, int32_t col) {
        RunContactLogicDialog(*a, help, rung, layer, col);
    };
}

}  // namespace qv::app
