#include "app/shell/window/tool_windows.h"

#include <QApplication>
#include <filesystem>

#include "app/core/context/tool_window_place.h"
#include "app/core/context/usage_log.h"
#include "app/editing/editor/diagram_editor.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/core/util/color_schemes.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/simulation/tool_windows.h"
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
    // The settings hold the description as text; the window as stored.
    settings.LibraryDescription = utf8ToCp1252(recent.Description);
    // Until the user has opened a library, the shipped standard one is shown.
    // The settings keep a library by its description and folder only; the
    // window finds its file by the description.
    if (settings.LibraryDescription.empty() && settings.LibraryFileName.empty() &&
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

// Placement 1 in twips: where the window stands and how large it is.
void placeLibraryWindow(const Application& app, SymbolLibraryWindow& window) {
    constexpr int kTwips = 15;
    const ToolWindowPlacement& place = app.settings.ToolWindowPlacements[kToolSymbolLibrary];
    if (place.Width > 0 && place.Height > 0) window.resize(place.Width / kTwips, place.Height / kTwips);
    PlaceToolWindow(app, window, kToolSymbolLibrary);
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
                         recent.Description = cp1252ToUtf8(settings.LibraryDescription);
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
    placeLibraryWindow(app, *window);
    window->Startup();
    // From now on the user's moves and sizes are kept for the next start.
    QObject::connect(window, &SymbolLibraryWindow::placementChanged, window, [&app, window] {
        StoreToolWindowPlacement(app, kToolSymbolLibrary, *window);
    });
    return window;
}

SymbolLibraryWindow* libraryWindow(const Application& app) {
    return app.mainWindow() ? app.mainWindow()->findChild<SymbolLibraryWindow*>(QStringLiteral("frmSymbolLibrary"))
                            : nullptr;
}

}  // namespace

void PrepareSymbolLibraryWindow(Application& app) {
    if (!app.mainWindow() || libraryWindow(app)) return;
    makeLibraryWindow(app);
}

void ConnectToolWindows(Application& app) {
    EditingHooks& hooks = app.editingHooks;
    if (hooks.ShowSymbolLibraryWindow) return;
    hooks.SymbolLibraryVisible = [&app] {
        const SymbolLibraryWindow* library = libraryWindow(app);
        return library && library->isVisible();
    };
    hooks.ShowSymbolLibraryWindow = [&app](bool show) {
        SymbolLibraryWindow* library = libraryWindow(app);
        if (!show) {
            if (library) library->hide();
            return;
        }
        if (!library) library = makeLibraryWindow(app);
        // Made at start-up before the main window had its size: placed now.
        if (!library->isVisible()) PlaceToolWindow(app, *library, kToolSymbolLibrary);
        // Shown, it takes no keyboard: the user's command gives it that.
        library->show();
        library->setEnabled(true);
    };
    hooks.CheckSymbolLibraryUpdate = [&app] {
        if (SymbolLibraryWindow* library = libraryWindow(app)) library->CheckForUpdate();
    };
}

void CloseDocumentTools(Application& app) {
    // Kept for the new document, the tool would draw on with no options
    // window, and its zoom window would open under a pointer that rested
    // on that window as it went.
    if (app.editing.CurrentDrawingTool.Type > 0) {
        CancelDrawingTool(app, 0);
        CallHook(app.editingHooks.UpdateDrawingToolOptions, false);
    }
    SetDrawingToolButtons(app, 0);
    CallHook(app.editingHooks.ShowDrawingToolOptions, false);
}

void HideEveryOtherWindow(Application& app) {
    // A tool window's close only hides it, and Qt's quit stops at the first
    // window that refuses its close: left to the quit, a window or two would
    // stay open, and the program with them.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != app.mainWindow() && window->isVisible()) window->hide();
}

void ScreenSchemeChanged(Application& app) {
    MainWindow* window = app.mainWindow();
    if (!window) return;
    window->ApplyBackgroundColour(app.settings.ColorSchemes[0].Slot[kSchemeBackgroundWord]);
    if (auto* library = window->findChild<SymbolLibraryWindow*>()) library->SetRedrawPending();
    app.Redraw();
}

}  // namespace qv::app
