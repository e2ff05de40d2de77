/*
 * Drives the display settings list of a shown window and checks what a choice leaves behind: the
 * entry shown, the message boxes recorded by the host, the symbol size held by the engine and the
 * pixels of drawing objects. Tests edit the application's own layout table first, then choose an
 * entry, because the choice reads that table. The preset matching test calls the lookup directly
 * instead of going through the list.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <cstdlib>
#include <tuple>

#include "app/shell/window/display_presets.h"
#include "engine/rungcore.h"
#include "tests/app/shell/shown_shell_fixture.h"

namespace {

using qv::test::ShownShellTest;

class DisplaySettingsListTest : public ShownShellTest {
protected:
    void SetUp() override {
        ShownShellTest::SetUp();
        // A skip in the base set-up only returns from that function, so without this check the
        // lookup below would run with no window to search.
        if (IsSkipped()) return;
        list = find<QComboBox>("cmboDisplaySettings");
        ASSERT_NE(list, nullptr);
    }
    // The user picks an entry.
    void choose(int index) {
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is emitted by hand after the index has changed, in the order a real pick gives.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    QComboBox* list = nullptr;
};

TEST_F(DisplaySettingsListTest, CustomBeforeAnyCustomLayoutGivesStandardOne) {
    app->settings.DisplayLayouts.CustomSet = 0;
    // Moves off entry 1 first, so that ending there shows a fallback and not a list that never
    // moved.
    choose(2);
    choose(0);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(DisplaySettingsListTest, ATooWideLayoutIsRefusedAndTheListGoesBack) {
    choose(2);
    SYMBOLSIZE before{};
    GETDLLSYMBOLSIZESTRUCTURE(&before, 2);
    auto& wide = app->settings.DisplayLayouts.Layouts[5].SymbolSize;
    wide.HorizLine = 30000;
    choose(5);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The horizontal spacing used in Vertical PLC I/O Or Terminal Strip is too large for the number of "
              "columns that the diagram is currently using. You will need to reduce the number of columns in the "
              "diagram before using this selection.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(list->currentIndex(), 2);
    SYMBOLSIZE after{};
    GETDLLSYMBOLSIZESTRUCTURE(&after, 2);
    EXPECT_EQ(after.HorizLine, before.HorizLine);
    // The next refusal goes back to the entry shown then.
    choose(3);
    choose(5);
    EXPECT_EQ(list->currentIndex(), 3);
}

TEST_F(DisplaySettingsListTest, PresetsMatchOnGeometryNotFonts) {
    const auto& table = app->settings.DisplayLayouts;
    const auto& preset = table.Layouts[4];
    // Copies, so the edits below leave the table's entry 4 as the thing to match against.
    FONTOPTIONS description = preset.Description, wire = preset.WireId, terminal = preset.TerminalId;
    description.FontSize += 3;
    description.FontColor = 0x123456;
    wire.FontIndex = 9;
    description.BoxWidth[2] += 7;  // elements 2 and 3 of the description are not compared
    const int32_t found = qv::app::FindDisplaySettingPreset(table, preset.SymbolSize, description, wire, terminal);
    ASSERT_GE(found, 1);
    EXPECT_LE(found, 4);  // the first match, 4 or an identical earlier one
    // This element does count, so entry 4 must drop out; another entry could still match, hence
    // only 4 is ruled out.
    terminal.BoxHeight[3] += 1;
    EXPECT_NE(qv::app::FindDisplaySettingPreset(table, preset.SymbolSize, description, wire, terminal), 4);
}

TEST_F(DisplaySettingsListTest, ACustomLayoutThatCannotBeDrawnFallsBackToStandard) {
    auto& custom = app->settings.DisplayLayouts;
    custom.CustomSet = -1;
    custom.Layouts[0] = custom.Layouts[1];
    // The rest is a copy of entry 1, so the zero spacing alone makes the layout unusable.
    custom.Layouts[0].SymbolSize.HorizLine = 0;
    choose(0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An error has occured while loading the custom information. The display setting will be set to "
              "Standard Spacing.");
    EXPECT_EQ(list->currentIndex(), 1);
    SYMBOLSIZE applied{};
    GETDLLSYMBOLSIZESTRUCTURE(&applied, 2);
    EXPECT_EQ(applied.HorizLine, custom.Layouts[1].SymbolSize.HorizLine);
}

// A drawing object without auto-resize keeps its pixels at 100 % when the
// spacing changes; a circle that stretches with its cells is made round
// again.
TEST_F(DisplaySettingsListTest, ASpacingChangeKeepsFixedObjectsInPlaceAndCirclesRound) {
    const auto add = [](int32_t type, int32_t flags, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, type);
        SYMBOLDRAWEDIT o{};
        // Read back before writing, so that fields not set here keep what the engine gave the new
        // object.
        GETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        o.Type = type;
        o.Flags = flags;
        o.X1 = x1, o.Y1 = y1, o.X2 = x2, o.Y2 = y2;
        SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        return n;
    };
    const int32_t line = add(2, 0, 160, 150, 260, 150);
    const int32_t circle = add(17, 2, 160, 210, 220, 270);
    // Stores each object's place relative to the grid before the spacing changes; the calls after
    // the choice work the pixels out again from these references.
    SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
    choose(23);  // wider cells only
    ASSERT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
    SYMBOLDRAWEDIT o{};
    SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2, line);
    GETDRAWINGOBJECTSTRUCTURE(0, line, &o);
    EXPECT_EQ(std::make_tuple(o.X1, o.Y1, o.X2, o.Y2), std::make_tuple(160, 150, 260, 150));
    SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2, circle);
    GETDRAWINGOBJECTSTRUCTURE(0, circle, &o);
    // Only equal sides are asked for, not the original 60 by 60, since this object may grow with
    // the cells.
    EXPECT_EQ(std::abs(o.X2 - o.X1), std::abs(o.Y2 - o.Y1)) << o.X1 << "," << o.Y1 << " " << o.X2 << "," << o.Y2;
}

}  // namespace
