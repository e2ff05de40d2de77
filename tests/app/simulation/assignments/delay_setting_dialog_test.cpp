/*
 * Checks the delay dialog against the two numbers a relay coil keeps, Property1 and Property2,
 * each a time in seconds edited as hours, minutes, seconds and hundredths. A test puts a relay in
 * the diagram, may preset the numbers, opens the dialog with a relay type, works its boxes and
 * buttons, and then reads the cell back. Ok writes the cell unless a value is refused; Cancel
 * leaves it alone. For recycling relays the sign of Property1 also tells which cycle comes first.
 */
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QTest>

#include "app/core/util/messages.h"
#include "app/simulation/assignments/delay_fields.h"
#include "app/simulation/assignments/delay_setting_dialog.h"
#include "app/simulation/assignments/timing_chart.h"
#include "tests/app/simulation/assignments/assignment_fixture.h"

namespace {

using qv::app::DelaySettingDialog;
using qv::test::At;
using qv::test::AssignmentTest;
using qv::test::cellOf;
using qv::test::saveWindowShot;

class DelaySettings : public AssignmentTest {
protected:
    // The type is passed by the caller and has to suit the relay put at the coil's cell. Setup
    // loads the boxes from the cell, so call setDelays before this, not after.
    std::unique_ptr<DelaySettingDialog> delayDialog(int32_t type, const At& coil) {
        auto dialog = std::make_unique<DelaySettingDialog>(*app, &window());
        dialog->Setup(type, coil.rung, coil.layer, coil.col);
        return dialog;
    }
    // Writes the cell directly, past the dialog's checks, so a test can start from values such as
    // a negative first delay or one finer than a hundredth.
    void setDelays(const At& coil, float first, float second) {
        SETLADINDEXPROPERTY1(coil.rung, coil.layer, coil.col, first);
        SETLADINDEXPROPERTY2(coil.rung, coil.layer, coil.col, second);
    }
    static QString frameTitle(QWidget& dialog, const char* name) {
        return control<QGroupBox>(dialog, QString::fromLatin1(name))->title();
    }
};

TEST_F(DelaySettings, HoursMinutesSecondsAndHundredthsMakeOneValue) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At coil = put("Timer Relay", {1, 1, 3}, "TR1");
    app->ClearDiagramModified();
    auto dialog = delayDialog(18, coil);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Standard Relay"));
    EXPECT_EQ(boxes(*dialog, "Text1"), (std::vector<QString>{"0", "0", "0", "0"}));
    // 1 h, 2 min, 3 s and 4 hundredths make 3600 + 120 + 3 + 0.04 = 3723.04, and the second row
    // makes 7.25.
    setBoxes(*dialog, "Text1", {1, 2, 3, 4});
    setBoxes(*dialog, "Text2", {0, 0, 7, 25});
    click(*dialog, "SSCommand1(0)");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(cellOf(coil).Property1, 3723.04f);
    EXPECT_EQ(cellOf(coil).Property2, 7.25f);
    // Opened again, the parts come back.
    auto again = delayDialog(18, coil);
    // A float near 3723 has steps of about 0.00024, fine enough for the hundredths to come back as
    // 4.
    EXPECT_EQ(boxes(*again, "Text1"), (std::vector<QString>{"1", "2", "3", "4"}));
    EXPECT_EQ(boxes(*again, "Text2"), (std::vector<QString>{"0", "0", "7", "25"}));
    // Cancel stores nothing.
    setBoxes(*again, "Text1", {0, 0, 9, 0});
    click(*again, "SSCommand1(1)");
    EXPECT_EQ(cellOf(coil).Property1, 3723.04f);
}

TEST_F(DelaySettings, ARecyclingRelayBeginningWithItsOnCycle) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At coil = put("Recycling Relay", {1, 1, 3}, "FLASHER");
    // A negative first delay means the ON cycle comes first. The boxes show its size without the
    // sign: 12.5 gives 12 seconds and 50 hundredths.
    setDelays(coil, -12.5f, 3.0f);
    auto dialog = delayDialog(20, coil);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Recycling Relay"));
    EXPECT_TRUE(control<QRadioButton>(*dialog, "SSOption1(1)")->isChecked());
    EXPECT_EQ(control<QRadioButton>(*dialog, "SSOption1(1)")->text(), QStringLiteral("Begin with ON cycle"));
    EXPECT_EQ(dialog->chart()->picture(), 26);
    EXPECT_EQ(boxes(*dialog, "Text1"), (std::vector<QString>{"0", "0", "12", "50"}));
    EXPECT_EQ(frameTitle(*dialog, "SSFrame1(1)"), QStringLiteral("ON Cycle"));
    EXPECT_EQ(frameTitle(*dialog, "SSFrame1(0)"), QStringLiteral("OFF Cycle"));
    // Ok with nothing edited has to put the sign back, or the relay would silently begin with its
    // OFF cycle.
    click(*dialog, "SSCommand1(0)");
    EXPECT_EQ(cellOf(coil).Property1, -12.5f) << "unchanged";
    EXPECT_EQ(cellOf(coil).Property2, 3.0f);

    // The chart follows the choice of the first cycle.
    auto again = delayDialog(20, coil);
    click(*again, "SSOption1(0)");
    EXPECT_EQ(again->chart()->picture(), 25);
    click(*again, "SSOption1(1)");
    EXPECT_EQ(again->chart()->picture(), 26);
    // An ON cycle of nothing cannot come first: refused, nothing stored.
    host.clearRecords();
    // The Ok above may have marked the diagram as modified, so the flag is cleared here; the check
    // for 0 below then speaks only for the refused Ok.
    app->ClearDiagramModified();
    // This button sets the first delay's boxes to zero. A zero has no usable sign, so "ON first"
    // could not be told from "OFF first" once stored.
    click(*again, "SSCommand1(3)");
    EXPECT_EQ(boxes(*again, "Text1"), (std::vector<QString>{"0", "0", "0", "0"}));
    click(*again, "SSCommand1(0)");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, qv::app::kZeroOnCycleText);
    EXPECT_EQ(host.messageBoxes()[0].style & qv::mb::kIconMask, qv::mb::kIconInformation);
    // The refusal leaves the dialog unaccepted and usable; the same one is corrected and accepted
    // below.
    EXPECT_NE(again->result(), QDialog::Accepted);
    EXPECT_EQ(cellOf(coil).Property1, -12.5f);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    // Beginning with the OFF cycle it is stored, positive.
    click(*again, "SSOption1(0)");
    setBoxes(*again, "Text1", {0, 0, 4, 0});
    click(*again, "SSCommand1(0)");
    EXPECT_EQ(cellOf(coil).Property1, 4.0f);
    // The temporary dialog lives to the end of the full expression, so the button found in it is
    // still valid when it is asked.
    EXPECT_FALSE(delayDialog(20, coil)->findChild<QRadioButton*>("SSOption1(1)")->isChecked());
}

TEST_F(DelaySettings, ALatchingRelayKeepsItsHiddenSecondValue) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At coil = put("Latching Relay", {1, 1, 3}, "LR1");
    // A value the four boxes could not show as it is.
    setDelays(coil, 1.0f, 123456.789f);
    auto dialog = delayDialog(21, coil);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Latching Relay"));
    EXPECT_EQ(frameTitle(*dialog, "SSFrame1(1)"), QStringLiteral("Delay Before Latching"));
    EXPECT_FALSE(control<QWidget>(*dialog, "SSFrame1(0)")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(control<QWidget>(*dialog, "SSFrame3")->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->chart()->picture(), 27);
    setBoxes(*dialog, "Text1", {0, 0, 2, 0});
    click(*dialog, "SSCommand1(0)");
    EXPECT_EQ(cellOf(coil).Property1, 2.0f);
    EXPECT_EQ(cellOf(coil).Property2, 123456.789f);

    const At reset = put("Latch/Unlatch Relay", {2, 1, 3}, "LR2");
    // The type is 21 as before, yet the caption and picture differ: the type alone does not settle
    // how the dialog looks, the relay in the cell counts too.
    auto other = delayDialog(21, reset);
    EXPECT_EQ(frameTitle(*other, "SSFrame1(1)"), QStringLiteral("Delay Before Latching/Unlatching"));
    EXPECT_EQ(other->chart()->picture(), 23);
}

TEST_F(DelaySettings, EachRelayKindDressedAndPictured) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    // One relay and what its dialog must show. A null lower caption means the second delay's frame
    // is hidden, and the sign of first picks between the two recycling pictures.
    struct Kind {
        int32_t type;
        const char* symbol;
        const char* caption;
        const char* upper;
        const char* lower;
        int32_t picture;
        const char* shot;
        float first;
    };
    const Kind kinds[] = {
        {18, "Timer Relay", "Standard Relay", "Delay To ON", "Delay To OFF", 23, "standard_relay", 5},
        {34, "Dry Contact Relay", "Standard Relay With Dry Contact Trigger", "Delay To ON", "Delay To OFF", 39,
         "dry_contact_relay", 3},
        {19, "Interval Relay", "Interval Relay", "Delay To ON", "Interval", 24, "interval_relay", 2},
        {20, "Recycling Relay", "Recycling Relay", "ON Cycle", "OFF Cycle", 25, "recycling_relay_off_first", 1.5f},
        {20, "Recycling Relay", "Recycling Relay", "ON Cycle", "OFF Cycle", 26, "recycling_relay_on_first", -1.5f},
        {21, "Latching Relay", "Latching Relay", "Delay Before Latching", nullptr, 27, "latching_relay", 0.5f},
        {21, "Latch/Unlatch Relay", "Latching Relay", "Delay Before Latching/Unlatching", nullptr, 23,
         "latching_relay_with_reset", 0.25f},
    };
    int32_t rung = 0;
    for (const Kind& kind : kinds) {
        // Each relay gets a rung of its own, 1 to 7 for the seven rows, so the diagram's size has
        // to grow with the table.
        const At coil = put(kind.symbol, {++rung, 1, 3});
        setDelays(coil, kind.first, 1.0f);
        auto dialog = delayDialog(kind.type, coil);
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(kind.caption)) << kind.shot;
        EXPECT_EQ(frameTitle(*dialog, "SSFrame1(1)"), QString::fromLatin1(kind.upper)) << kind.shot;
        EXPECT_EQ(control<QWidget>(*dialog, "SSFrame1(0)")->isVisibleTo(dialog.get()), kind.lower != nullptr);
        if (kind.lower) {
            EXPECT_EQ(frameTitle(*dialog, "SSFrame1(0)"), QString::fromLatin1(kind.lower));
        }
        EXPECT_EQ(dialog->chart()->picture(), kind.picture) << kind.shot;
        // Only recycling relays have a first cycle to choose, so this frame is hidden for the
        // other types.
        EXPECT_EQ(control<QWidget>(*dialog, "SSFrame3")->isVisibleTo(dialog.get()), kind.type == 20);
        EXPECT_FALSE(text(*dialog, "SSPanel2(0)").isEmpty());
        EXPECT_EQ(frameTitle(*dialog, "SSFrame2"), QStringLiteral("Logic Function Diagram"));
        dialog->show();
        saveWindowShot(*dialog, std::string("delay_settings_") + kind.shot);
    }
}

// A part pasted is the part Ok stores, as its box then shows it: leading
// zeros past the box's two digits go, and a part longer than the box is
// refused whole, the part shown before staying.
TEST_F(DelaySettings, APartPastedIsThePartStoredNeverACutOne) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At coil = put("Timer Relay", {1, 1, 3}, "TR1");
    auto dialog = delayDialog(18, coil);
    dialog->show();
    // The cases run in order on one dialog and each fills a different box, so together they make
    // the delay checked at the end. "125" has three digits that count, so its box stays at the 0
    // of a new timer.
    struct Paste {
        const char* box;
        const char* pasted;
        const char* shown;
    } const pastes[] = {
        {"Text1(0)", "0001", "1"},
        {"Text1(1)", "0000012", "12"},
        {"Text1(2)", "007", "7"},
        {"Text1(3)", "125", "0"},
    };
    for (const Paste& p : pastes) {
        auto* box = control<QLineEdit>(*dialog, QString::fromLatin1(p.box));
        box->setFocus();
        // Selecting all makes the paste replace the 0 already in the box instead of joining it.
        box->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(p.pasted));
        // Pasting by key takes the way a user's paste takes; setText would go round the line
        // edit's input checks. The clipboard is shared by the whole application, so it is filled
        // afresh for each case.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text().toStdString(), p.shown) << p.pasted;
    }
    host.clearRecords();
    click(*dialog, "SSCommand1(0)");
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // 1 h, 12 min and 7 s come to 3600 + 720 + 7 = 4327 seconds.
    EXPECT_EQ(cellOf(coil).Property1, qv::app::DelaySeconds(1, 12, 7, 0));
}

TEST_F(DelaySettings, OutOfRangeBoxesAreRefusedOnOkToo) {
    ASSERT_TRUE(startWithDiagram(4, 5));
    const At coil = put("Interval Relay", {1, 1, 3}, "TR1");
    setDelays(coil, 5.0f, 6.0f);
    auto dialog = delayDialog(19, coil);
    host.clearRecords();
    // setText is not held back by a validator, so 75 minutes gets into the box and only the check
    // made on Ok can stop it.
    control<QLineEdit>(*dialog, "Text2(1)")->setText(QStringLiteral("75"));
    click(*dialog, "SSCommand1(0)");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Maximum minutes is 59");
    // The box reads 0 after the message, which is also the minutes part of the 6 seconds still
    // stored.
    EXPECT_EQ(text(*dialog, "Text2(1)"), QStringLiteral("0"));
    EXPECT_EQ(cellOf(coil).Property2, 6.0f) << "nothing stored";
}

}  // namespace
