#pragma once

#include <QAction>
#include <QString>

#include <filesystem>
#include <string>

#include "app/core/widgets/file_dialog.h"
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

}  // namespace qv::bench
