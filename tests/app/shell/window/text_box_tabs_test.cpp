// Every box of the program that a text is typed into to be stored: Tab and
// Shift+Tab, typed as the window system gives them, move the keyboard focus
// to another control of the box's window and put nothing into the text; the
// text typed so far is stored as the box's leaving stores it.

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <memory>

#include "app/editing/cells/cell_texts.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/editing/drawing/drawing_options_window.h"
#include "app/editing/drawing/text_object_edit.h"
#include "app/editing/cells/cell_placement.h"
#include "app/options/legend_tab.h"
#include "app/shell/window/toolbar_commands.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/app/options/legend_builder.h"
#include "tests/app/shell/texts_on_pane_fixture.h"

namespace {

using namespace qv::app;
using qv::test::activateWindowOf;
using qv::test::DrawingTest;
using qv::test::focusedBox;

// Opens a series of text boxes in turn, types a letter and then Tab or Shift+Tab into each, and
// checks where the focus went and what was stored. Each row of the box table carries its own
// closures for opening the box, reading the stored text and ending the edit, so one loop serves
// them all. The rows share a cell, a drawing object and a legend set up once beforehand. That
// works because each opening writes PB1 afresh and each ending closes the edit before the next
// opening.
class TextBoxTabs : public DrawingTest {
protected:
    QPlainTextEdit* paneBox() { return window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)")); }
    // The events go to the native window rather than to the box, so Qt itself picks the focused
    // widget, and the release still arrives after the press has moved the focus. The window must
    // have been shown, or it may have no handle yet.
    static void type(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QTest::sendKeyEvent(QTest::Press, window->windowHandle(), key, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, window->windowHandle(), key, text, modifiers);
        QApplication::processEvents();
    }
    std::string legendText(int32_t n) {
        // Zeroed first, so the result is an empty string if the call writes nothing.
        char buffer[256] = {};
        GETLEGENDTEXT(n, buffer, sizeof buffer);
        return buffer;
    }
};

TEST_F(TextBoxTabs, TabAndShiftTabMoveTheFocusAndTypeNothing) {
    const LibraryPick pick = standardPick("NO Contact");
    // The two cell rows below edit the texts of this cell at 6, 1, 2.
    ASSERT_GT(qv::test::byHand([&] { return PlaceSymbol(*app, 6, 1, 2, 0, 1, &pick); }), 0);
    const int32_t text = addObject(10, cellsBox(2, 2, 3, 4));
    // The legend tab in a dialog of its own, with a legend of two texts.
    QDialog legendDialog(&window());
    // The dialog becomes parent of both tab and layout and deletes them when it goes out of scope.
    auto* legend = new LegendTab(*app, &legendDialog);
    (new QVBoxLayout(&legendDialog))->addWidget(legend);
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // loaded.
    std::ofstream(folder.path() / "t.leg", std::ios::binary) << qv::test::legendFileBytes(qv::test::titleBlock());
    {
        // As the options load it, inside their edit.
        const qv::test::AsItsLauncher options(*app);
        legend->LoadLegendInDiagramProcedure(folder.path().string() + "/", "t.leg");
    }
    legendDialog.show();
    QApplication::processEvents();
    // The options' edit, held while the legend's box is used.
    std::optional<qv::test::AsItsLauncher> legendEdit;

    const struct {
        const char* box;
        std::function<QPlainTextEdit*()> open;  // with "PB1" in it
        std::function<std::string()> stored;
        std::function<void()> end;
    } boxes[] = {
        {"a cell's description typed in place",
         [&] {
             activateWindowOf(&window());
             SetCellText(6, 1, 2, kCellDescription, "PB1");
             app->editingHooks.OpenCellTextEdit(0, 6, 1, 2, kCellDescription);
             return focusedBox(paneBox());
         },
         [] { return CellText(6, 1, 2, kCellDescription); }, [&] { app->editingHooks.CommitTextEdits(); }},
        {"a cell's wire id typed in place",
         [&] {
             activateWindowOf(&window());
             SetCellText(6, 1, 2, kCellRbWire, "PB1");
             app->editingHooks.OpenCellTextEdit(0, 6, 1, 2, kCellRbWire);
             return focusedBox(paneBox());
         },
         [] { return CellText(6, 1, 2, kCellRbWire); }, [&] { app->editingHooks.CommitTextEdits(); }},
        {"a text box of the drawing layer typed in place",
         [&] {
             SYMBOLDRAWEDIT o = object(text);
             // The index returned goes into the copy, and only the next call writes that copy back
             // to the object.
             o.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, "PB1", o.TextIndex);
             SETDRAWINGOBJECTSTRUCTURE(0, text, &o);
             SETDRAWINGOBJECTSTATUS(0, text, kObjectTextInEdit);
             activateWindowOf(&window());
             BeginTextObjectEdit(*app, 0, 0, text, 1.0f);
             return focusedBox(paneBox());
         },
         [&] { return DrawingObjectText(0, object(text).TextIndex); }, [&] { app->editingHooks.CommitTextEdits(); }},
        {"the drawing options' text box",
         [&] {
             SYMBOLDRAWEDIT o = object(text);
             o.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, "PB1", o.TextIndex);
             SETDRAWINGOBJECTSTRUCTURE(0, text, &o);
             // Clears what an earlier row left selected, so the options open on this object alone.
             CallHook(app->editingHooks.UnselectAll);
             select(text);
             ShowDrawingOptionsCommand(*app);
             DrawingToolOptionsWindow* options = FindDrawingToolOptions(*app);
             QApplication::processEvents();
             auto* box = options->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
             // With the cursor at the end the typed Z gives PB1Z; at the start it would give ZPB1.
             box->moveCursor(QTextCursor::End);
             return focusedBox(box);
         },
         [&] { return DrawingObjectText(0, object(text).TextIndex); },
         [&] {
             FindDrawingToolOptions(*app)->StoreTypedText();
             CallHook(app->editingHooks.UnselectAll);
         }},
        {"the legend's text box",
         [&] {
             // Held from here until the row's ending resets it, so typing, leaving and committing
             // all happen inside the one edit.
             legendEdit.emplace(*app);
             activateWindowOf(&legendDialog);
             // Panels count from 0 and legend texts from 1: panel 1 is read back as text 2.
             QTest::mouseClick(legend->textPanels()[1], Qt::LeftButton);
             auto* box = legendDialog.findChild<QPlainTextEdit*>(QStringLiteral("txtTextInput"));
             box->setPlainText(QStringLiteral("PB1"));
             // Setting the plain text puts the cursor back at the start.
             box->moveCursor(QTextCursor::End);
             return focusedBox(box);
         },
         [&] { return legendText(2); },
         [&] {
             // Commits while the edit is still held; the reset after it lets go.
             legend->commitEdit();
             legendEdit.reset();
         }},
    };
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Only Tab carries a character, so it is the key that could leave a tab in the text.
        const char* text;
    } keys[] = {{"Tab", Qt::Key_Tab, {}, "\t"}, {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, ""}};
    for (const auto& b : boxes)
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(b.box) + ", " + k.name);
            QPlainTextEdit* box = b.open();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isVisible());
            ASSERT_TRUE(box->hasFocus());
            ASSERT_EQ(box->toPlainText(), QStringLiteral("PB1"));
            QWidget* window = box->window();
            // Makes the text differ from what the opening stored: without the Z, PB1 would be
            // found even if leaving the box stored nothing.
            type(window, Qt::Key_Z, {}, QStringLiteral("Z"));
            type(window, k.key, k.modifiers, QString::fromLatin1(k.text));
            EXPECT_FALSE(box->toPlainText().contains(QLatin1Char('\t')));
            EXPECT_FALSE(box->hasFocus()) << "the focus moved on";
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->window(), window) << "to a control of the same window";
            // Read before the row's ending runs, so the commit there cannot be what stored the
            // text.
            EXPECT_EQ(b.stored(), "PB1Z") << "stored as the box was left";
            b.end();
            // Ending an edit whose text is already stored must neither lose the Z nor add to it.
            EXPECT_EQ(b.stored(), "PB1Z");
        }
}

}  // namespace
