#include "app/printing/printing_install.h"

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/printing/page_info_window.h"
#include "app/printing/print_preview_window.h"
#include "app/printing/printer_services.h"

namespace qv::app {

namespace {

// The print preview's page in the help.
constexpr int32_t kPrintPreviewHelpContext = 39;

}  // namespace

void InstallPrinting(AppContext& app, std::function<void(int32_t context)> help) {
    EditingHooks& hooks = app.editingHooks;
    AppContext* a = &app;
    auto previewHelp = [help] {
        if (help) help(kPrintPreviewHelpContext);
    };
    hooks.PrintDiagram = [a, previewHelp] { PrintDiagram(*a, 0, 0, 0, 0, 0, previewHelp); };
    // The highlighted cells' "Print..." item.
    hooks.PrintDiagramRange = [a, previewHelp](int32_t flag, int32_t firstRung, int32_t lastRung, int32_t firstCol,
                                               int32_t lastCol) {
        PrintDiagram(*a, flag, firstRung, lastRung, firstCol, lastCol, previewHelp);
    };
    hooks.PrintSetup = [a] {
        ReadPrinterCaps(*a);
        ShowPrintSetup(*a, a->window());
    };
    // Without a printer the current printer writes PDF files: it still has a name.
    hooks.HasDefaultPrinter = [a] { return !CurrentPrinterName(*a).empty(); };
    hooks.RunSymbolInformation = [a](int32_t symbolClass) { RunSymbolInformationWindow(a->window(), symbolClass); };
}

}  // namespace qv::app
