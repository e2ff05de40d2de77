// What is typed, in the drawing options' text box or a cell's box in place,
// is stored on what it was typed for before any command of the main window
// acts, however the command starts: its key typed at once after the text,
// its item carried out as a key typed in a tool window carries it out, a
// toolbar button, a tool ribbon, a layer switch, a line style, the display
// presets, a zoom button, a menu opened by its letter, a click on the pane.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/core/widgets/window_keys.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/editing/drawing/drawing_options_window.h"
#include "app/editing/drawing/text_object_edit.h"
#include "app/shell/window/toolbar_commands.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/keyboard_focus.h"
#include "tests/support/window_system_keys.h"

namespace {

using namespace qv::app;
using qv::test::DrawingTest;

// Where the text is typed: the box made ready to type into, what stands
// where the text goes and what stands elsewhere, and the keys typed.
struct TypingPlace {
    const char* Name;
    std::function<QPlainTextEdit*()> Open;
    std::function<std::string()> Stored;
    std::function<std::string()> Elsewhere;
    std::string Keys;
};

// A way a command of the main window starts; `Seen` when the command is
// one of those that note the text as they start.
struct CommandWay {
    const char* Name;
    std::function<void(QWidget& typedIn)> Start;
    bool Seen;
    std::function<void()> Undo;
};

class TypedTextBeforeCommands : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        // These commands note what is stored as they start, and open or
        // load nothing.
        for (std::function<void()>* hook : {&app->editingHooks.ShowEnvironmentOptions,
                                            &app->editingHooks.PrintDiagram, &app->editingHooks.RedoLastEdit})
            *hook = [this] { seen.push_back(stored ? stored() : std::string()); };
        for (const char* name : {"mnuFilePrint", "mnuOptionsSetup"}) item(name)->setEnabled(true);
        window().control(QStringLiteral("ribToolBar(2)"))->setEnabled(true);
    }

    QAction* item(const char* name) { return window().action(QString::fromLatin1(name)); }
    // A Redo offered as an Undo leaves it, shown on the Edit menu.
    void offerRedo(bool offered) {
        app->shell.Undo.UndoOffered = false;
        app->shell.Undo.RedoOffered = offered;
        qv::app::ShowUndoRedo(*app, {});
    }
    QWidget* control(const char* name) { return window().control(QString::fromLatin1(name)); }

    static void closePopups() {
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
        QApplication::processEvents();
    }

    std::vector<std::string> seen;
    std::function<std::string()> stored;
};

TEST_F(TypedTextBeforeCommands, WhatIsTypedIsStoredBeforeAnyCommandOfTheMainWindowActs) {
    const int32_t a = addObject(10, cellsBox(2, 2, 3, 4));
    const int32_t b = addObject(10, cellsBox(2, 6, 3, 7));
    const LibraryPick pick = standardPick("NO Contact");
    ASSERT_GT(qv::test::byHand([&] { return PlaceSymbol(*app, 6, 1, 2, 0, 1, &pick); }), 0);
    SetCellText(6, 1, 2, kCellDescription, "Stop");
    const QPoint empty = onPane(b).bottomRight() + QPoint(40, 40);
    auto* cellBox = window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)"));
    ASSERT_NE(cellBox, nullptr);

    const TypingPlace places[] = {
        {"the drawing options' text box",
         [&] {
             select(a);
             ShowDrawingOptionsCommand(*app);
             DrawingToolOptionsWindow* options = FindDrawingToolOptions(*app);
             auto* text = options->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
             qv::test::giveKeyboardTo(*text);
             text->selectAll();
             return text;
         },
         [&] { return DrawingObjectText(0, object(a).TextIndex); },
         [&] { return DrawingObjectText(0, object(b).TextIndex); }, "Pump"},
        {"a cell's box in place",
         [&] {
             SetCellText(6, 1, 2, kCellDescription, "Stop");
             app->editingHooks.OpenCellTextEdit(0, 6, 1, 2, kCellDescription);
             qv::test::giveKeyboardTo(*cellBox);
             return cellBox;
         },
         [] { return CellText(6, 1, 2, kCellDescription); },
         [&] { return DrawingObjectText(0, object(a).TextIndex); }, " now"},
    };
    const auto typeInWindow = [](QWidget& in, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        qv::test::typeKey(QTest::Click, in.window()->windowHandle(), key, modifiers);
    };
    const auto click = [](QWidget* control) {
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
    };
    const CommandWay ways[] = {
        {"Ctrl+U (Environment Options) typed at once",
         [&](QWidget& in) { typeInWindow(in, Qt::Key_U, Qt::ControlModifier); }, true, {}},
        {"Ctrl+P (Print) typed at once", [&](QWidget& in) { typeInWindow(in, Qt::Key_P, Qt::ControlModifier); }, true,
         {}},
        // The typing stored takes the Redo away: the command then has
        // nothing to do (its own test: RedoAfterTyping).
        {"Ctrl+Q (Redo) typed at once",
         [&](QWidget& in) {
             offerRedo(true);
             typeInWindow(in, Qt::Key_Q, Qt::ControlModifier);
         },
         false, [&] { offerRedo(false); }},
        {"Environment Options carried out as a key typed in a tool window carries it out",
         [&](QWidget&) { CarryOutKey({QKeySequence(QStringLiteral("Ctrl+U")), item("mnuOptionsSetup"), true}); },
         true, {}},
        {"the toolbar's Print button pressed", [&](QWidget&) { click(control("ribToolBar(2)")); }, true, {}},
        {"a drawing tool chosen on its ribbon", [&](QWidget&) { click(control("ribDrawingTool(4)")); }, false,
         [&] {
             CancelDrawingTool(*app, 0);
             SetDrawingToolButtons(*app, 0);
         }},
        {"the drawing layer locked by its switch", [&](QWidget&) { click(control("sschkLayer(3)")); }, false,
         [&] { click(control("sschkLayer(3)")); }},
        {"a line style chosen", [&](QWidget&) { click(control("ribLineStyle(1)")); }, false,
         [&] { click(control("ribLineStyle(0)")); }},
        {"the display preset chosen again",
         [&](QWidget&) {
             auto* presets = qobject_cast<QComboBox*>(control("cmboDisplaySettings"));
             emit presets->activated(presets->currentIndex());
         },
         false, {}},
        {"the pane zoomed out by its button", [&](QWidget&) { click(control("ZoomWindowOut(0)")); }, false,
         [&] { window().ZoomDiagramWindow(0, 1.0f, true, 1, true, true, 0); }},
        {"the Edit menu opened by its letter and closed",
         [&](QWidget& in) {
             typeInWindow(in, Qt::Key_E, Qt::AltModifier);
             closePopups();
         },
         false, {}},
        {"a click on the pane", [&](QWidget&) { clickThenTick(empty); }, false, {}},
    };
    int n = 0;
    for (const TypingPlace& place : places) {
        for (const CommandWay& way : ways) {
            SCOPED_TRACE(std::string(place.Name) + ", " + way.Name);
            CallHook(app->editingHooks.UnselectAll);
            QPlainTextEdit* box = place.Open();
            ASSERT_TRUE(box->hasFocus());
            QTest::keyClicks(box, QString::fromStdString(place.Keys + " " + std::to_string(++n)));
            const std::string typed = box->toPlainText().toStdString();
            ASSERT_NE(place.Stored(), typed) << "not stored yet";
            const std::string elsewhere = place.Elsewhere();
            stored = place.Stored;
            seen.clear();

            way.Start(*box);
            if (way.Seen) {
                EXPECT_EQ(seen, std::vector<std::string>{typed}) << "stored before the command acted";
            }
            EXPECT_EQ(place.Stored(), typed) << "stored at once";
            QApplication::processEvents();
            EXPECT_EQ(place.Elsewhere(), elsewhere) << "on what it was typed for alone";
            stored = nullptr;
            if (way.Undo) way.Undo();
            app->editingHooks.CommitTextEdits();
            QApplication::processEvents();
            // The timer of the options' text box ran out long ago, or never
            // runs: what it stores late is stored nowhere else.
            if (DrawingToolOptionsWindow* options = FindDrawingToolOptions(*app))
                options->StoreTypedText();
            EXPECT_EQ(place.Elsewhere(), elsewhere) << "nothing stored late elsewhere";
        }
    }
}

}  // namespace
