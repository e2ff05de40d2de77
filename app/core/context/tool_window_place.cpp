#include "app/core/context/tool_window_place.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <array>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/widgets/diagram_window.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int kTwips = 15;
// A few pixels between the window and whatever it stands beside.
constexpr int kGap = 4;

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<qint64>(both.width()) * both.height();
}

QRect insideScreen(QRect box, const QRect& screen) {
    box.moveLeft(std::clamp(box.left(), screen.left(), std::max(screen.left(), screen.right() - box.width() + 1)));
    box.moveTop(std::clamp(box.top(), screen.top(), std::max(screen.top(), screen.bottom() - box.height() + 1)));
    return box;
}

QRect screenOf(const QWidget* widget) {
    QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

QRect VisiblePaneRect(const QWidget& pane) {
    // The pane reaches past its frame on every side (the drawing overlap), up
    // under the tool bar: only the part inside the frame is seen.
    QRect seen(pane.mapToGlobal(QPoint(0, 0)), pane.size());
    if (const QWidget* frame = pane.parentWidget()) {
        const QRect inside = frame->contentsRect();
        seen &= QRect(frame->mapToGlobal(inside.topLeft()), inside.size());
    }
    return seen;
}

QPoint ToolWindowSpot(QSize frame, QRect mainFrame, QRect diagram, QRect drawn, QRect screen,
                      const QList<QRect>& taken) {
    const int w = frame.width(), h = frame.height();
    // Outside the main window first (right, left, below, above), then the
    // diagram's own corners, right-hand ones first; each column of places
    // also steps down past the windows already open.
    std::vector<QPoint> candidates = {
        {mainFrame.right() + 1 + kGap, mainFrame.top()},
        {mainFrame.left() - w - kGap, mainFrame.top()},
        {mainFrame.left(), mainFrame.bottom() + 1 + kGap},
        {mainFrame.left(), mainFrame.top() - h - kGap},
        {diagram.right() - w - kGap, diagram.top() + kGap},
        {diagram.right() - w - kGap, diagram.bottom() - h - kGap},
        {diagram.left() + kGap, diagram.bottom() - h - kGap},
        {diagram.left() + kGap, diagram.top() + kGap},
    };
    for (const QRect& other : taken) {
        candidates.push_back({other.left(), other.bottom() + 1 + kGap});
        candidates.push_back({other.right() + 1 + kGap, other.top()});
        candidates.push_back({other.left() - w - kGap, other.top()});
    }
    // What the window hides counts: the main window's bars most (the menus
    // and tool bar above the diagram, the zoom list, scroll bars and status
    // line around and below it), then the other tool windows, then the
    // diagram.
    const QRect seen = diagram.intersected(mainFrame);
    const auto bars = [&](const QRect& box) { return overlap(box, mainFrame) - overlap(box, seen); };
    QPoint best = insideScreen(QRect(candidates.front(), frame), screen).topLeft();
    qint64 bestCost = -1;
    for (const QPoint& at : candidates) {
        const QRect box = insideScreen(QRect(at, frame), screen);
        qint64 cost = overlap(box, diagram) + 2 * overlap(box, drawn) + 8 * bars(box);
        for (const QRect& other : taken) cost += 4 * overlap(box, other);
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = box.topLeft();
        }
    }
    return best;
}

bool StoredPlaceUsable(QPoint place, QSize frame, QRect screen) {
    if (place == QPoint(0, 0)) return false;

    // The title bar must be reachable: its middle on the screen.
    const QPoint titleMiddle(place.x() + std::max(frame.width(), 1) / 2, place.y() + 4);
    return screen.contains(titleMiddle);
}

void PlaceToolWindow(const AppContext& app, QWidget& tool, int toolWindow) {
    const ToolWindowPlacement& stored = app.settings.ToolWindowPlacements[static_cast<size_t>(toolWindow)];
    const QWidget* main = app.window();
    const QRect screen = screenOf(main ? main : &tool);
    QSize frame = tool.frameGeometry().size().expandedTo(tool.size());
    // A window never shown has no title bar and borders yet: the window
    // manager's are taken to be the main window's.
    if (main && tool.frameGeometry().size() == tool.size())
        frame += main->frameGeometry().size() - main->geometry().size();
    const QPoint place(stored.Left / kTwips, stored.Top / kTwips);
    // The first-start place is nobody's choice: it stands wherever the main
    // window happens to be, over its menus as often as not.
    const FirstToolWindowPlace& first = kFirstToolWindowPlaces[static_cast<size_t>(toolWindow)];
    const bool given = stored.Left != first.Left || stored.Top != first.Top;
    if (!main || (given && StoredPlaceUsable(place, frame, screen))) {
        tool.move(place);
        return;
    }
    QRect diagram, drawn;
    for (int32_t w = 0; w < 2; ++w) {
        const QWidget* pane = app.window()->diagramWindow(w);
        if (pane && pane->isVisible()) diagram |= VisiblePaneRect(*pane);
    }
    if (diagram.isEmpty()) diagram = main->geometry();
    // The drawn circuit matters more than the empty pane around it.
    if (const QWidget* pane = app.window()->diagramWindow(0)) {
        const QPoint origin = pane->mapToGlobal(QPoint(-app.window()->hScroll(0)->value(), -app.window()->vScroll(0)->value()));
        drawn = QRect(origin, QSize(GETDISPLAYTOTALSIZEX(0), GETDISPLAYTOTALSIZEY(0))).intersected(diagram);
    }
    QList<QRect> taken;
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != &tool && other != main && other->isVisible() && (other->windowFlags() & Qt::Tool) == Qt::Tool)
            taken.append(other->frameGeometry());
    tool.move(ToolWindowSpot(frame, main->frameGeometry(), diagram, drawn, screen, taken));
}

}  // namespace qv::app
