/*
 * Times delete, copy, cut and column-delete commands on diagrams whose cells are tied together by
 * assignments and groups. writeDiagram builds such a diagram through the engine and saves it;
 * BM_LinkedEdit opens the saved file in the one program shared by the runs and applies the chosen
 * edit in each pass. The file is opened just once per run, so a pass has to undo its edit or,
 * after a copy, drop the selection before the next one starts.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/core/context/app_context.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/rung_column_edits.h"
#include "app/shell/window/application.h"
#include "engine/rungcore.h"
#include "tests/benchmarks/bench_diagrams.h"
#include "tests/benchmarks/bench_edit_menu.h"
#include "tests/benchmarks/bench_workplace.h"
#include "tests/engine/sim/diagram_builder.h"

// Edits of diagrams whose rungs each hold a relay with five contacts
// assigned to it (left of it, so a delete meets the contacts first), two
// common points grouped together, three limit switches in a switch group
// and a motor that one of them is assigned to: 100 and 1000 rungs of 82
// columns. Each edit is started as the user starts it (a copy and a cut of
// the whole diagram too), its undo step and the
// redraw included; the selection is made and the edit undone untimed.
namespace {

constexpr int16_t kCols = 82;
// Contact k goes to column 2k + 1, here 1, 3, 5, 7 and 9, so the columns below must start past 9.
// With six contacts the last would land on 11, where the first common point replaces it while its
// assignment to the relay stays.
constexpr int32_t kContacts = 5;
constexpr int32_t kRelayCol = 41, kMotorCol = 43;
constexpr int32_t kCommonPointCols[2] = {11, 13};
constexpr int32_t kSwitchCols[3] = {15, 17, 19};

// The record starts zeroed and is handed over whole, so a cell's links are set after its symbol is
// put, not before.
void putSymbol(int32_t rung, int32_t col, int32_t symbol) {
    LADINDEX cell{};
    cell.Enabled = 1;
    cell.LtLine = cell.RbLine = 1;
    cell.SymbolPtr = symbol;
    SETLADINDEX(rung, 1, col, &cell);
}

// Describes the assigned cell, not its owner; the layer is 1 because putSymbol puts everything
// there.
LADASSIGNMENT child(int32_t rung, int32_t col, int32_t childClass) {
    LADASSIGNMENT record{};
    record.Rung = rung, record.Layer = 1, record.Col = col, record.ChildClass = childClass;
    return record;
}

void writeDiagram(const std::string& path, int16_t rungs) {
    simtest::Diagram diagram(rungs, kCols, &qv::bench::loadShippedClasses);
    const int32_t contact = qv::bench::standardSymbol("NO Contact");
    const int32_t relay = qv::bench::standardSymbol("Control Relay");
    const int32_t commonPoint = qv::bench::standardSymbol("Common Point");
    const int32_t limitSwitch = qv::bench::standardSymbol("NO Limit Switch");
    const int32_t motor = qv::bench::standardSymbol("Motor");
    const int32_t contactClass = GETLADSYMBOLCLASS(contact), switchClass = GETLADSYMBOLCLASS(limitSwitch);
    // Each rung adds two common points and three switches, so 100 rungs need 200 and 300 entries.
    RESIZECOMMONPOINTARRAY(2 * rungs);
    RESIZELADSWITCHGROUPARRAY(3 * rungs);
    for (int32_t r = 1; r <= rungs; ++r) {
        for (int32_t k = 0; k < kContacts; ++k) putSymbol(r, 2 * k + 1, contact);
        putSymbol(r, kRelayCol, relay);
        // The first record goes in with the relay's position, the other four without one, so the
        // calls for one relay have to stay together and in this order.
        for (int32_t k = 0; k < kContacts; ++k) {
            const LADASSIGNMENT record = child(r, 2 * k + 1, contactClass);
            if (k == 0)
                CREATEFIRSTASSIGNMENT(r, 1, kRelayCol, &record);
            else
                APPENDASSIGNMENT(&record);
        }
        // Slots count from 1: rung 1 fills 1 and 2, rung 100 fills 199 and 200. Both cells get the
        // rung number as their common link value.
        for (int32_t k = 0; k < 2; ++k) {
            putSymbol(r, kCommonPointCols[k], commonPoint);
            const COMMONPOINT member{r, 1, kCommonPointCols[k]};
            SETCOMMONPOINTSTRUCTURE(2 * (r - 1) + k + 1, &member);
            SETLADINDEXASSIGNMENTPTR(r, 1, kCommonPointCols[k], r);
        }
        // Three slots a rung, 298 to 300 for rung 100; here the rung number goes into the cell's
        // second link.
        for (int32_t k = 0; k < 3; ++k) {
            putSymbol(r, kSwitchCols[k], limitSwitch);
            const LADSWITCHGROUP member{switchClass, r, 1, kSwitchCols[k]};
            SETLADSWITCHGROUPSTRUCTURE(3 * (r - 1) + k + 1, &member);
            SETLADINDEXASSIGNMENT2PTR(r, 1, kSwitchCols[k], r);
        }
        putSymbol(r, kMotorCol, motor);
        // The switch in column 19 is thus linked twice, as a group member and as the motor's
        // child.
        const LADASSIGNMENT operated = child(r, kSwitchCols[2], switchClass);
        CREATEFIRSTASSIGNMENT(r, 1, kMotorCol, &operated);
    }
    // Sorted only after the loop, which addresses the slots by rung.
    SORTCOMMONPOINTS();
    SORTSWITCHGROUP();
    int32_t error = 0;
    SAVEDIAGRAM(&error, path.c_str(), "Links", "", "");
    if (error != 0) std::abort();
}

qv::bench::DiagramWorkplace& workplace() {
    static qv::bench::DiagramWorkplace place("qvlinkedits", "links", writeDiagram);
    return place;
}

enum class Edit { SelectAllDelete, SelectAllCopy, SelectAllCut, DeleteColumn };

void BM_LinkedEdit(benchmark::State& state, Edit edit) {
    qv::bench::DiagramWorkplace& w = workplace();
    qv::app::Application& app = w.program();
    const int64_t rungs = state.range(0);
    // An error raised before the loop makes it run no passes, so no return is needed here; inside
    // the loop each error has to return by itself.
    if (app.files.openDiagramFile(app, w.diagramFile(rungs)) != 0)
        state.SkipWithError("the diagram did not open");
    for (auto _ : state) {
        switch (edit) {
        case Edit::SelectAllDelete:
        case Edit::SelectAllCopy:
        case Edit::SelectAllCut: {
            state.PauseTiming();
            if (!qv::bench::pickEditItem(app, "mnuEditSelectUnselect")) {
                state.SkipWithError("nothing selected");
                return;
            }
            state.ResumeTiming();
            const char* item = edit == Edit::SelectAllDelete ? "mnuEditDelete"
                               : edit == Edit::SelectAllCopy ? "mnuEditCopy"
                                                             : "mnuEditCut";
            if (!qv::bench::pickEditItem(app, item)) {
                state.SkipWithError("the item was not offered");
                return;
            }
            break;
        }
        // Column 3 holds contact k = 1. No selection is needed, so nothing is paused before the
        // edit.
        case Edit::DeleteColumn:
            // The second contact of every rung.
            qv::app::RunInsertDelete(app, false, true, 3);
            break;
        }
        app.Redraw();
        state.PauseTiming();
        if (edit == Edit::SelectAllCopy) {
            // A copy changes nothing: the selection goes, untimed.
            if (app.interaction.ClipboardContent <= 0) {
                state.SkipWithError("nothing was copied");
                return;
            }
            // The same menu item selects and unselects: left selected, the diagram would be
            // unselected at the start of the next pass.
            qv::bench::pickEditItem(app, "mnuEditSelectUnselect");
            // The next pass begins by pausing the timer, so it has to be running again by then.
            state.ResumeTiming();
            continue;
        }
        // The last rung's relay gone, or moved one column left.
        const int32_t left = GETLADINDEXSYMBOLPTR(static_cast<int32_t>(rungs), 1, kRelayCol - 1);
        // A column delete brings the relay from 41 to 40, where writeDiagram put nothing, so a
        // symbol must now be found there.
        if (edit == Edit::DeleteColumn ? left <= 0 : left != 0) {
            state.SkipWithError("the edit did not take the cells");
            return;
        }
        // Without the undo a second column delete would bring the relay to 39, and the test of
        // column 40 would fail.
        if (!qv::bench::pickEditItem(app, "mnuEditUndo")) {
            state.SkipWithError("no undo");
            return;
        }
        state.ResumeTiming();
    }
}
// The argument is the rung count, which picks the saved diagram and the last rung looked at after
// the edit.
BENCHMARK_CAPTURE(BM_LinkedEdit, select_all_delete, Edit::SelectAllDelete)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LinkedEdit, delete_column, Edit::DeleteColumn)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_LinkedEdit, select_all_copy, Edit::SelectAllCopy)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LinkedEdit, select_all_cut, Edit::SelectAllCut)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
