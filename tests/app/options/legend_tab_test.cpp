/*
 * Checks how the legend page of the Diagram Options dialog loads, shows, edits, restores and
 * removes a legend. A test opens the dialog, writes a built legend to t.leg, loads it through the
 * tab, and then compares the panels on screen with what the engine's legend functions report. The
 * edits go through one shared text box, and a typed text reaches the engine when that edit is
 * committed or the box is left. Panels count from 0 but the engine's texts and objects count from
 * 1, so textPanels()[1] belongs to text(2). The engine keeps the legend after the dialog closes,
 * which is why one test can open the dialog twice.
 */
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>

#include <filesystem>
#include <fstream>

#include "app/core/widgets/unkept_characters.h"
#include "app/options/diagram_options_dialog.h"
#include "app/options/legend_tab.h"
#include "engine/rungcore.h"
#include "tests/app/options/legend_builder.h"
#include "tests/app/options/options_fixture.h"
#include "tests/support/typed_text.h"
#include "tests/support/window_system_keys.h"

namespace {

using qv::app::DiagramOptionsDialog;
using qv::app::LegendTab;
using qv::app::RemoveTextEndLineFeedCharacters;
using qv::app::UnkeptCharactersMessage;

// At most one break is taken, and only from the end; the break inside "Pump\r\nNorth" stays.
TEST(LegendText, OneLineBreakAtTheEndGoes) {
    EXPECT_EQ(RemoveTextEndLineFeedCharacters("Pump\r\nNorth\r\n"), "Pump\r\nNorth");
    // A pair in the reverse order counts as one break too, so both characters go.
    EXPECT_EQ(RemoveTextEndLineFeedCharacters("Pump\n\r"), "Pump");
    // Of two breaks at the end only the last goes, so a blank line that was meant loses just its
    // own end.
    EXPECT_EQ(RemoveTextEndLineFeedCharacters("Pump\r\n\r\n"), "Pump\r\n");
    EXPECT_EQ(RemoveTextEndLineFeedCharacters("Pump\n"), "Pump");
    EXPECT_EQ(RemoveTextEndLineFeedCharacters("Pump\r"), "Pump");
    EXPECT_EQ(RemoveTextEndLineFeedCharacters("Pump"), "Pump");
    EXPECT_EQ(RemoveTextEndLineFeedCharacters(""), "");
}

class LegendTabTest : public qv::test::OptionsTest {
protected:
    // The press on the tool bar button opens the dialog and does not return until it is closed. A
    // test that needs its legend kept has to accept the dialog, since runDialog cancels one left
    // open.
    void withLegendTab(const std::function<void(DiagramOptionsDialog&, LegendTab&)>& drive) {
        runDialog<DiagramOptionsDialog>([this] { QTest::mousePress(find<QToolButton>("ribToolBar(0)"), Qt::LeftButton); },
                                        [&](DiagramOptionsDialog& dialog) { drive(dialog, *dialog.legendTab()); });
    }
    std::string load(LegendTab& tab, const qv::test::LegendFileBytes& legend) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the tab reads it. Binary mode keeps the \r\n inside the texts and the
        // byte offsets as they were built.
        std::ofstream(folder.path() / "t.leg", std::ios::binary) << qv::test::legendFileBytes(legend);
        tab.LoadLegendInDiagramProcedure(folder.path().string() + "/", "t.leg");
        return (folder.path() / "t.leg").string();
    }
    static std::string text(int32_t n) {
        // The buffer starts as zeros, so it reads as an empty string if nothing is written to it.
        char buffer[256] = {};
        GETLEGENDTEXT(n, buffer, sizeof buffer);
        return buffer;
    }
    // Gives the number of the text an object shows, where 0 stands for none. In titleBlock the
    // frame is object 1 and the two text boxes are objects 2 and 3.
    static int32_t textIndexOf(int32_t object) {
        SYMBOLDRAWEDIT o{};
        GETLEGENDOBJECTSTRUCTURE(object, &o);
        return o.TextIndex;
    }
    // Clicks a panel, types over its text and leaves the box.
    static void edit(DiagramOptionsDialog& dialog, LegendTab& tab, size_t panel, const QString& typed) {
        QTest::mouseClick(tab.textPanels()[panel], Qt::LeftButton);
        auto* box = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtTextInput"));
        // This assertion returns only from edit, and the calling test carries on after it.
        ASSERT_TRUE(box->isVisible());
        box->selectAll();
        // An empty text splits into one empty line, so the loop below would type nothing and leave
        // the selected text standing. Backspace is what clears it.
        if (typed.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        // Each \n becomes a press of Return. A \n at the end leaves an empty last piece, so "Drawn
        // By\nJ. Smith\n" presses Return twice.
        const QStringList lines = typed.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(box, Qt::Key_Return);
            qv::test::typeText(box, lines[i]);
        }
        tab.commitEdit();
    }
};

TEST_F(LegendTabTest, ALegendIsDrawnWithItsTextsAndPicture) {
    withLegendTab([&](DiagramOptionsDialog& dialog, LegendTab& tab) {
        auto* add = control<QPushButton>(dialog, "SSCommand2(6)");
        // The diagram starts without a legend, so the button offers to add one and Remove has
        // nothing to work on.
        EXPECT_EQ(add->text(), QStringLiteral("Add A Legend To The Diagram..."));
        EXPECT_FALSE(control<QPushButton>(dialog, "SSCommand2(7)")->isEnabled());
        load(tab, qv::test::titleBlock());
        EXPECT_EQ(add->text(), QStringLiteral("Select A Different Legend..."));
        EXPECT_TRUE(control<QPushButton>(dialog, "SSCommand2(7)")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(dialog, "SSCommand2(8)")->isEnabled());
        ASSERT_EQ(tab.textPanels().size(), 2u);
        EXPECT_EQ(tab.textPanels()[0]->text(), QStringLiteral("Pump Station\nNorth")) << "one line break less";
        EXPECT_EQ(tab.textPanels()[0]->objectName(), QStringLiteral("pnlTextBox(1)"));
        EXPECT_EQ(tab.canvasPicture().size(), QSize(300, 120));
        // The picture object covers 220 to 279 across and 20 to 79 down, so this point lies well
        // inside it.
        EXPECT_EQ(tab.canvasPicture().pixelColor(250, 50), QColor(0, 128, 255)) << "the picture in slot 3";
        // Loading marks the document at once, before the dialog is accepted.
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
        qv::test::saveWindowShot(dialog, "diagram_options_legend_loaded");
        static_cast<QDialog&>(dialog).accept();
    });
}

TEST_F(LegendTabTest, EditingTextsKeepsTheLegendArraysInStep) {
    qv::test::LegendFileBytes legend = qv::test::titleBlock();
    // This box is added behind the picture, and the erase below then moves it up. The objects end
    // as the frame and three text boxes, numbered 1 to 4, with texts 1 to 3 in boxes 2 to 4.
    legend.Objects.push_back({10, 210, 90, 290, 110, 1, 3});
    legend.Texts.push_back("Sheet 1");
    legend.PictureSlot = 0;
    legend.Objects.erase(legend.Objects.begin() + 3);  // no picture
    withLegendTab([&](DiagramOptionsDialog& dialog, LegendTab& tab) {
        load(tab, legend);
        ASSERT_EQ(tab.textPanels().size(), 3u);
        auto* restore = control<QPushButton>(dialog, "SSCommand2(8)");
        // Two lines typed: the break between them stays, none at the end.
        edit(dialog, tab, 1, QStringLiteral("Drawn By\nJ. Smith\n"));
        // Return is stored as \r\n, and the break typed at the end is dropped.
        EXPECT_EQ(text(2), "Drawn By\r\nJ. Smith");
        EXPECT_TRUE(restore->isEnabled());
        // Back to the text as loaded: nothing to restore.
        edit(dialog, tab, 1, QStringLiteral("Drawn By"));
        // Restore follows the difference from the loaded texts, not whether an edit took place, so
        // typing the old text back disables it.
        EXPECT_FALSE(restore->isEnabled());
        // Clearing the first text removes it and lowers the later indexes.
        edit(dialog, tab, 0, QString());
        // Objects 2, 3 and 4 held texts 1, 2 and 3. With text 1 gone the cleared box holds 0 and
        // the others move down to 1 and 2, so "Sheet 1" is now text 2. An index left as it was
        // would show the wrong text or point past the end.
        EXPECT_EQ(textIndexOf(2), 0);
        EXPECT_EQ(textIndexOf(3), 1);
        EXPECT_EQ(textIndexOf(4), 2);
        EXPECT_EQ(GETUBLEGENDTEXT(), 2);
        EXPECT_EQ(text(2), "Sheet 1");
        EXPECT_TRUE(restore->isEnabled());
        qv::test::saveWindowShot(dialog, "diagram_options_legend_edited");
        click(dialog, "SSCommand2(8)");
        EXPECT_EQ(tab.textPanels()[0]->text(), QStringLiteral("Pump Station\nNorth"));
        EXPECT_FALSE(restore->isEnabled());
        static_cast<QDialog&>(dialog).accept();
    });
}

// The legend's text box: a text stored as the legend held it changes
// nothing, and Ctrl+Z takes back only what was typed since the box was
// filled for its text, never a text stored before.
TEST_F(LegendTabTest, ItsTextBoxUndoesOnlyTheTypingSinceItWasFilledAndAnUnchangedTextMarksNothing) {
    withLegendTab([&](DiagramOptionsDialog& dialog, LegendTab& tab) {
        load(tab, qv::test::titleBlock());
        // The load has marked the document, so the marks are cleared to let the checks below see
        // only the edits.
        app->ClearDiagramModified();
        auto* box = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtTextInput"));
        const auto open = [&] {
            QTest::mouseClick(tab.textPanels()[1], Qt::LeftButton);
            ASSERT_TRUE(box->isVisible());
            // The caret goes to the end so that typed letters are added to the text and do not
            // land where the mouse clicked.
            box->moveCursor(QTextCursor::End);
        };
        open();
        // The letter is typed and taken back, so the box has been changed but its text is the
        // same. Storing has to compare the texts to leave both marks at 0.
        QTest::keyClicks(box, "x");
        QTest::keyClick(box, Qt::Key_Backspace);
        tab.commitEdit();
        EXPECT_EQ(text(2), "Drawn By");
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
        EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);

        open();
        QTest::keyClicks(box, " A");
        tab.commitEdit();
        EXPECT_EQ(text(2), "Drawn By A");
        EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
        open();
        QTest::keyClicks(box, " B");
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        // The second press goes further back than the typing of " B". If the box still had the
        // history of the earlier edit, this would take " A" away as well.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("Drawn By A"));
        tab.commitEdit();
        EXPECT_EQ(text(2), "Drawn By A");
        static_cast<QDialog&>(dialog).accept();
    });
}

// The keyboard leaves the legend's text box with Tab or Shift+Tab for a
// control that takes keys and shows it has them, after every press: the
// first Tab went to the text panel, which takes no key and shows nothing,
// and only the second showed the focus, on the tab bar. The text is stored
// as the box was left. A legend put in took the keyboard to a text too.
TEST_F(LegendTabTest, EveryTabFromTheTextBoxLandsWhereTheFocusIsSeen) {
    withLegendTab([&](DiagramOptionsDialog& dialog, LegendTab& tab) {
        auto* tabs = dialog.findChild<QTabWidget*>();
        // The legend page has to be the one in front, or its texts could not be clicked and could
        // not take the focus.
        tabs->setCurrentWidget(tabs->widget(2));
        ASSERT_TRUE(tab.isVisible());
        // A legend put in leaves the keyboard where it was, not on a text.
        auto* add = control<QPushButton>(dialog, "SSCommand2(6)");
        add->setFocus(Qt::TabFocusReason);
        load(tab, qv::test::titleBlock());
        EXPECT_TRUE(add->hasFocus());
        const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* first;  // where the first press goes
        } keys[] = {{"Tab", Qt::Key_Tab, {}, "SSCommand2(6)"}, {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, ""}};
        for (const auto& k : keys) {
            SCOPED_TRACE(k.name);
            QTest::mouseClick(tab.textPanels()[1], Qt::LeftButton);
            auto* box = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtTextInput"));
            ASSERT_TRUE(box->hasFocus());
            qv::test::typeText(box, QStringLiteral("Drawn By Z"));
            // The first press leaves the text box and the other seven walk on through the dialog,
            // so each later stop is held to the same rules.
            for (int press = 1; press <= 8; ++press) {
                SCOPED_TRACE(press);
                // The key goes to the dialog's window and not to a chosen widget, so each press
                // acts on whatever holds the focus at that moment.
                qv::test::typeKey(QTest::Click, dialog.windowHandle(), k.key, k.modifiers);
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                EXPECT_EQ(focus->window(), &dialog);
                EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
                EXPECT_TRUE(focus->isEnabled()) << focus->objectName().toStdString();
                EXPECT_TRUE(focus->focusPolicy() & Qt::TabFocus) << "takes no key by Tab and shows no focus: "
                                                                 << focus->objectName().toStdString();
                if (press == 1 && *k.first) {
                    EXPECT_EQ(focus->objectName().toStdString(), k.first);
                }
            }
            EXPECT_FALSE(box->isVisible());
            // Nothing here calls commitEdit, so the text can only have been stored by the box
            // losing the keyboard.
            EXPECT_EQ(text(2), "Drawn By Z");
        }
    });
}

TEST_F(LegendTabTest, LettersThatCannotBeKeptAreToldOnceForEachEdit) {
    withLegendTab([&](DiagramOptionsDialog& dialog, LegendTab& tab) {
        load(tab, qv::test::titleBlock());
        // Earlier messages are dropped so that the counts below belong to the edits alone.
        host.clearRecords();
        const QString greek = QStringLiteral("\u0391\u03BD\u03C4\u03BB\u03AF\u03B1\nNorth");  // Αντλία
        edit(dialog, tab, 0, greek);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, UnkeptCharactersMessage(greek.toStdString()));
        // Each of the six Greek letters becomes one question mark, while the line break and
        // "North" are kept. The six letters together give a single message.
        EXPECT_EQ(text(1), "??????\r\nNorth");
        EXPECT_EQ(tab.textPanels()[0]->text(), QStringLiteral("??????\nNorth")) << "shown as it is kept";
        // Letters the text keeps: stored without a word.
        edit(dialog, tab, 0, QStringLiteral("Station \u00C5 \u20AC"));
        // The count is still 1 from the first edit, so this one added no message.
        EXPECT_EQ(host.messageBoxes().size(), 1u);
        // Both letters have a single byte in Windows-1252: C5 for the ring A and 80 for the euro
        // sign.
        EXPECT_EQ(text(1), "Station \xC5 \x80");
        static_cast<QDialog&>(dialog).accept();
    });
}

TEST_F(LegendTabTest, ABlankFlagLegendIsDrawnButLeavesTheFlagEmpty) {
    qv::test::LegendFileBytes legend = qv::test::titleBlock();
    // The builder pads the flag to 50 characters, so the file holds nothing but spaces there.
    legend.FlagText = " ";
    withLegendTab([&](DiagramOptionsDialog& dialog, LegendTab& tab) {
        load(tab, legend);
        EXPECT_EQ(app->document.File.LegendFlag, "");
        EXPECT_EQ(tab.textPanels().size(), 2u);
        // The buttons follow the flag and not the drawn legend: with an empty flag they stand as
        // if the diagram had none, although its two texts are shown.
        EXPECT_EQ(control<QPushButton>(dialog, "SSCommand2(6)")->text(), QStringLiteral("Add A Legend To The Diagram..."));
        EXPECT_FALSE(control<QPushButton>(dialog, "SSCommand2(7)")->isEnabled());
        static_cast<QDialog&>(dialog).accept();
    });
}

TEST_F(LegendTabTest, CancelAfterRemoveBringsTheLegendBackUnmodified) {
    withLegendTab([&](DiagramOptionsDialog& dialog, LegendTab& tab) {
        // The first dialog is closed with Ok so that the legend belongs to the diagram before the
        // second one opens.
        load(tab, qv::test::titleBlock());
        click(dialog, "SSCommand2(0)");
    });
    // Without this the mark left by the load would still be there at the end and hide whether
    // Cancel added one.
    app->ClearDiagramModified();
    const int32_t objects = GETUBLEGENDOBJECTS();
    ASSERT_EQ(objects, 4);
    withLegendTab([&](DiagramOptionsDialog& dialog, LegendTab& tab) {
        ASSERT_EQ(tab.textPanels().size(), 2u) << "the diagram's legend is shown at opening";
        click(dialog, "SSCommand2(7)");
        // Remove empties the engine's arrays at once, without waiting for Ok, so Cancel has to put
        // back the objects, fonts, texts, flag and picture.
        EXPECT_EQ(GETUBLEGENDOBJECTS(), 0);
        EXPECT_EQ(tab.textPanels().size(), 0u);
        click(dialog, "SSCommand2(1)");
    });
    EXPECT_EQ(GETUBLEGENDOBJECTS(), objects);
    EXPECT_EQ(GETUBLEGENDFONTTABLE(), 1);
    // The text has its last line break again, just as the file held it, though a panel shows it
    // without.
    EXPECT_EQ(text(1), "Pump Station\r\nNorth\r\n");
    EXPECT_EQ(app->document.File.LegendFlag, "1");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    BITMAPOBJECT slot{};
    GETDLLBITMAPOBJECTARRAY(3, &slot);
    EXPECT_NE(slot.hBitmap, 0) << "the picture with it";
}

// A click that came before the press on a text was handled (two quick
// clicks): the press lets the loop run to end the edit under way, and the
// click is taken meanwhile. On Remove, the texts are gone and nothing of
// the text pressed is used after it went; on another text, the later
// click's edit stands and the first text stays shown.
TEST_F(LegendTabTest, AClickQueuedBehindAPressOnATextIsTakenAndTheEditFollowsIt) {
    // Both rounds end by rejecting the dialog, so the second one does not build on a legend
    // accepted by the first.
    for (const bool onRemove : {true, false}) {
        SCOPED_TRACE(onRemove ? "Remove" : "another text");
        withLegendTab([&](DiagramOptionsDialog& dialog, LegendTab& tab) {
            load(tab, qv::test::titleBlock());
            ASSERT_EQ(tab.textPanels().size(), 2u);
            QLabel* first = tab.textPanels()[0];
            QLabel* second = tab.textPanels()[1];
            QWidget* clicked = onRemove ? static_cast<QWidget*>(control<QPushButton>(dialog, "SSCommand2(7)")) : second;
            const QPointF middle = QRectF(clicked->rect()).center();
            // Posted events wait in the queue until an event loop runs, and Qt deletes them after
            // delivery. The press on the first text below is sent directly, so it is handled first
            // and meets this click only when it lets the loop run.
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    clicked, new QMouseEvent(type, middle, clicked->mapToGlobal(middle), Qt::LeftButton,
                                             type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                             Qt::NoModifier));
            QTest::mousePress(first, Qt::LeftButton);
            auto* box = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtTextInput"));
            ASSERT_NE(box, nullptr);
            if (onRemove) {
                // Remove has taken the panels away, so this branch looks only at the tab and the
                // box and leaves the pointers first and second unused.
                EXPECT_TRUE(tab.textPanels().empty()) << "the Remove was not taken";
                EXPECT_FALSE(box->isVisible()) << "an edit of a text that is gone";
            } else {
                EXPECT_TRUE(box->isVisible());
                // The box has moved to the text of the later click, which shows that the earlier
                // press did not go on to open its own edit over it.
                EXPECT_EQ(box->geometry().topLeft(), second->geometry().topLeft());
                EXPECT_FALSE(second->isVisible()) << "the box stands in its place";
                EXPECT_TRUE(first->isVisible()) << "the text pressed first was left hidden";
            }
            static_cast<QDialog&>(dialog).reject();
        });
    }
}

}  // namespace
