/*
 * Records a widget's position and size in the settings, converted from pixels to twips, and looks
 * widgets up by their object name.
 */
#include "app/simulation/tool_windows.h"

#include <QApplication>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/twips.h"

namespace qv::app {

void StoreToolWindowPlacement(AppContext& app, int toolWindow, const QWidget& widget) {
    ToolWindowPlacement& place = app.settings.ToolWindowPlacements[static_cast<size_t>(toolWindow)];
    place.Left = PixelsToTwips(widget.x());
    place.Top = PixelsToTwips(widget.y());
    place.Width = PixelsToTwips(widget.width());
    place.Height = PixelsToTwips(widget.height());
}

QWidget* FindToolWindow(const AppContext& app, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    // Children of the main window are searched first, so one of them wins over a top-level widget
    // of the same name. Without a main window the search goes straight to the top-level widgets.
    if (app.window())
        if (auto* owned = app.window()->findChild<QWidget*>(wanted)) return owned;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == wanted) return top;
    return nullptr;
}

}  // namespace qv::app
