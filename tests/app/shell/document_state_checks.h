#pragma once

// What every document holds right after start-up, an open or a new one:
// crossover kinds that follow the engine's two styles, no armed panel
// button naming a cell that changed, fonts the system has with their
// measured metrics, and no undo, redo or selection left from before.

#include <gtest/gtest.h>

#include <QAction>
#include <string>

#include "app/core/context/fonts.h"
#include "app/files/settings_values.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/simulation/tool_windows.h"
#include "engine/rungcore.h"

namespace qv::test {

// The kinds a crossing cycles through, by the two styles.
inline void expectCrossoverChoicesOfTheStyles() {
    XOVER x{};
    GETDLLXOVERSTRUCTURE(&x);
    const bool gap = x.NoConnection != 0;
    EXPECT_EQ(x.MaxSelections, gap ? 1 : 2) << "styles " << x.Connection << ", " << x.NoConnection;
    EXPECT_EQ(x.Selection[0], x.Connection != 0 ? 1 : 0);
    EXPECT_EQ(x.Selection[1], gap ? 4 : 2);
}

// Every assignment of every button names a cell holding its class type.
inline void expectNoArmedButtonOnAChangedCell() {
    for (int32_t b = 0; b <= 19; ++b) {
        PBASSIGNMENT button{};
        GETPANELBUTTONSTRUCTURE(b, &button);
        for (int32_t k = 1; k <= button.Count && k <= 10; ++k) {
            const int32_t symbol = GETLADINDEXSYMBOLPTR(button.Rung[k], button.Layer[k], button.Col[k]);
            EXPECT_TRUE(symbol > 0 && GETLADSYMBOLCLASSTYPE(symbol) == button.ClassType[k])
                << "button " << b << " assignment " << k;
        }
    }
}

inline void expectMeasured(FONTOPTIONS format, const char* what) {
    const int32_t stored = format.CharHeight;
    int32_t error = 0;
    app::MeasureTextFormat(error, format);
    EXPECT_EQ(error, 0) << what;
    EXPECT_EQ(stored, format.CharHeight) << what;
}

inline void expectFontsPresentAndMeasured() {
    ASSERT_GE(GETUBFONTTABLE(), 1);
    for (int32_t i = 1; i <= GETUBFONTTABLE(); ++i)
        EXPECT_TRUE(app::FontExists(app::FontTableName(i))) << app::FontTableName(i);
    FONTOPTIONS description{}, wireId{}, terminalId{};
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    GETDLLWIREIDZOOM100STRUCTURE(&wireId);
    GETDLLTERMINALIDZOOM100STRUCTURE(&terminalId);
    expectMeasured(description, "descriptions");
    expectMeasured(wireId, "wire ids");
    expectMeasured(terminalId, "terminal ids");
}

inline void expectNoUndoAndNoSelection(app::Application& app) {
    app::MainWindow& window = *app.mainWindow();
    EXPECT_FALSE(window.action(QStringLiteral("mnuEditUndo"))->isEnabled());
    EXPECT_FALSE(window.action(QStringLiteral("mnuEditRedo"))->isEnabled());
    EXPECT_EQ(window.action(QStringLiteral("mnuEditUndo"))->text(),
              QString::fromStdString(app.shell.Undo.Captions[0][0]));
    EXPECT_EQ(app.shell.Undo.UndoAction, 0);
    EXPECT_EQ(app.editing.CurrentHighlightArea[0].Flag, 0);
    EXPECT_EQ(app::AskHook<int32_t>(app.editingHooks.TotalResizeFlagsSet, 0), 0);
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    int32_t highlighted = 0;
    for (int32_t r = 1; r <= size.MaxRungs; ++r)
        for (int32_t layer = 0; layer <= 1; ++layer)
            for (int32_t c = 1; c <= size.MaxCols; ++c) {
                LADINDEX cell{};
                GETLADINDEX(r, layer, c, &cell);
                highlighted += cell.Highlight != 0;
            }
    EXPECT_EQ(highlighted, 0);
}

// The library window exists (its symbol is current) and each tool window
// is shown exactly when its placement says so, its menu item saying it.
inline void expectToolWindowsAsPlaced(app::Application& app) {
    app::MainWindow& window = *app.mainWindow();
    const auto shown = [&](const char* name) {
        const QWidget* tool = app::FindToolWindow(app, name);
        return tool != nullptr && tool->isVisible();
    };
    ASSERT_NE(app::FindToolWindow(app, "frmSymbolLibrary"), nullptr);
    const bool library = app::ReadTruthValue(app.settings.SymbolLibraryTag).value_or(false);
    EXPECT_EQ(shown("frmSymbolLibrary"), library);
    EXPECT_EQ(window.action(QStringLiteral("mnuViewSymbolLibrary"))->text().startsWith(QStringLiteral("Hide")), library);
    const auto& placements = app.settings.ToolWindowPlacements;
    const bool log = placements[app::kToolLog].Visible != 0;
    EXPECT_EQ(shown("frmLog"), log);
    EXPECT_EQ(window.action(QStringLiteral("mnuToolsLog"))->text().startsWith(QStringLiteral("Hide")), log);
    const bool panel = placements[app::kToolPanelButtons].Visible != 0;
    EXPECT_EQ(shown("frmPanelButtons"), panel);
    EXPECT_EQ(window.action(QStringLiteral("mnuViewPanelButtons"))->text().startsWith(QStringLiteral("Hide")), panel);
}

inline void expectFreshDocument(app::Application& app) {
    expectCrossoverChoicesOfTheStyles();
    expectNoArmedButtonOnAChangedCell();
    expectFontsPresentAndMeasured();
    expectNoUndoAndNoSelection(app);
    expectToolWindowsAsPlaced(app);
}

}  // namespace qv::test
