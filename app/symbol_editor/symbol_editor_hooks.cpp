/*
 * Opens the symbol editor for the library window and carries each successful save back to that
 * window and to the open diagram. The installed hook gathers folders, tables and callbacks into an
 * environment and runs the editor modally with it. After a save the callback reloads the library
 * list, then RefreshDiagramSymbol swaps the definition and updates the cells that use it.
 */
#include "app/symbol_editor/symbol_editor_hooks.h"

#include <QPointer>
#include <memory>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/context/usage_log.h"
#include "app/editing/cells/undo_redo.h"
#include "app/symbol_editor/symbol_editor_window.h"
#include "app/symbols/library/symbol_extract.h"
#include "app/symbols/window/symbol_library_window.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The cells of symbol k: back to the first frame when the class changed,
// and the map byte of a class whose map value comes from the drawing.
void refreshCells(int32_t k, bool classChanged) {
    SYMBOLCLASSINFO info{};
    // The class is read from the loaded symbol, so this must run after the new definition is in
    // place.
    GETCLASSSTRUCTURE(GETLADSYMBOLCLASS(k), &info);
    const bool drawnMap = info.MapValue == 254 || info.MapValue == 255;
    const int32_t rungs = GETUBLADINDEX(1), cols = GETUBLADINDEX(3);
    for (int32_t rung = 1; rung <= rungs; ++rung)
        for (int32_t layer = 0; layer <= 1; ++layer)
            for (int32_t col = 1; col <= cols; ++col) {
                // Rungs and columns count from 1, layers are 0 and 1. Cells of other symbols are
                // left alone.
                if (GETLADINDEXSYMBOLPTR(rung, layer, col) != k) continue;
                LADINDEX cell{};
                GETLADINDEX(rung, layer, col, &cell);
                if (classChanged) cell.Frame = 0;
                if (drawnMap) cell.MapValue = GETLADSYMBOLMAPVALUE(k);
                SETLADINDEX(rung, layer, col, &cell);
            }
}

}  // namespace

bool RefreshDiagramSymbol(AppContext& app, const std::filesystem::path& library, const std::string& description,
                          const std::string& name, int32_t number) {
    const int32_t k = ISSYMBOLLOADEDINLADSYMBOLARRAY(description.c_str(), name.c_str());
    if (k <= 0) return false;
    // The old class has to be read before the reload replaces it, or a change of class would go
    // unnoticed.
    const int32_t oldClass = GETLADSYMBOLCLASS(k);
    // The diagram's file keeps its copy of the symbol: an edit without an
    // undo step.
    RunEdit(app, kUndoNone, [&] {
        ReloadSymbolDefinition(k, library, number, description);
        refreshCells(k, GETLADSYMBOLCLASS(k) != oldClass);
    });
    app.Redraw();
    return true;
}

void InstallSymbolEditor(AppContext& app) {
    // The hook's lambda shares ownership of the clipboard, while each editor borrows it through
    // the plain pointer in its environment.
    auto clipboard = std::make_shared<DrawEditObjects>(1);
    // The context is captured by reference, so it must outlive the hook.
    app.editingHooks.RunSymbolEditor = [&app, clipboard](QWidget* libraryWindow, bool newSymbol,
                                                         const std::string& symbolName, int32_t symbolClass,
                                                         int32_t classType) {
        auto* library = qobject_cast<SymbolLibraryWindow*>(libraryWindow);
        if (!library) return;
        const SymbolLibrarySettings& settings = library->Settings();
        SymbolEditorEnvironment env;
        env.LibraryFolder = settings.LibraryFolder;
        env.LibraryFileName = settings.LibraryFileName;
        env.LibraryDescription = settings.LibraryDescription;
        env.DataFolder = app.shell.DataFolder;
        env.BackupFolder = app.shell.WorkFolder / kModifiedLibraryFolderName;
        env.ClassTypes = app.shell.Global.ClassTypeTable;
        env.TypeNames = app.shell.Global.DrawingObjectTypeNames;
        env.Clipboard = clipboard.get();
        const std::string description = settings.LibraryDescription;
        env.UsedInDiagram = [description](const std::string& name) {
            return ISSYMBOLLOADEDINLADSYMBOLARRAY(description.c_str(), name.c_str()) > 0;
        };
        // The pointer turns null if the library window is destroyed while the editor runs; the
        // diagram is refreshed even then.
        const QPointer<SymbolLibraryWindow> alive(library);
        // The environment is copied at this point, before RecordUsage and Help are filled in, so
        // this callback may use only the fields set above.
        env.AfterSave = [&app, alive, env](const SymbolToSave& symbol, const SymbolSaveOutcome& outcome) {
            if (alive) alive->LoadLibraryInSymbolLibrary(-1, 0);
            RefreshDiagramSymbol(app, env.LibraryPath(), env.LibraryDescription, symbol.Name, outcome.Number);
        };
        env.RecordUsage = [&app](int32_t counter) { RecordUsage(app.shell.UsageStatistics, counter); };
        env.Help = [&app](int32_t context) { CallHook(app.editingHooks.ShowHelpContext, context); };

        SymbolEditorRequest request;
        request.NewSymbol = newSymbol;
        request.SymbolName = symbolName;
        request.Class = symbolClass;
        request.ClassType = classType;
        QWidget* owner = app.window() ? static_cast<QWidget*>(app.window()) : libraryWindow;
        SymbolEditorWindow editor(env, request, owner);
        // A failed load ends here, before the editor is shown.
        if (editor.LoadFailed()) return;
        editor.exec();
    };
}

}  // namespace qv::app
