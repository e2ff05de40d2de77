/*
 * Checks how a new diagram is laid out with and without rung numbers, that running gives each
 * number cell its rung, and where the fill commands stop. The fixture writes the new-diagram
 * settings and creates the diagram from them, and the tests then read the result back from the
 * engine cell by cell. The engine's state is reached through free functions, so each test begins
 * by making a diagram of its own.
 */
#include "app/editing/cells/rung_numbers.h"
#include "app/symbols/library/system_library.h"
#include "engine/rungcore.h"
#include "tests/app/marks_outside.h"
#include "tests/app/shell/shown_shell_fixture.h"
#include "tests/engine/sim/diagram_builder.h"

namespace {

using qv::test::ShownShellTest;

constexpr int32_t kRungs = 20;
constexpr int32_t kColumns = 8;

// The cell starts zeroed, so a field the engine leaves unwritten reads as 0, which for SymbolPtr
// the tests take as empty.
LADINDEX cellAt(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    return cell;
}

POWERPOINT firstPowerPoint() {
    POWERPOINT point{};
    GETPOWERPOINTSTRUCTURE(1, &point);
    return point;
}

class NewDiagramRungNumbersTest : public ShownShellTest {
protected:
    // The settings must be written first, since the diagram is made from them.
    void newDiagram(int32_t rungNumbers) {
        app->settings.NewDiagramRungs = kRungs;
        app->settings.NewDiagramColumns = kColumns;
        app->settings.NewDiagramPowerType = 1;
        app->settings.NewDiagramRungNumbers = rungNumbers;
        app->NewDiagramFromDefaults(0, 1);
    }
};

// With rung numbers, column 1 holds one on every rung and the supply moves
// to column 2; without, column 1 is empty and holds the supply.
TEST_F(NewDiagramRungNumbersTest, RungNumbersFillColumnOneAndMoveThePowerPoints) {
    struct Case {
        int32_t rungNumbers, powerColumn;
    };
    // The case without numbers runs second, so it also shows that nothing of the numbered diagram
    // is left over.
    for (const Case c : {Case{1, 2}, Case{0, 1}}) {
        SCOPED_TRACE(c.rungNumbers);
        newDiagram(c.rungNumbers);
        // Symbols 1..6 come first; the rung number is the seventh when asked for.
        EXPECT_EQ(GETUBLADSYMBOL(), c.rungNumbers ? 7 : 6);
        for (int32_t rung = 1; rung <= kRungs; ++rung) {
            const int32_t symbol = cellAt(rung, 1, 1).SymbolPtr;
            if (c.rungNumbers) {
                ASSERT_EQ(symbol, 7) << "rung " << rung;
                EXPECT_EQ(GETLADSYMBOLCLASSTYPE(symbol), qv::app::kRungNumberClassType);
                EXPECT_EQ(cellAt(rung, 1, 1).Enabled, 1);
            } else {
                EXPECT_EQ(symbol, 0) << "rung " << rung;
            }
            EXPECT_EQ(cellAt(rung, 1, 2).SymbolPtr, 0) << "rung " << rung;
        }
        ASSERT_GE(GETUBPOWERPOINT(), 2);
        EXPECT_EQ(firstPowerPoint().Rung, 1);
        EXPECT_EQ(firstPowerPoint().Col, c.powerColumn);
        // Placing the rung numbers must not count as an edit: a new diagram starts unmodified.
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
        EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
    }
}

// Switched on, every rung's number cell shows its own rung.
TEST_F(NewDiagramRungNumbersTest, RunningNumbersEveryRung) {
    newDiagram(1);
    qv::test::saveWindowShot(window(), "new_diagram_rung_numbers");
    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    for (int32_t rung = 1; rung <= kRungs; ++rung) EXPECT_EQ(cellAt(rung, 1, 1).Property2, rung) << "rung " << rung;
    app->Redraw();
    qv::test::saveWindowShot(window(), "new_diagram_rung_numbers_running");
    simtest::switchOffDiagram();
}

// A fill runs from the cell after the given one and stops at the first
// occupied cell or the diagram's edge.
TEST_F(NewDiagramRungNumbersTest, FillsStopAtAnOccupiedCellOrTheEdge) {
    newDiagram(1);
    // With rung numbers on, the supply stands in column 2, which gives the first fill something to
    // run into.
    const int32_t powerPoint = cellAt(1, 0, 2).SymbolPtr;
    ASSERT_GT(powerPoint, 0);
    // Starting from rung 0, the first cell tried is rung 1, which the power point holds, so
    // nothing is placed and rung 2 stays empty.
    qv::test::byHand([&] { return qv::app::FillRungNumbersDown(*app, 0, 0, 2); });
    EXPECT_EQ(cellAt(1, 0, 2).SymbolPtr, powerPoint) << "the fill stops at the power point";
    EXPECT_EQ(cellAt(2, 0, 2).SymbolPtr, 0);
    // From rung 3 the fill covers rungs 4 to 20 and ends at the bottom edge.
    qv::test::byHand([&] { return qv::app::FillRungNumbersDown(*app, 3, 1, 4); });
    for (int32_t rung = 1; rung <= kRungs; ++rung)
        EXPECT_EQ(cellAt(rung, 1, 4).SymbolPtr, rung > 3 ? 7 : 0) << "rung " << rung;
    // From column 5 on rung 2 the fill covers columns 6 to 8. Column 1 stays empty here because
    // this is layer 0, while the diagram's own numbers are on layer 1.
    qv::test::byHand([&] { return qv::app::FillRungNumbersRight(*app, 2, 0, 5); });
    for (int32_t col = 1; col <= kColumns; ++col)
        EXPECT_EQ(cellAt(2, 0, col).SymbolPtr, col > 5 ? 7 : 0) << "column " << col;
    // The flag is clear on a new diagram, so a nonzero value comes from the fills.
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

}  // namespace
