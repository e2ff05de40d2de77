#include "app/dxf/dxf_install.h"

#include "app/core/context/app_context.h"
#include "app/dxf/dxf_export.h"

namespace qv::app {

void InstallDxfExport(AppContext& app) {
    AppContext* a = &app;
    app.editingHooks.ExportDxf = [a](const std::string& path) {
        const int32_t result = ExportDxf(*a, path);
        // The panes show the objects placed for them again.
        a->Redraw();
        return result;
    };
}

}  // namespace qv::app
