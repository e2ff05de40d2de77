/*
 * These tests check where a tool window opens and when a remembered place may be used again. Each
 * spot case gives the rectangles of the main window, the diagram pane, the drawn circuit and any
 * tool windows already open, and the area the answer must lie in. The exact point is left free, so
 * the placing may change within that area.
 */
#include <gtest/gtest.h>

#include "app/core/context/tool_window_place.h"

namespace {

using qv::app::StoredPlaceUsable;
using qv::app::ToolWindowSpot;

const QRect kScreen(0, 0, 1280, 1024);
const QSize kTool(300, 200);

struct SpotCase {
    const char* name;
    QRect main, diagram, drawn;
    QList<QRect> taken;
    QRect wanted;  // the spot must lie inside this
};

// Wherever the main window stands, the tool window opens on the screen,
// off the menus and tool bar, off the circuit where there is room.
TEST(ToolWindowSpot, OpensBesideTheMainWindowOffTheMenusAndTheCircuit) {
    // In the first case the main window ends at 800 and the wanted strip starts at 804, leaving
    // 1280 - 804 = 476 pixels, enough for the 300 of the tool window.
    const SpotCase cases[] = {
        {"room on the right", {0, 0, 800, 700}, {0, 90, 780, 580}, {0, 90, 700, 580}, {}, {804, 0, 476, 1024}},
        {"room on the left", {480, 0, 800, 700}, {480, 90, 780, 580}, {480, 90, 700, 580}, {}, {0, 0, 476, 1024}},
        {"full screen: over the empty part of the pane", {0, 0, 1280, 1024}, {0, 96, 1260, 880},
         {0, 96, 760, 880}, {}, {761, 96, 519, 880}},
        {"full screen, a tool window already there: below it", {0, 0, 1280, 1024}, {0, 96, 1260, 880},
         {0, 96, 760, 880}, {QRect(952, 100, 300, 200)}, {761, 301, 519, 700}},
        {"full screen, the circuit filling the pane: over it, not over the bars below", {0, 0, 1280, 1024},
         {0, 96, 1260, 880}, {0, 96, 1260, 880}, {}, {0, 96, 1280, 880}},
        {"under the screen's bottom: on the pane, not over the bars below", {0, 124, 1280, 900},
         {0, 220, 1260, 680}, {0, 220, 1260, 680}, {}, {0, 220, 1280, 680}},
    };
    for (const SpotCase& c : cases) {
        const QPoint at = ToolWindowSpot(kTool, c.main, c.diagram, c.drawn, kScreen, c.taken);
        const QRect box(at, kTool);
        EXPECT_TRUE(kScreen.contains(box)) << c.name;
        // The whole box has to fit, not just its corner. With a window already at y 100 to 299,
        // the new one has to start at 301 or lower.
        EXPECT_TRUE(c.wanted.contains(box)) << c.name << ": at " << at.x() << "," << at.y();
        // Never over the menus and tool bar of the main window.
        EXPECT_FALSE(box.intersects(QRect(c.main.left(), c.main.top(), c.main.width(), c.diagram.top() - c.main.top())))
            << c.name;
    }
}

TEST(ToolWindowSpot, AStoredPlaceCountsOnlyWhenSetAndOnTheScreen) {
    // 0, 0 means that no place was stored, although the point itself is on the screen.
    EXPECT_FALSE(StoredPlaceUsable({0, 0}, kTool, kScreen)) << "never placed";
    EXPECT_TRUE(StoredPlaceUsable({600, 400}, kTool, kScreen));
    // The window would reach 1400 across and 1100 down, but 180 x 124 pixels of it stay on the
    // screen, its title bar among them.
    EXPECT_TRUE(StoredPlaceUsable({1100, 900}, kTool, kScreen)) << "partly off, title bar reachable";
    EXPECT_FALSE(StoredPlaceUsable({2000, 300}, kTool, kScreen)) << "a screen no longer there";
    EXPECT_FALSE(StoredPlaceUsable({-400, 300}, kTool, kScreen));
    // The lower 100 pixels would show, yet the window could not be dragged back by its title bar.
    EXPECT_FALSE(StoredPlaceUsable({300, -100}, kTool, kScreen)) << "title bar above the screen";
}

}  // namespace
