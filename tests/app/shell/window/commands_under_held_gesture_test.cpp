// Every command of the main window acts on the document at rest: with the
// button held on a power point, a transformer, a cell, a block or a drawing
// object moved on, Undo, Redo, Cut, Delete and the Delete key first end the
// gesture where the pointer stands, as its release would, and the release
// that follows finds nothing to end. The document, the file it saves and
// what Undo and Redo offer are those of the same command after the drop.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/editing/cells/undo_redo.h"
#include "app/editing/editor/diagram_editor.h"
#include "app/shell/window/poll_tick.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"
#include "tests/app/shell/window/held_gestures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_system_keys.h"

namespace {

namespace fs = std::filesystem;
using qv::test::GesturePath;
using qv::test::HeldGesture;

// What the document and the Edit menu hold after a command.
struct Outcome {
    std::string file;
    std::string undo, redo;
    bool undoOn = false, redoOn = false;
    bool operator==(const Outcome&) const = default;
};

// What Undo and Redo offer before the gesture.
enum class Offered { Undo, Redo, Nothing };

struct Command {
    const char* what;
    Offered offered;
    std::function<void(QPoint at)> run;
    // Whether it has anything to act on, asked on the document at rest.
    std::function<bool()> canAct;
};

class CommandsUnderHeldGesture : public qv::test::HeldGestureTest {
protected:
    void newDiagram() { newDrawingDiagram(); }

    // The document and the Edit menu as after the same command once dropped.
    static void expectTheSame(const Outcome& held, const Outcome& afterTheDrop) {
        EXPECT_TRUE(held.file == afterTheDrop.file) << "not the document of the command after the drop";
        EXPECT_EQ(held.undo, afterTheDrop.undo);
        EXPECT_EQ(held.redo, afterTheDrop.redo);
        EXPECT_EQ(held.undoOn, afterTheDrop.undoOn);
        EXPECT_EQ(held.redoOn, afterTheDrop.redoOn);
    }

    // An edit of its own far from the gesture, its Undo offered, or undone
    // so that its Redo is.
    void offer(Offered offered) {
        if (offered == Offered::Nothing) {
            qv::app::ResetUndoRedo(*app);
            return;
        }
        qv::app::RunEdit(*app, qv::app::kUndoFillLine, [this] { qv::app::PlaceLineCell(*app, 11, 1, 8, 1); });
        ASSERT_TRUE(item("mnuEditUndo")->isEnabled());
        if (offered == Offered::Redo) {
            qv::app::UndoLastEdit(*app);
            ASSERT_TRUE(item("mnuEditRedo")->isEnabled());
        }
    }

    void typeShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        qv::test::typeKey(QTest::Click, window().windowHandle(), key, modifiers);
        QApplication::processEvents();
        // The modifier let go again, as the user's hand does.
        const Qt::Key held = modifiers & Qt::ShiftModifier ? Qt::Key_Shift : Qt::Key_Control;
        qv::test::typeKey(QTest::Release, window().windowHandle(), held, {});
        QApplication::processEvents();
    }

    // Keys as the polling tick finds them held, then let go.
    void tickKeys(std::initializer_list<int32_t> keys, QPoint at) {
        for (const int32_t key : keys) qvInputSetKeyDown(key, 1);
        tick(at);
        for (const int32_t key : keys) qvInputSetKeyDown(key, 0);
        tick(at);
    }
    void deleteKey(QPoint at) { tickKeys({46}, at); }

    bool enabled(const char* name) {
        qv::app::RefreshEditEnabling(*app);
        return item(name)->isEnabled();
    }
    bool cellsHighlighted() { return app->editing.CurrentHighlightArea[0].Flag != 0; }
    bool objectWithStatus(int32_t mask) { return qv::app::FindObjectWithStatus(mask) != 0; }

    void tick(QPoint at) { qv::app::PollDiagramWindowsAt(*app, pane()->mapToGlobal(at), pane()); }

    Outcome outcome() {
        const fs::path file = folder.file("outcome.lad");
        int32_t error = 0;
        SAVEDIAGRAM(&error, file.string().c_str(), "", "", "");
        EXPECT_EQ(error, 0);
        return {qv::test::readBytes(file), item("mnuEditUndo")->text().toStdString(),
                item("mnuEditRedo")->text().toStdString(), item("mnuEditUndo")->isEnabled(),
                item("mnuEditRedo")->isEnabled()};
    }

    std::vector<Command> commands() {
        const auto key = [this](Qt::Key k, Qt::KeyboardModifiers m) { return [this, k, m](QPoint) { typeShortcut(k, m); }; };
        const auto item = [this](const char* name) { return [this, name] { return enabled(name); }; };
        return {
            {"Ctrl+Z (Undo)", Offered::Undo, key(Qt::Key_Z, Qt::ControlModifier), item("mnuEditUndo")},
            {"Ctrl+Z (Undo) with nothing to undo before", Offered::Nothing, key(Qt::Key_Z, Qt::ControlModifier),
             item("mnuEditUndo")},
            {"Ctrl+Q (Redo)", Offered::Redo, key(Qt::Key_Q, Qt::ControlModifier), item("mnuEditRedo")},
            {"Ctrl+X (Cut)", Offered::Undo, key(Qt::Key_X, Qt::ControlModifier), item("mnuEditCut")},
            {"Shift+Del (Edit > Delete)", Offered::Undo, key(Qt::Key_Delete, Qt::ShiftModifier),
             item("mnuEditDelete")},
            {"the Delete key", Offered::Undo, [this](QPoint at) { deleteKey(at); },
             [this] { return qv::app::GetSelectionKind(*app) != 0; }},
            {"Ctrl+Tab (the next drawing object)", Offered::Undo, [this](QPoint at) { tickKeys({17, 9}, at); },
             [this] { return GETUBDRAWINGOBJECTS(0) >= 2 && !cellsHighlighted() && objectWithStatus(1 | 2); }},
            {"Shift+Right (a nudge)", Offered::Undo, [this](QPoint at) { tickKeys({16, 39}, at); },
             [this] { return !cellsHighlighted() && objectWithStatus(1 | 4); }},
        };
    }

    // The gestures that hold part of the document on their way.
    std::vector<HeldGesture> holdingGestures() {
        std::vector<HeldGesture> kept;
        for (const HeldGesture& g : gestures())
            if (std::string(g.what) != "a rubber band" && std::string(g.what) != "a line drawn") kept.push_back(g);
        return kept;
    }
};

TEST_F(CommandsUnderHeldGesture, ActOnTheDocumentAsDroppedWhereThePointerStands) {
    for (const HeldGesture& g : holdingGestures()) {
        for (const Command& c : commands()) {
            SCOPED_TRACE(testing::Message() << g.what << ", " << c.what);
            // The same command after the drop.
            newDiagram();
            GesturePath path = g.setUp();
            offer(c.offered);
            hold(path);
            letGo(path.To);
            const bool acts = c.canAct();
            c.run(path.To);
            const Outcome afterTheDrop = outcome();
            qv::app::ClearAllSelections(*app);

            newDiagram();
            path = g.setUp();
            offer(c.offered);
            hold(path);
            ASSERT_TRUE(app->editingHooks.PaneGestureUnderWay());
            // A command with nothing to act on once the gesture is dropped
            // (Cut with nothing selected, an Undo the drop takes away) does
            // nothing and leaves the gesture going; one that has something
            // ends it and acts.
            c.run(path.To);
            EXPECT_EQ(app->editingHooks.PaneGestureUnderWay(), !acts)
                << (acts ? "the gesture goes on under a command that acted" : "dropped for nothing");
            letGo(path.To);
            tick(path.To);
            expectTheSame(outcome(), afterTheDrop);
            qv::app::ClearAllSelections(*app);
        }
    }
}

// The Insert/Delete window's Insert, pressed while a gesture holds part of
// the document on a pane, acts as the same button after the drop: on the
// document as dropped, its Undo the insert's.
TEST_F(CommandsUnderHeldGesture, TheInsertDeleteWindowActsOnTheDocumentAsDropped) {
    const auto insertRung = [this] {
        qv::app::InsertDeleteWindow* box = editor->ShowInsertDeleteWindow();
        ASSERT_NE(box, nullptr);
        box->findChild<QRadioButton*>(QStringLiteral("optInsertDelete(0)"))->click();
        box->findChild<QRadioButton*>(QStringLiteral("optColRung(0)"))->click();
        box->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("1"));
        box->findChild<QPushButton*>(QStringLiteral("SSCommand1(0)"))->click();
        QApplication::processEvents();
    };
    for (const HeldGesture& g : holdingGestures()) {
        SCOPED_TRACE(g.what);
        newDiagram();
        GesturePath path = g.setUp();
        hold(path);
        letGo(path.To);
        insertRung();
        const Outcome afterTheDrop = outcome();
        qv::app::ClearAllSelections(*app);

        newDiagram();
        path = g.setUp();
        hold(path);
        insertRung();
        EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay()) << "the insert acted under the gesture";
        letGo(path.To);
        tick(path.To);
        expectTheSame(outcome(), afterTheDrop);
        qv::app::ClearAllSelections(*app);
    }
}

// What a command is told of the drop before the gesture ends for it is what
// the drop then does: a change of the file exactly where the drop changes
// it, dragged on or taken back to where it started.
TEST_F(CommandsUnderHeldGesture, TheDropForetoldIsTheDropDone) {
    const auto judged = [] { return HOLDDIAGRAMFILEBYTESFOREDIT("", "", ""); };
    for (const HeldGesture& g : holdingGestures()) {
        for (const bool back : {false, true}) {
            SCOPED_TRACE(testing::Message() << g.what << (back ? ", taken back where it started" : ""));
            newDiagram();
            GesturePath path = g.setUp();
            if (back) path = {path.From, path.To, path.From};
            const int32_t before = judged();
            hold(path);
            const qv::app::HeldDropOutlook told = app->editingHooks.HeldGestureDropOutlook();
            EXPECT_TRUE(told.Holds);
            letGo(path.To);
            tick(path.To);
            const int32_t after = judged();
            EXPECT_EQ(told.ChangesFile, SAMEDIAGRAMFILEBYTES(before, after) == 0);
            RELEASEDIAGRAMFILEBYTES(before);
            RELEASEDIAGRAMFILEBYTES(after);
            qv::app::ClearAllSelections(*app);
        }
    }
}

// A block held in a drag and deleted by the Delete key is deleted where it
// is dropped, and the deletion is what Undo takes back: the block comes
// back at its new place.
TEST_F(CommandsUnderHeldGesture, ADeleteDuringABlockDragIsTheDeleteUndone) {
    newDiagram();
    HeldGesture block;
    for (const HeldGesture& g : gestures())
        if (std::string(g.what) == "a block dragged") block = g;
    const GesturePath path = block.setUp();
    hold(path);
    deleteKey(path.To);
    letGo(path.To);
    tick(path.To);
    EXPECT_EQ(qv::test::symbolNameAt(5, 1, 2), "");
    EXPECT_EQ(qv::test::symbolNameAt(2, 1, 2), "");
    EXPECT_EQ(item("mnuEditUndo")->text().toStdString(), "&Undo Delete");
    item("mnuEditUndo")->trigger();
    EXPECT_EQ(qv::test::symbolNameAt(5, 1, 2), "NO Contact") << "the block back where it was dropped";
    EXPECT_EQ(qv::test::symbolNameAt(5, 1, 3), "NC Contact");
    EXPECT_EQ(qv::test::symbolNameAt(2, 1, 2), "");
}

}  // namespace
