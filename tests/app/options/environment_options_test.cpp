/*
 * Drives the Environment Options dialog as a user would and checks what reaches the settings, the
 * engine, the message boxes and the pictures on screen. A test prepares settings or engine values
 * first, because the dialog reads them when it opens, then passes withDialog a function that works
 * the controls and ends with Ok or Cancel. The results are checked after the dialog has closed.
 * They live in two places: app->settings holds most choices, while grid spacing, grid colour,
 * crossover styles and crossover marks are asked of the engine through its global functions. Two
 * tests also end the program and start it again, to see what was stored.
 */
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/core/util/color_schemes.h"
#include "app/files/settings_file.h"
#include "app/options/environment_options_dialog.h"
#include "app/options/spin_button.h"
#include "app/shell/window/document_files.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/core/widgets/told_at_box.h"
#include "tests/app/editing/clipboard/copy_data_bytes.h"
#include "tests/app/options/legend_builder.h"
#include "tests/app/options/options_fixture.h"
#include "tests/support/window_system_keys.h"

namespace {

using qv::app::EnvironmentOptionsDialog;
namespace mb = qv::mb;

class EnvironmentOptionsTest : public qv::test::OptionsTest {
protected:
    // Opens the dialog through its menu entry, not by constructing it, so the menu's own wiring is
    // tested too. The drive function runs while the dialog is up and has to close it, which the
    // tests do by calling ok or cancel last.
    void withDialog(const std::function<void(EnvironmentOptionsDialog&)>& drive) {
        runDialog<EnvironmentOptionsDialog>([this] { trigger("mnuOptionsSetup"); }, drive);
    }
    // Both closing buttons belong to one control array: index 0 is Ok and index 1 is Cancel.
    static void ok(QWidget& dialog) { click(dialog, "ssCommand2(0)"); }
    static void cancel(QWidget& dialog) { click(dialog, "ssCommand2(1)"); }
    // The file dialogs answer with the file of the test folder that `choose`
    // names for the request, at the time it is asked.
    void answerFileDialogs(const std::function<std::string(const qv::app::FileDialogRequest&)>& choose) {
        // The hook keeps its own copy of choose, but whatever choose captured by reference must
        // outlive the dialog. Since choose runs anew for each request, a test can change a
        // captured name between two clicks and get another file.
        app->editingHooks.ChooseFile = [this, choose](QWidget*, const qv::app::FileDialogRequest& request) {
            qv::app::FileDialogResult result;
            result.Cancel = 0;
            // Path and name are returned apart, and the path carries its closing slash. The
            // messages expected by the browsing tests show the two joined into one full name.
            result.RetPath = folder.path().string() + "/";
            result.RetName = choose(request);
            return result;
        };
    }
};

// Visits the five tabs, saving a picture of each, and checks a few controls for being filled from
// the settings. It also checks that the interaction state points to the dialog while it is open
// and holds null once it has closed.
TEST_F(EnvironmentOptionsTest, EveryTabFromTheOptionsMenu) {
    const char* names[5] = {"environment_options_general", "environment_options_new_diagram",
                            "environment_options_snap_to_grid", "environment_options_zoom_window",
                            "environment_options_color_schemes"};
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Environment Options"));
        EXPECT_EQ(dialog.objectName(), QStringLiteral("frmSetup"));
        EXPECT_EQ(app->interaction.SetupWindowHandle, &dialog);
        auto* tabs = control<QTabWidget>(dialog, "SSTab1");
        ASSERT_EQ(tabs->count(), 5);
        EXPECT_EQ(tabs->tabText(3), QStringLiteral("&Drawing Zoom Window"));
        for (int i = 0; i < 5; ++i) {
            tabs->setCurrentIndex(i);
            // Lets the page just chosen be laid out and painted before its picture is taken.
            QApplication::processEvents();
            qv::test::saveWindowShot(dialog, names[i]);
        }
        EXPECT_EQ(control<QLineEdit>(dialog, "txtNewSize(0)")->text(), QString::number(app->settings.NewDiagramRungs));
        EXPECT_EQ(control<QComboBox>(dialog, "Combo1")->count(), 53);
        // With 53 entries, index 52 is the last one, so this also fixes the end of the layout
        // list.
        EXPECT_EQ(control<QComboBox>(dialog, "Combo1")->itemText(52), QStringLiteral("Vertical Spacing #15"));
        EXPECT_GT(control<QComboBox>(dialog, "comboSchemes")->count(), 1) << "the shipped schemes";
        cancel(dialog);
    });
    EXPECT_EQ(app->interaction.SetupWindowHandle, nullptr);
}

TEST_F(EnvironmentOptionsTest, TheMaximaCountTheMarginsOfTheMainWindow) {
    // A layout of cell height 91 (47 + 2 x 22) with margins of 95 above and below.
    auto& layout = app->settings.DisplayLayouts.Layouts[1];
    layout.SymbolSize.Size = 47;
    layout.SymbolSize.VertLine = 22;
    // Chooses the layout changed above. This has to come before the dialog opens, because the
    // maxima are worked out at the opening and, as the end of this test shows, not again when
    // another layout is picked.
    app->settings.PredefinedLayoutIndex = 1;
    DISPLAY display{};
    // Reads the whole display structure, changes the two margins and writes it back, so the other
    // display values stay as the engine had them.
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    display.UpperMargin = 95;
    display.LowerMargin = 95;
    SETDLLDISPLAYSTRUCTURE(&display, 0);
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        EXPECT_EQ(control<QLabel>(dialog, "SSPanel1(2)")->text(), QStringLiteral("(343 Maximum)"));
        EXPECT_EQ(dialog.maxima().Rungs, 343);
        // Another layout chosen later changes neither captions nor limits.
        control<QComboBox>(dialog, "Combo1")->setCurrentIndex(30);
        EXPECT_EQ(control<QLabel>(dialog, "SSPanel1(2)")->text(), QStringLiteral("(343 Maximum)"));
        cancel(dialog);
    });
}

// A refused number falls back to the one the box had when the dialog opened. The steps are 50 at
// the opening, 20 accepted, 0 refused, then 50 again. The accepted 20 in between is what tells
// this rule from going back to the last good entry.
TEST_F(EnvironmentOptionsTest, ARefusedSizeGetsBackTheNumberOfTheOpening) {
    app->settings.NewDiagramRungs = 50;
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(1);
        retype(dialog, "txtNewSize(0)", QStringLiteral("20"));
        leave(dialog, "txtNewSize(0)");
        EXPECT_TRUE(messages().empty()) << "20 rungs are fine";
        retype(dialog, "txtNewSize(0)", QStringLiteral("0"));
        leave(dialog, "txtNewSize(0)");
        // Messages pile up over the whole test, so the second refusal below is looked up at index
        // 1.
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], "Not a valid rung number.");
        EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconExclamation);
        EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
        EXPECT_EQ(control<QLineEdit>(dialog, "txtNewSize(0)")->text(), QStringLiteral("50"))
            << "the number of the opening, not the last one typed";

        // The column limit is asked of the dialog because it depends on the layout in use. One
        // more than the limit is the smallest number that must be refused.
        const int32_t most = dialog.maxima().Columns;
        retype(dialog, "txtNewSize(1)", QString::number(most + 1));
        leave(dialog, "txtNewSize(1)");
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_EQ(messages()[1], "The Diagram Layout Format type selected only supports up to " + std::to_string(most) +
                                     " columns. Select a Diagram Layout Format with smaller horizontal spacing if "
                                     "you wish to increase this number.");
        // Ok follows without the box being left first, and the 30 still has to reach the settings.
        retype(dialog, "txtNewSize(0)", QStringLiteral("30"));
        ok(dialog);
    });
    EXPECT_EQ(app->settings.NewDiagramRungs, 30);
}

// A setting from the file longer than its box may be typed is shown whole
// and kept by Ok as it was; typed anew, the box holds to its length.
TEST_F(EnvironmentOptionsTest, ASettingLongerThanItsBoxIsShownWholeAndKept) {
    // Four letters, where the box takes three when typed into, as QLDX cut to QLD shows further
    // down.
    app->settings.DiagramFileExtension = "LADX";
    app->settings.NewDiagramRungs = 1500;
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        EXPECT_EQ(control<QLineEdit>(dialog, "txtFileNameExtension")->text(), QStringLiteral("LADX"));
        control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(1);
        EXPECT_EQ(control<QLineEdit>(dialog, "txtNewSize(0)")->text(), QStringLiteral("1500"));
        ok(dialog);
    });
    EXPECT_EQ(app->settings.DiagramFileExtension, "LADX");
    EXPECT_EQ(app->settings.NewDiagramRungs, 1500);
    // A second opening, because the first one must reach Ok without its boxes having been touched.
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        retype(dialog, "txtFileNameExtension", QStringLiteral("QLDX"));
        EXPECT_EQ(control<QLineEdit>(dialog, "txtFileNameExtension")->text(), QStringLiteral("QLD"));
        cancel(dialog);
    });
}

// Leaving a box with a number outside its range gives one message and puts the nearest end of the
// range in the box: 77 in a range of 2 to 50 becomes 50, and 1 becomes 2. An empty box gets the
// lowest number.
TEST_F(EnvironmentOptionsTest, NumberEntriesKeepToTheirRanges) {
    struct Case {
        const char* box;
        const char* typed;
        const char* message;
        const char* kept;
    };
    const Case cases[] = {
        {"Text1(1)", "1", "Valid numbers are 2 to 50", "2"},        {"Text1(0)", "77", "Valid numbers are 2 to 50", "50"},
        {"Text2", "0", "Valid numbers are 1 to 99", "1"},           {"txtWizardDays", "0", "Valid numbers are 1 to 999", "1"},
        {"txtZoomDelay", "", "Valid numbers are 1 to 9999", "1"},
    };
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        auto* tabs = control<QTabWidget>(dialog, "SSTab1");
        // The tab of each case, in the order of the cases above. The two lists are walked
        // together, so a new case needs its page here at the same place.
        const int pages[] = {2, 2, 0, 0, 3};
        int n = 0;
        for (const Case& c : cases) {
            tabs->setCurrentIndex(pages[n++]);
            // Forgets the messages of the case before, so that exactly one message is expected and
            // it sits at index 0.
            host.clearRecords();
            retype(dialog, c.box, QString::fromLatin1(c.typed));
            leave(dialog, c.box);
            ASSERT_EQ(messages().size(), 1u) << c.box;
            EXPECT_EQ(messages()[0], c.message);
            EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconInformation);
            EXPECT_EQ(control<QLineEdit>(dialog, c.box)->text(), QString::fromLatin1(c.kept)) << c.box;
        }
        // The spin buttons keep to the same ranges.
        auto* widthUp = control<qv::app::SpinButton>(dialog, "SpinButton1(1)");
        // The first case left this box at 2, the bottom of its range, so the down arrow must not
        // move it and the up arrow must give 3.
        EXPECT_EQ(control<QLineEdit>(dialog, "Text1(1)")->text(), QStringLiteral("2"));
        widthUp->downButton()->click();
        EXPECT_EQ(control<QLineEdit>(dialog, "Text1(1)")->text(), QStringLiteral("2")) << "2 is the least";
        widthUp->upButton()->click();
        EXPECT_EQ(control<QLineEdit>(dialog, "Text1(1)")->text(), QStringLiteral("3"));
        // The days box stands at 1 since the fourth case, so the down arrow has nowhere to go.
        auto* days = control<qv::app::SpinButton>(dialog, "SpinButton1(3)");
        control<QCheckBox>(dialog, "chkWizardAutoRun")->setChecked(true);
        days->downButton()->click();
        EXPECT_EQ(control<QLineEdit>(dialog, "txtWizardDays")->text(), QStringLiteral("1"));
        ok(dialog);
    });
    // What the boxes showed is what is kept.
    EXPECT_EQ(GETSNAPGRIDVALUEX(1.0f), 3);
    // Text1(1) is the horizontal spacing and Text1(0) the vertical one. The 3 checked above comes
    // from the up arrow, while the 50 here is what the refused 77 was turned into.
    EXPECT_EQ(GETSNAPGRIDVALUEY(1.0f), 50);
    EXPECT_EQ(app->settings.AutoSaveDelay, 1);
    EXPECT_EQ(app->settings.WizardAutoRunDays, 1);
    EXPECT_EQ(app->settings.ZoomWindowDelay, 1);
}

// What a number box of the options does not take, typed or pasted, is told
// at the box with its range as leaving the box tells it, the box keeping
// its number.
TEST_F(EnvironmentOptionsTest, ANumberBoxTellsWhatItDoesNotTake) {
    // Each case either types a character after the 12 or pastes over all of it, the other text
    // being empty. The refusals are of different kinds: a third digit in a box for 1 to 99, a
    // letter, a number written with an exponent, digits followed by letters, and five digits where
    // four are the most.
    struct Case {
        int page;
        const char* box;
        const char* typed;   // after "12" typed over the number
        const char* pasted;  // over the whole number
        const char* shown;
        const char* told;
    } const cases[] = {
        {0, "Text2", "3", "", "12", "Valid numbers are 1 to 99"},
        {0, "Text2", "", "1e3", "12", "Valid numbers are 1 to 99"},
        {0, "txtWizardDays", "", "12ab", "12", "Valid numbers are 1 to 999"},
        {2, "Text1(1)", "x", "", "12", "Valid numbers are 2 to 50"},
        {3, "txtZoomDelay", "", "12345", "12", "Valid numbers are 1 to 9999"},
    };
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        auto* tabs = control<QTabWidget>(dialog, "SSTab1");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed + c.pasted);
            tabs->setCurrentIndex(c.page);
            retype(dialog, c.box, QStringLiteral("12"));
            auto* box = control<QLineEdit>(dialog, c.box);
            // Typing the plain 12 must have cleared what the case before was told. Otherwise the
            // text found below could be a leftover.
            ASSERT_TRUE(qv::test::toldAtBox(*box).isEmpty());
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            if (*c.pasted) {
                // With everything selected, an accepted paste would replace the 12. Seeing 12
                // afterwards therefore means the paste was refused whole, not cut to the part that
                // fits: 12345 does not become 1234.
                box->selectAll();
                QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_EQ(box->text().toStdString(), c.shown);
            EXPECT_EQ(qv::test::toldAtBox(*box).toStdString(), c.told);
        }
        // What is told at the box must not open a message box as well.
        EXPECT_TRUE(messages().empty());
        cancel(dialog);
    });
}

// The grid sample as shown, and as drawn for the spacing the boxes show.
QImage gridSample(QWidget& dialog) {
    const QPixmap shown = dialog.findChild<QLabel*>(QStringLiteral("Picture1"))->pixmap();
    // Images of different formats never compare equal in Qt, so the picture is brought to one
    // fixed format before it is compared.
    return shown.toImage().convertToFormat(QImage::Format_RGB32);
}
// Draws the sample anew from the numbers now in the boxes and the grid colour the engine holds.
// The background is taken from the corner pixel of the picture on show, so a comparison judges the
// grid and not the background colour. Horizontal spacing goes first, which is Text1(1).
QImage gridSampleOfTheBoxes(QWidget& dialog) {
    const auto number = [&](const char* box) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(box))->text().toInt();
    };
    return qv::app::DrawSnapGridSample(number("Text1(1)"), number("Text1(0)"), GETSNAPGRIDCOLOR(),
                                       gridSample(dialog).pixelColor(0, 0), QSize(150, 150));
}

// Every box with arrows beside it: whatever typing, a key or the wheel did
// to the box, each arrow steps from the number it shows (kept to its
// range), and Ok keeps what it shows last.
TEST_F(EnvironmentOptionsTest, TheArrowsStepFromWhatTheBoxShows) {
    // A number box, the arrows beside it, the tab both are on and the range the arrows must keep
    // to.
    struct Box {
        int page;
        const char* box;
        const char* spin;
        int lowest;
        int highest;
    };
    const Box boxes[] = {{2, "Text1(1)", "SpinButton1(1)", 2, 50},
                         {2, "Text1(0)", "SpinButton1(0)", 2, 50},
                         {0, "Text2", "SpinButton1(2)", 1, 99},
                         {0, "txtWizardDays", "SpinButton1(3)", 1, 999}};
    // Presses the key by two routes, first straight at the box and then through the dialog's
    // window, where the window's own handling of keys has its turn. The returned function copies
    // the key, since it is called long after this one has returned.
    const auto key = [](Qt::Key k) {
        return [k](QWidget& dialog, QLineEdit& box, qv::app::SpinButton&) {
            QTest::keyClick(&box, k);
            qv::test::typeKey(QTest::Click, dialog.windowHandle(), k);
        };
    };
    const auto wheel = [](int delta, bool onArrows) {
        return [delta, onArrows](QWidget&, QLineEdit& box, qv::app::SpinButton& spin) {
            // The wheel can be turned over the box or over its up arrow, and the event goes
            // straight to the widget chosen. A delta of 120 is one notch of a common mouse wheel,
            // so -240 is two notches back.
            QWidget* under = onArrows ? static_cast<QWidget*>(spin.upButton()) : &box;
            const QPointF at = QPointF(under->rect().center());
            QWheelEvent turn(at, under->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            QApplication::sendEvent(under, &turn);
        };
    };
    const auto typed = [](const char* digits) {
        return [digits](QWidget& dialog, QLineEdit& box, qv::app::SpinButton&) {
            retype(dialog, box.objectName().toLatin1().constData(), QString::fromLatin1(digits));
        };
    };
    // What is done to a box before its arrow is clicked. The acts run one after another on the
    // same box without a reset, so those that type nothing start from the number the act and arrow
    // before them left.
    const struct {
        const char* name;
        std::function<void(QWidget&, QLineEdit&, qv::app::SpinButton&)> act;
    } acts[] = {
        {"nothing", [](QWidget&, QLineEdit&, qv::app::SpinButton&) {}},
        {"typed 7", typed("7")},
        {"typed 3, Page Up", [&](QWidget& d, QLineEdit& b, qv::app::SpinButton& s) {
             typed("3")(d, b, s);
             key(Qt::Key_PageUp)(d, b, s);
         }},
        {"Page Down", key(Qt::Key_PageDown)},
        {"typed 12, Up", [&](QWidget& d, QLineEdit& b, qv::app::SpinButton& s) {
             typed("12")(d, b, s);
             key(Qt::Key_Up)(d, b, s);
         }},
        {"Down", key(Qt::Key_Down)},
        {"typed 4, the wheel on the box", [&](QWidget& d, QLineEdit& b, qv::app::SpinButton& s) {
             typed("4")(d, b, s);
             wheel(120, false)(d, b, s);
             wheel(-240, false)(d, b, s);
         }},
        {"the wheel on the arrows", wheel(120, true)},
        {"typed 1", typed("1")},
        {"typed 0", typed("0")},
        {"emptied", typed("")},
        {"typed 60", typed("60")},
        {"typed 25, Home, Delete", [&](QWidget& d, QLineEdit& b, qv::app::SpinButton& s) {
             // Home and Delete take away the first digit, so 25 becomes 5 by editing and not by
             // typing a fresh number.
             typed("25")(d, b, s);
             QTest::keyClick(&b, Qt::Key_Home);
             QTest::keyClick(&b, Qt::Key_Delete);
         }},
    };
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        control<QCheckBox>(dialog, "chkWizardAutoRun")->setChecked(true);
        for (const Box& b : boxes) {
            control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(b.page);
            QApplication::processEvents();
            auto* box = control<QLineEdit>(dialog, b.box);
            auto* spin = control<qv::app::SpinButton>(dialog, b.spin);
            // The box has the focus from here on and the arrows are clicked while it does. The
            // check after the loop, that no message came, confirms that these clicks do not count
            // as leaving the box.
            box->setFocus(Qt::TabFocusReason);
            for (const auto& a : acts)
                for (const int step : {1, -1}) {
                    SCOPED_TRACE(std::string(b.box) + ", " + a.name + (step > 0 ? ", up" : ", down"));
                    a.act(dialog, *box, *spin);
                    // Read after the act and before the click, so the expectation rests on what
                    // the box really shows, whatever the act did. An empty box reads as 0.
                    const int shown = box->text().toInt();
                    QTest::mouseClick(step > 0 ? spin->upButton() : spin->downButton(), Qt::LeftButton);
                    // The step is taken first and the range applied after. With a range of 2 to
                    // 50, a box showing 60 goes to 50 by either arrow, and an empty one, read as
                    // 0, goes to 2 by either arrow.
                    EXPECT_EQ(box->text().toInt(), std::clamp(shown + step, b.lowest, b.highest))
                        << "the box showed " << shown;
                    // The boxes on this page are the two grid spacings, and the sample picture
                    // must follow each arrow at once, before Ok.
                    if (b.page == 2) {
                        EXPECT_EQ(gridSample(dialog), gridSampleOfTheBoxes(dialog)) << "the sample of the boxes";
                    }
                }
            // The last arrow's number is the one kept.
            retype(dialog, b.box, QString::number(b.lowest));
            // Page Up must leave the number alone: from the lowest number, the single arrow click
            // that follows has to give exactly one more.
            QTest::keyClick(box, Qt::Key_PageUp);
            QTest::mouseClick(spin->upButton(), Qt::LeftButton);
            EXPECT_EQ(box->text(), QString::number(b.lowest + 1));
        }
        EXPECT_TRUE(messages().empty()) << "no box was left";
        // Each box was left one above its lowest number, so Ok must keep 3 for both spacings,
        // whose lowest is 2, and 2 for the delay and the days, whose lowest is 1.
        ok(dialog);
    });
    EXPECT_EQ(GETSNAPGRIDVALUEX(1.0f), 3);
    EXPECT_EQ(GETSNAPGRIDVALUEY(1.0f), 3);
    EXPECT_EQ(app->settings.AutoSaveDelay, 2);
    EXPECT_EQ(app->settings.WizardAutoRunDays, 2);
}

// The two crossover choices are tied together: the plain connection allows only the first style of
// no connection, and the dotted one allows both. Ok hands the styles to the engine, where the
// chosen pair decides the highest mark a crossing may carry.
TEST_F(EnvironmentOptionsTest, CrossoverChoicesFollowEachOtherAndLowerTheMarksAtOk) {
    SETXOVERCONNECTION(0);
    SETXOVERNOCONNECTION(0);
    // Brings the engine's highest mark in line with the two styles just set, before the marks are
    // placed. One mark is 2, above the highest that will be allowed later, and the other is 1,
    // which must stay as it is.
    SETXOVERSELECTIONS();
    SETLADXOVER(2, 3, 2);
    SETLADXOVER(4, 5, 1);
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        EXPECT_TRUE(control<QRadioButton>(dialog, "ssConnected(0)")->isChecked());
        EXPECT_FALSE(control<QRadioButton>(dialog, "ssNotConnected(1)")->isEnabled())
            << "plain connections leave only the hop";
        // The picture of a choice that cannot be made is drawn grey. It is kept here to show that
        // the picture changes once the choice opens up.
        const QImage greyPlain = control<QLabel>(dialog, "Image1(3)")->pixmap().toImage();
        click(dialog, "ssConnected(1)");
        EXPECT_TRUE(control<QRadioButton>(dialog, "ssNotConnected(1)")->isEnabled());
        EXPECT_NE(control<QLabel>(dialog, "Image1(3)")->pixmap().toImage(), greyPlain) << "black again";
        // A click on a picture chooses the option beside it.
        QTest::mouseClick(control<QLabel>(dialog, "Image1(3)"), Qt::LeftButton);
        EXPECT_TRUE(control<QRadioButton>(dialog, "ssNotConnected(1)")->isChecked());
        qv::test::saveWindowShot(dialog, "environment_options_general_dot_and_gap");
        ok(dialog);
    });
    EXPECT_EQ(GETXOVERCONNECTION(), 1);
    EXPECT_EQ(GETXOVERNOCONNECTION(), 1);
    // Choosing dot and gap leaves 1 as the highest mark, which is why the 2 placed above is
    // lowered at Ok.
    EXPECT_EQ(GETXOVERMAXSELECTIONS(), 1);
    EXPECT_EQ(app->settings.XoverConnection, 1);
    EXPECT_EQ(app->settings.XoverNoConnection, 1);
    EXPECT_EQ(GETLADXOVER(2, 3), 1) << "2 is lowered to the most the styles show";
    EXPECT_EQ(GETLADXOVER(4, 5), 1);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1) << "a lowered mark is a change to the diagram";

    // Back to plain connections: the marks stay.
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        EXPECT_TRUE(control<QRadioButton>(dialog, "ssNotConnected(1)")->isChecked());
        click(dialog, "ssConnected(0)");
        // Going back to plain connections takes the other choice back to its first option without
        // a click on it.
        EXPECT_TRUE(control<QRadioButton>(dialog, "ssNotConnected(0)")->isChecked());
        ok(dialog);
    });
    EXPECT_EQ(GETXOVERNOCONNECTION(), 0);
    // Lowering is not undone: the mark that was 2 before the first Ok stays 1 although the plain
    // styles are back.
    EXPECT_EQ(GETLADXOVER(2, 3), 1);
}

// Files that cannot be found are told once each while the dialog opens, and their boxes are
// switched off or unticked. The settings themselves change only at Ok, so the test opens the
// dialog twice, ending first with Cancel and then with Ok.
TEST_F(EnvironmentOptionsTest, AMissingTemplateOrLegendLeavesTheSettingsOnlyByOk) {
    const std::string missing = (folder.path() / "gone.tpl").string();
    const std::string missingLegend = (folder.path() / "gone.leg").string();
    app->settings.NewDiagramTemplateFile = missing;
    app->settings.NewDiagramIncludeTemplate = 1;
    app->settings.NewDiagramLegendFile = missingLegend;
    app->settings.NewDiagramIncludeLegend = 1;
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        // Both messages are already there when the drive function starts, the template's before
        // the legend's.
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_EQ(messages()[0], "The template file '" + missing + "' is either bad or missing.");
        EXPECT_EQ(messages()[1], "The legend file '" + missingLegend + "' is either bad or missing.");
        EXPECT_FALSE(control<QCheckBox>(dialog, "SSCheck2")->isEnabled());
        EXPECT_FALSE(control<QCheckBox>(dialog, "SSCheck3")->isChecked());
        cancel(dialog);
    });
    EXPECT_EQ(app->settings.NewDiagramTemplateFile, missing) << "Cancel changes no setting";
    EXPECT_EQ(app->settings.NewDiagramIncludeLegend, 1);
    // Ok without touching anything is enough to drop the names and the include flags.
    withDialog([&](EnvironmentOptionsDialog& dialog) { ok(dialog); });
    EXPECT_EQ(app->settings.NewDiagramTemplateFile, "");
    EXPECT_EQ(app->settings.NewDiagramIncludeTemplate, 0);
    EXPECT_EQ(app->settings.NewDiagramLegendFile, "");
    EXPECT_EQ(app->settings.NewDiagramIncludeLegend, 0);
}

// One button is clicked three times with a different answer each time, and each kind of bad file
// has its own message: wrong contents, no such file, and a folder.
TEST_F(EnvironmentOptionsTest, BrowsingTellsAWrongFileFromAMissingOne) {
    const std::filesystem::path notTemplate = folder.path() / "notes.tpl";
    std::ofstream(notTemplate) << "not a template";
    std::string chosenName = "notes.tpl";
    answerFileDialogs([&](const qv::app::FileDialogRequest& request) {
        // Kind 13 is the request for a template file.
        EXPECT_EQ(request.Kind, 13);
        return chosenName;
    });
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        click(dialog, "SSCommand1(1)");
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0],
                  "The file '" + (notTemplate).string() + "' is either not a template file or it is corrupted.");
        chosenName = "none.tpl";
        click(dialog, "SSCommand1(1)");
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_EQ(messages()[1], "The file '" + (folder.path() / "none.tpl").string() + "' does not exist.");
        // A folder is neither a template nor a damaged one.
        std::filesystem::create_directory(folder.path() / "folder.tpl");
        chosenName = "folder.tpl";
        click(dialog, "SSCommand1(1)");
        ASSERT_EQ(messages().size(), 3u);
        EXPECT_EQ(messages()[2], "The file '" + (folder.path() / "folder.tpl").string() +
                                     "' cannot be read: it is a folder, not a regular file.");
        // After three refusals nothing has been taken over: the template still cannot be ticked
        // and its label is empty.
        EXPECT_FALSE(control<QCheckBox>(dialog, "SSCheck2")->isEnabled());
        EXPECT_TRUE(control<QLabel>(dialog, "txtTemplate")->text().isEmpty());
        cancel(dialog);
    });
}

// A template or legend chosen for new diagrams that is a link leading to no
// file is told what stands there, not that it does not exist.
TEST_F(EnvironmentOptionsTest, BrowsingTellsALinkThatLeadsToNoFile) {
    // A link naming itself, which can never be resolved. The second link leads into a folder that
    // was not made. Both names stand in the test folder although following them reaches no file,
    // and that is the difference the messages have to tell.
    std::filesystem::create_symlink("loop.tpl", folder.path() / "loop.tpl");
    std::filesystem::create_symlink((folder.path() / "gone" / "x.leg").string(), folder.path() / "gone.leg");
    std::string chosenName;
    answerFileDialogs([&](const qv::app::FileDialogRequest&) { return chosenName; });
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        chosenName = "loop.tpl";
        click(dialog, "SSCommand1(1)");
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], "The file '" + (folder.path() / "loop.tpl").string() +
                                     "' cannot be read: it is a loop of symbolic links.");
        chosenName = "gone.leg";
        // SSCommand1(2) browses for the legend, as SSCommand1(1) does for the template.
        click(dialog, "SSCommand1(2)");
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_EQ(messages()[1], "The file '" + (folder.path() / "gone.leg").string() +
                                     "' cannot be read: it is a link to a file that does not exist.");
        cancel(dialog);
    });
}

// A scheme is previewed by writing it into slot 0 of the colour schemes, the one in use, while the
// dialog is still open. Cancel therefore has to put the old one back, whereas the other controls
// must not have touched the settings at all.
TEST_F(EnvironmentOptionsTest, CancelPutsBackTheSchemeOfTheOpeningAndEveryOtherSetting) {
    const std::string before = savedSettings();
    // A copy by value, because the previews overwrite slot 0.
    const SCHEMEINFO opening = app->settings.ColorSchemes[0];
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        auto* schemes = control<QComboBox>(dialog, "comboSchemes");
        ASSERT_GE(schemes->count(), 3);
        control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(4);
        for (int pick : {1, 2}) {
            schemes->setCurrentIndex(pick);
            // Setting the index from code does not raise this signal in Qt, which is kept for a
            // choice by the user, so the test raises it itself.
            emit schemes->activated(pick);
            // Only as much of the stored name is compared as the list shows, so anything the
            // stored name has after that does not matter.
            EXPECT_EQ(qv::app::SchemeName(app->settings.ColorSchemes[0]).substr(0, schemes->itemText(pick).size()),
                      schemes->itemText(pick).toStdString())
                << "previewed at once";
        }
        // Every other control changed, then Cancel.
        click(dialog, "optPowerSwtLabel(1)");
        click(dialog, "ssConnected(1)");
        control<QCheckBox>(dialog, "chkZoomEnable")->click();
        retype(dialog, "txtFileNameExtension", QStringLiteral("QLD"));
        cancel(dialog);
    });
    // Compares the whole structure, colours as well as name.
    EXPECT_EQ(std::memcmp(&app->settings.ColorSchemes[0], &opening, sizeof opening), 0);
    EXPECT_EQ(savedSettings(), before) << "the settings file would read as before";
}

// Changes settings on all five tabs, ends the program, starts it again and expects to find them
// all, first in the settings and the engine and then in the dialog.
TEST_F(EnvironmentOptionsTest, EverySettingSurvivesARestartOfTheProgram) {
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        click(dialog, "optPowerIndLight(1)");
        click(dialog, "optPowerSwtLabel(1)");
        click(dialog, "ssConnected(1)");
        click(dialog, "ssNotConnected(1)");
        click(dialog, "ssLoadDiagram(1)");
        retype(dialog, "txtFileNameExtension", QStringLiteral("QLD"));
        control<QCheckBox>(dialog, "chkAutoSaveEnabled")->setChecked(true);
        retype(dialog, "Text2", QStringLiteral("17"));
        control<QCheckBox>(dialog, "chkWizardAutoRun")->setChecked(true);
        retype(dialog, "txtWizardDays", QStringLiteral("45"));
        control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(1);
        retype(dialog, "txtNewSize(0)", QStringLiteral("33"));
        retype(dialog, "txtNewSize(1)", QStringLiteral("9"));
        control<QCheckBox>(dialog, "SSCheck1")->setChecked(true);
        click(dialog, "optPowerType(2)");
        control<QComboBox>(dialog, "Combo1")->setCurrentIndex(5);
        control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(2);
        retype(dialog, "Text1(1)", QStringLiteral("7"));
        retype(dialog, "Text1(0)", QStringLiteral("9"));
        // The colour dialog answers with a colour.
        QTimer::singleShot(0, [&] {
            // Queued before the click on SSCommand4, because that click does not return until the
            // colour dialog has closed. It runs from the dialog's own event loop, when the colour
            // dialog is the active modal window.
            auto* colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(colours, nullptr);
            EXPECT_EQ(colours->objectName(), QStringLiteral("CommonDialog1"));
            colours->setCurrentColor(QColor(0, 128, 255));
            colours->accept();
        });
        click(dialog, "SSCommand4");
        qv::test::saveWindowShot(dialog, "environment_options_snap_to_grid_changed");
        control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(3);
        control<QCheckBox>(dialog, "chkZoomEnable")->setChecked(true);
        click(dialog, "optZoomSize(2)");
        retype(dialog, "txtZoomDelay", QStringLiteral("2500"));
        control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(4);
        auto* schemes = control<QComboBox>(dialog, "comboSchemes");
        schemes->setCurrentIndex(3);
        emit schemes->activated(3);
        ok(dialog);
    });
    // Copied now, since the settings go away with the program below.
    const std::string scheme = qv::app::SchemeName(app->settings.ColorSchemes[0]);
    host.answerNext(mb::kIdNo);  // the lowered marks asked nothing; a modified diagram would
    ASSERT_TRUE(app->Exit());
    // The first program must be gone before start makes the second one. References into its
    // settings end here, which is why the settings are fetched again after the start.
    app.reset();

    // The engine keeps its settings between the two programs of this test:
    // make them something else, so that only the file can bring them back.
    SETXOVERCONNECTION(0);
    SETXOVERNOCONNECTION(0);
    SETSNAPGRIDVALUEX(5);
    SETSNAPGRIDVALUEY(5);
    // None of these values is one chosen above: the spacings were 7 and 9 and the colour was not
    // 0, so a setting that was not read back would show.
    SETSNAPGRIDCOLOR(0);
    ASSERT_TRUE(start());
    const qv::app::Settings& s = app->settings;
    EXPECT_EQ(s.PowerIndicatorType, 1);
    EXPECT_EQ(s.PowerSwitchLabelType, 1);
    EXPECT_EQ(GETXOVERCONNECTION(), 1);
    EXPECT_EQ(GETXOVERNOCONNECTION(), 1);
    EXPECT_TRUE(s.LoadLastDiagram);
    EXPECT_EQ(s.DiagramFileExtension, "QLD");
    EXPECT_EQ(s.AutoSaveEnabled, 1);
    EXPECT_EQ(s.AutoSaveDelay, 17);
    EXPECT_EQ(s.WizardAutoRun, 1);
    EXPECT_EQ(s.WizardAutoRunDays, 45);
    EXPECT_EQ(s.NewDiagramRungs, 33);
    EXPECT_EQ(s.NewDiagramColumns, 9);
    EXPECT_EQ(s.NewDiagramRungNumbers, 1);
    EXPECT_EQ(s.NewDiagramPowerType, 2);
    EXPECT_EQ(s.PredefinedLayoutIndex, 5);
    EXPECT_EQ(GETSNAPGRIDVALUEX(1.0f), 7);
    EXPECT_EQ(GETSNAPGRIDVALUEY(1.0f), 9);
    // Red is in the lowest byte, then green, then blue: 0, 128 and 255 make 0 + 32768 + 16711680 =
    // 16744448.
    EXPECT_EQ(GETSNAPGRIDCOLOR(), 0 | (128 << 8) | (255 << 16));
    EXPECT_TRUE(s.ZoomWindowEnabled);
    EXPECT_EQ(s.ZoomWindowSize, 2);
    EXPECT_EQ(s.ZoomWindowDelay, 2500);
    EXPECT_EQ(qv::app::SchemeName(s.ColorSchemes[0]), scheme);
    // The next opening shows them all.
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        EXPECT_TRUE(control<QRadioButton>(dialog, "optPowerSwtLabel(1)")->isChecked());
        EXPECT_TRUE(control<QRadioButton>(dialog, "ssNotConnected(1)")->isChecked());
        EXPECT_EQ(control<QLineEdit>(dialog, "Text1(0)")->text(), QStringLiteral("9"));
        // The scheme in use is found again in the list at the index it was chosen from.
        EXPECT_EQ(control<QComboBox>(dialog, "comboSchemes")->currentIndex(), 3);
        cancel(dialog);
    });
}

// Chooses a template and a legend through the file dialogs and expects both names and their ticks
// after a restart.
TEST_F(EnvironmentOptionsTest, TheFilesOfNewDiagramsSurviveARestart) {
    // Files new diagrams can really take: the start-up after the restart
    // uses them and would drop one it could not read.
    const std::filesystem::path templateFile = folder.path() / "panel.tpl";
    const std::filesystem::path legendFile = folder.path() / "title.leg";
    const std::vector<uint8_t> templateBytes = qv::test::contactAndCoilFile();
    qv::test::writeBytes(templateFile, std::string(templateBytes.begin(), templateBytes.end()));
    qv::test::LegendFileBytes titled = qv::test::titleBlock();
    // This text is what the dialog shows beside the legend after the restart, so it proves the
    // file itself was read and not only its name kept.
    titled.FlagText = "Title block";
    qv::test::writeBytes(legendFile, qv::test::legendFileBytes(titled));
    // A legend of the right kind whose text after the header is blank.
    std::string blank = qv::test::legendHeaderBytes(6);
    // Fifty blanks follow the header, so the text is there but has nothing to show.
    blank.resize(blank.size() + 50, ' ');
    qv::test::writeBytes(folder.path() / "blank.leg", blank);
    std::string legendName = "blank.leg";
    answerFileDialogs([&](const qv::app::FileDialogRequest& request) {
        // Kind 13 asks for the template. Other requests get the legend name of the moment, which
        // the test changes between its two clicks.
        return request.Kind == 13 ? std::string("panel.tpl") : legendName;
    });
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(1);
        click(dialog, "SSCommand1(1)");
        EXPECT_EQ(control<QLabel>(dialog, "txtTemplate")->text().trimmed(), QStringLiteral("Contact and coil"));
        EXPECT_TRUE(control<QCheckBox>(dialog, "SSCheck2")->isChecked());
        // A legend of the right kind with a blank text: kept, but not ticked.
        click(dialog, "SSCommand1(2)");
        // The blank legend is no error, so no message comes, but with nothing to show it cannot be
        // ticked.
        EXPECT_TRUE(messages().empty());
        EXPECT_FALSE(control<QCheckBox>(dialog, "SSCheck3")->isEnabled());
        legendName = "title.leg";
        // A second choice replaces the blank legend and ticks the box by itself.
        click(dialog, "SSCommand1(2)");
        EXPECT_TRUE(control<QCheckBox>(dialog, "SSCheck3")->isChecked());
        qv::test::saveWindowShot(dialog, "environment_options_new_diagram_files");
        ok(dialog);
    });
    ASSERT_TRUE(app->Exit());
    app.reset();
    ASSERT_TRUE(start());
    const qv::app::Settings& s = app->settings;
    EXPECT_EQ(s.NewDiagramTemplateFile, templateFile.string());
    EXPECT_EQ(s.NewDiagramIncludeTemplate, 1);
    EXPECT_EQ(s.NewDiagramLegendFile, legendFile.string());
    EXPECT_EQ(s.NewDiagramIncludeLegend, 1);
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        EXPECT_TRUE(messages().empty()) << "both files are still good";
        EXPECT_EQ(control<QLabel>(dialog, "txtLegend")->text().trimmed(), QStringLiteral("Title block"));
        EXPECT_TRUE(control<QCheckBox>(dialog, "SSCheck2")->isChecked());
        cancel(dialog);
    });
}

// The new label shows at two moments: in the dialog's sample as soon as it is clicked, and on the
// power switch outside the dialog once Ok is given.
TEST_F(EnvironmentOptionsTest, ThePowerSwitchFollowsItsNewLabelAtOk) {
    // Taken before the dialog opens, to be compared with the switch after Ok. The image keeps its
    // own contents when the label gets a new picture.
    const QImage before = find<QLabel>("PowerSwitchImage(0)")->pixmap().toImage();
    withDialog([&](EnvironmentOptionsDialog& dialog) {
        const QImage sample = control<QLabel>(dialog, "picPowerSwitchSample")->pixmap().toImage();
        click(dialog, "optPowerSwtLabel(1)");
        EXPECT_NE(control<QLabel>(dialog, "picPowerSwitchSample")->pixmap().toImage(), sample)
            << "the sample shows the I/O switch";
        ok(dialog);
    });
    EXPECT_EQ(app->settings.PowerSwitchLabelType, 1);
    EXPECT_NE(find<QLabel>("PowerSwitchImage(0)")->pixmap().toImage(), before);
}

}  // namespace
