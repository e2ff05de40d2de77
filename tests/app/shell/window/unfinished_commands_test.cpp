#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QScreen>

#include "app/core/context/tool_window_place.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/shell/window/unbuilt_commands.h"
#include "app/simulation/tool_windows.h"
#include "engine/rungcore.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/shell/shown_shell_fixture.h"

namespace {

using qv::test::ShellTest;
using qv::test::ShownShellTest;

class UnfinishedCommands : public ShellTest {
protected:
    QAction* item(const char* name) { return window().action(QString::fromLatin1(name)); }
};

// An item no part carries out yet is greyed with a tip saying so, and stays
// so when run mode gives the menus back.
TEST_F(UnfinishedCommands, AnItemThatWouldDoNothingIsGreyedWithATip) {
    ASSERT_TRUE(start());
    // A program without the DXF export, the bitmap clip and the reports.
    app->editingHooks.ExportDxf = nullptr;
    app->editingHooks.SaveDisplayAreaAsBitmap = nullptr;
    app->editingHooks.PrintReport = nullptr;
    const char* const unbuilt[] = {"mnuFileExportDXF", "mnuFileSaveBitmap", "mnuToolsTechInfo", "mnuToolsInfo"};
    // Power on and off: run mode enables its menus again.
    for (const char* name : unbuilt) {
        item(name)->setEnabled(false);
        item(name)->setEnabled(true);
    }
    for (const char* name : unbuilt) {
        EXPECT_FALSE(item(name)->isEnabled()) << name;
        EXPECT_EQ(item(name)->toolTip(), QString::fromLatin1(qv::app::kNotAvailableYetTip)) << name;
    }
    // Items whose windows are there work as before.
    for (const char* name : {"mnuFilePrint", "mnuFilePrintSetup", "mnuOptionsLayout", "mnuOptionsSetup",
                             "mnuOptionsSetupSoundEffects", "mnuViewVolume", "mnuOptionsSize"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
}

TEST_F(UnfinishedCommands, AnItemComesAliveOnceItsCommandIsThere) {
    ASSERT_TRUE(start());
    int exports = 0;
    app->editingHooks.ExportDxf = [&exports](const std::string&) { return ++exports, 0; };
    item("mnuFileExportDXF")->setEnabled(true);
    EXPECT_TRUE(item("mnuFileExportDXF")->isEnabled());
}

// The message about a missing printer speaks of this system.
TEST_F(UnfinishedCommands, TheMissingPrinterMessageSaysWhatToDoHere) {
    ASSERT_TRUE(start());
    int reports = 0;
    app->editingHooks.HasDefaultPrinter = [] { return false; };
    app->editingHooks.PrintReport = [&reports](int32_t) { ++reports; };
    host.clearRecords();
    qv::app::ToolsMenuCommand(*app, 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    const std::string& text = host.messageBoxes().front().text;
    EXPECT_EQ(text.find("Start Menu"), std::string::npos) << text;
    EXPECT_NE(text.find("printer settings"), std::string::npos) << text;
    EXPECT_EQ(reports, 0);
}

// The help speaks of the menus as they are and says how to begin.
TEST_F(UnfinishedCommands, TheHelpNamesTheRealMenusAndHasTheFirstSteps) {
    ASSERT_TRUE(start());
    const auto read = [&](const char* name) {
        QFile file(QString::fromStdString((app->shell.DataFolder / name).string()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString index = read("help_1.html");
    ASSERT_FALSE(index.isEmpty());
    EXPECT_TRUE(index.contains(QStringLiteral("Electrical\nComponents")) ||
                index.contains(QStringLiteral("Electrical Components")));
    EXPECT_FALSE(index.contains(QStringLiteral("Options, Components,")));
    EXPECT_FALSE(index.contains(QStringLiteral("between two power rails")));
    for (const char* page : {"help_110.html", "help_111.html", "help_112.html"}) {
        const QString text = read(page);
        ASSERT_FALSE(text.isEmpty()) << page;
        EXPECT_TRUE(index.contains(QString::fromLatin1(page))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("<ol>"))) << page << ": the steps";
    }
    const QString contact = read("help_500.html");
    EXPECT_TRUE(contact.contains(QStringLiteral("no support address")));
}

class ZoomKeepsTheView : public ShownShellTest {};

// Zooming keeps the point of the diagram in the pane's middle where it was;
// out and in again brings the view back.
TEST_F(ZoomKeepsTheView, ZoomingOutAndInAgainLeavesTheCircuitWhereItWas) {
    QScrollBar* h = window().hScroll(0);
    QScrollBar* v = window().vScroll(0);
    ASSERT_GT(v->maximum(), 400);
    v->setValue(v->maximum() / 2);
    h->setValue(h->maximum() / 2);
    QApplication::processEvents();
    const int pane = window().diagramWindow(0)->height();
    const double middle = (v->value() + pane / 2.0) / GETDISPLAYTOTALSIZEY(0);
    const QPoint before(h->value(), v->value());
    window().ZoomDiagramWindow(0, -0.1f, false, 1, false, false, 0);
    window().ZoomDiagramWindow(0, -0.1f, false, 1, false, false, 0);
    EXPECT_NEAR((v->value() + pane / 2.0) / GETDISPLAYTOTALSIZEY(0), middle, 0.01);
    window().ZoomDiagramWindow(0, 0.1f, false, 1, false, false, 0);
    window().ZoomDiagramWindow(0, 0.1f, false, 1, false, false, 0);
    EXPECT_NEAR(v->value(), before.y(), 3);
    EXPECT_NEAR(h->value(), before.x(), 3);
    // From the top it stays at the top.
    v->setValue(0);
    h->setValue(0);
    window().ZoomDiagramWindow(0, -0.1f, false, 1, false, false, 0);
    EXPECT_EQ(v->value(), 0);
    EXPECT_EQ(h->value(), 0);
}

// Picking 90 %, 80 % and then 100 % from the zoom list brings back the very
// view it started from, also from the top, where zooming out cannot keep
// the middle, and again after several such rounds.
TEST_F(ZoomKeepsTheView, ARoundOfZoomsFromTheListComesBackToTheSameView) {
    window().resize(1600, 1000);
    QApplication::processEvents();
    QScrollBar* h = window().hScroll(0);
    QScrollBar* v = window().vScroll(0);
    ASSERT_GT(v->maximum(), 600);
    const struct {
        int vertical;
        const char* where;
    } starts[] = {{0, "the top"}, {40, "near the top"}, {300, "rung 4"}, {v->maximum() / 2, "the middle"}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.where);
        v->setValue(start.vertical);
        h->setValue(h->maximum() / 2);
        QApplication::processEvents();
        const QPoint before(h->value(), v->value());
        for (int round = 1; round <= 3; ++round) {
            for (float zoom : {0.9f, 0.8f, 1.0f}) window().ZoomDiagramWindow(0, zoom, true, 1, false, false, 0);
            EXPECT_EQ(v->value(), before.y()) << "round " << round;
            EXPECT_EQ(h->value(), before.x()) << "round " << round;
        }
    }
    // A scroll of the user's own between the zooms counts from where it left the view.
    v->setValue(0);
    window().ZoomDiagramWindow(0, 0.8f, true, 1, false, false, 0);
    v->setValue(200);
    const double middle = (200 + window().diagramWindow(0)->height() / 2.0) / GETDISPLAYTOTALSIZEY(0);
    window().ZoomDiagramWindow(0, 1.0f, true, 1, false, false, 0);
    EXPECT_NEAR((v->value() + window().diagramWindow(0)->height() / 2.0) / GETDISPLAYTOTALSIZEY(0), middle, 0.002);
}

// A press on a scroll bar arrow moves the diagram by a visible step.
TEST_F(ZoomKeepsTheView, AScrollBarArrowMovesTheView) {
    QScrollBar* v = window().vScroll(0);
    ASSERT_GT(v->maximum(), 0);
    const int32_t before = GETDLLDISPLAYSTARTSTOPRUNGSTART(0);
    // The arrow at the bar's bottom end.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->height() - 4));
    QApplication::processEvents();
    EXPECT_GE(v->value(), 24);
    EXPECT_GE(GETDLLDISPLAYSTARTSTOPRUNGSTART(0), before);
}

// Tool windows with no place of their own open beside the main window,
// never over its menus and tool bar.
TEST_F(ShownShellTest, ToolWindowsOpenOffTheMenusAndInsideTheScreen) {
    window().move(0, 0);
    QApplication::processEvents();
    qv::app::ViewMenuCommand(*app, 4);
    qv::app::ViewMenuCommand(*app, 3);
    qv::app::ToolsMenuCommand(*app, 2);
    QApplication::processEvents();
    const QRect screen = window().screen()->availableGeometry();
    const int menusBottom = window().diagramWindow(0)->mapToGlobal(QPoint(0, 0)).y();
    for (const char* name : {"frmSymbolLibrary", "frmPanelButtons", "frmLog"}) {
        QWidget* tool = qv::app::FindToolWindow(*app, name);
        ASSERT_TRUE(tool && tool->isVisible()) << name;
        const QRect box = tool->frameGeometry();
        EXPECT_TRUE(screen.intersects(box)) << name;
        EXPECT_TRUE(screen.contains(box.topLeft())) << name;
        if (box.right() < window().frameGeometry().right()) {
            EXPECT_GE(box.top(), menusBottom) << name << " covers the menus";
        }
    }
    // A place the user gives is kept when the window is hidden and shown.
    QWidget* log = qv::app::FindToolWindow(*app, "frmLog");
    log->move(screen.left() + 333, screen.top() + 222);
    QApplication::processEvents();
    qv::app::ToolsMenuCommand(*app, 2);
    qv::app::ToolsMenuCommand(*app, 2);
    EXPECT_EQ(log->pos(), QPoint(screen.left() + 333, screen.top() + 222));
}

// The panel buttons and the drawing tool options open wholly on the screen
// and off the main window's bars, as the other tool windows do: the menus
// and tool bar above the diagram, the zoom list and status line below it.
// So with a main window that fills the screen and with a smaller one.
TEST_F(ShownShellTest, PanelButtonsAndDrawingOptionsOpenOnTheScreenAndOffTheBars) {
    const QRect screen = window().screen()->availableGeometry();
    const struct {
        QRect main;
        const char* name;
    } mains[] = {{screen, "full screen"}, {QRect(screen.topLeft() + QPoint(20, 20), screen.size() * 3 / 4), "usual size"}};
    for (const auto& m : mains) {
        SCOPED_TRACE(m.name);
        window().setGeometry(m.main);
        QApplication::processEvents();
        // The places of the windows made in the round before are not the user's.
        for (int tool = 0; tool < 6; ++tool) {
            auto& placement = app->settings.ToolWindowPlacements[static_cast<size_t>(tool)];
            placement.Left = qv::app::kFirstToolWindowPlaces[tool].Left;
            placement.Top = qv::app::kFirstToolWindowPlaces[tool].Top;
        }
        QWidget* pane = window().diagramWindow(0);
        const QRect seen = qv::app::VisiblePaneRect(*pane);
        const QRect frame = window().frameGeometry();
        const QRect above(frame.left(), frame.top(), frame.width(), seen.top() - frame.top());
        const QWidget* zoom = window().control(QStringLiteral("picZoomPercent(0)"));
        const QWidget* status = window().control(QStringLiteral("pnlstatus(0)"));
        ASSERT_TRUE(zoom && status);
        const QRect below = QRect(zoom->mapToGlobal(QPoint(0, 0)), zoom->size()) |
                            QRect(status->mapToGlobal(QPoint(0, 0)), status->size());
        qv::app::ViewMenuCommand(*app, 3);
        qv::app::ShowDrawingOptionsCommand(*app);
        QApplication::processEvents();
        for (const char* name : {"frmPanelButtons", "frmDrawingToolOptions"}) {
            QWidget* tool = qv::app::FindToolWindow(*app, name);
            ASSERT_TRUE(tool && tool->isVisible()) << name;
            const QRect box = tool->frameGeometry();
            EXPECT_TRUE(screen.contains(box)) << name << " reaches off the screen";
            EXPECT_FALSE(box.intersects(above)) << name << " covers the menus or the tool bar";
            EXPECT_FALSE(box.intersects(below)) << name << " covers the zoom list or the status line";
        }
        qv::test::saveWindowShot(window(), std::string("tool_windows_") + (m.main == screen ? "full" : "usual"));
        qv::app::ViewMenuCommand(*app, 3);
        qv::app::SetDrawingToolOptionsWindowVisible(*app, false);
    }
}

// With the main window filling the screen there is no room beside it: the
// tool windows go over the empty part of the diagram, never over the menus,
// the tool bar or the layer boxes at its right-hand end.
TEST_F(ShownShellTest, ToolWindowsOverAFullScreenMainWindowStayBelowTheToolBar) {
    const QRect screen = window().screen()->availableGeometry();
    window().setGeometry(screen);
    QApplication::processEvents();
    QWidget* pane = window().diagramWindow(0);
    const int seenTop = pane->parentWidget()->mapToGlobal(pane->parentWidget()->contentsRect().topLeft()).y();
    EXPECT_EQ(qv::app::VisiblePaneRect(*pane).top(), seenTop);
    const QWidget* layerBoxes = window().control(QStringLiteral("pnlToolBar(10)"));
    ASSERT_NE(layerBoxes, nullptr);
    qv::app::ViewMenuCommand(*app, 4);
    qv::app::ToolsMenuCommand(*app, 2);
    QApplication::processEvents();
    for (const char* name : {"frmSymbolLibrary", "frmLog"}) {
        QWidget* tool = qv::app::FindToolWindow(*app, name);
        ASSERT_TRUE(tool && tool->isVisible()) << name;
        const QRect box = tool->frameGeometry();
        EXPECT_TRUE(screen.contains(box.topLeft())) << name;
        EXPECT_GE(box.top(), seenTop) << name << " covers the menus or the tool bar";
        EXPECT_FALSE(box.intersects(QRect(layerBoxes->mapToGlobal(QPoint(0, 0)), layerBoxes->size()))) << name;
    }
}

}  // namespace
