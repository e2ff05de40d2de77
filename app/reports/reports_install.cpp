/*
 * Connects the editing hook for printing to the two reports, ignoring other report numbers.
 */
#include "app/reports/reports_install.h"

#include "app/core/context/app_context.h"
#include "app/reports/general_report.h"
#include "app/reports/technical_report.h"

namespace qv::app {

void InstallReports(AppContext& app) {
    // The hook keeps this address, so the context must stay in place while the hook can be called.
    AppContext* a = &app;
    app.editingHooks.PrintReport = [a](int32_t report) {
        if (report == 0) PrintDiagramSummaryReport(*a);
        else if (report == 1) PrintCircuitDeviceReport(*a);
    };
}

}  // namespace qv::app
