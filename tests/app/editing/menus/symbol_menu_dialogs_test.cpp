/*
 * Drives the symbol menu's window-opening items end to end. Each test places symbols by hand,
 * right-clicks a cell, lets a script pick a caption, then reads back the cell, the modified flag
 * or what a hook received. Modal dialogs are worked by a callback that must be registered before
 * the menu choice, since the choice is what opens them. Windows belonging to other parts are
 * replaced by lambdas in app->editingHooks, which record their arguments and return a chosen
 * answer.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "app/editing/cells/cell_placement.h"
#include "app/editing/dialogs/symbol_connecting_lines_dialog.h"
#include "app/editing/menus/popup_menus.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/editing/menus/menu_script.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::test::MenuScript;

using qv::test::cellAt;

// The symbol menu's items that open windows, with the cell they act on.
class SymbolMenuDialogs : public qv::test::EditingTest {
protected:
    // A skip in the base set-up only leaves that function, so IsSkipped() is asked before the app
    // is used. The script comes last because it needs the popup form and the pane of the started
    // app.
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(8, 5));
        script = std::make_unique<MenuScript>(*qv::app::PopupMenuForm(*app), pane());
    }

    int32_t place(const std::string& name, int32_t rung, int32_t layer, int32_t col) {
        const qv::app::LibraryPick pick = standardPick(name);
        return qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, rung, layer, col, 0, 1, &pick); });
    }

    // The caption is handed to the script first, because the right click is what brings up the
    // menu it answers.
    void choose(int32_t rung, int32_t layer, int32_t col, const char* caption) {
        script->choose(QString::fromLatin1(caption));
        rightClick(cellCentre(rung, layer, col));
    }

    bool modified() { return ACCESSDIAGRAMMODIFIEDFLAG(2) != 0; }
    std::unique_ptr<MenuScript> script;
};

TEST_F(SymbolMenuDialogs, ACountersPresetIsAskedByHowItCounts) {
    place("Up Counter", 2, 1, 3);
    place("Down Counter", 4, 1, 3);
    // Cleared after the placing, so that the flag read later speaks for the menu choice alone.
    app->ClearDiagramModified();
    QString asked;
    qv::test::whenModalOpens([&](QWidget& dialog) {
        asked = dialog.findChild<QLabel*>(QStringLiteral("SSPanel1(1)"))->text();
        qv::test::saveWindowShot(dialog, "dialog_get_values_preset");
        QLineEdit* box = dialog.findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
        // With everything selected, the typed keys replace the preset on offer instead of being
        // added to it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("-25"));  // no minus sign for a counter
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    choose(2, 1, 3, "Preset Value...");
    EXPECT_EQ(asked, QStringLiteral("Enter the number that the counter will count up to."));
    // The keys were -25 and the cell holds 25: the sign is refused and the digits stay.
    EXPECT_EQ(cellAt(2, 1, 3).Property1, 25.0f);
    EXPECT_TRUE(modified());

    // The first half left the flag set, which would hide whether the cancelled dialog marks the
    // diagram.
    app->ClearDiagramModified();
    qv::test::whenModalOpens([&](QWidget& dialog) {
        asked = dialog.findChild<QLabel*>(QStringLiteral("SSPanel1(1)"))->text();
        // SSCommand1(1) is the cancel button, SSCommand1(0) above the accepting one.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SSCommand1(1)")), Qt::LeftButton);
    });
    choose(4, 1, 3, "Preset Value...");
    EXPECT_EQ(asked, QStringLiteral("Enter the number where the counter will begin counting down from."));
    EXPECT_FALSE(modified()) << "cancelled";
}

TEST_F(SymbolMenuDialogs, TheStubDialogOfTheMenuStoresTheStyleAndMarksTheDiagram) {
    place("NO Contact", 2, 1, 2);
    app->ClearDiagramModified();
    qv::test::whenModalOpens([](QWidget& modal) {
        auto* dialog = qobject_cast<qv::app::SymbolConnectingLinesDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->stub(6), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    choose(2, 1, 2, "Set Connecting Line Styles...");
    // Stub 6 shows as 0x20, which is 1 << 5, in DashedLines.
    EXPECT_NE(cellAt(2, 1, 2).DashedLines & 0x20, 0);
    EXPECT_TRUE(modified());
}

TEST_F(SymbolMenuDialogs, TheWindowsOfOtherPartsOpenThroughTheirHooks) {
    place("NO Contact", 2, 1, 2);
    place("NO Toggle Switch", 3, 1, 2);
    place("Control Relay", 4, 1, 2);
    std::vector<int32_t> assignment;
    // The six arguments go into one vector, so a whole call can be compared at once.
    app->editingHooks.RunAssignmentDialog = [&](int32_t r, int32_t l, int32_t c, int32_t type, int32_t cls,
                                                int32_t set) { assignment = {r, l, c, type, cls, set}; };
    choose(2, 1, 2, "Assignment...");
    // Cell (2, 1, 2), class type 10, class 24 (the normally open contact) and set 0 for ordinary
    // assignments.
    EXPECT_EQ(assignment, (std::vector<int32_t>{2, 1, 2, 10, 24, 0}));
    choose(3, 1, 2, "Assign To A Switch Group...");
    // The vector still holds the contact's call if the hook is not run again, so the rung changing
    // from 2 to 3 is the proof of a second call.
    ASSERT_EQ(assignment.size(), 6u);
    EXPECT_EQ(assignment[0], 3);
    EXPECT_EQ(assignment[5], 1) << "switch groups";

    int32_t informed = 0;
    app->editingHooks.RunSymbolInformation = [&](int32_t symbolClass) { informed = symbolClass; };
    choose(4, 1, 2, "Symbol Information...");
    EXPECT_EQ(informed, 7);

    // The sound chooser's channel is stored; a cancel (-1) stores nothing.
    int32_t offered = -2;
    // The hook's answer, 4, is the channel to store. Since offered starts at -2, the 0 expected
    // below can only come from a call with the cell's present channel.
    app->editingHooks.RunSoundEffectSelect = [&](int32_t, int32_t channel) {
        offered = channel;
        return 4;
    };
    app->ClearDiagramModified();
    choose(4, 1, 2, "Set Sound Effect...");
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(GETLADINDEXSOUNDEFFECTINDEX(4, 1, 2), 4);
    EXPECT_TRUE(modified());
    // The 4 stored by the first choice must survive this cancel.
    app->editingHooks.RunSoundEffectSelect = [](int32_t, int32_t) { return -1; };
    choose(4, 1, 2, "Set Sound Effect...");
    EXPECT_EQ(GETLADINDEXSOUNDEFFECTINDEX(4, 1, 2), 4);
}

TEST_F(SymbolMenuDialogs, AnAssignedContactLocksUnlocksAndHighlightsItsGroup) {
    place("NO Contact", 2, 1, 2);
    // Set directly, without the dialog. The contact carries its group's number negated, so -1
    // means group 1, the number the highlight reports below.
    SETLADINDEXASSIGNMENTPTR(2, 1, 2, -1);
    choose(2, 1, 2, "Lock");
    // 3 in Defective means locked; choosing the checked item again puts it back to 0.
    EXPECT_EQ(cellAt(2, 1, 2).Defective, 3);
    // No choice is set here: the menu is opened only so that the script's copy of it can be read.
    rightClick(cellCentre(2, 1, 2));
    EXPECT_TRUE(script->item(QStringLiteral("Lock"))->isChecked());
    choose(2, 1, 2, "Lock");
    EXPECT_EQ(cellAt(2, 1, 2).Defective, 0);

    app->ClearDiagramModified();
    choose(2, 1, 2, "Highlight Assignment Group");
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPPTR(0), 1);
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPTYPES(0), 1);
    EXPECT_FALSE(modified()) << "a highlight is no change of the diagram";
}

TEST_F(SymbolMenuDialogs, AHeadsContactConfigurationOpensThroughItsHook) {
    place("3-Position Selector", 2, 1, 2);
    rightClick(cellCentre(2, 1, 2));
    EXPECT_FALSE(script->captions.contains(QStringLiteral("Contact Configuration..."))) << "only with contacts";
    // The same head, now with an assignment, gains the item that was missing above.
    SETLADINDEXASSIGNMENTPTR(2, 1, 2, 1);
    rightClick(cellCentre(2, 1, 2));
    EXPECT_TRUE(script->captions.contains(QStringLiteral("Contact Configuration...")));
    EXPECT_FALSE(script->disabled.contains(QStringLiteral("Contact Configuration..."))) << "its window is there";
    std::vector<int32_t> opened;
    app->editingHooks.RunContactLogicDialog = [&](int32_t r, int32_t l, int32_t c) { opened = {r, l, c}; };
    choose(2, 1, 2, "Contact Configuration...");
    EXPECT_EQ(opened, (std::vector<int32_t>{2, 1, 2}));
}

TEST_F(SymbolMenuDialogs, TheTriggerEdgeIsACellOption) {
    place("Alternating Relay", 2, 1, 3);
    app->ClearDiagramModified();
    choose(2, 1, 3, "Triggers On Power Applied");
    // The edge is bit 2 of the cell's bit property (value 4): set for power applied, clear for
    // power removed.
    EXPECT_NE(GETLADINDEXBITPROPERTY(2, 1, 3) & 4, 0);
    EXPECT_TRUE(modified());
    choose(2, 1, 3, "Triggers On Power Removed");
    EXPECT_EQ(GETLADINDEXBITPROPERTY(2, 1, 3) & 4, 0);
}

}  // namespace
