/*
 * Checks what hovering over a ladder cell tells the user, at two levels. The table tests feed
 * hand-made facts to SymbolToolTip and compare the sentence and highlight it gives, with no window
 * or engine state involved. The ShellTest cases start the shell, move the scripted host's cursor,
 * let the engine's GETHOTAREA name the cell there, and then compare the status panels, the pane's
 * tool tip and the remembered PopupCell after ShowCellInfo. The last case builds a relay with
 * three contacts in the diagram first, so cells, then assignments, then a redraw have to come
 * before the search for their screen points.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>

#include "app/shell/panes/hover_info.h"
#include "engine/rungcore.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/shell/standard_symbols.h"

namespace {

using qv::app::HoverHighlight;
using qv::app::SymbolHoverFacts;
using qv::app::SymbolToolTip;
using qv::test::ShellTest;
using qv::test::standardSymbol;

// Class groups as the tests need them: 14 relays (class 40), 13 motors
// (class 50), 5 pushbuttons (class 60), 3 multi-position switches (70).
bool testClassOf(int32_t group, int32_t value) {
    // Each pair that is not listed gives false, so the made-up class 99 in the table belongs to no
    // family.
    return (group == 14 && value == 40) || (group == 13 && value == 50) || (group == 5 && value == 60) ||
           (group == 3 && value == 70);
}

// Both structs are filled by position in the table, so a change in the order of their fields
// changes what each row means.
struct TipCase {
    const char* name;
    SymbolHoverFacts facts;
    const char* tip;
    HoverHighlight highlight;
};

TEST(HoverToolTip, EveryRuleGivesItsText) {
    // The first fact is a signed group: 4 is the owner's side and -4 an assigned symbol's, and
    // Group1 keeps that sign. A highlight has two independent halves. The grouped switch of parent
    // "cr1" has facts -2 and switch group 3 with 4 members, so it gives {-2, 1, 3, 3}: the
    // assignment in the first half, the switch group in the second. Lights and horns (classes 30
    // and 31) get their text although testClassOf refuses them.
    const TipCase cases[] = {
        {"contact of an undescribed coil", {-4, 0, 0, 1, 10, 0, 0, ""}, "This contact is assigned to <NO DESCRIPTION>.",
         {-4, 1, 0, 0}},
        {"relay with three contacts", {4, 0, 0, 1, 40, 3, 0, ""}, "This relay has 3 contacts assigned to it.", {4, 1, 0, 0}},
        {"switch group alone", {0, 3, 4, 2, 11, 0, 0, ""},
         "This switch is part of the switch group #3 which has 4 members.", {0, 0, 3, 3}},
        {"grouped switch of a parent", {-2, 3, 4, 2, 11, 0, 0, "cr1"},
         "This switch is part of the switch group #3 which has 4 members and is associated to CR1.", {-2, 1, 3, 3}},
        {"switch of a parent", {-2, 0, 0, 2, 11, 0, 0, "Level\r\nswitch   one"},
         "This switch is associated to LEVEL SWITCH ONE.", {-2, 1, 0, 0}},
        {"common point", {7, 0, 0, 5, 12, 0, 5, ""}, "This common point is part of the group #7 which has 5 members.",
         {7, 2, 0, 0}},
        {"relay with one contact", {4, 0, 0, 1, 40, 1, 0, ""}, "This relay has 1 contact assigned to it.", {4, 1, 0, 0}},
        {"relay with none", {4, 0, 0, 1, 40, 0, 0, ""}, "This relay has no contacts assigned to it.", {4, 1, 0, 0}},
        {"light with none", {4, 0, 0, 4, 30, 0, 0, ""}, "This indicator light has no switches associated to it.",
         {4, 1, 0, 0}},
        {"horn with two", {4, 0, 0, 3, 31, 2, 0, ""}, "This horn/buzzer has 2 switches associated to it.", {4, 1, 0, 0}},
        {"motor", {4, 0, 0, 1, 50, 2, 0, ""}, "This motor has 2 contacts assigned to it.", {4, 1, 0, 0}},
        {"pushbutton", {4, 0, 0, 2, 60, 1, 0, ""}, "This pushbutton has 1 contact assigned to it.", {4, 1, 0, 0}},
        {"multi-position", {4, 0, 0, 2, 70, 5, 0, ""}, "This multi-position switch has 5 contacts assigned to it.",
         {4, 1, 0, 0}},
        {"owner of no known family: no text, still highlighted", {4, 0, 0, 1, 99, 2, 0, ""}, "", {4, 1, 0, 0}},
        {"plain symbol", {0, 0, 0, 1, 10, 0, 0, ""}, "", {0, 0, 0, 0}},
    };
    for (const TipCase& c : cases) {
        // A new highlight for each case, so values left by the previous row cannot make this one
        // pass.
        HoverHighlight h;
        EXPECT_EQ(SymbolToolTip(c.facts, testClassOf, &h), c.tip) << c.name;
        EXPECT_EQ(h.Group1, c.highlight.Group1) << c.name;
        EXPECT_EQ(h.Type1, c.highlight.Type1) << c.name;
        EXPECT_EQ(h.Group2, c.highlight.Group2) << c.name;
        EXPECT_EQ(h.Type2, c.highlight.Type2) << c.name;
    }
}

TEST(HoverToolTip, DescriptionIsOneLineInCapitals) {
    EXPECT_EQ(qv::app::HoverDescription(""), "<NO DESCRIPTION>");
    // The line break and the double space each come out as one space, as a tool tip of one line
    // needs.
    EXPECT_EQ(qv::app::HoverDescription("Main\r\nmotor  starter"), "MAIN MOTOR STARTER");
}

TEST_F(ShellTest, HoverPanelsShowRungColumnAndTypeAndClearTogether) {
    ASSERT_TRUE(start());
    auto& w = window();
    // Column 0 leaves its panel empty rather than showing "0".
    qv::app::ShowHoverInfo(*app, "Relay", 4, 0);
    EXPECT_EQ(find<QLabel>("pnlstatus(6)")->text(), QStringLiteral("4"));
    EXPECT_EQ(find<QLabel>("pnlstatus(7)")->text(), QString());
    EXPECT_EQ(find<QLabel>("pnlstatus(8)")->text(), QStringLiteral("Relay"));
    // Set by hand, since ShowHoverInfo is given no tip here; the clearing then has something to
    // remove.
    w.diagramWindow(0)->setToolTip(QStringLiteral("tip"));
    qv::app::ClearHoverInfo(*app);
    EXPECT_EQ(find<QLabel>("pnlstatus(6)")->text(), QString());
    EXPECT_EQ(find<QLabel>("pnlstatus(8)")->text(), QString());
    EXPECT_TRUE(w.diagramWindow(0)->toolTip().isEmpty());
}

TEST_F(ShellTest, CellInfoFollowsTheEnginesHitTestAndIsComputedOncePerCell) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1024, 700);
    w.show();
    // Lets the resize and show take effect before positions in the pane are used.
    QApplication::processEvents();
    host.setCursor(60, 60);
    int32_t rung = 0, layer = 0, col = 0, part = 0;
    RUNGCORE_RECT box{};
    // The expected cell comes from the engine itself, so the test holds no cell coordinates of its
    // own. The hit test follows the host's cursor, which must therefore be set first.
    GETHOTAREA(w.diagramWindow(0)->windowHandle32(), 0, 0, &rung, &layer, &col, &part, &box, 0, 0);
    const int32_t code = qv::app::ShowCellInfo(*app, 0, QPoint(60, 60), true);
    if (rung >= 1 && col >= 1) {
        EXPECT_EQ(code, 11);
        EXPECT_EQ(app->interaction.PopupCell.Rung, rung);
        EXPECT_EQ(app->interaction.PopupCell.Column, col);
        EXPECT_EQ(find<QLabel>("pnlstatus(6)")->text(), QString::number(rung));
        EXPECT_FALSE(find<QLabel>("pnlstatus(8)")->text().isEmpty());
        // The same cell again changes nothing, not even a cleared panel.
        find<QLabel>("pnlstatus(8)")->setText(QStringLiteral("kept"));
        // The text "kept" would be overwritten if the panels were filled again, so its survival
        // shows that the second call stopped at the remembered cell.
        EXPECT_EQ(qv::app::ShowCellInfo(*app, 0, QPoint(60, 60), true), 11);
        EXPECT_EQ(find<QLabel>("pnlstatus(8)")->text(), QStringLiteral("kept"));
    } else {
        EXPECT_EQ(code, -1);
    }
    // With the power on, hovering changes nothing.
    SETGLBPOWERSWITCH(1);
    // Forgets the cell shown above; otherwise the call could be answered as a repeat of the same
    // cell, and a newly stored one could not be told from the old.
    app->interaction.PopupCell = {};
    EXPECT_EQ(qv::app::ShowCellInfo(*app, 0, QPoint(60, 60), true), -1);
    EXPECT_EQ(app->interaction.PopupCell.Window, -1);
    SETGLBPOWERSWITCH(0);
    // Window -1 forgets the popup cell.
    app->interaction.PopupCell = {3, 4, 1, 1, 0};
    // The power is off again by now, so this -1 comes from the window number and not from the
    // power rule.
    EXPECT_EQ(qv::app::ShowCellInfo(*app, -1, QPoint(), true), -1);
    EXPECT_EQ(app->interaction.PopupCell.Window, -1);
}

}  // namespace

namespace {


void placeSymbol(int32_t rung, int32_t col, int32_t symbol) {
    LADINDEX cell{};
    // Reads the cell before changing it, so that fields not set here keep their values when it is
    // written back.
    GETLADINDEX(rung, 1, col, &cell);
    cell.SymbolPtr = symbol;
    cell.LtLine = cell.RbLine = 1;
    cell.Enabled = 1;
    SETLADINDEX(rung, 1, col, &cell);
}

// Where window 0 shows the symbol of a cell, found through the engine's own
// hit test; (-1, -1) when it is not on screen. A symbol's hot area is far
// wider and taller than the 6-pixel search step.
QPoint symbolPoint(qv::test::ScriptedHost& host, qv::app::MainWindow& w, int32_t wantRung, int32_t wantCol) {
    auto* pane = w.diagramWindow(0);
    for (int32_t y = 2; y < pane->height(); y += 6)
        for (int32_t x = 2; x < pane->width(); x += 6) {
            // The point under test reaches the engine through the cursor alone; the call below is
            // the same at each step. The cursor stays at the last point tried when the search
            // ends.
            host.setCursor(x, y);
            int32_t rung = 0, layer = 0, col = 0, part = 0;
            RUNGCORE_RECT box{};
            GETHOTAREA(pane->windowHandle32(), 0, 0, &rung, &layer, &col, &part, &box, 0, 0);
            // Layer 1 is where placeSymbol puts its symbols, and part 1 accepts the symbol itself,
            // not another hot area of the same cell.
            if (rung == wantRung && col == wantCol && layer == 1 && part == 1) return {x, y};
        }
    return {-1, -1};
}

TEST_F(ShellTest, HoveringARelayAndItsContactTellsTheirAssignment) {
    ASSERT_TRUE(start());
    auto& w = window();
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();
    const int32_t coil = standardSymbol(CLASS_RELAY_STANDARD);
    const int32_t contact = standardSymbol(CLASS_CONTACT_NO);
    ASSERT_GT(coil, 0);
    ASSERT_GT(contact, 0);
    placeSymbol(3, 6, coil);
    const std::pair<int32_t, int32_t> contacts[3] = {{5, 2}, {5, 3}, {7, 2}};
    for (const auto& [r, c] : contacts) placeSymbol(r, c, contact);
    for (size_t i = 0; i < 3; ++i) {
        LADASSIGNMENT child{};
        child.Rung = contacts[i].first;
        child.Layer = 1;
        child.Col = contacts[i].second;
        child.ChildClass = CLASS_CONTACT_NO;
        // Order matters: the first call names the coil's cell (rung 3, layer 1, column 6) and
        // opens its group, and the two appends name no parent, so they go to the group just
        // created.
        ASSERT_EQ(i == 0 ? CREATEFIRSTASSIGNMENT(3, 1, 6, &child) : APPENDASSIGNMENT(&child), 0);
    }
    app->Redraw();

    const QPoint overCoil = symbolPoint(host, w, 3, 6);
    ASSERT_NE(overCoil.x(), -1);
    host.setCursor(overCoil.x(), overCoil.y());
    EXPECT_EQ(qv::app::ShowCellInfo(*app, 0, overCoil, true), 11);
    EXPECT_EQ(w.diagramWindow(0)->toolTip(), QStringLiteral("This relay has 3 contacts assigned to it."));
    // The sign tells the two ends of one assignment apart: 1 over the coil, -1 over its contact
    // below.
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPPTR(1), 1);
    EXPECT_EQ(find<QLabel>("pnlstatus(6)")->text(), QStringLiteral("3"));
    EXPECT_EQ(find<QLabel>("pnlstatus(7)")->text(), QStringLiteral("6"));

    // The second contact is taken, so the lookup has to work for an appended child and not just
    // for the first.
    const QPoint overContact = symbolPoint(host, w, 5, 3);
    ASSERT_NE(overContact.x(), -1);
    host.setCursor(overContact.x(), overContact.y());
    EXPECT_EQ(qv::app::ShowCellInfo(*app, 0, overContact, true), 11);
    EXPECT_EQ(w.diagramWindow(0)->toolTip(), QStringLiteral("This contact is assigned to <NO DESCRIPTION>."));
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPPTR(1), -1);
    qv::test::saveWindowShot(w, "Hover_contact_of_a_relay");
}

}  // namespace
