#include "app/shell/window/tool_windows.h"

#include <QPointer>
#include <filesystem>

#include "app/core/context/usage_log.h"
#include "app/editing/editor/diagram_editor.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/symbols/window/symbol_library_window.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr const char* kStandardLibraryFileName = "STANDARD.SLB";

SymbolLibrarySettings librarySettings(const Application& app) {
    SymbolLibrarySettings settings;
    const FileDialogState& recent = app.settings.RecentFileUse[kSlotSymbolLibrary];
    settings.LibraryFolder = recent.Folder;
    settings.LibraryFileName = recent.FileName;
    settings.LibraryDescription = recent.Description;
    // Until the user has opened a library, the shipped standard one is shown.
    if (settings.LibraryFileName.empty() &&
        std::filesystem::is_regular_file(app.shell.DataFolder / kStandardLibraryFileName)) {
        settings.LibraryFolder = app.shell.DataFolder;
        settings.LibraryFileName = kStandardLibraryFileName;
        settings.LibraryDescription = "Standard Library";
    }
    settings.DisplayFilter = static_cast<uint32_t>(app.settings.DisplayFilter);
    settings.MultipleFilters = app.settings.MultipleFilters;
    settings.Zoom = app.settings.LibraryZoom;
    return settings;
}

SymbolLibraryWindow* makeLibraryWindow(Application& app) {
    SymbolLibraryContext context;
    context.WorkFolder = app.shell.WorkFolder;
    context.DataFolder = app.shell.DataFolder;
    context.ClassTypes = app.shell.Global.ClassTypeTable;
    context.Palette = kStandardPalette;
    auto* window = new SymbolLibraryWindow(context, librarySettings(app), app.mainWindow());
    window->setWindowFlag(Qt::Tool);
    QObject::connect(window, &SymbolLibraryWindow::visibilityRequested, window,
                     [&app](bool visible) { ShowSymbolLibrary(app, visible); });
    QObject::connect(window, &SymbolLibraryWindow::usageRecorded, window,
                     [&app](int counter) { RecordUsage(app.shell.UsageStatistics, counter); });
    QObject::connect(window, &SymbolLibraryWindow::settingsChanged, window,
                     [&app](const SymbolLibrarySettings& settings) {
                         FileDialogState& recent = app.settings.RecentFileUse[kSlotSymbolLibrary];
                         recent.Folder = settings.LibraryFolder.string();
                         recent.FileName = settings.LibraryFileName;
                         recent.Description = settings.LibraryDescription;
                         app.settings.DisplayFilter = static_cast<int32_t>(settings.DisplayFilter);
                         app.settings.MultipleFilters = settings.MultipleFilters;
                         app.settings.LibraryZoom = settings.Zoom;
                     });
    QObject::connect(window, &SymbolLibraryWindow::symbolEditorRequested, window,
                     [&app, window](bool newSymbol, const QString& name, int symbolClass, int classType) {
                         CallHook(app.editingHooks.RunSymbolEditor, window, newSymbol,
                                  utf8ToCp1252(name.toStdString()), symbolClass, classType);
                     });
    // The pick goes into the diagram through the editor.
    if (DiagramEditor* editor = FindDiagramEditor(app)) editor->connectSymbolLibrary(window);
    window->Startup();
    return window;
}

}  // namespace

void ConnectToolWindows(Application& app) {
    EditingHooks& hooks = app.editingHooks;
    if (hooks.ShowSymbolLibraryWindow) return;
    auto library = std::make_shared<QPointer<SymbolLibraryWindow>>();
    hooks.SymbolLibraryVisible = [library] { return !library->isNull() && (*library)->isVisible(); };
    hooks.ShowSymbolLibraryWindow = [&app, library](bool show) {
        if (!show) {
            if (!library->isNull()) (*library)->hide();
            return;
        }
        if (library->isNull()) *library = makeLibraryWindow(app);
        (*library)->show();
        (*library)->setEnabled(true);
        (*library)->activateWindow();
    };
    hooks.CheckSymbolLibraryUpdate = [library] {
        if (!library->isNull()) (*library)->CheckForUpdate();
    };
}

}  // namespace qv::app
