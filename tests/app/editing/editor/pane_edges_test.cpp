// A new diagram's first rung (its power points) and first column lie whole
// inside the visible part of each pane, at any zoom and in a split view,
// and presses there reach their cells.

#include <QScrollBar>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "app/core/widgets/diagram_window.h"
#include "app/editing/cells/cell_selection.h"
#include "app/shell/window/display_presets.h"
#include "app/shell/window/main_window.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"

namespace {

using qv::test::EditingTest;

RUNGCORE_RECT united(const RUNGCORE_RECT& a, const RUNGCORE_RECT& b) {
    // A text box of no size is not drawn.
    if (b.Right < b.Left || b.Bottom < b.Top) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

class PaneEdgesTest : public EditingTest {
protected:
    // The program's own new diagram: its power points in the first rung.
    bool startWithNewDiagram() {
        if (!startWithDiagram(4, 4)) return false;
        window().resize(1024, 700);
        window().show();
        QApplication::processEvents();
        app->settings.NewDiagramRungs = 20;
        app->settings.NewDiagramColumns = 8;
        app->settings.NewDiagramPowerType = 1;
        app->settings.NewDiagramRungNumbers = 0;
        app->NewDiagramFromDefaults(0, 1);
        QApplication::processEvents();
        return true;
    }

    void zoom(int32_t p, float z) {
        window().ZoomDiagramWindow(p, z, true, 1, false, false, 0);
        QApplication::processEvents();
    }

    // What of pane p its frame shows, in the pane's pixels.
    QRect visible(int32_t p) {
        const QWidget* frame = pane(p)->parentWidget();
        return {pane(p)->mapFrom(frame, QPoint(0, 0)), frame->size()};
    }

    // Symbol box, connecting lines and text boxes of a cell, in pane pixels.
    RUNGCORE_RECT extent(int32_t rung, int32_t layer, int32_t col, int32_t p) {
        SYMBOLSIZE size{};
        GETDLLSYMBOLSIZESTRUCTURE(&size, p);
        FONTOPTIONS formats[3]{};
        GETDLLDESCRIPTIONSTRUCTURE(p, &formats[0]);
        GETDLLWIREIDSTRUCTURE(p, &formats[1]);
        GETDLLTERMINALIDSTRUCTURE(p, &formats[2]);
        const RUNGCORE_RECT symbol = symbolBox(rung, layer, col, p);
        RUNGCORE_RECT e = symbol, part{};
        for (int32_t rightBottom = 0; rightBottom <= 1; ++rightBottom) {
            GETLINEXYFROMSYMXY(&size, layer, rightBottom, &symbol, &part, 0);
            e = united(e, part);
        }
        GETDESCBOXXYFROMSYMXY(&formats[0], layer, &symbol, &part);
        e = united(e, part);
        for (const FONTOPTIONS* ids : {&formats[1], &formats[2]}) {
            GETLTBOXIDXYFROMSYMXY(ids, layer, &symbol, &part);
            e = united(e, part);
            GETRBBOXIDXYFROMSYMXY(ids, layer, &symbol, &part);
            e = united(e, part);
        }
        return e;
    }

    std::vector<RUNGCORE_CELL> powerPointCells() {
        std::vector<RUNGCORE_CELL> cells;
        for (int32_t i = 1; i <= GETUBPOWERPOINT(); ++i) {
            POWERPOINT point{};
            GETPOWERPOINTSTRUCTURE(i, &point);
            if (point.Used != 0) cells.push_back({point.Rung, point.Layer, point.Col});
        }
        return cells;
    }

    // Every part of the power points' cells and of the first column's cells
    // in the first rungs lies inside the frame, off its top and left edges.
    void expectFirstRowAndColumnShown(int32_t p) {
        ASSERT_EQ(window().vScroll(p)->value(), window().vScroll(p)->minimum());
        ASSERT_EQ(window().hScroll(p)->value(), window().hScroll(p)->minimum());
        const QRect shown = visible(p);
        std::vector<RUNGCORE_CELL> cells = powerPointCells();
        ASSERT_FALSE(cells.empty());
        for (int32_t rung = 1; rung <= 3; ++rung)
            for (int32_t layer = 0; layer <= 1; ++layer) cells.push_back({rung, layer, 1});
        for (const RUNGCORE_CELL& c : cells) {
            const RUNGCORE_RECT e = extent(c.Rung, c.Layer, c.Col, p);
            const std::string where = "pane " + std::to_string(p) + " cell " + std::to_string(c.Rung) + "," +
                                      std::to_string(c.Layer) + "," + std::to_string(c.Col);
            EXPECT_GT(e.Left, shown.left()) << where;
            EXPECT_GT(e.Top, shown.top()) << where;
            EXPECT_LE(e.Right, shown.right()) << where;
            EXPECT_LE(e.Bottom, shown.bottom()) << where;
        }
    }
};

TEST_F(PaneEdgesTest, TheFirstRungAndColumnLieInsideThePaneAtEveryZoom) {
    ASSERT_TRUE(startWithNewDiagram());
    for (const float z : {1.0f, 0.5f, 0.2f}) {
        SCOPED_TRACE(z);
        zoom(0, z);
        ASSERT_FLOAT_EQ(GETSCREENZOOMVALUE(0), z);
        expectFirstRowAndColumnShown(0);
        // The pane still reaches as far beyond its frame on every side.
        const int32_t hidden = window().diagramWindow(0)->hiddenMargin();
        EXPECT_EQ(pane()->pos(), QPoint(-hidden, -hidden));
        EXPECT_EQ(pane()->size(), pane()->parentWidget()->size() + QSize(2 * hidden, 2 * hidden));
        if (z == 1.0f) qv::test::saveWindowShot(window(), "pane_edges_new_diagram");
    }
}

TEST_F(PaneEdgesTest, BothPanesOfASplitViewShowTheFirstRungAndColumn) {
    ASSERT_TRUE(startWithNewDiagram());
    window().SetSplitScreen(1);
    window().ResizeDiagramWindows(0, 0, 1);
    zoom(1, 0.5f);
    app->Redraw();
    QApplication::processEvents();
    expectFirstRowAndColumnShown(0);
    expectFirstRowAndColumnShown(1);
    qv::test::saveWindowShot(window(), "pane_edges_split");
}

// A display setting whose text boxes reach further out of the first cells
// gets the wider strip of margin it needs as soon as it is chosen.
TEST_F(PaneEdgesTest, EveryDisplaySettingKeepsTheFirstRungAndColumnInView) {
    ASSERT_TRUE(startWithNewDiagram());
    std::set<int32_t> margins;
    for (int32_t index = 1; index <= 52; ++index) {
        SCOPED_TRACE(index);
        qv::app::DisplaySettingsChosen(*app, index);
        QApplication::processEvents();
        const int32_t hidden = window().diagramWindow(0)->hiddenMargin();
        EXPECT_EQ(hidden, qv::app::HiddenPaneMargin(0));
        margins.insert(hidden);
        expectFirstRowAndColumnShown(0);
    }
    EXPECT_GT(margins.size(), 1u) << "the settings differ in how far their boxes reach";
}

// Picture, press areas and map agree: the centre of a power point and the
// end of its line on the first rung line are reached inside the frame, and
// a right press there asks for the power point's menu on its cell.
TEST_F(PaneEdgesTest, PressesOnTheFirstRungReachTheirCells) {
    ASSERT_TRUE(startWithNewDiagram());
    struct Request {
        QString menu;
        int rung, layer, col;
    };
    std::vector<Request> requests;
    QObject::connect(editor, &qv::app::DiagramEditor::cellMenuRequested, editor,
                     [&requests](const QString& menu, int, int rung, int layer, int col) {
                         requests.push_back({menu, rung, layer, col});
                     });
    for (const float z : {1.0f, 0.5f}) {
        SCOPED_TRACE(z);
        zoom(0, z);
        const QRect shown = visible(0);
        const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
        for (const RUNGCORE_CELL& c : powerPointCells()) {
            const QPoint centre = cellCentre(c.Rung, c.Layer, c.Col);
            EXPECT_TRUE(shown.contains(centre));
            const qv::app::HotAreaHit hit = qv::app::HotAreaAt(0, centre.x(), centre.y(), scroll.X, scroll.Y, 0);
            EXPECT_EQ(hit.part, PART_POWER_POINT);
            EXPECT_EQ(hit.rung, c.Rung);
            EXPECT_EQ(hit.layer, c.Layer);
            EXPECT_EQ(hit.col, c.Col);
            // The top end of its line, where a line above would join it.
            const QPoint lineEnd = pointOfPart(c.Rung, c.Layer, c.Col, PART_LT_LINE_INNER);
            EXPECT_TRUE(shown.contains(lineEnd)) << lineEnd.x() << "," << lineEnd.y();

            requests.clear();
            rightClick(centre);
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].menu, QStringLiteral("Power Point"));
            EXPECT_EQ(requests[0].rung, c.Rung);
            EXPECT_EQ(requests[0].layer, c.Layer);
            EXPECT_EQ(requests[0].col, c.Col);
        }
    }
    qv::test::saveWindowShot(window(), "pane_edges_zoom50_pressed");
}

}  // namespace
