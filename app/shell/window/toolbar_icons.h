#pragma once

#include <QIcon>
#include <QString>

namespace qv::app {

// The small pictures of the tool bar buttons, the zoom buttons and the
// power switch, drawn here so the program needs no image files.
QIcon ToolbarIcon(const QString& key);

}  // namespace qv::app
