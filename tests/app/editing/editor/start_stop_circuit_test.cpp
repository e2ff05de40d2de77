#include <QAction>
#include <QTest>

#include "app/core/widgets/file_dialog_state.h"
#include "app/editing/cells/assignment_links.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/editor/diagram_editor.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/engine/sim/diagram_builder.h"

namespace {

using qv::test::EditingTest;

LADINDEX cellAt(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    return cell;
}

std::string symbolName(int32_t rung, int32_t layer, int32_t col) { return qv::test::symbolNameAt(rung, layer, col); }

void passes(int n = 4) {
    for (int i = 0; i < n; ++i) TESTALL();
}

bool relayPowered(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX relay = cellAt(rung, layer, col);
    return relay.Frame != 0 && (relay.Status & 1) != 0;
}

// Rung 1: STOP (normally closed) - START (normally open) - relay M - line
// to L2; rung 2 holds M's seal-in contact across START, joined
// by the vertical lines on both sides of START.
TEST_F(EditingTest, AStartStopCircuitDrawnWithTheMouseSavesReopensAndRuns) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    ASSERT_GT(standardPick("NC Pushbutton").Symbol, 0) << "the standard library was not built";
    // L1 over column 1 and L2 over column 5, as the Power Points menu sets
    // a two-wire supply into chosen cells.
    RUNGCORE_CELL supply[3]{{0, 0, 0}, {1, 0, 1}, {1, 0, 5}};
    int32_t firstRung = 0, firstCol = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETPOWERPOINTS(1, -1, 0, supply, 0, 1, &firstRung, &firstCol); }), 0);
    ASSERT_EQ(GETLADINDEXSYMBOLPTR(1, 0, 1), 1);

    placeWithMouse("NC Pushbutton", 1, 1, 1);
    placeWithMouse("NO Pushbutton", 1, 1, 2);
    placeWithMouse("Control Relay", 1, 1, 3);
    placeWithMouse("NO Contact", 2, 1, 2);
    lineWithMouse(1, 1, 4);
    lineWithMouse(2, 0, 2);
    lineWithMouse(2, 0, 3);
    EXPECT_FALSE(editor->holding());

    EXPECT_EQ(symbolName(1, 1, 1), "NC Pushbutton");
    EXPECT_EQ(symbolName(1, 1, 2), "NO Pushbutton");
    EXPECT_EQ(symbolName(1, 1, 3), "Control Relay");
    EXPECT_EQ(symbolName(2, 1, 2), "NO Contact");
    for (const auto& [r, l, c] : {std::tuple{1, 1, 4}, {2, 0, 2}, {2, 0, 3}}) {
        const LADINDEX line = cellAt(r, l, c);
        EXPECT_EQ(line.SymbolPtr, -1) << r << "," << l << "," << c;
        EXPECT_EQ(line.LtLine, 1);
        EXPECT_EQ(line.RbLine, 1);
    }
    // Every placed symbol has both line ends of its line code.
    EXPECT_EQ(cellAt(1, 1, 3).LtLine, 1);
    EXPECT_EQ(cellAt(1, 1, 3).RbLine, 1);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    // Placing from the library leaves nothing to undo.
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("Can't Undo"));

    // The seal-in contact is assigned to the relay (the assignment dialog's
    // work, done here through the links it uses).
    LADASSIGNMENT seal{};
    seal.Rung = 2, seal.Layer = 1, seal.Col = 2, seal.ChildClass = 24;
    qv::app::CreateAssignmentGroup(1, 1, 3, {seal});
    EXPECT_EQ(cellAt(1, 1, 3).AssignmentPtr, 1);
    EXPECT_EQ(cellAt(2, 1, 2).AssignmentPtr, -1);
    app->Redraw();
    qv::test::saveWindowShot(window(), "editing_start_stop_drawn");

    // Saved through the program's Save and opened again.
    const std::filesystem::path saved = folder.path();
    app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {"StartStop.lad", saved.string(), "Start Stop"};
    ASSERT_EQ(app->files.saveDiagram(*app), 0);
    ASSERT_TRUE(std::filesystem::exists(saved / "StartStop.lad"));
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    app->NewDiagramFromDefaults(0, 1);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), 0);
    ASSERT_EQ(app->files.openDiagramFile(*app, (saved / "StartStop.lad").string()), 0);
    EXPECT_EQ(symbolName(1, 1, 1), "NC Pushbutton");
    EXPECT_EQ(symbolName(2, 1, 2), "NO Contact");
    EXPECT_EQ(cellAt(1, 1, 4).SymbolPtr, -1);
    EXPECT_EQ(cellAt(2, 0, 3).SymbolPtr, -1);
    EXPECT_EQ(cellAt(2, 1, 2).AssignmentPtr, -1);

    // Run: START seals the relay in, STOP drops it out.
    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    passes();
    EXPECT_FALSE(relayPowered(1, 1, 3));
    int32_t shorted = 0;
    PUSHBUTTONCONTROLHEADPRESSED(1, 1, 2, &shorted);
    passes();
    EXPECT_TRUE(relayPowered(1, 1, 3));
    EXPECT_NE(cellAt(2, 1, 2).Frame, 0) << "the seal-in contact closed";
    PUSHBUTTONCONTROLHEADRELEASED(1, 1, 2, &shorted);
    passes();
    EXPECT_TRUE(relayPowered(1, 1, 3)) << "held through the seal-in contact";
    app->Redraw();
    qv::test::saveWindowShot(window(), "editing_start_stop_running");
    PUSHBUTTONCONTROLHEADPRESSED(1, 1, 1, &shorted);
    passes();
    EXPECT_FALSE(relayPowered(1, 1, 3));
    PUSHBUTTONCONTROLHEADRELEASED(1, 1, 1, &shorted);
    passes();
    EXPECT_FALSE(relayPowered(1, 1, 3)) << "the seal is open";
    simtest::switchOffDiagram();
}

}  // namespace
