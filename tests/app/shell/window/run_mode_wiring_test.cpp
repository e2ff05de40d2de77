#include <QAction>
#include <QTest>

#include "app/shell/window/main_window.h"
#include "app/simulation/log_window.h"
#include "engine/rungcore.h"
#include "tests/app/simulation/run_fixture.h"

namespace {

using qv::test::RunTest;

// The shell's tool-bar and menu hooks reach run mode once the program has
// started: the log window, the panel buttons and the power switch.
TEST_F(RunTest, TheShellsHooksReachRunMode) {
    qv::app::RunInterface& run = openCircuit();
    qv::app::EditingHooks& hooks = app->editingHooks;
    ASSERT_TRUE(hooks.ShowLogWindow);
    ASSERT_TRUE(hooks.ShowPanelButtonsWindow);
    ASSERT_TRUE(hooks.PowerSwitchClicked);
    hooks.ShowLogWindow(true);
    EXPECT_TRUE(run.logWindow().isVisible());
    hooks.ShowLogWindow(false);
    EXPECT_FALSE(run.logWindow().isVisible());
    // A disabled switch ignores the Run menu; the hook leads to it all the same.
    run.SetPowerSwitch(3);
    hooks.PowerSwitchClicked();
    EXPECT_EQ(GETGLBPOWERSWITCH(), 3);
    run.SetPowerSwitch(0);
    // The run interface asks the hover for the text under the pointer.
    EXPECT_TRUE(run.hooks.showCellInfo);
    EXPECT_TRUE(run.hooks.enableDrawingToolButtons);
}

}  // namespace
