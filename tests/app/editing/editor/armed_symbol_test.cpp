#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "app/editing/editor/diagram_editor.h"
#include "app/shell/panes/hover_info.h"
#include "app/shell/window/application.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/poll_tick.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/symbols/window/symbol_library_window.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "platform/input/input_state.h"
#include "tests/app/editing/editing_fixture.h"

namespace {

class ArmedSymbol : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(8, 6));
    }
    int32_t symbolAt(int32_t rung, int32_t col) { return GETLADINDEXSYMBOLPTR(rung, 1, col); }
    QString status() { return window().findChild<QLabel*>(QStringLiteral("pnlstatus(1)"))->text(); }
    void escape() {
        qvInputSetKeyDown(27, 1);
        qv::app::PollKeyboard(*app);
        qvInputSetKeyDown(27, 0);
        qv::app::PollKeyboard(*app);
    }
    // The program's library window, shown and telling the editor its picks;
    // null when the program has none.
    qv::app::SymbolLibraryWindow* shownLibrary() {
        auto* library = window().findChild<qv::app::SymbolLibraryWindow*>();
        if (!library) return nullptr;
        editor->connectSymbolLibrary(library);
        library->show();
        QApplication::processEvents();
        return library;
    }
    static QWidget* cellsOf(qv::app::SymbolLibraryWindow& library) {
        return library.findChild<QWidget*>(QStringLiteral("Picture1(0)"));
    }
};

// The library's current symbol is placed only once the user picked it; it
// stays armed, the pointer and the status bar say so, and Escape ends it.
TEST_F(ArmedSymbol, APickedSymbolIsArmedUntilEscape) {
    editor->connectSymbolLibrary(window().findChild<qv::app::SymbolLibraryWindow*>());
    ASSERT_GT(editor->libraryPick().Symbol, 0) << "the library's current symbol";
    EXPECT_FALSE(editor->armed());
    leftClick(cellCentre(2, 1, 2));
    EXPECT_EQ(symbolAt(2, 2), 0) << "placed without being picked";

    editor->setLibraryPick(standardPick("NO Contact"));
    EXPECT_TRUE(editor->armed());
    EXPECT_TRUE(status().contains(QStringLiteral("NO Contact")));
    EXPECT_TRUE(status().contains(QStringLiteral("Escape")));
    EXPECT_EQ(pane()->cursor().shape(), Qt::BitmapCursor);
    leftClick(cellCentre(2, 1, 2));
    leftClick(cellCentre(3, 1, 2));
    EXPECT_GT(symbolAt(2, 2), 0);
    EXPECT_GT(symbolAt(3, 2), 0) << "still armed after the first";
    qv::test::saveWindowShot(window(), "armed_symbol_status");

    escape();
    EXPECT_FALSE(editor->armed());
    EXPECT_EQ(status(), QStringLiteral("Ladder Diagram Design"));
    EXPECT_NE(pane()->cursor().shape(), Qt::BitmapCursor);
    leftClick(cellCentre(4, 1, 2));
    EXPECT_EQ(symbolAt(4, 2), 0);
}

// A symbol picked in the library while a drawing tool is chosen ends the
// tool, its button let up, as Escape does: the first click on a cell places
// the symbol (it drew a line of no length, and only the second placed it).
// Whichever tool, chosen from the Draw menu or by its button.
TEST_F(ArmedSymbol, APickEndsTheDrawingToolAndTheFirstClickPlacesIt) {
    auto* library = shownLibrary();
    ASSERT_NE(library, nullptr);
    QWidget* cells = cellsOf(*library);
    ASSERT_NE(cells, nullptr);
    SETGLBDISPLAYDRAWINGLAYER(1);
    SETGLBDISPLAYDRAWINGLAYERLOCK(0);
    const auto ribbon = [this](int32_t index) {
        return qobject_cast<QToolButton*>(window().control(QStringLiteral("ribDrawingTool(%1)").arg(index)));
    };
    struct Choice {
        const char* Name;
        int32_t Ribbon;  // the tool's button
        bool ByButton;   // else from the Draw menu
        bool ZoomWindow;  // a press with the tool opens the zoom window
    };
    const Choice choices[] = {{"line from the Draw menu", 1, false, false},
                              {"rectangle by its button", 5, true, false},
                              {"text box from the Draw menu", 8, false, false},
                              {"line with the zoom window", 1, false, true},
                              {"circle by its button with the zoom window", 2, true, true}};
    int32_t col = 1;
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.Name);
        app->settings.ZoomWindowEnabled = choice.ZoomWindow;
        if (choice.ByButton) ribbon(choice.Ribbon)->click();
        else qv::app::DrawMenuCommand(*app, choice.Ribbon - 1);
        ASSERT_EQ(app->editing.CurrentDrawingTool.Type, qv::app::RibbonToDrawingType(choice.Ribbon));
        ASSERT_TRUE(ribbon(choice.Ribbon)->isChecked());
        QTest::mouseClick(cells, Qt::LeftButton, {}, library->CellCentre(2));
        ASSERT_TRUE(editor->armed());
        EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0) << "the tool ends";
        EXPECT_FALSE(ribbon(choice.Ribbon)->isChecked()) << "its button is let up";
        EXPECT_TRUE(status().startsWith(QStringLiteral("Placing "))) << status().toStdString();
        EXPECT_EQ(pane()->cursor().shape(), Qt::BitmapCursor) << "the armed pointer";
        ++col;
        // The click gives the pane the focus, as the window system does.
        window().activateWindow();
        pane()->setFocus();
        QApplication::processEvents();
        leftClick(cellCentre(2 + col % 3, 1, col));
        QApplication::processEvents();
        EXPECT_GT(symbolAt(2 + col % 3, col), 0) << "the first click places the symbol";
        EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 0) << "and draws nothing";
        EXPECT_FALSE(window().findChild<QWidget*>(QStringLiteral("LensPane81"))->isVisible()) << "nor opens a view";
        escape();
        ASSERT_FALSE(editor->armed());
    }
    // Picked again with no tool chosen, nothing else changes.
    QTest::mouseClick(cells, Qt::LeftButton, {}, library->CellCentre(2));
    ASSERT_TRUE(editor->armed());
    window().activateWindow();
    pane()->setFocus();
    QApplication::processEvents();
    leftClick(cellCentre(5, 1, 6));
    EXPECT_GT(symbolAt(5, 6), 0);
}

// The other way round: a drawing tool chosen while a symbol is armed ends
// the placing, so the status line and the pointer no longer say "Placing"
// while the clicks draw (they went on saying so until Escape).
TEST_F(ArmedSymbol, AToolChosenWhileASymbolIsArmedEndsThePlacing) {
    SETGLBDISPLAYDRAWINGLAYER(1);
    SETGLBDISPLAYDRAWINGLAYERLOCK(0);
    const auto ribbon = [this](int32_t index) {
        return qobject_cast<QToolButton*>(window().control(QStringLiteral("ribDrawingTool(%1)").arg(index)));
    };
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "the line's button" : "the Draw menu's line");
        editor->setLibraryPick(standardPick("NO Contact"));
        ASSERT_TRUE(editor->armed());
        if (byButton) ribbon(1)->click();
        else qv::app::DrawMenuCommand(*app, 0);
        ASSERT_EQ(app->editing.CurrentDrawingTool.Type, 2);
        EXPECT_FALSE(editor->armed()) << "the placing ends";
        EXPECT_FALSE(status().startsWith(QStringLiteral("Placing "))) << status().toStdString();
        EXPECT_NE(pane()->cursor().shape(), Qt::BitmapCursor) << "no armed pointer";
        escape();
        ASSERT_EQ(app->editing.CurrentDrawingTool.Type, 0);
        leftClick(cellCentre(3, 1, 3));
        EXPECT_EQ(symbolAt(3, 3), 0) << "nothing placed once the tool is gone";
    }
}

// Power points and transformers are placed by their menu commands at once,
// where the diagram shows its start: nothing is armed for a click, so a
// drawing tool chosen stays chosen and draws nothing meanwhile.
TEST_F(ArmedSymbol, PowerPointsAndTransformersArePlacedAtOnceBesideATool) {
    SETGLBDISPLAYDRAWINGLAYER(1);
    SETGLBDISPLAYDRAWINGLAYERLOCK(0);
    qv::app::DrawMenuCommand(*app, 0);
    ASSERT_EQ(app->editing.CurrentDrawingTool.Type, 2);
    const int32_t points = GETUBPOWERPOINT(), transformers = GETUBXFMR();
    qv::app::PowerMenuCommand(*app, 0);
    qv::app::PowerMenuCommand(*app, 3);
    EXPECT_GT(GETUBPOWERPOINT(), points) << "a power point set is placed";
    EXPECT_GT(GETUBXFMR(), transformers) << "a transformer is placed";
    EXPECT_FALSE(editor->armed());
    EXPECT_FALSE(status().startsWith(QStringLiteral("Placing ")));
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 2) << "the tool stays chosen";
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 0);
}

// New starts afresh on the status line too: nothing armed, no type of a
// cell or object that was under the pointer in the old diagram.
TEST_F(ArmedSymbol, NewLeavesNothingOfTheOldDiagramOnTheStatusLine) {
    editor->setLibraryPick(standardPick("NO Contact"));
    ASSERT_TRUE(status().contains(QStringLiteral("Placing NO Contact")));
    qv::app::ShowHoverInfo(*app, "Rectangle", 0, 0);  // the pointer over a rectangle
    QLabel* type = window().findChild<QLabel*>(QStringLiteral("pnlstatus(8)"));
    ASSERT_EQ(type->text(), QStringLiteral("Rectangle"));
    host.answerNext(qv::mb::kIdYes);
    app->FileNewCommand();
    EXPECT_FALSE(editor->armed());
    EXPECT_EQ(status(), QStringLiteral("Ladder Diagram Design"));
    EXPECT_EQ(type->text(), QString());
    EXPECT_NE(pane()->cursor().shape(), Qt::BitmapCursor);
    qv::test::saveWindowShot(window(), "status_line_after_new");
}

// The name is 8-bit as the library stores it ("ÖLPUMPE" begins with 0xD6);
// the status shows its letters.
TEST_F(ArmedSymbol, TheStatusNamesTheSymbolInLetters) {
    qv::app::LibraryPick pick = standardPick("NO Contact");
    pick.Name = "\xD6LPUMPE" + std::string(18, ' ');
    editor->setLibraryPick(pick);
    ASSERT_TRUE(editor->armed());
    EXPECT_EQ(status().toStdString(),
              "Placing ÖLPUMPE: click an empty cell to place it. Escape or a right click stops placing.");
}

// The status of an armed symbol with a long name reads whole: its field is
// as wide as its text and ends before the rung field begins.
TEST_F(ArmedSymbol, TheStatusOfALongNamedSymbolIsShownWhole) {
    window().resize(1280, 800);
    QApplication::processEvents();
    editor->setLibraryPick(standardPick("NO Timed Opening Contact"));
    ASSERT_TRUE(editor->armed());
    auto* field = window().findChild<QLabel*>(QStringLiteral("pnlstatus(1)"));
    auto* rung = window().findChild<QLabel*>(QStringLiteral("pnlstatus(3)"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(rung, nullptr);
    ASSERT_TRUE(field->text().contains(QStringLiteral("NO Timed Opening Contact")));
    EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), field->contentsRect().width())
        << field->text().toStdString();
    const int fieldRight = field->mapTo(&window(), QPoint(field->width(), 0)).x();
    EXPECT_LE(fieldRight, rung->mapTo(&window(), QPoint(0, 0)).x()) << "the rung field stands on the status";
    EXPECT_LE(fieldRight, window().width());
    qv::test::saveWindowShot(window(), "armed_symbol_long_status");

    escape();
    EXPECT_EQ(status(), QStringLiteral("Ladder Diagram Design"));
}

TEST_F(ArmedSymbol, ARightPressDisarms) {
    editor->setLibraryPick(standardPick("NO Contact"));
    leftClick(cellCentre(4, 1, 2));
    ASSERT_GT(symbolAt(4, 2), 0);
    // On the placed symbol: its menu (closed unchosen here), and no more placing.
    rightClick(cellCentre(4, 1, 2));
    EXPECT_FALSE(editor->armed());
    leftClick(cellCentre(4, 1, 3));
    EXPECT_EQ(symbolAt(4, 3), 0);
}

TEST_F(ArmedSymbol, HidingTheLibraryDisarms) {
    auto* library = shownLibrary();
    ASSERT_NE(library, nullptr);
    emit library->symbolPicked(standardPick("NC Contact"));
    EXPECT_TRUE(editor->armed());
    library->hide();
    EXPECT_FALSE(editor->armed());
    leftClick(cellCentre(5, 1, 2));
    EXPECT_EQ(symbolAt(5, 2), 0);
}

// A press a few pixels beside a line end draws no symbol by accident.
TEST_F(ArmedSymbol, APressBesideALineEndPlacesNoSymbol) {
    editor->setLibraryPick(standardPick("NO Contact"));
    const QPoint lineEnd = pointOfPart(3, 1, 3, 7);
    ASSERT_GE(lineEnd.x(), 0);
    // The first point right of the line end that is the symbol's area.
    const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
    QPoint beside = lineEnd;
    while (beside.x() < lineEnd.x() + 40 &&
           qv::app::HotAreaAt(0, beside.x(), beside.y(), scroll.X, scroll.Y, 0).part != 1)
        beside.rx()++;
    ASSERT_EQ(qv::app::HotAreaAt(0, beside.x(), beside.y(), scroll.X, scroll.Y, 0).part, 1);
    leftClick(beside);
    EXPECT_EQ(symbolAt(3, 3), 0) << "placed by a press next to the line end";
    leftClick(cellCentre(3, 1, 3));
    EXPECT_GT(symbolAt(3, 3), 0);
}

// A double click on a library symbol opens the symbol editor; its first
// click picks the symbol. Once the editor is closed nothing is armed.
TEST_F(ArmedSymbol, EditingASymbolLeavesNothingArmed) {
    auto* library = shownLibrary();
    ASSERT_NE(library, nullptr);
    QWidget* cells = cellsOf(*library);
    ASSERT_NE(cells, nullptr);
    // The editor is modal: the double click's release lands in it.
    QWidget editorWindow;
    int edits = 0;
    app->editingHooks.RunSymbolEditor = [&](QWidget*, bool, const std::string&, int32_t, int32_t) { ++edits; };
    const QPoint at = library->CellCentre(2);
    QTest::mouseClick(cells, Qt::LeftButton, {}, at);
    EXPECT_TRUE(editor->armed()) << "the first click picks";
    QTest::mousePress(cells, Qt::LeftButton, {}, at);
    QTest::mouseDClick(cells, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&editorWindow, Qt::LeftButton);
    EXPECT_EQ(edits, 1);
    EXPECT_FALSE(editor->armed());
    EXPECT_EQ(status().toStdString(), "Ladder Diagram Design");

    // Armed before Edit Symbol... of the Edit menu: not after it.
    emit library->symbolPicked(standardPick("NC Contact"));
    ASSERT_TRUE(editor->armed());
    library->SymbolLibraryMenuEditSelect(0);
    EXPECT_EQ(edits, 2);
    EXPECT_FALSE(editor->armed());
}

}  // namespace
