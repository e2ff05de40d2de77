#pragma once

// A started program with a start/stop motor circuit opened from a file the
// test built through the engine's exports, and the run interface attached.

#include <QCursor>
#include <QTimer>
#include <fcntl.h>
#include <functional>
#include <string>
#include <vector>

#include "app/core/widgets/diagram_window.h"
#include "app/shell/window/display_presets.h"
#include "app/simulation/run_interface.h"
#include "app/symbols/library/library_file.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_extract.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/input/input_state.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/engine/sim/diagram_builder.h"

namespace qv::test {

inline void loadShippedClasses() {
    LOADDLLDATAFILE((qv::dataFolder() / "TQXXYDLL.DAT").string().c_str());
}

// The library number of a standard symbol by its name.
inline int32_t standardSymbol(const std::string& name) {
    const int fd = ::open((qv::dataFolder() / "STANDARD.SLB").string().c_str(), O_RDONLY);
    app::LibraryFile file(fd);
    int32_t error = 0;
    return app::FindSymbolNumberByName(error, file, name);
}

inline int32_t extractStandard(const std::string& name) {
    int32_t slot = 0;
    app::ExtractLibrarySymbol(qv::dataFolder() / "STANDARD.SLB", standardSymbol(name), slot, "Standard");
    return slot;
}

// Rung 1: STOP (normally closed) - START (normally open) - motor starter M;
// rung 2: M's sealing contact across START; rung 3: M's second contact and
// the motor PUMP.
class RunTest : public ShellTest {
protected:
    const simtest::Cell stopButton{1, 1, 1}, startButton{1, 1, 2}, starter{1, 1, 3}, seal{2, 1, 2}, runContact{3, 1, 1},
        motor{3, 1, 3};

    std::string buildStartStopFile() {
        simtest::Ladder ladder{3, 4, &loadShippedClasses};
        ladder.place(stopButton, extractStandard("NC Pushbutton"), 0, "STOP");
        ladder.place(startButton, extractStandard("NO Pushbutton"), 0, "START");
        ladder.place(starter, extractStandard("Motor Starter"), 0, "M");
        ladder.line({1, 1, 4});
        ladder.line({2, 0, 2});
        ladder.line({2, 0, 3});
        const int32_t contact = extractStandard("NO Contact");
        ladder.place(seal, contact);
        ladder.place(runContact, contact);
        ladder.line({3, 1, 2});
        ladder.place(motor, extractStandard("Motor"), 0, "PUMP");
        ladder.line({3, 1, 4});
        ladder.assign(starter, {{seal, CLASS_CONTACT_NO, 0}, {runContact, CLASS_CONTACT_NO, 0}});
        ladder.writeGroups();
        // As the program groups them: each child points back with -g.
        for (const simtest::Cell& child : {seal, runContact})
            SETLADINDEXASSIGNMENTPTR(child.rung, child.layer, child.col, -1);
        const std::string path = folder.file("startstop.lad").string();
        int32_t error = 0;
        SAVEDIAGRAM(&error, path.c_str(), "Start and stop", "", "");
        EXPECT_EQ(error, 0);
        return path;
    }

    // A rung of bare wire from L1 to L2: the breaker trips at power on.
    std::string buildShortedFile() {
        simtest::Ladder ladder{1, 2, &loadShippedClasses};
        ladder.lines(1, 1, 2);
        const std::string path = folder.file("short.lad").string();
        int32_t error = 0;
        SAVEDIAGRAM(&error, path.c_str(), "Short", "", "");
        EXPECT_EQ(error, 0);
        return path;
    }

    // Starts the program, opens the circuit and attaches the run interface.
    app::RunInterface& openCircuit() {
        const std::string path = buildStartStopFile();
        EXPECT_TRUE(start());
        EXPECT_EQ(app->files.openDiagramFile(*app, path), 0);
        // The file holds no layout of its own: the first preset, without
        // the reference boxes.
        app::ApplyDisplaySetting(*app, 1, 1, 1);
        RESETGLBDISPLAYOUTLINES();
        app->Redraw();
        qvInputReset();
        return app::AttachRunInterface(*app);
    }

    // A point of pane 0 over the cell's symbol body, found by hit testing.
    QPoint symbolPoint(const simtest::Cell& cell) {
        app::DiagramWindow* pane = window().diagramWindow(0);
        for (int y = 0; y < pane->height(); y += 2) {
            for (int x = 0; x < pane->width(); x += 2) {
                host.setCursor(x, y);
                int32_t r = 0, l = 0, c = 0, part = 0;
                RUNGCORE_RECT rect{};
                GETHOTAREA(pane->windowHandle32(), 0, 1, &r, &l, &c, &part, &rect, 0, 0);
                if (part == 1 && r == cell.rung && l == cell.layer && c == cell.col)
                    return QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
            }
        }
        ADD_FAILURE() << "no symbol body of cell " << cell.rung << "," << cell.col;
        return {};
    }

    // Puts the pointer over the point of pane 0, both for the window
    // system and for the engine's hit test.
    void pointAt(const QPoint& point) {
        host.setCursor(point.x(), point.y());
        QCursor::setPos(window().diagramWindow(0)->mapToGlobal(point));
    }

    // Runs `steps` one after the other from inside the run loop's yields:
    // each returns true when done, false to be asked again.
    void schedule(std::vector<std::function<bool()>> steps) {
        steps_ = std::move(steps);
        step_ = 0;
        ticker_.setInterval(5);
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(20000);
        if (!connected_) connectTimers();
        ticker_.start();
        watchdog_.start();
    }
    bool allStepsDone() const { return step_ >= steps_.size(); }

private:
    void connectTimers() {
        connected_ = true;
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            // A step that presses the switch runs nested loops: the ticks
            // inside them wait for it.
            if (inStep_) return;
            inStep_ = true;
            if (step_ < steps_.size() && steps_[step_]()) ++step_;
            inStep_ = false;
            if (step_ >= steps_.size()) ticker_.stop();
        });
        // A step that never comes true must not hang the suite: the run is
        // ended from outside.
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            if (allStepsDone()) return;
            ADD_FAILURE() << "step " << step_ << " never came true";
            ticker_.stop();
            qvInputReset();
            SETGLBPOWERSWITCH(0);
        });
    }

protected:
    std::vector<std::function<bool()>> steps_;
    size_t step_ = 0;
    QTimer ticker_, watchdog_;
    bool connected_ = false, inStep_ = false;
};

}  // namespace qv::test
