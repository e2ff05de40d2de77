#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <cstdlib>

#include "app/core/context/fonts.h"
#include "app/core/util/messages.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/drawing/drawing_layer_editing.h"
#include "app/editing/drawing/text_object_edit.h"
#include "app/core/util/qb_colors.h"
#include "app/shell/panes/lens_pane.h"
#include "app/shell/window/toolbar_commands.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/gui_support.h"

namespace {

namespace mb = qv::mb;
using qv::test::DrawingTest;
using namespace qv::test;

struct ToolCase {
    int32_t Tool;
    int32_t Type;
    const char* Name;
};

const ToolCase kTools[] = {
    {kLineTool, 2, "line"},
    {kCircleTool, 17, "circle"},
    {kEllipseTool, 5, "ellipse"},
    {kRectangleTool, 3, "rectangle"},
    {kRoundedRectangleTool, 8, "rounded_rectangle"},
    {kRoundedBoxTool, 19, "rounded_square"},
    {kTextTool, 10, "text_box"},
};

class DrawingTools : public DrawingTest {
protected:
    // The dragged corners as the object got them: a line keeps its ends, a
    // box is ordered, a proportional one is square from the first corner.
    static QRect expectedBox(int32_t type, QPoint from, QPoint to) {
        if (type == 2) return QRect(from, to);
        if (type >= 15) {
            const int side = std::min(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
            to = QPoint(from.x() + (to.x() < from.x() ? -side : side), from.y() + (to.y() < from.y() ? -side : side));
        }
        return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                     QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    }

    static void expectNear(const QRect& got, const QRect& wanted, int tolerance, const char* what) {
        EXPECT_LE(std::abs(got.left() - wanted.left()), tolerance) << what;
        EXPECT_LE(std::abs(got.top() - wanted.top()), tolerance) << what;
        EXPECT_LE(std::abs(got.right() - wanted.right()), tolerance) << what;
        EXPECT_LE(std::abs(got.bottom() - wanted.bottom()), tolerance) << what;
    }

    // The page's last pixel in the pane (client pixels) and in the 100 %
    // reference: the last a new object reaches.
    QPoint paneEnd() {
        const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
        const int32_t margin = GETDISPLAYOVERLAPSIZE(0);
        return {GETDISPLAYTOTALSIZEX(0) - margin - 1 - scroll.X, GETDISPLAYTOTALSIZEY(0) - margin - 1 - scroll.Y};
    }
    static QPoint referenceEnd() {
        const int32_t margin = GETDISPLAYOVERLAPSIZE(2);
        return {GETDISPLAYTOTALSIZEX(2) - margin - 1, GETDISPLAYTOTALSIZEY(2) - margin - 1};
    }
    void startLegend() {
        app->ClearDiagramModified();
        app->NewLegend();
        ASSERT_EQ(app->document.File.EditMode, 1);
        SETGLBDISPLAYDRAWINGLAYER(1);
        SETGLBDISPLAYDRAWINGLAYERLOCK(0);
    }
    qv::app::LensPane& lens() { return *find<qv::app::LensPane>("LensPane81"); }
    // The first view pixel of the pane pixel the zoom window opened on.
    QPoint spotOf(QPoint client) {
        const QPoint inFrame = lens().mapFromGlobal(pane()->mapToGlobal(client)) - QPoint(2, 2);
        return QPoint(2, 2) + QPoint(inFrame.x() / 5 * 5, inFrame.y() / 5 * 5);
    }

    void drawEveryTool(float zoom) {
        if (zoom != 1.0f) window().ZoomDiagramWindow(0, zoom, true, 1, true, true, 0);
        ASSERT_FLOAT_EQ(GETSCREENZOOMVALUE(0), zoom);
        const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(4, 1, 4);
        const QPoint from(a.Left + 3, a.Top + 2), to(b.Right - 5, b.Bottom - 1);
        int32_t n = 0;
        for (const ToolCase& tool : kTools) {
            SCOPED_TRACE(tool.Name);
            draw(tool.Tool, from, to);
            ASSERT_EQ(objects(), ++n);
            const SYMBOLDRAWEDIT o = object(n, 0);
            EXPECT_EQ(o.Type, tool.Type);
            // One pixel of rounding at zoom 0.5 when anchored at 100 %.
            expectNear(onPane(n), expectedBox(tool.Type, from, to), zoom == 1.0f ? 0 : 1, tool.Name);
            EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0) << "a tool places one object";
            const bool text = tool.Type == 10;
            EXPECT_EQ(o.Status, text ? qv::app::kObjectTextInEdit : qv::app::kObjectSelectedAlone);
            if (text) {
                auto* box = window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)"));
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->isVisible());
                app->editingHooks.CommitTextEdits();
            }
            qv::app::ClearAllSelections(*app);
        }
        app->Redraw();
        qv::test::saveWindowShot(window(), zoom == 1.0f ? "drawing_every_tool_zoom_100" : "drawing_every_tool_zoom_50");
    }
};

TEST_F(DrawingTools, EveryToolDrawsItsObjectWithTheMouseAtFullSize) { drawEveryTool(1.0f); }

TEST_F(DrawingTools, EveryToolDrawsItsObjectWithTheMouseAtHalfSize) {
    drawEveryTool(0.5f);
    // Back at 100 % every object stands on the cells it was drawn over.
    window().ZoomDiagramWindow(0, 1.0f, true, 1, true, true, 0);
    const RUNGCORE_RECT a = symbolBox(2, 1, 2);
    EXPECT_LE(std::abs(onPane(4).left() - (a.Left + 6)), 2);
}

TEST_F(DrawingTools, NewObjectsTakeTheToolsPenColoursAndAutoResize) {
    qv::app::DrawingToolState& tool = app->editing.CurrentDrawingTool;
    tool.BorderColor = 0x0000FF;
    tool.FillColor = 0x00FF00;
    tool.LineStyle = 2;
    tool.AutoResize = 1;
    const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(3, 1, 3);
    draw(kRectangleTool, {a.Left, a.Top}, {b.Right, b.Bottom});
    const SYMBOLDRAWEDIT o = object(1);
    EXPECT_EQ(o.ForeColor, 0x0000FF);
    EXPECT_EQ(o.FillColor, 0x00FF00);
    const auto& pen = app->shell.Global.DrawingObjectStyleDefaults[2];
    EXPECT_EQ(o.LineStyle, pen[0]);
    EXPECT_EQ(o.LineWidth, pen[1]);
    EXPECT_EQ(o.Flags, 2) << "auto resize to grid";
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

TEST_F(DrawingTools, ARectangleDrawnBackwardsIsOrderedAndALineKeepsItsDirection) {
    const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(4, 1, 4);
    const QPoint topLeft(a.Left + 2, a.Top + 2), bottomRight(b.Right - 2, b.Bottom - 2);
    draw(kRectangleTool, bottomRight, topLeft);
    EXPECT_EQ(onPane(1), QRect(topLeft, bottomRight));
    draw(kLineTool, bottomRight, topLeft);
    const QRect line = onPane(2);
    EXPECT_EQ(line.topLeft(), bottomRight) << "the line starts where it was drawn from";
    EXPECT_EQ(QPoint(line.right(), line.bottom()), topLeft);
    // A line of no length is a line; a box of no width is dropped and the
    // tool ends.
    draw(kLineTool, topLeft, topLeft);
    EXPECT_EQ(objects(), 3);
    draw(kRectangleTool, topLeft, topLeft + QPoint(0, 40));
    EXPECT_EQ(objects(), 3);
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0);
    EXPECT_FALSE(qobject_cast<QToolButton*>(window().control(QStringLiteral("ribDrawingTool(5)")))->isChecked());
}

// A new object stays on the page it is drawn on, between the margin and
// the diagram's size less the margin, where a move keeps it: the band stops
// at the page's end however far the pointer goes, and a band drawn wholly
// past it makes nothing. In a diagram and on a legend's page alike.
TEST_F(DrawingTools, ANewObjectStaysOnTheDiagramItIsDrawnOn) {
    for (const bool legend : {false, true}) {
        SCOPED_TRACE(legend ? "legend" : "diagram");
        if (legend) {
            app->ClearDiagramModified();
            app->NewLegend();
            ASSERT_EQ(app->document.File.EditMode, 1);
            SETGLBDISPLAYDRAWINGLAYER(1);
            SETGLBDISPLAYDRAWINGLAYERLOCK(0);
        }
        const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
        const int32_t margin = GETDISPLAYOVERLAPSIZE(0);
        // The page's last pixels in the pane, and in the 100 % reference.
        const QPoint end(GETDISPLAYTOTALSIZEX(0) - margin - 1 - scroll.X, GETDISPLAYTOTALSIZEY(0) - margin - 1 - scroll.Y);
        const int32_t referenceMargin = GETDISPLAYOVERLAPSIZE(2);
        const QPoint referenceEnd(GETDISPLAYTOTALSIZEX(2) - referenceMargin - 1,
                                  GETDISPLAYTOTALSIZEY(2) - referenceMargin - 1);
        // Past the page's end; a legend's page is wider than the pane (kept
        // off the pane's edges, where a drag scrolls).
        const bool pastX = end.x() + 40 < pane()->width() - 200;
        const QPoint past(pastX ? end.x() + 40 : pane()->width() / 2, end.y() + 40);
        ASSERT_TRUE(pane()->rect().contains(past)) << "the pane shows what lies past the page";
        ASSERT_EQ(pastX, !legend) << "the diagram's right end shows";
        const int32_t before = objects();
        draw(kRectangleTool, QPoint(past.x() - 100, end.y() - 50), past);
        ASSERT_EQ(objects(), before + 1);
        const SYMBOLDRAWEDIT o = object(objects(), 2);
        EXPECT_EQ(o.Y2, referenceEnd.y()) << "the rectangle ends at the page's end";
        EXPECT_EQ(o.Y1, referenceEnd.y() - 50);
        if (pastX) {
            EXPECT_EQ(o.X2, referenceEnd.x());
        }
        // Wholly past the page: nothing, and the tool ends.
        draw(kRectangleTool, past - QPoint(60, 0), past + QPoint(20, 30));
        EXPECT_EQ(objects(), before + 1);
        EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0);
        // Before the margin neither.
        draw(kRectangleTool, QPoint(margin - scroll.X - 30, margin - scroll.Y - 30),
             QPoint(margin - scroll.X + 40, margin - scroll.Y + 30));
        ASSERT_EQ(objects(), before + 2);
        const SYMBOLDRAWEDIT first = object(objects(), 2);
        EXPECT_EQ(QPoint(first.X1, first.Y1), QPoint(referenceMargin, referenceMargin));
        qv::app::ClearAllSelections(*app);
    }
}

// A band wholly past an end of the page makes nothing, whatever the tool:
// a line neither (its two ends were each pulled onto the page's last row or
// column, and a line there is valid), below the page and, where the pane
// shows it, right of it. A line from the page to past its end is made, its
// end on the page's last row.
TEST_F(DrawingTools, ABandWhollyPastThePagesEndMakesNothingWhateverTheTool) {
    for (const bool legend : {false, true}) {
        SCOPED_TRACE(legend ? "legend" : "diagram");
        if (legend) startLegend();
        const QPoint end = paneEnd();
        // Kept off the pane's edges, where a drag scrolls.
        const bool rightShows = end.x() + 80 < pane()->width() - 200;
        const int x = rightShows ? end.x() - 200 : pane()->width() / 2 - 100;
        ASSERT_LT(end.y() + 45, pane()->height() - 40) << "the pane shows what lies below the page";
        struct Band {
            const char* Name;
            QPoint From, To;
            bool RightOfIt;
        };
        const Band bands[] = {
            {"along a row below", {x, end.y() + 30}, {x + 100, end.y() + 30}, false},
            {"slanting below", {x, end.y() + 15}, {x + 100, end.y() + 45}, false},
            {"down a column right of it", {end.x() + 30, end.y() - 150}, {end.x() + 30, end.y() - 50}, true},
        };
        for (const int32_t tool : {kLineTool, kRectangleTool, kCircleTool}) {
            for (const Band& band : bands) {
                if (band.RightOfIt && !rightShows) continue;
                SCOPED_TRACE(testing::Message() << "tool " << tool << ", " << band.Name);
                const int32_t before = objects();
                draw(tool, band.From, band.To);
                EXPECT_EQ(objects(), before);
                EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0) << "the tool ends";
            }
        }
        const int32_t before = objects();
        draw(kLineTool, QPoint(x, end.y() - 40), QPoint(x + 100, end.y() + 40));
        ASSERT_EQ(objects(), before + 1);
        const SYMBOLDRAWEDIT line = object(objects(), 2);
        EXPECT_EQ(line.Y2, referenceEnd().y());
        EXPECT_EQ(line.Y1, referenceEnd().y() - 40);
        qv::app::ClearAllSelections(*app);
    }
}

// With the snap grid on, a line on the page's last rows is made on the last
// grid row inside, where the band is drawn, also when the grid row nearest
// the pointer lies just past the end: along the end, slanting over its last
// rows, and a click (a line of no length); at the right end too. Spacings
// and pages put that nearest row inside and past the end (past it for 2 of
// every 5 page heights at a spacing of 5). A band the user pointed wholly
// past the end still makes nothing.
TEST_F(DrawingTools, ALineOnThePagesLastRowsIsMadeWithTheSnapGridOn) {
    struct Page {
        const char* Name;
        int32_t Rungs;  // 0: a legend's page
    };
    const Page pages[] = {{"diagram of 12 rungs", 12}, {"diagram of 11 rungs", 11}, {"legend", 0}};
    int32_t nearestPast = 0;
    for (const Page& page : pages) {
        SCOPED_TRACE(page.Name);
        if (page.Rungs == 0) {
            startLegend();
        } else {
            app->CreateDiagram(page.Rungs, 8, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Snapped", "", 0);
            SETGLBDISPLAYDRAWINGLAYER(1);
            SETGLBDISPLAYDRAWINGLAYERLOCK(0);
        }
        SETSNAPGRIDENABLED(1);
        const QPoint end = paneEnd();
        const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
        ASSERT_EQ(scroll.Y, 0);
        ASSERT_LT(end.y() + 40, pane()->height() - 40) << "the page's end shows";
        const bool rightShows = end.x() + 40 < pane()->width() - 200;
        ASSERT_EQ(rightShows, page.Rungs != 0);
        const int32_t margin = GETDISPLAYOVERLAPSIZE(0);
        const int x = rightShows ? end.x() - 200 : pane()->width() / 2 - 100;
        for (int32_t spacing = 3; spacing <= 12; ++spacing) {
            SCOPED_TRACE(testing::Message() << "spacing " << spacing);
            SETSNAPGRIDVALUEX(spacing);
            SETSNAPGRIDVALUEY(spacing);
            // The page's last grid row (column) inside, and whether the row
            // nearest its last pixel lies past the end.
            const int rowsOver = (end.y() + scroll.Y - margin) % spacing;
            const int lastRow = end.y() - rowsOver;
            if (2 * rowsOver > spacing) ++nearestPast;
            struct Line {
                const char* Name;
                QPoint From, To;
            };
            const Line lines[] = {
                {"along the end", {x, end.y()}, {x + 100, end.y()}},
                {"slanting over the last rows", {x, end.y() - 2 * spacing - 1}, {x + 100, end.y()}},
                {"a click on the last row", {x + 50, end.y()}, {x + 50, end.y()}},
            };
            for (const Line& line : lines) {
                SCOPED_TRACE(line.Name);
                const int32_t before = objects();
                draw(kLineTool, line.From, line.To);
                ASSERT_EQ(objects(), before + 1) << "the line is made";
                const QRect made = onPane(objects());
                EXPECT_EQ(made.bottom(), lastRow) << "on the page's last grid row";
                EXPECT_EQ((made.top() + scroll.Y - margin) % spacing, 0) << "on the grid";
                qv::app::ClearAllSelections(*app);
            }
            if (rightShows) {
                const int columnsOver = (end.x() + scroll.X - margin) % spacing;
                const int32_t before = objects();
                draw(kLineTool, {end.x(), end.y() - 150}, {end.x(), end.y() - 50});
                ASSERT_EQ(objects(), before + 1) << "a line along the right end is made";
                EXPECT_EQ(onPane(objects()).left(), end.x() - columnsOver);
                qv::app::ClearAllSelections(*app);
            }
            // Pointed wholly past the end, just past it too: nothing.
            for (const int past : {1, spacing + 1}) {
                const int32_t before = objects();
                draw(kLineTool, {x, end.y() + past}, {x + 100, end.y() + past});
                EXPECT_EQ(objects(), before) << past << " past the end";
                EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0);
            }
        }
    }
    EXPECT_GE(nearestPast, 8) << "the cases where the row nearest the end lies past it";
}

// A kind kept square (circle, box, rounded box) whose second corner is
// picked in the zoom window beside the page's end: the zoom window squares
// the pick outwards, past the end, and the page's end cut one side only (a
// "circle" 140 wide and 60 high). Kept on the page, it stays square: its
// longer side comes in to the side the page left.
TEST_F(DrawingTools, AKindKeptSquareStaysSquareWhereThePagesEndLimitsIt) {
    const ToolCase kinds[] = {{kCircleTool, 17, "circle"}, {kBoxTool, 15, "box"}, {kRoundedBoxTool, 19, "rounded box"}};
    for (const ToolCase& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        const QPoint end = paneEnd();
        const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
        const QPoint from(pane()->width() / 2 - 200, end.y() - 60);
        const QPoint to(from.x() + 140, end.y() - 2);
        qv::app::DrawMenuCommand(*app, kind.Tool);
        focusPane();
        QTest::mousePress(pane(), Qt::LeftButton, {}, from);
        QTest::mouseMove(pane(), to - QPoint(20, 10));
        lens().Open(window().diagramWindow(0), to);
        ASSERT_TRUE(lens().isOpen());
        lens().Pick(spotOf(to) + QPoint(2, 2));
        ASSERT_EQ(lens().SecondPointPicked(), 1);
        ASSERT_EQ(lens().SecondY, from.y() + scroll.Y + 140) << "the zoom window squares its pick outwards";
        ASSERT_GT(lens().SecondY, referenceEnd().y()) << "past the page's end";
        QTest::mouseRelease(pane(), Qt::LeftButton, {}, to - QPoint(20, 10));
        QApplication::processEvents();
        ASSERT_EQ(objects(), 1);
        const SYMBOLDRAWEDIT o = object(1, 2);
        EXPECT_EQ(o.Type, kind.Type);
        EXPECT_EQ(QPoint(o.X1, o.Y1), from + QPoint(scroll.X, scroll.Y));
        EXPECT_EQ(o.Y2, referenceEnd().y()) << "it ends at the page's end";
        EXPECT_EQ(o.X2 - o.X1, o.Y2 - o.Y1) << "and stays square";
        if (kind.Type == 17) saveWindowShot(window(), "drawing_circle_at_the_pages_end");
        RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
        qv::app::ClearAllSelections(*app);
        app->Redraw();
    }
}

// A legend's page shows where it ends, as a diagram's cells show where the
// diagram ends: the row below the last one a new object reaches, and the
// column right of the last, are drawn in the empty cells' colour along the
// page; the grey goes on past them. A rectangle drawn past the end stops on
// the row above that edge. The Size box tells the page's rungs and columns.
TEST_F(DrawingTools, ALegendsPageShowsWhereItEnds) {
    startLegend();
    EXPECT_EQ(qobject_cast<QLabel*>(window().control(QStringLiteral("pnlToolBar(5)")))->text(),
              QStringLiteral("6'' x 24''"));
    const QPoint end = paneEnd();
    const int x = pane()->width() / 2;
    draw(kRectangleTool, QPoint(x - 100, end.y() - 50), QPoint(x + 60, end.y() + 40));
    ASSERT_EQ(objects(), 1);
    ASSERT_EQ(onPane(1).bottom(), end.y());
    qv::app::ClearAllSelections(*app);
    app->Redraw();
    const QImage& shown = *window().diagramWindow(0)->backBufferImage();
    saveImage(shown, "drawing_legend_page_end");
    const QColor edge = qv::app::BgrColor(app->settings.ColorSchemes[0].Slot[43]);
    const QColor grey = qv::app::BgrColor(app->settings.ColorSchemes[0].Slot[29]);
    ASSERT_NE(edge, grey);
    const int32_t margin = GETDISPLAYOVERLAPSIZE(0);
    const int right = std::min(end.x(), shown.width() - 1);
    for (const int column : {margin + 5, x - 150, x, right - 5}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(shown.pixelColor(column, end.y() + 1), edge) << "the page's end";
        EXPECT_EQ(shown.pixelColor(column, end.y() + 3), grey) << "past it";
    }
    EXPECT_EQ(shown.pixelColor(x, end.y() - 1), grey) << "the rectangle's last row is the page's";
    if (end.x() + 3 < shown.width()) {
        EXPECT_EQ(shown.pixelColor(end.x() + 1, end.y() / 2), edge) << "the page's right end";
        EXPECT_EQ(shown.pixelColor(end.x() + 3, end.y() / 2), grey);
    }
}

TEST_F(DrawingTools, TheObjectLimitsRefuseWithTheirMessages) {
    const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(3, 1, 3);
    SIZEDRAWINGOBJECTARRAY(0, 10000);
    for (int32_t n = 1; n <= 10000; ++n) {
        SYMBOLDRAWEDIT o{};
        o.Type = 2;
        SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    }
    draw(kRectangleTool, {a.Left, a.Top}, {b.Right, b.Bottom});
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The maximum number of drawing objects has been reached.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconInformation);
    EXPECT_EQ(objects(), 10000);

    SIZEDRAWINGOBJECTARRAY(0, 9);
    for (int32_t n = 1; n <= 9; ++n) {
        SYMBOLDRAWEDIT o{};
        o.Type = 13;
        o.X1 = 100, o.Y1 = 100, o.X2 = 120, o.Y2 = 120;
        SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    }
    qv::app::CancelDrawingTool(*app, 0);
    draw(kPictureTool, {a.Left, a.Top}, {b.Right, b.Bottom});
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[1].text, "The maximum number of picture boxes that a legend can contain is nine. "
                                           "This picture box cannot be added.");
    EXPECT_EQ(objects(), 9);
}

TEST_F(DrawingTools, ATextBoxIsTypedInPlaceAtHalfSize) {
    window().ZoomDiagramWindow(0, 0.5f, true, 1, true, true, 0);
    app->editing.CurrentDrawingTool.FontSize = 20;
    const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(4, 1, 5);
    draw(kTextTool, {a.Left, a.Top}, {b.Right, b.Bottom});
    ASSERT_EQ(objects(), 1);
    auto* box = window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    const QRect frame = onPane(1);
    // Inside the object's frame, in the font at the pane's zoom.
    EXPECT_EQ(box->geometry(), QRect(frame.left() + 1, frame.top() + 1, frame.width() - 2, frame.height() - 2));
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 10.0);
    QTest::keyClicks(box, "Half size");
    qv::test::saveWindowShot(window(), "drawing_text_box_typing_zoom_50");
    app->editingHooks.CommitTextEdits();
    EXPECT_FALSE(box->isVisible());
    const SYMBOLDRAWEDIT o = object(1);
    EXPECT_EQ(o.Status, 0);
    EXPECT_EQ(qv::app::DrawingObjectText(0, o.TextIndex), "Half size");

    // Opened again by a press inside it, with its text; blanks remove it.
    clickThenTick(onPane(1).center());
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Half size"));
    box->setPlainText(QStringLiteral("   "));
    app->editingHooks.CommitTextEdits();
    EXPECT_EQ(object(1).TextIndex, 0);
}

TEST_F(DrawingTools, ATextLongerThanTheBoxsLimitOpensWholeAndTypingStopsAtIt) {
    const int32_t n = addObject(10, cellsBox(2, 2, 3, 4));
    SYMBOLDRAWEDIT o = object(n);
    o.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, "Twelve chars", 0);
    o.FillColor = 5;  // at most five characters may be typed
    SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    SETDRAWINGOBJECTSTATUS(0, n, qv::app::kObjectTextInEdit);
    qv::app::BeginTextObjectEdit(*app, 0, 0, n, 1.0f);
    auto* box = window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Twelve chars"));
    QTest::keyClicks(box, "x");
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Twelve chars")) << "nothing more is typed";
    box->setPlainText(QString());
    QTest::keyClicks(box, "abcdefg");
    EXPECT_EQ(box->toPlainText(), QStringLiteral("abcde"));
    app->editingHooks.CommitTextEdits();
}

// A paste that passes the limit gets in as far as it fits, as typed keys
// do; a text opened longer than the limit takes nothing more.
TEST_F(DrawingTools, APastePassingTheLimitGetsInAsFarAsItFits) {
    const int32_t n = addObject(10, cellsBox(2, 2, 3, 4));
    auto* box = window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)"));
    ASSERT_NE(box, nullptr);
    struct Case {
        const char* stored;
        int32_t limit;
        const char* typed;
        const char* pasted;
        const char* shown;
    } cases[] = {
        {"", 5, "ab", "cdefg", "abcde"},
        {"", 5, "abcde", "f", "abcde"},
        {"", 5, "", "abc", "abc"},
        {"", 0, "ab", "cdefg", "abcdefg"},
        {"Twelve chars", 5, "", "xyz", "Twelve chars"},
        // A letter pasted as a base and a combining mark is one letter.
        {"", 5, "", "Mu\xCC\x88hle", "Mu\xCC\x88hle"},
        {"", 5, "ab", "Mu\xCC\x88hle", "abMu\xCC\x88h"},
        // A line break takes the two letters it is stored as, or none.
        {"", 5, "ab", "c\nde", "abc\n"},
        {"", 4, "abc", "\nd", "abc"},
    };
    for (const Case& c : cases) {
        SYMBOLDRAWEDIT o = object(n);
        o.TextIndex = *c.stored ? EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, c.stored, 0) : 0;
        o.FillColor = c.limit;
        SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        SETDRAWINGOBJECTSTATUS(0, n, qv::app::kObjectTextInEdit);
        qv::app::BeginTextObjectEdit(*app, 0, 0, n, 1.0f);
        QTest::keyClicks(box, c.typed);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        box->paste();
        EXPECT_EQ(box->toPlainText(), QString::fromUtf8(c.shown)) << c.typed << " + " << c.pasted;
        app->editingHooks.CommitTextEdits();
    }
}

// The limit of a drawing text is that edit's alone: the pane's box edits a
// cell description next without it.
TEST_F(DrawingTools, ADrawingTextsLimitEndsWithItsEdit) {
    const qv::app::LibraryPick pick = standardPick("NO Contact");
    ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 6, 1, 2, 0, 1, &pick); }), 0);
    qv::app::SetCellText(6, 1, 2, qv::app::kCellDescription, "Emergency stop");
    const int32_t n = addObject(10, cellsBox(2, 2, 3, 4));
    SYMBOLDRAWEDIT o = object(n);
    o.FillColor = 3;
    SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    SETDRAWINGOBJECTSTATUS(0, n, qv::app::kObjectTextInEdit);
    qv::app::BeginTextObjectEdit(*app, 0, 0, n, 1.0f);
    auto* box = window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)"));
    QTest::keyClicks(box, "abcdef");
    app->editingHooks.CommitTextEdits();
    EXPECT_EQ(qv::app::DrawingObjectText(0, object(n).TextIndex), "abc");

    app->editingHooks.OpenCellTextEdit(0, 6, 1, 2, qv::app::kCellDescription);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Emergency stop"));
    QTest::keyClicks(box, " now");
    app->editingHooks.CommitTextEdits();
    EXPECT_EQ(qv::app::CellText(6, 1, 2, qv::app::kCellDescription), "Emergency stop now");
}

TEST_F(DrawingTools, ObjectsDrawnWithTheMouseSaveOpenAndSaveTheSameBytes) {
    app->files.saveSettings = [](qv::app::Application&) {};
    const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(5, 1, 5);
    draw(kRectangleTool, {a.Left, a.Top}, {b.Right, b.Bottom});
    draw(kCircleTool, {a.Left + 10, a.Top + 10}, {b.Right, b.Bottom});
    draw(kTextTool, {a.Left + 4, a.Top + 30}, {b.Right - 4, b.Bottom - 4});
    QTest::keyClicks(window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)")), "Saved text");
    app->editingHooks.CommitTextEdits();
    ASSERT_EQ(objects(), 3);
    const std::filesystem::path path = savedDiagram("drawn.lad");
    const std::string first = fileBytes(path);
    ASSERT_EQ(app->files.openDiagramFile(*app, path.string()), 0);
    ASSERT_EQ(objects(), 3);
    EXPECT_EQ(qv::app::DrawingObjectText(0, object(3).TextIndex), "Saved text");
    ASSERT_EQ(app->files.saveDiagram(*app), 0);
    EXPECT_EQ(fileBytes(path), first);
}

}  // namespace

namespace {

TEST_F(DrawingTools, ANewDiagramPutsTheToolsTextBackToItsDefaults) {
    qv::app::DrawingToolState& tool = app->editing.CurrentDrawingTool;
    tool.FontName = "Courier New";
    tool.FontSize = 24;
    tool.FontFlags = 16 | 2;
    tool.TextColor = 0x0000FF;
    tool.LineStyle = 3;  // not a text attribute: kept
    app->CreateDiagram(5, 5, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Fresh", "", 0);
    EXPECT_EQ(tool.FontName, app->shell.DefaultFontName);
    EXPECT_EQ(tool.FontSize, 10);
    EXPECT_EQ(tool.FontFlags, 0);
    EXPECT_EQ(tool.TextColor, app->settings.ColorSchemes[1].Slot[13]);
    EXPECT_EQ(tool.LineHeight, qv::app::SetMainFont(tool.FontName, 10, 0));
    EXPECT_EQ(tool.LineStyle, 3);
}

}  // namespace
