/*
 * Fills two editing hooks with lambdas that keep a pointer to the context, which therefore has to
 * stay alive while either can be called.
 */
#include "app/options/options_installer.h"

#include "app/core/context/app_context.h"
#include "app/options/diagram_options_dialog.h"
#include "app/options/environment_options_dialog.h"

namespace qv::app {

void InstallOptionsDialogs(AppContext& app) {
    AppContext* context = &app;
    app.editingHooks.ShowEnvironmentOptions = [context] { ShowEnvironmentOptions(*context); };
    app.editingHooks.ShowDiagramOptionsDialog = [context](int32_t tab) { ShowDiagramOptions(*context, tab); };
}

}  // namespace qv::app
