#pragma once

// Finds the program's tool windows by their form names.

#include <QWidget>

namespace qv::app {

class AppContext;

// Keeps the window's place in its tool-window placement (in twips).
void StoreToolWindowPlacement(AppContext& app, int toolWindow, const QWidget& widget);

// The top-level or main-window-owned widget of that object name, or null.
QWidget* FindToolWindow(const AppContext& app, const char* name);

}  // namespace qv::app
