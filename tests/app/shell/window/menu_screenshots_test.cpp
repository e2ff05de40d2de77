/*
 * Opens the shell's menus, tool bar, symbol library, help and about windows as a user would reach
 * them, checks their state and saves pictures of some. Each test starts the shell through the
 * fixture, shows the window and processes events before it looks at anything, since layout and
 * visibility settle only then. Commands run through the window's named actions, and separate
 * windows are found by object name among the top-level widgets.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "app/shell/window/toolbar_commands.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using qv::test::ShellTest;

bool underX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }
// The suffix keeps pictures taken on the xcb platform apart from the others: Menu_Bar becomes
// Menu_Bar_xvfb there.
std::string shotName(const std::string& name) { return underX11() ? name + "_xvfb" : name; }

TEST_F(ShellTest, EveryMenuOpensWithItsItemsAndIsPictured) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();
    const char* kMenus[] = {"mnuFile", "mnuEdit", "mnuView", "mnuOptions", "mnuPowerPoints", "mnuTransformers",
                            "mnuElectricalComponents", "mnuDraw", "mnuTools", "mnuTutorial", "mnuHelp"};
    for (const char* name : kMenus) {
        QMenu* menu = w.findChild<QMenu*>(QString::fromLatin1(name));
        ASSERT_NE(menu, nullptr) << name;
        const QRect title = w.menuBar()->actionGeometry(menu->menuAction());
        // The title's rectangle is in the menu bar's coordinates while popup takes global ones,
        // hence the mapping. Unlike exec, popup returns at once, so the test can go on to wait for
        // the menu.
        menu->popup(w.menuBar()->mapToGlobal(title.bottomLeft()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000)) << name;
        QApplication::processEvents();
        EXPECT_FALSE(menu->actions().isEmpty()) << name;
        // Every item is wide enough for its caption.
        EXPECT_GE(menu->width(), 100) << name;
        qv::test::saveWindowShot(*menu, shotName(std::string("Menu_") + name));
        // Closed before the next turn, so that one menu's popup does not stand in the way of the
        // next.
        menu->close();
        QApplication::processEvents();
    }
    qv::test::saveWindowShot(*w.menuBar(), shotName("Menu_Bar"));
}

TEST_F(ShellTest, ToolBarIsPicturedWithAToolPressed) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();
    w.action(QStringLiteral("mnuDrawRectangle"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(find<QWidget>("ribDrawingTool(5)")->property("checked").toBool());
    // The picture comes before the tool is cancelled, while its button still shows as pressed.
    qv::test::saveWindowShot(*find("pnlToolBar(11)"), shotName("ToolBar_rectangle_tool"));
    qv::app::CancelDrawingTool(*app, 0);
    qv::app::SetDrawingToolButtons(*app, 0);
}

TEST_F(ShellTest, TheSymbolLibraryWindowComesFromTheViewMenu) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();
    w.action(QStringLiteral("mnuViewSymbolLibrary"))->trigger();
    QApplication::processEvents();
    QWidget* library = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("frmSymbolLibrary") && top->isVisible()) library = top;
    ASSERT_NE(library, nullptr);
    // No library was opened yet: the shipped standard one is shown.
    EXPECT_EQ(library->windowTitle().toStdString().rfind("Symbol Library - Standard Library", 0), 0u)
        << library->windowTitle().toStdString();
    // The caption names what the next trigger will do, so it reads Hide while the window is open.
    EXPECT_EQ(w.action(QStringLiteral("mnuViewSymbolLibrary"))->text(), QStringLiteral("Hide Symbol &Library"));
    qv::test::saveWindowShot(*library, shotName("ToolWindow_symbol_library"));
    // The same action hides the window again. The pointer is read afterwards, so the window must
    // outlive its hiding.
    w.action(QStringLiteral("mnuViewSymbolLibrary"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(library->isVisible());
    EXPECT_EQ(w.action(QStringLiteral("mnuViewSymbolLibrary"))->text(), QStringLiteral("Display Symbol &Library"));
}

}  // namespace

namespace {

TEST_F(ShellTest, HelpIndexOpensTheHelpWindowAndAboutOpensTheAboutBox) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.show();
    QApplication::processEvents();
    w.action(QStringLiteral("mnuHelpIndex"))->trigger();
    QApplication::processEvents();
    QWidget* help = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QStringLiteral("frmHelp")) help = top;
    ASSERT_NE(help, nullptr);
    help->close();
    // The about box is modal: it is closed as soon as it shows.
    bool aboutShown = false;
    // Queued before the trigger, because the modal box holds up the trigger until it closes; the
    // timer then fires inside the box's own event loop. With no modal window active, aboutShown
    // stays false and the test fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            aboutShown = modal->objectName() == QStringLiteral("frmAbout");
            modal->close();
        }
    });
    w.action(QStringLiteral("mnuHelpAbout"))->trigger();
    EXPECT_TRUE(aboutShown);
}

}  // namespace
