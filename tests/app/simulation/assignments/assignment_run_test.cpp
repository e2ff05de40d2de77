#include <QListWidget>

#include "app/simulation/assignments/delay_setting_dialog.h"
#include "tests/app/files/widget_test_app.h"
#include "tests/app/marks_outside.h"
#include "tests/app/simulation/assignments/assignment_fixture.h"
#include "tests/engine/sim/diagram_builder.h"

namespace {

using qv::test::At;
using qv::test::AssignmentTest;
using qv::test::cellOf;
using qv::test::saveWindowShot;
using qv::test::whenModalOpens;

void passes(int n = 4) {
    for (int i = 0; i < n; ++i) TESTALL();
}

bool closed(const At& contact) { return cellOf(contact).Frame != 0; }

// Rung 1: START (normally open) - relay CR - L2. Rung 2: CR's instantaneous
// contact and a light; rung 3: CR's delayed contact and a light. The two
// contacts are assigned and the relay's delay set through the dialogs the
// symbol menu opens; the run then follows the relay's delay on the
// simulated clock.
TEST_F(AssignmentTest, ContactsAssignedAndADelaySetThroughTheDialogsRunTheCircuit) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    ASSERT_TRUE(app->editingHooks.RunAssignmentDialog) << "start-up fills the hooks";
    ASSERT_TRUE(app->editingHooks.RunDelaySettingDialog);
    ASSERT_TRUE(app->editingHooks.RunContactLogicDialog);
    RUNGCORE_CELL supply[3]{{0, 0, 0}, {1, 0, 1}, {1, 0, 5}};
    int32_t firstRung = 0, firstCol = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETPOWERPOINTS(1, -1, 0, supply, 0, 1, &firstRung, &firstCol); }), 0);
    const At start = put("NO Pushbutton", {1, 1, 1}, "START");
    lineWithMouse(1, 1, 2);
    const At relay = put("Control Relay", {1, 1, 3}, "CR");
    lineWithMouse(1, 1, 4);
    const At instant = put("NO Contact", {2, 1, 1});
    const At delayed = put("NO Contact", {3, 1, 1});
    for (const int32_t rung : {2, 3}) {
        lineWithMouse(rung, 0, 1);
        lineWithMouse(rung, 0, 5);
        lineWithMouse(rung, 1, 2);
        lineWithMouse(rung, 1, 3);
        put("Red Pilot Light", {rung, 1, 4});
    }

    // As the symbol menu opens the assignment dialog for each contact.
    const auto assignThroughMenu = [&](const At& contact, bool delay) {
        bool ran = false;
        whenModalOpens([&](QWidget& modal) {
            auto* dialog = qobject_cast<qv::app::AssignmentDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            ran = true;
            pick(*dialog, relay);
            if (delay) click(*dialog, "SSOption1(1)");
            saveWindowShot(*dialog, delay ? "contact_assignment_through_menu_delayed"
                                          : "contact_assignment_through_menu_instant");
            click(*dialog, "SSCommand1(0)");
        });
        app->editingHooks.RunAssignmentDialog(contact.rung, contact.layer, contact.col, 10, 24, 0);
        EXPECT_TRUE(ran);
    };
    assignThroughMenu(instant, false);
    assignThroughMenu(delayed, true);
    EXPECT_EQ(GETTOTALASSIGNMENTS(relay.rung, relay.layer, relay.col), 2);

    // The delay dialog as the menu's "relay delays" command opens it.
    bool ran = false;
    whenModalOpens([&](QWidget& modal) {
        ran = true;
        setBoxes(modal, "Text1", {0, 0, 2, 0});
        saveWindowShot(modal, "delay_settings_through_menu");
        click(modal, "SSCommand1(0)");
    });
    app->editingHooks.RunDelaySettingDialog(qv::app::kStandardRelayDelays, relay.rung, relay.layer, relay.col);
    ASSERT_TRUE(ran);
    EXPECT_EQ(cellOf(relay).Property1, 2.0f);

    // Run on the simulated clock.
    host.setClock(36000.0);
    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    passes();
    EXPECT_FALSE(closed(instant));
    EXPECT_FALSE(closed(delayed));
    int32_t shorted = 0;
    PUSHBUTTONCONTROLHEADPRESSED(start.rung, start.layer, start.col, &shorted);
    passes();
    EXPECT_NE(cellOf(relay).Status & 1, 0) << "the coil is energised";
    EXPECT_TRUE(closed(instant)) << "the instantaneous contact follows the coil at once";
    EXPECT_FALSE(closed(delayed));
    host.advanceClock(1.9);
    passes();
    EXPECT_FALSE(closed(delayed)) << "1.9 s after the coil";
    host.advanceClock(0.2);
    passes();
    EXPECT_TRUE(closed(delayed)) << "2.1 s after the coil";
    app->Redraw();
    saveWindowShot(window(), "contact_assignment_delayed_contact_running");
    PUSHBUTTONCONTROLHEADRELEASED(start.rung, start.layer, start.col, &shorted);
    passes();
    EXPECT_FALSE(closed(instant));
    EXPECT_FALSE(closed(delayed)) << "no off delay";
    simtest::switchOffDiagram();

    // The contact logic dialog opens through its hook too (for a relay it
    // has no positions to offer).
    ran = false;
    whenModalOpens([&](QWidget& modal) {
        ran = modal.objectName() == QStringLiteral("frmMPContactLogic");
        click(modal, "SSCommand1(1)");
    });
    app->editingHooks.RunContactLogicDialog(relay.rung, relay.layer, relay.col);
    EXPECT_TRUE(ran);
}

}  // namespace
