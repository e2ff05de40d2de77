// The library symbol armed for placing: the pointer over the diagram panes
// and the status bar show it while it lasts.

#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/widgets/diagram_window.h"
#include "app/editing/drawing/object_creation.h"
#include "app/editing/editor/diagram_editor.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// A cross hair with a small contact beside it: the press places a symbol.
QCursor armedCursor() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const auto draw = [&](const QColor& colour, int width) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(8, 0, 8, 16);
        painter.drawLine(0, 8, 16, 8);
        painter.drawRect(15, 17, 15, 12);
        painter.drawLine(19, 19, 19, 27);
        painter.drawLine(26, 19, 26, 27);
        painter.drawLine(15, 23, 19, 23);
        painter.drawLine(26, 23, 30, 23);
    };
    draw(Qt::white, 3);
    draw(Qt::black, 1);
    painter.end();
    return QCursor(picture, 8, 8);
}

}  // namespace

void DiagramEditor::setLibraryPick(const LibraryPick& pick) {
    pick_ = pick;
    armed_ = pick.Symbol > 0;
    // A symbol to place ends the drawing tool: the next click places it.
    if (armed_ && app_.editing.CurrentDrawingTool.Type > 0) EndDrawingTool(app_);
    showArmedState();
}

void DiagramEditor::Disarm() {
    if (!armed_) return;
    armed_ = false;
    showArmedState();
}

std::string DiagramEditor::ArmedStatusText() const {
    if (!armed_) return {};
    std::string name = pick_.Name;
    name.erase(name.find_last_not_of(' ') + 1);
    return "Placing " + cp1252ToUtf8(name) + ": click an empty cell to place it. Escape or a right click stops placing.";
}

void DiagramEditor::showArmedState() {
    ShellWindow* window = app_.window();
    if (!window) return;
    for (int32_t w = 0; w < 2; ++w) {
        DiagramWindow* pane = window->diagramWindow(w);
        if (!pane) continue;
        // The shell's pointer shapes show it in place of the plain cross hair.
        pane->setProperty("armedCursor", armed_ ? QVariant::fromValue(armedCursor()) : QVariant());
        if (armed_) pane->setCursor(armedCursor());
        if (!armed_ && pane->cursor().shape() == Qt::BitmapCursor) pane->setCursor(Qt::CrossCursor);
    }
    window->ShowStatusMessage(0);
}

}  // namespace qv::app
