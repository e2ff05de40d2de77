#pragma once

#include <benchmark/benchmark.h>

#include <QAction>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>

#include "app/core/widgets/file_dialog.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/clipboard/copy_commands.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"

namespace qv::bench {

// An Edit menu item as the user picks it: the menu set up as it opens, then
// the item; false when the menu does not offer it.
inline bool pickEditItem(app::Application& app, const char* name) {
    app::UpdateEditMenu(app);
    QAction* item = app.mainWindow()->action(QString::fromLatin1(name));
    if (!item || !item->isEnabled()) return false;
    item->trigger();
    return true;
}

// Edit > Insert Template as the user picks it, the file dialog answered
// with `file`; false when the menu does not offer it.
inline bool insertTemplate(app::Application& app, const std::filesystem::path& file) {
    const auto chooseFile = app.editingHooks.ChooseFile;
    app.editingHooks.ChooseFile = [&file](QWidget*, const app::FileDialogRequest&) {
        app::FileDialogResult chosen;
        chosen.Cancel = 0;
        chosen.RetPath = file.parent_path().string() + "/";
        chosen.RetName = file.filename().string();
        return chosen;
    };
    const bool picked = pickEditItem(app, "mnuEditLoadTemplate");
    app.editingHooks.ChooseFile = chooseFile;
    return picked;
}

// Rungs 1 and 2 of `diagram` (`cols` columns), opened, saved as the
// template `file`; false when either fails.
inline bool saveTwoRungTemplate(app::Application& app, const std::string& diagram, int32_t cols,
                                const std::filesystem::path& file) {
    if (app.files.openDiagramFile(app, diagram) != 0) return false;
    app::HighlightCellBlock(app, 1, 1, 2, cols, false);
    return app::SaveSelectionAsTemplate(app, file.string(), "Two rungs") == 0 && std::filesystem::exists(file);
}

// Insert Template of `file` timed, with the redraw after it. Before each
// iteration, untimed, `diagram` is opened afresh and `prepare` run; after
// each, untimed, `check` looks at what the template did. Either gives a
// reason to stop (the benchmark skipped with it), or nullptr.
inline void timeInsertTemplate(benchmark::State& state, app::Application& app, const std::string& diagram,
                               const std::filesystem::path& file, const std::function<const char*()>& prepare,
                               const std::function<const char*()>& check) {
    for (auto _ : state) {
        state.PauseTiming();
        const char* stop = app.files.openDiagramFile(app, diagram) != 0 ? "the diagram did not open" : prepare();
        if (stop) {
            state.SkipWithError(stop);
            break;
        }
        state.ResumeTiming();
        if (!insertTemplate(app, file)) {
            state.SkipWithError("the Edit menu does not offer Insert Template");
            break;
        }
        app.Redraw();
        state.PauseTiming();
        if ((stop = check())) {
            state.SkipWithError(stop);
            break;
        }
        state.ResumeTiming();
    }
}

}  // namespace qv::bench
