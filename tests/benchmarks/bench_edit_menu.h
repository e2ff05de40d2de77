#pragma once

#include <QAction>
#include <QString>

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

}  // namespace qv::bench
