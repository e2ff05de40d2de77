// Undo or Redo asked for while text is typed in place: what was typed is
// stored first and takes away the step that would bring back a diagram
// without it, so the command finds nothing to do. The typing is never lost
// and the Edit menu never offers an item that does nothing.

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <string>

#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/editing/drawing/drawing_options_window.h"
#include "app/editing/drawing/text_object_edit.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/toolbar_commands.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/keyboard_focus.h"
#include "tests/support/window_system_keys.h"

namespace {

using namespace qv::app;
using qv::test::DrawingTest;

// Open puts an editor on the text, gives it the keyboard and sets the cursor at the end. Stored
// reads the same text from the diagram's data, not from the widget, so the two differ until the
// typing is committed.
struct TypingPlace {
    const char* Name;
    std::function<QPlainTextEdit*()> Open;
    std::function<std::string()> Stored;
};

// Redo also decides how the diagram is prepared: it is passed to deleteContact, so that the step
// being asked for exists before the typing starts.
struct Asking {
    const char* Name;
    bool Redo;  // else Undo
    std::function<void(QWidget& typedIn)> Ask;
};

class RedoAfterTyping : public DrawingTest {
protected:
    QAction* item(const char* name) { return window().action(QString::fromLatin1(name)); }

    // A contact deleted, and that Delete undone (a Redo offered) or not.
    void deleteContact(bool undone) {
        const LibraryPick pick = standardPick("NO Contact");
        ASSERT_GT(qv::test::byHand([&] { return PlaceSymbol(*app, 2, 1, 5, 0, 1, &pick); }), 0);
        // Both corners name the same cell, so the block is that one contact. The highlight has to
        // come first, since DeleteHighlightedArea takes no cell of its own.
        ASSERT_TRUE(HighlightCellBlock(*app, 2, 5, 2, 5, false));
        DeleteHighlightedArea(*app);
        ASSERT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 5), 0);
        if (undone) {
            UndoLastEdit(*app);
            ASSERT_NE(GETLADINDEXSYMBOLPTR(2, 1, 5), 0);
            ASSERT_TRUE(item("mnuEditRedo")->isEnabled());
        } else {
            ASSERT_TRUE(item("mnuEditUndo")->isEnabled());
        }
    }
};

TEST_F(RedoAfterTyping, WhatWasTypedStaysAndTheStepItTookAwayDoesNothing) {
    const LibraryPick pick = standardPick("NO Contact");
    // This contact only carries the texts typed in the first two places. It stands apart from the
    // one at rung 2, column 5, whose presence shows whether an Undo or Redo was carried out.
    ASSERT_GT(qv::test::byHand([&] { return PlaceSymbol(*app, 6, 1, 2, 0, 1, &pick); }), 0);
    const int32_t box = addObject(10, cellsBox(8, 2, 9, 4));
    auto* cellBox = window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)"));
    ASSERT_NE(cellBox, nullptr);
    const TypingPlace places[] = {
        {"a cell's description in place",
         [&] {
             // The text is set anew in each round, so nothing typed in an earlier round is left.
             // With the box opened on "Stop", typing "12" gives "Stop12" while the cell still
             // holds "Stop".
             SetCellText(6, 1, 2, kCellDescription, "Stop");
             app->editingHooks.OpenCellTextEdit(0, 6, 1, 2, kCellDescription);
             qv::test::giveKeyboardTo(*cellBox);
             cellBox->moveCursor(QTextCursor::End);
             return cellBox;
         },
         [] { return CellText(6, 1, 2, kCellDescription); }},
        {"a wire id in place",
         [&] {
             SetCellText(6, 1, 2, kCellRbWire, "W");
             app->editingHooks.OpenCellTextEdit(0, 6, 1, 2, kCellRbWire);
             qv::test::giveKeyboardTo(*cellBox);
             cellBox->moveCursor(QTextCursor::End);
             return cellBox;
         },
         [] { return CellText(6, 1, 2, kCellRbWire); }},
        {"the drawing options' text box",
         [&] {
             // No starting text is set here, so each asking adds another "12" to what the round
             // before stored. The check still holds, because the expected text is read from the
             // box. The object must be selected before the options are shown.
             select(box);
             ShowDrawingOptionsCommand(*app);
             auto* text = FindDrawingToolOptions(*app)->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
             qv::test::giveKeyboardTo(*text);
             text->moveCursor(QTextCursor::End);
             return text;
         },
         [&] { return DrawingObjectText(0, object(box).TextIndex); }},
    };
    // The shortcut goes to the window holding the box typed in, which is why Ask receives the
    // widget. The menu cases trigger the action directly and ignore it.
    const Asking askings[] = {
        {"Ctrl+Q typed at once", true,
         [](QWidget& in) { qv::test::typeKey(QTest::Click, in.window()->windowHandle(), Qt::Key_Q, Qt::ControlModifier); }},
        {"Edit > Redo chosen", true, [this](QWidget&) { item("mnuEditRedo")->trigger(); }},
        {"Edit > Undo chosen", false, [this](QWidget&) { item("mnuEditUndo")->trigger(); }},
    };
    for (const TypingPlace& place : places) {
        for (const Asking& asking : askings) {
            SCOPED_TRACE(std::string(place.Name) + ", " + asking.Name);
            deleteContact(asking.Redo);
            QApplication::processEvents();
            // A Redo carried out would turn this from nonzero to 0, and an Undo from 0 to nonzero,
            // so an unchanged value shows that neither ran.
            const int32_t contactBefore = GETLADINDEXSYMBOLPTR(2, 1, 5);
            QPlainTextEdit* typedIn = place.Open();
            ASSERT_TRUE(typedIn->hasFocus());
            QTest::keyClicks(typedIn, "12");
            const std::string typed = typedIn->toPlainText().toStdString();
            // If the keystrokes alone had stored the text, the round would not show that asking
            // for the command stores it.
            ASSERT_NE(place.Stored(), typed) << "not stored yet";

            asking.Ask(*typedIn);
            QApplication::processEvents();
            EXPECT_EQ(place.Stored(), typed) << "what was typed is kept";
            EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 5), contactBefore) << "the diagram is not the snapshot's";
            // Both items are checked whichever was asked for, since the stored typing must leave
            // no step in either direction.
            for (const char* name : {"mnuEditUndo", "mnuEditRedo"}) {
                EXPECT_FALSE(item(name)->isEnabled()) << name << " offered with nothing to do";
            }
            EXPECT_EQ(item("mnuEditUndo")->text().toStdString(), "Can't Undo");
            EXPECT_EQ(item("mnuEditRedo")->text().toStdString(), "Can't Redo");
            // The next round needs a clean start: no open edit, no options window and no
            // selection. The window exists only after the third place, hence the null check.
            app->editingHooks.CommitTextEdits();
            QApplication::processEvents();
            if (DrawingToolOptionsWindow* options = FindDrawingToolOptions(*app)) options->close();
            CallHook(app->editingHooks.UnselectAll);
        }
    }
}

// A command that still has its step after the typing (nothing was typed)
// carries it out.
TEST_F(RedoAfterTyping, ABoxLeftAsItWasLeavesTheRedoToDo) {
    // The contact is back and its Delete waits to be redone. The box opens on that same contact
    // and nothing is typed, so there is no change that could take the step away.
    deleteContact(true);
    app->editingHooks.OpenCellTextEdit(0, 2, 1, 5, kCellDescription);
    auto* cellBox = window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)"));
    qv::test::giveKeyboardTo(*cellBox);
    qv::test::typeKey(QTest::Click, cellBox->window()->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 5), 0) << "redone: the contact deleted again";
    // The redone Delete becomes the step that Undo offers again.
    EXPECT_EQ(undoText(), "&Undo Delete");
}

}  // namespace
