#include <QAction>
#include <QApplication>
#include <QCloseEvent>

#include <filesystem>
#include <string>

#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "app/simulation/tool_windows.h"
#include "app/symbols/window/symbol_library_window.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/app/shell/document_state_checks.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

namespace mb = qv::mb;
using qv::app::kToolLog;
using qv::app::kToolPanelButtons;
using qv::app::kToolSymbolLibrary;

// The tool windows as a user left them at the last exit: the library, the
// log and the panel buttons open, each at a place of its own (twips).
constexpr const char* kOpenAtExit =
    "[Windows]\r\nSymbol Library=True\r\nSymbol Library Left= 3000\r\nSymbol Library Top= 1500\r\n"
    "Symbol Library Width= 6210\r\nSymbol Library Height= 3300\r\nLog= -1\r\nLog Left= 4500\r\nLog Top= 900\r\n"
    "Log Width= 4560\r\nLog Height= 5475\r\nPanel Buttons= -1\r\nPanel Buttons Left= 600\r\n"
    "Panel Buttons Top= 750\r\n";

class ToolWindowsTest : public qv::test::ShellTest {
protected:
    void writeSettings(const std::string& text) {
        qv::test::writeBytes(qv::settingsFolder() / "Quellorvane.INI", text);
    }
    bool startShown(const qv::app::CommandLine& line = {}) {
        if (!start(line)) return false;
        QApplication::processEvents();
        return true;
    }
    QWidget* tool(const char* name) { return qv::app::FindToolWindow(*app, name); }
    QString caption(const char* item) { return window().action(QString::fromLatin1(item))->text(); }
    int32_t visibleFlag(int32_t t) { return app->settings.ToolWindowPlacements[static_cast<size_t>(t)].Visible; }
};

TEST_F(ToolWindowsTest, StartUpShowsTheWindowsLeftOpenWhereTheyWere) {
    writeSettings(kOpenAtExit);
    ASSERT_TRUE(startShown());
    QWidget* library = tool("frmSymbolLibrary");
    QWidget* log = tool("frmLog");
    QWidget* panel = tool("frmPanelButtons");
    ASSERT_NE(library, nullptr);
    ASSERT_NE(log, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(library->isVisible());
    EXPECT_TRUE(log->isVisible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(library->pos(), QPoint(200, 100));
    EXPECT_EQ(log->pos(), QPoint(300, 60));
    EXPECT_EQ(panel->pos(), QPoint(40, 50));
    EXPECT_EQ(caption("mnuViewSymbolLibrary"), QStringLiteral("Hide Symbol &Library"));
    EXPECT_EQ(caption("mnuToolsLog"), QStringLiteral("Hide Circuit Simulation &Log"));
    EXPECT_EQ(caption("mnuViewPanelButtons"), QStringLiteral("Hide Panel Buttons"));
    EXPECT_EQ(GETLOGENABLED(), 0);
    qv::test::expectFreshDocument(*app);
    for (const char* name : {"frmSymbolLibrary", "frmLog", "frmPanelButtons"})
        qv::test::saveWindowShot(*tool(name), std::string("tool_window_at_start_") + name);

    // The first menu choice hides each of them.
    qv::app::ToolsMenuCommand(*app, 2);
    qv::app::ViewMenuCommand(*app, 3);
    qv::app::ViewMenuCommand(*app, 4);
    EXPECT_FALSE(log->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(library->isVisible());
    EXPECT_EQ(visibleFlag(kToolLog), 0);
    EXPECT_EQ(visibleFlag(kToolPanelButtons), 0);
    EXPECT_EQ(app->settings.SymbolLibraryTag, "False");
}

// Without settings the library window is made but stays hidden (its
// symbol is current all the same, below); nothing else opens.
TEST_F(ToolWindowsTest, WithNothingSavedTheLibraryIsMadeHiddenAndNothingElseOpens) {
    ASSERT_TRUE(startShown());
    QWidget* library = tool("frmSymbolLibrary");
    ASSERT_NE(library, nullptr);
    EXPECT_FALSE(library->isVisible());
    EXPECT_EQ(caption("mnuViewSymbolLibrary"), QStringLiteral("Display Symbol &Library"));
    EXPECT_EQ(tool("frmLog"), nullptr);
    EXPECT_EQ(tool("frmPanelButtons"), nullptr);
    EXPECT_EQ(caption("mnuToolsLog"), QStringLiteral("Display Circuit Simulation &Log"));
    EXPECT_EQ(caption("mnuViewPanelButtons"), QStringLiteral("Display &Panel Buttons"));
    qv::test::expectFreshDocument(*app);
}

TEST_F(ToolWindowsTest, ShowingMovingAndSizingTheLibraryIsRememberedAtExit) {
    ASSERT_TRUE(startShown());
    qv::app::ViewMenuCommand(*app, 4);
    QWidget* library = tool("frmSymbolLibrary");
    ASSERT_TRUE(library && library->isVisible());
    library->move(150, 120);
    library->resize(500, 300);
    QApplication::processEvents();
    const auto& placement = app->settings.ToolWindowPlacements[kToolSymbolLibrary];
    EXPECT_EQ(placement.Left, 150 * 15);
    EXPECT_EQ(placement.Top, 120 * 15);
    EXPECT_EQ(placement.Width, library->width() * 15);
    EXPECT_EQ(placement.Height, library->height() * 15);
    EXPECT_EQ(app->settings.SymbolLibraryTag, "True");

    // Written at exit and found there at the next start, at the size it
    // had, start after start.
    const QSize atExit = library->size();
    for (int start = 0; start < 2; ++start) {
        app->Unload();
        app.reset();
        ASSERT_TRUE(startShown());
        library = tool("frmSymbolLibrary");
        ASSERT_NE(library, nullptr);
        EXPECT_TRUE(library->isVisible());
        QApplication::processEvents();
        EXPECT_EQ(library->pos(), QPoint(150, 120));
        EXPECT_EQ(library->size(), atExit) << "start " << start;
    }
}

// The close box does what the menu does: the menu offers the window again
// and the window is not reopened at the next start.
TEST_F(ToolWindowsTest, TheCloseBoxOfTheLogAndThePanelButtonsIsTheMenusHide) {
    writeSettings(kOpenAtExit);
    ASSERT_TRUE(startShown());
    for (const char* name : {"frmLog", "frmPanelButtons"}) {
        ASSERT_NE(tool(name), nullptr) << name;
        QCloseEvent close;
        QApplication::sendEvent(tool(name), &close);
        EXPECT_FALSE(tool(name)->isVisible()) << name;
    }
    EXPECT_EQ(caption("mnuToolsLog"), QStringLiteral("Display Circuit Simulation &Log"));
    EXPECT_EQ(caption("mnuViewPanelButtons"), QStringLiteral("Display Panel Buttons"));
    EXPECT_EQ(visibleFlag(kToolLog), 0);
    EXPECT_EQ(visibleFlag(kToolPanelButtons), 0);
    // One choice shows each again.
    qv::app::ToolsMenuCommand(*app, 2);
    qv::app::ViewMenuCommand(*app, 3);
    EXPECT_TRUE(tool("frmLog")->isVisible());
    EXPECT_TRUE(tool("frmPanelButtons")->isVisible());
}

// A legend needs none of them: they stand aside while it is designed and
// come back with the next ladder diagram, as they were.
TEST_F(ToolWindowsTest, LegendDesignPutsTheToolWindowsAsideAndTheDiagramBringsThemBack) {
    writeSettings(kOpenAtExit);
    ASSERT_TRUE(startShown());
    host.answerNext(mb::kIdYes);
    qv::app::FileMenuCommand(*app, 2);
    ASSERT_EQ(app->document.File.EditMode, qv::app::kLegend);
    for (const char* name : {"frmSymbolLibrary", "frmLog", "frmPanelButtons"}) {
        ASSERT_NE(tool(name), nullptr) << name;
        EXPECT_FALSE(tool(name)->isVisible()) << name;
    }
    EXPECT_EQ(visibleFlag(kToolLog), -1);
    EXPECT_EQ(visibleFlag(kToolPanelButtons), -1);

    host.answerNext(mb::kIdYes);
    qv::app::FileMenuCommand(*app, 0);
    ASSERT_EQ(app->document.File.EditMode, qv::app::kLadderDiagram);
    for (const char* name : {"frmSymbolLibrary", "frmLog", "frmPanelButtons"})
        EXPECT_TRUE(tool(name)->isVisible()) << name;
}

// A diagram named on the command line comes up as an opened one does: its
// crossover kinds, its buttons checked, its fonts measured, nothing to undo,
// and the tool windows the settings left open.
TEST_F(ToolWindowsTest, StartUpWithADiagramOnTheCommandLineTakesItsWholeState) {
    ASSERT_TRUE(startShown());
    SETXOVERCONNECTION(1);
    SETXOVERNOCONNECTION(0);
    PBASSIGNMENT button{};
    GETPANELBUTTONSTRUCTURE(3, &button);
    button.Count = 1;
    button.Rung[1] = 4, button.Layer[1] = 1, button.Col[1] = 4, button.ClassType[1] = 13;
    SETPANELBUTTONSTRUCTURE(3, &button);
    const std::filesystem::path file = folder.file("LINE.LAD");
    int32_t error = 0;
    SAVEDIAGRAM(&error, file.string().c_str(), "Line", "", "");
    ASSERT_EQ(error, 0);
    app.reset();
    SETXOVERCONNECTION(0);
    SETXOVERSELECTIONS();

    writeSettings(kOpenAtExit);
    qv::app::CommandLine line;
    line.FileName = file.string();
    ASSERT_TRUE(startShown(line));
    ASSERT_EQ(app->settings.RecentFileUse[qv::app::kSlotLadderDiagram].FileName, "LINE.LAD");
    EXPECT_EQ(GETXOVERCONNECTION(), 1);
    GETPANELBUTTONSTRUCTURE(3, &button);
    EXPECT_EQ(button.Count, 0);
    qv::test::expectFreshDocument(*app);
    EXPECT_TRUE(tool("frmLog")->isVisible());
}

// The library window keeps a description as its library stores it, 8-bit
// ("für" is f, 0xFC, r); the settings hold it as text and write it to the
// settings file 8-bit again.
TEST_F(ToolWindowsTest, TheLibraryShownIsKeptInTheSettingsInLetters) {
    ASSERT_TRUE(startShown());
    auto* library = window().findChild<qv::app::SymbolLibraryWindow*>();
    ASSERT_NE(library, nullptr);
    qv::app::SymbolLibrarySettings shown = library->Settings();
    shown.LibraryFileName = "PUMPEN.SLB";
    shown.LibraryDescription = "Pumpen f\xFCr \xD6l";
    emit library->settingsChanged(shown);
    EXPECT_EQ(app->settings.RecentFileUse[qv::app::kSlotSymbolLibrary].Description, "Pumpen für Öl");
    app->Unload();
    app.reset();
    const std::string written = qv::test::readBytes(qv::settingsFolder() / "Quellorvane.INI");
    EXPECT_NE(written.find("Library Name=Pumpen f\xFCr \xD6l\r\n"), std::string::npos);
}

// The settings name the last library by its description and folder; the
// next start shows that library, not the shipped standard one.
TEST_F(ToolWindowsTest, StartUpShowsTheLibraryLastOpen) {
    const std::filesystem::path libraries = qv::workFolder() / "My Libraries";
    std::filesystem::create_directories(libraries);
    qv::test::writeLibrary(libraries / "PUMPEN.SLB", "Pumpen f\xFCr \xD6l", {{"P1", 7, 7, qv::test::recordOf(1)}});
    writeSettings("[Symbol Library]\r\nLibrary Name=Pumpen f\xFCr \xD6l\r\nLibrary Path=" + libraries.string() + "\r\n");
    ASSERT_TRUE(startShown());
    auto* library = window().findChild<qv::app::SymbolLibraryWindow*>();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->Settings().LibraryFolder, libraries);
    EXPECT_EQ(library->Settings().LibraryFileName, "PUMPEN.SLB");
    EXPECT_EQ(library->Settings().LibraryDescription, "Pumpen f\xFCr \xD6l");
}

// The program's library window stands on the main window: a load shows its
// progress centred over the main window, and the window goes at the end.
TEST_F(ToolWindowsTest, ALibraryLoadShowsItsProgressOverTheMainWindow) {
    const std::filesystem::path libraries = qv::workFolder() / "My Libraries";
    std::filesystem::create_directories(libraries);
    std::vector<qv::test::TestSymbol> symbols;
    for (const char* name : {"P1", "P2", "P3", "P4"}) symbols.push_back({name, 7, 7, qv::test::recordOf(1)});
    qv::test::writeLibrary(libraries / "PUMPS.SLB", "Pumps", symbols);
    writeSettings("[Symbol Library]\r\nLibrary Name=Pumps\r\nLibrary Path=" + libraries.string() + "\r\n");
    ASSERT_TRUE(startShown());
    auto* library = window().findChild<qv::app::SymbolLibraryWindow*>();
    ASSERT_NE(library, nullptr);
    QWidget* seen = nullptr;
    QPoint centre;
    QObject::connect(library, &qv::app::SymbolLibraryWindow::progressReported, library, [&seen, &centre] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("frmStatusBar") && top->isVisible()) {
                seen = top;
                centre = top->geometry().center();
            }
    });
    library->LoadLibraryProcedure("Pumps");
    ASSERT_NE(seen, nullptr) << "no progress window";
    EXPECT_NEAR(centre.x(), window().frameGeometry().center().x(), 1);
    EXPECT_NEAR(centre.y(), window().frameGeometry().center().y(), 1);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_NE(top->objectName(), QStringLiteral("frmStatusBar")) << "left standing";
}

// The library read at start-up gives the current symbol before the window
// was ever shown; a press places it only once the user picked it.
class LibraryAtStartTest : public qv::test::EditingTest {};

TEST_F(LibraryAtStartTest, TheLibrarysSymbolIsPlacedOnlyOncePicked) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    auto* library = window().findChild<qv::app::SymbolLibraryWindow*>();
    ASSERT_NE(library, nullptr);
    ASSERT_FALSE(library->isVisible());
    ASSERT_GT(editor->libraryPick().Symbol, 0) << "the current symbol was read at start-up";
    leftClick(cellCentre(2, 1, 2));
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), 0) << "placed without a pick";
    emit library->symbolPicked(editor->libraryPick());
    leftClick(cellCentre(2, 1, 2));
    EXPECT_GT(GETLADINDEXSYMBOLPTR(2, 1, 2), 6);
}

}  // namespace
