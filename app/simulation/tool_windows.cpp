#include "app/simulation/tool_windows.h"

#include <QApplication>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"

namespace qv::app {

void StoreToolWindowPlacement(AppContext& app, int toolWindow, const QWidget& widget) {
    constexpr int kTwips = 15;
    ToolWindowPlacement& place = app.settings.ToolWindowPlacements[static_cast<size_t>(toolWindow)];
    place.Left = widget.x() * kTwips;
    place.Top = widget.y() * kTwips;
    place.Width = widget.width() * kTwips;
    place.Height = widget.height() * kTwips;
}

QWidget* FindToolWindow(const AppContext& app, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    if (app.window())
        if (auto* owned = app.window()->findChild<QWidget*>(wanted)) return owned;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == wanted) return top;
    return nullptr;
}

}  // namespace qv::app
