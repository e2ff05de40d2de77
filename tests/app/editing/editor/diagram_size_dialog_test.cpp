/*
 * Drives the diagram size dialog through its menu item and checks what a resize does to the
 * engine's cell and crossover arrays, the toolbar, the modified flag and the saved files. The
 * dialog tests start from the fixture's 10 x 7 diagram; runDialog queues a callback that works the
 * modal window from inside its event loop, and the results are read once the menu action has
 * returned. Grid snapshots from before and after a resize are compared as raw bytes. The last two
 * tests open no window: one resizes the engine's global arrays directly and counts the progress
 * reports, the other checks the arithmetic of the preview's layout.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/editing/cells/cell_placement.h"
#include "app/editing/editor/diagram_resize.h"
#include "app/editing/editor/preview_size_dialog.h"
#include "app/editing/editor/size_preview.h"
#include "engine/rungcore.h"
#include "tests/app/core/widgets/told_at_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::app::PreviewSizeDialog;

// The smallest allowed count and a full stop follow this text in the message. It has to match
// exactly, since tests compare the whole message or use this text's length as the offset at which
// the count begins.
constexpr const char kRungsTooFew[] =
    "The number of rungs that you specified is smaller then the size of the currently loaded diagram. Reduce the "
    "size of the diagram or select a work area that is large enough to contain the diagram. The minimum number of "
    "rungs for this diagram is ";
constexpr const char kColsTooFew[] =
    "The number of columns that you specified is smaller then the size of the currently loaded diagram. Reduce the "
    "size of the diagram or select a work area that is large enough to contain the diagram. The minimum number of "
    "columns for this diagram is ";

// One grid position: both cells and the crossover.
struct Position {
    // Indexed by layer, 0 and 1. The zeroed start makes a default Position stand for an empty grid
    // position, which the growth test compares the added rungs with.
    LADINDEX cells[2]{};
    int32_t crossover = 0;
};

// Reads the engine's 1-based grid rung by rung, so rung r and column c land at index (r - 1) *
// cols + c - 1. With 7 columns rung 11 starts at index 70, which lets a test cut a grown diagram
// into old and new rungs. Two snapshots line up only when they were taken with the same column
// count.
std::vector<Position> gridOf(int32_t rungs, int32_t cols) {
    std::vector<Position> grid;
    for (int32_t r = 1; r <= rungs; ++r)
        for (int32_t c = 1; c <= cols; ++c) {
            Position p;
            for (int32_t layer = 0; layer <= 1; ++layer) GETLADINDEX(r, layer, c, &p.cells[layer]);
            p.crossover = GETLADXOVER(r, c);
            grid.push_back(p);
        }
    return grid;
}

// Comparing bytes covers every field of both cells without naming them. The size check has to come
// first, because it keeps memcmp from reading past the end of a shorter vector.
bool sameGrid(const std::vector<Position>& a, const std::vector<Position>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Position)) == 0;
}

using qv::test::fileBytes;

// Records the caption of every status window shown.
class StatusWindowWatch : public QObject {
public:
    // In the order shown, repeats included, so a second status window would make the list longer.
    QStringList captions;

protected:
    // Installed on the application, so it sees the events of all its widgets and picks the status
    // window out by object name. The caption is read at the moment of showing, so it has to be set
    // by then. Returning false lets the event go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("frmStatusBar"))
            if (auto* caption = watched->findChild<QLabel*>(QStringLiteral("pnlCaption")))
                captions << caption->text();
        return false;
    }
};

class DiagramSizeDialogTest : public qv::test::EditingTest {
protected:
    // A 10-rung, 7-column diagram with symbols up to rung 8 and column 6,
    // a line cell and crossovers.
    void SetUp() override {
        EditingTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be asked for
        // here before the diagram is started.
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(10, 7));
        const qv::app::LibraryPick contact = standardPick("NO Contact");
        ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 1, 1, 1, 0, 1, &contact); }), 0);
        ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 8, 1, 6, 0, 1, &contact); }), 0);
        // This one lies in layer 0, so a resize has symbols of both layers to carry over.
        ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 4, 0, 3, 0, 1, &contact); }), 0);
        qv::test::byHand([&] { return qv::app::PlaceLineCell(*app, 5, 1, 2, 1); });
        SETLADXOVER(3, 2, 1);
        // Lies in the last rung and column, beyond every symbol. Shrinking to 8 x 6 is accepted
        // all the same, so a crossover alone does not raise the smallest size.
        SETLADXOVER(10, 7, 2);
        // With the flag down at the start, a 1 after Ok or a 0 after a cancel comes from the
        // dialog and not from building the diagram.
        app->ClearDiagramModified();
    }

    // Opens the dialog through the Options menu item; `drive` works it
    // while it is up and must close it (or leave it to `closeWith`).
    void runDialog(const std::function<void(PreviewSizeDialog&)>& drive) {
        bool ran = false;
        // The menu action does not return until the dialog has closed, so the work has to be
        // queued before it is triggered. The timer then fires inside the dialog's own event loop,
        // where the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PreviewSizeDialog*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda. The flag then stays false, and the check
            // after the menu action fails as well.
            ASSERT_NE(dialog, nullptr);
            ran = true;
            drive(*dialog);
            // Closes a dialog that the callback left open, also when a failed ASSERT ended the
            // callback early. Otherwise the modal loop would keep running and the test would hang.
            if (dialog->isVisible()) dialog->reject();
        });
        window().action(QStringLiteral("mnuOptionsSize"))->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(app->interaction.PreviewSizeWindowHandle, nullptr) << "cleared when the dialog goes";
    }

    template <class T>
    static T* control(PreviewSizeDialog& dialog, const char* name) {
        // Object name and type both have to match. A miss is reported with EXPECT, because ASSERT
        // cannot be used in a function that returns a value.
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Types into a box the way a user replaces its text.
    static void retype(PreviewSizeDialog& dialog, const char* box, const QString& text) {
        QLineEdit* edit = control<QLineEdit>(dialog, box);
        edit->setFocus();
        // With everything selected the first key replaces the old count instead of being added to
        // it. The keys then pass the box's own checks one at a time, which setText would go round.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Index 0 is Ok and index 1 is Cancel. Ok may refuse the counts and leave the dialog open, so
    // callers look at isVisible afterwards.
    static void ok(PreviewSizeDialog& dialog) { control<QPushButton>(dialog, "SSCommand1(0)")->click(); }

    DIAGRAMSIZE size() const { return app->document.DiagramSize; }
    QString toolbarSize() { return find<QLabel>("pnlToolBar(5)")->text(); }
};

TEST_F(DiagramSizeDialogTest, GrowingKeepsEveryCellAndCrossoverAndAddsEmptyRungs) {
    const std::vector<Position> before = gridOf(10, 7);
    StatusWindowWatch status;
    // The status window comes and goes while runDialog is still running, so a filter is needed to
    // notice it at all.
    qApp->installEventFilter(&status);
    const QString undoCaption = window().action(QStringLiteral("mnuEditUndo"))->text();
    runDialog([&](PreviewSizeDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Diagram Size"));
        EXPECT_EQ(app->interaction.PreviewSizeWindowHandle, &dialog);
        EXPECT_EQ(control<QLineEdit>(dialog, "txtTotalRungs")->text(), QStringLiteral("10"));
        EXPECT_EQ(control<QLineEdit>(dialog, "txtTotalCols")->text(), QStringLiteral("7"));
        // The maxima are asked from the engine because they depend on the diagram's spacing. Index
        // 0 is the label of the columns and index 1 that of the rungs.
        EXPECT_EQ(control<QLabel>(dialog, "SSPanel1(0)")->text(), QStringLiteral("(%1 Maximum)").arg(GETMAXCOLS()));
        EXPECT_EQ(control<QLabel>(dialog, "SSPanel1(1)")->text(), QStringLiteral("(%1 Maximum)").arg(GETMAXRUNGS()));
        qv::test::saveWindowShot(dialog, "editing_diagram_size_dialog");
        // Held as a value of its own, so it stays the picture of ten rungs when the dialog draws
        // the next one.
        const QImage tenRungs = dialog.preview();
        retype(dialog, "txtTotalRungs", QStringLiteral("20"));
        EXPECT_NE(dialog.preview(), tenRungs) << "the preview follows the typed count";
        qv::test::saveWindowShot(dialog, "editing_diagram_size_dialog_20_rungs");
        ok(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });

    qApp->removeEventFilter(&status);
    EXPECT_EQ(status.captions, QStringList{QStringLiteral("Resizing Diagram")}) << "one status window while resizing";
    EXPECT_EQ(window().findChild<QWidget*>(QStringLiteral("frmStatusBar")), nullptr) << "and gone afterwards";
    EXPECT_EQ(size().MaxRungs, 20);
    EXPECT_EQ(size().MaxCols, 7);
    // The engine's cell array has to grow along with the size kept in the document. Dimension 1 of
    // that array counts the rungs.
    EXPECT_EQ(GETUBLADINDEX(1), 20);
    EXPECT_EQ(toolbarSize(), QStringLiteral("20 x 7"));
    const std::vector<Position> after = gridOf(20, 7);
    // Ten rungs of 7 columns are 70 positions, so the first 70 of the 140 must equal the old grid
    // and the remaining 70 must equal default positions.
    EXPECT_TRUE(sameGrid(std::vector<Position>(after.begin(), after.begin() + 70), before));
    EXPECT_TRUE(sameGrid(std::vector<Position>(after.begin() + 70, after.end()), std::vector<Position>(70)))
        << "rungs 11 to 20 are empty";
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1) << "a resized diagram asks to be saved";
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), undoCaption) << "no undo step";
    EXPECT_DOUBLE_EQ(GETSCREENZOOMVALUE(0), 1.0);

    // The new rungs take symbols like any other, placed with the mouse.
    app->editingHooks.ScrollCellIntoView(0, 20, 1, 7);
    // Rung 20 is scrolled into view beforehand, because a mouse press needs a point that the pane
    // shows.
    placeWithMouse("Control Relay", 20, 1, 7);
    EXPECT_GT(GETLADINDEXSYMBOLPTR(20, 1, 7), 6);
    EXPECT_EQ(GETLASTUSEDRUNG(nullptr, nullptr), 20);
    app->Redraw();
    qv::test::saveWindowShot(window(), "editing_diagram_size_grown");
}

// Takes the cell sizes at half zoom, grows the diagram to 12 rungs and takes them again. A resize
// that set the display up at the default zoom would change them, even if the zoom value itself
// were put back.
TEST_F(DiagramSizeDialogTest, AZoomedPaneKeepsItsZoomAndCellGeometry) {
    window().ZoomDiagramWindow(0, 0.5f, true, 1, true, true, 0);
    // If the zoom had not taken effect, the comparisons below would hold without proving anything.
    ASSERT_FLOAT_EQ(GETSCREENZOOMVALUE(0), 0.5f);
    DISPLAY before{};
    GETDLLDISPLAYSTRUCTURE(&before, 0);
    runDialog([&](PreviewSizeDialog& dialog) {
        retype(dialog, "txtTotalRungs", QStringLiteral("12"));
        ok(dialog);
    });
    EXPECT_EQ(size().MaxRungs, 12);
    EXPECT_FLOAT_EQ(GETSCREENZOOMVALUE(0), 0.5f);
    DISPLAY after{};
    GETDLLDISPLAYSTRUCTURE(&after, 0);
    EXPECT_EQ(after.CellSizeX, before.CellSizeX);
    EXPECT_EQ(after.CellSizeY, before.CellSizeY);
}

// Goes from refused to accepted in one open dialog: 5 rungs are fewer than the last used rung 8, 5
// columns fewer than the last used column 6, and 8 x 6 is just enough. A refusal puts back only
// the count of its own box.
TEST_F(DiagramSizeDialogTest, ShrinkingBelowTheLastUsedRungIsRefusedWithTheSmallestCount) {
    runDialog([&](PreviewSizeDialog& dialog) {
        retype(dialog, "txtTotalRungs", QStringLiteral("5"));
        ok(dialog);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, std::string(kRungsTooFew) + "8.");
        EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
        EXPECT_EQ(host.messageBoxes()[0].style, 48);
        QLineEdit* rungs = control<QLineEdit>(dialog, "txtTotalRungs");
        EXPECT_EQ(rungs->text(), QStringLiteral("10")) << "the count of the opening comes back";
        // The restored count is selected as well, so the next digits typed replace it.
        EXPECT_EQ(rungs->selectedText(), QStringLiteral("10"));
        EXPECT_TRUE(dialog.isVisible());

        // Columns are checked first, with their own message.
        retype(dialog, "txtTotalCols", QStringLiteral("5"));
        ok(dialog);
        ASSERT_EQ(host.messageBoxes().size(), 2u);
        EXPECT_EQ(host.messageBoxes()[1].text, std::string(kColsTooFew) + "6.");
        EXPECT_EQ(control<QLineEdit>(dialog, "txtTotalCols")->text(), QStringLiteral("7"));

        // Exactly the last used rung and column is allowed.
        retype(dialog, "txtTotalRungs", QStringLiteral("8"));
        retype(dialog, "txtTotalCols", QStringLiteral("6"));
        ok(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(size().MaxRungs, 8);
    EXPECT_EQ(size().MaxCols, 6);
    EXPECT_EQ(toolbarSize(), QStringLiteral("8 x 6"));
    EXPECT_NE(GETLADINDEXSYMBOLPTR(8, 1, 6), 0);
    EXPECT_NE(GETLADINDEXSYMBOLPTR(1, 1, 1), 0);
    // The crossover at rung 3, column 2 lies inside 8 x 6 and has to survive, while the one at
    // rung 10, column 7 goes with its rung.
    EXPECT_EQ(GETLADXOVER(3, 2), 1);
    // Cells and crossovers live in two separate engine arrays, and both have to shrink to 8 rungs.
    EXPECT_EQ(GETUBLADINDEX(1), 8);
    EXPECT_EQ(GETUBLADXOVER(1), 8);
}

// The smallest rung count follows drawing objects as well as cells. Both refused attempts ask for
// 8 rungs, a count the symbols alone would allow.
TEST_F(DiagramSizeDialogTest, ADrawingObjectBelowTheCellsRaisesTheSmallestRungCount) {
    // A rectangle over the vertical cell of rung 9.
    SIZEDRAWINGOBJECTARRAY(0, 1);
    const RUNGCORE_RECT box = symbolBox(9, 0, 2);
    SYMBOLDRAWEDIT o{};
    o.Type = DOT_RECTANGLE;
    o.X1 = box.Left, o.Y1 = box.Top, o.X2 = box.Right, o.Y2 = box.Bottom;
    o.LineWidth = 1;
    o.FillColor = -1;
    SETDRAWINGOBJECTSTRUCTURE(0, 1, &o);
    SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);

    // Declared outside the callback, because the count read from the message is compared with the
    // diagram's size after the dialog has closed.
    int32_t smallest = 0;
    runDialog([&](PreviewSizeDialog& dialog) {
        retype(dialog, "txtTotalRungs", QStringLiteral("8"));
        ok(dialog);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        const std::string& text = host.messageBoxes()[0].text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. It must hold before the prefix's length is used as an offset.
        ASSERT_EQ(text.rfind(kRungsTooFew, 0), 0u) << text;
        // The conversion stops at the closing full stop, so "9." gives 9.
        smallest = std::stoi(text.substr(std::strlen(kRungsTooFew)));
        EXPECT_EQ(smallest, 9) << "the object ends in rung 9, below the last used rung 8";
        // One less is refused again; the smallest count passes.
        retype(dialog, "txtTotalRungs", QString::number(smallest - 1));
        ok(dialog);
        EXPECT_EQ(host.messageBoxes().size(), 2u);
        retype(dialog, "txtTotalRungs", QString::number(smallest));
        ok(dialog);
    });
    EXPECT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(size().MaxRungs, smallest);
}

TEST_F(DiagramSizeDialogTest, ACountAboveTheMaximumGetsTheMaximumMessage) {
    struct Row {
        const char* box;
        int32_t maximum;
        std::string message;
        // The count the dialog opened with, which a refusal puts back.
        const char* opened;
    };
    const Row rows[] = {
        {"txtTotalCols", GETMAXCOLS(),
         "The maximum number of columns allowed with the current diagram spacing format is " +
             std::to_string(GETMAXCOLS()) +
             ". Reduce the diagram's horizontal spacing if you wish to increase this number.",
         "7"},
        {"txtTotalRungs", GETMAXRUNGS(),
         "The maximum number of rungs allowed with the current diagram spacing format is " +
             std::to_string(GETMAXRUNGS()) +
             ". Reduce the diagram's vertical spacing if you wish to increase this number.",
         "10"},
    };
    runDialog([&](PreviewSizeDialog& dialog) {
        for (const Row& row : rows) {
            // One more than the maximum still has to fit the box's three digits. A maximum of 999
            // would ask for 1000, which the box cannot hold, and Ok would never see it.
            ASSERT_LT(row.maximum, 999) << "the default spacing leaves room for a larger three-digit count";
            // Drops the message of the row before, so exactly one is expected in each round.
            host.clearRecords();
            // Pasted text is not held to the maximum as typing is; Ok checks it.
            control<QLineEdit>(dialog, row.box)->setText(QString::number(row.maximum + 1));
            ok(dialog);
            ASSERT_EQ(host.messageBoxes().size(), 1u) << row.box;
            EXPECT_EQ(host.messageBoxes()[0].text, row.message);
            // With this box back at a valid count, the next row can be refused for its own box
            // alone.
            EXPECT_EQ(control<QLineEdit>(dialog, row.box)->text(), QString::fromLatin1(row.opened));
            EXPECT_TRUE(dialog.isVisible());
        }
    });
    EXPECT_EQ(size().MaxCols, 7);
    EXPECT_EQ(size().MaxRungs, 10);
}

// A count pasted is the count Ok takes, as its box then shows it: leading
// zeros past the box's three digits go, and a count longer than the box is
// refused whole, the count shown before staying.
TEST_F(DiagramSizeDialogTest, ACountPastedIsTheCountOkTakesNeverACutOne) {
    // Ends at 12 x 9. The refused "1234" comes before the accepted " 0000009 " in the columns box,
    // so the count that has to stay there is still the 7 of the opening.
    runDialog([&](PreviewSizeDialog& dialog) {
        struct Paste {
            const char* box;
            const char* pasted;
            const char* shown;
        } const pastes[] = {
            {"txtTotalRungs", "00012", "12"},
            {"txtTotalCols", "1234", "7"},
            {"txtTotalCols", " 0000009 ", "9"},
        };
        for (const Paste& p : pastes) {
            QLineEdit* box = control<QLineEdit>(dialog, p.box);
            box->setFocus();
            // An accepted paste replaces the selected count. For a refused one the selection is
            // the harder case, since the old count must not be deleted on the way.
            box->selectAll();
            // The clipboard and the paste key take the same path as a user's paste, which setText
            // would go round.
            QApplication::clipboard()->setText(QString::fromLatin1(p.pasted));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text().toStdString(), p.shown) << p.pasted;
        }
        host.clearRecords();
        ok(dialog);
        EXPECT_TRUE(host.messageBoxes().empty());
    });
    EXPECT_EQ(size().MaxRungs, 12);
    EXPECT_EQ(size().MaxCols, 9);
}

// A key or a paste a count box does not take is told at the box, with the
// maximum as Ok would tell it, the box keeping its count: "619" typed where
// 618 is the most leaves 61 and says so, it is not taken without a word.
TEST_F(DiagramSizeDialogTest, AKeyOrPasteABoxDoesNotTakeIsToldAtTheBox) {
    runDialog([&](PreviewSizeDialog& dialog) {
        struct Box {
            const char* name;
            int32_t maximum;
            std::string told;
        } const boxes[] = {
            {"txtTotalRungs", GETMAXRUNGS(),
             "The maximum number of rungs allowed with the current diagram spacing format is " +
                 std::to_string(GETMAXRUNGS()) +
                 ". Reduce the diagram's vertical spacing if you wish to increase this number."},
            {"txtTotalCols", GETMAXCOLS(),
             "The maximum number of columns allowed with the current diagram spacing format is " +
                 std::to_string(GETMAXCOLS()) +
                 ". Reduce the diagram's horizontal spacing if you wish to increase this number."},
        };
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.name);
            QLineEdit* box = control<QLineEdit>(dialog, b.name);
            const QString most = QString::number(b.maximum);
            // Builds a number of which only the last digit is refused. For a maximum of 120 the
            // kept part is 12 and the number typed is 129. A maximum ending in 9 would give a
            // number equal to it, which the box would take, hence the assertion.
            const QString kept = most.left(most.size() - 1);
            const QString tooMany = kept + QLatin1Char('9');
            ASSERT_GT(tooMany.toInt(), b.maximum) << "the maximum does not end in 9";
            retype(dialog, b.name, tooMany);
            EXPECT_EQ(box->text(), kept);
            EXPECT_EQ(qv::test::toldAtBox(*box).toStdString(), b.told) << "the digit refused is told";
            QTest::keyClick(box, Qt::Key_Backspace);
            EXPECT_TRUE(qv::test::toldAtBox(*box).isEmpty()) << "a key taken takes the word away";
            // None of these may leave a part behind, such as the 12 of "12ab" or the first three
            // digits of "1234".
            for (const char* refused : {"x", "1e3", "12ab", "1234"}) {
                SCOPED_TRACE(refused);
                // An accepted 5 also takes away what the round before left at the box, so the text
                // found at the end belongs to this round.
                retype(dialog, b.name, QStringLiteral("5"));
                ASSERT_TRUE(qv::test::toldAtBox(*box).isEmpty());
                // The letter is typed; the others have to be pasted, because typed they would be
                // judged key by key and their leading digits could be taken.
                if (std::string(refused) == "x") {
                    QTest::keyClicks(box, QString::fromLatin1(refused));
                } else {
                    box->selectAll();
                    QApplication::clipboard()->setText(QString::fromLatin1(refused));
                    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                }
                EXPECT_EQ(box->text(), QStringLiteral("5")) << "kept as it was";
                EXPECT_EQ(qv::test::toldAtBox(*box).toStdString(), b.told);
            }
        }
        EXPECT_TRUE(host.messageBoxes().empty()) << "told at the box, not in a message";
    });
}

TEST_F(DiagramSizeDialogTest, TypingKeepsTheBoxesBetweenOneAndTheMaximum) {
    runDialog([&](PreviewSizeDialog& dialog) {
        // Getting the focus selects the whole count.
        QLineEdit* rungs = control<QLineEdit>(dialog, "txtTotalRungs");
        // Without a selection beforehand, the one found below can come only from the focus event.
        rungs->deselect();
        QFocusEvent clickedInto(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(rungs, &clickedInto);
        // Gives a selection that is put off to the event loop the chance to happen before it is
        // checked.
        QApplication::processEvents();
        EXPECT_EQ(rungs->selectedText(), QStringLiteral("10"));

        QLineEdit* cols = control<QLineEdit>(dialog, "txtTotalCols");
        cols->setFocus();
        cols->selectAll();
        QTest::keyClick(cols, Qt::Key_Backspace);
        EXPECT_EQ(cols->text(), QStringLiteral("1")) << "an empty box holds 1";
        // The 5 replaces the 1 that was put into the empty box, rather than being added to it to
        // make 15.
        QTest::keyClick(cols, Qt::Key_5);
        EXPECT_EQ(cols->text(), QStringLiteral("5"));

        // A digit that would pass the maximum is swallowed unless text is selected.
        const QString maximum = QString::number(GETMAXCOLS());
        const QString tooMany = maximum.left(maximum.size() - 1) + QLatin1Char('9');
        ASSERT_GT(tooMany.toInt(), GETMAXCOLS()) << "the maximum does not end in 9";
        cols->selectAll();
        QTest::keyClicks(cols, maximum.left(maximum.size() - 1));
        QTest::keyClick(cols, Qt::Key_9);
        EXPECT_EQ(cols->text(), maximum.left(maximum.size() - 1));
        // Typing over a selection replaces digits, so the key is not swallowed. For a maximum of
        // 120 the box holds 12, and a 9 typed over the 1 gives 92.
        cols->setSelection(0, 1);
        QTest::keyClick(cols, Qt::Key_9);
        EXPECT_EQ(cols->text(), QStringLiteral("9") + maximum.mid(1, maximum.size() - 2));

        // Letters and signs never enter; Enter moves on to the rungs and then to Ok.
        QTest::keyClicks(cols, QStringLiteral("x-+ "));
        EXPECT_EQ(cols->text(), QStringLiteral("9") + maximum.mid(1, maximum.size() - 2));
        QTest::keyClick(cols, Qt::Key_Return);
        // The dialog's own record of its focus child is asked, which does not depend on the window
        // system having made the window active.
        EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(dialog, "txtTotalRungs"));
        QTest::keyClick(control<QLineEdit>(dialog, "txtTotalRungs"), Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), control<QPushButton>(dialog, "SSCommand1(0)"));
        EXPECT_TRUE(dialog.isVisible()) << "Enter does not press Ok";
    });
    // The callback left the dialog open, so runDialog rejected it, and the column count typed must
    // not reach the diagram.
    EXPECT_EQ(size().MaxCols, 7) << "closed without Ok";
}

// The boxes judge the characters typed; the keys that type none do in them
// what they do in every box: Tab moves on, the arrows move in the count, and
// Escape cancels with the count typed dropped.
TEST_F(DiagramSizeDialogTest, KeysThatTypeNoDigitMoveAndCancelFromTheBoxes) {
    runDialog([&](PreviewSizeDialog& dialog) {
        QLineEdit* cols = control<QLineEdit>(dialog, "txtTotalCols");
        QLineEdit* rungs = control<QLineEdit>(dialog, "txtTotalRungs");
        // Shift with Tab arrives in Qt as the Backtab key, so the way back needs both that key and
        // the modifier.
        const struct {
            QLineEdit* from;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QLineEdit* to;
        } moves[] = {{cols, Qt::Key_Tab, Qt::NoModifier, rungs}, {rungs, Qt::Key_Backtab, Qt::ShiftModifier, cols}};
        for (const auto& move : moves) {
            move.from->setFocus();
            QTest::keyClick(move.from, move.key, move.modifiers);
            EXPECT_EQ(dialog.focusWidget(), move.to) << move.from->objectName().toStdString() << " key " << move.key;
        }
        EXPECT_EQ(cols->text(), QStringLiteral("7"));
        EXPECT_EQ(rungs->text(), QStringLiteral("10"));

        rungs->setFocus();
        rungs->deselect();
        rungs->setCursorPosition(2);
        // The count 10 has two digits, so the cursor can stand at 0, 1 or 2. Each step starts
        // where the one before ended: Home to 0, Right to 1, End to 2, Left back to 1.
        const struct {
            Qt::Key key;
            int position;
        } steps[] = {{Qt::Key_Home, 0}, {Qt::Key_Right, 1}, {Qt::Key_End, 2}, {Qt::Key_Left, 1}};
        for (const auto& step : steps) {
            QTest::keyClick(rungs, step.key);
            EXPECT_EQ(rungs->cursorPosition(), step.position) << "key " << step.key;
        }

        retype(dialog, "txtTotalRungs", QStringLiteral("30"));
        QTest::keyClick(rungs, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible()) << "Escape in a box cancels";
    });
    EXPECT_EQ(size().MaxRungs, 10);
    EXPECT_EQ(size().MaxCols, 7);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_TRUE(host.messageBoxes().empty());
}

// The size is held by the document, by the engine's array and by the toolbar text, so each is
// checked on its own after both boxes were changed.
TEST_F(DiagramSizeDialogTest, CancelLeavesTheDiagramUntouched) {
    const std::vector<Position> before = gridOf(10, 7);
    runDialog([&](PreviewSizeDialog& dialog) {
        retype(dialog, "txtTotalRungs", QStringLiteral("30"));
        retype(dialog, "txtTotalCols", QStringLiteral("9"));
        control<QPushButton>(dialog, "SSCommand1(1)")->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(size().MaxRungs, 10);
    EXPECT_EQ(size().MaxCols, 7);
    EXPECT_EQ(GETUBLADINDEX(1), 10);
    EXPECT_TRUE(sameGrid(gridOf(10, 7), before));
    EXPECT_EQ(toolbarSize(), QStringLiteral("10 x 7"));
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(DiagramSizeDialogTest, AResizedDiagramSavesOpensAndSavesTheSameBytes) {
    const std::filesystem::path saved = folder.path();
    // Saving takes its target from the recent-file entry of the ladder diagram slot, so name and
    // folder are put there first. The tests take a result of 0 as success.
    const auto saveAs = [&](const char* name) {
        app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {name, saved.string(), "Resized"};
        return app->files.saveDiagram(*app);
    };
    // The first save of a new diagram differs from later ones; start from an opened file.
    ASSERT_EQ(saveAs("First.lad"), 0);
    ASSERT_EQ(app->files.openDiagramFile(*app, (saved / "First.lad").string()), 0);
    ASSERT_EQ(saveAs("Opened.lad"), 0);
    // Taken with 7 columns, and compared at the end with a snapshot that again has 7, so the
    // positions line up although the diagram had 9 columns in between.
    const std::vector<Position> before = gridOf(10, 7);

    runDialog([&](PreviewSizeDialog& dialog) {
        retype(dialog, "txtTotalRungs", QStringLiteral("20"));
        retype(dialog, "txtTotalCols", QStringLiteral("9"));
        ok(dialog);
    });
    ASSERT_EQ(saveAs("Grown.lad"), 0);
    // Opening the file replaces the diagram in memory, so the checks below read what was really
    // written.
    ASSERT_EQ(app->files.openDiagramFile(*app, (saved / "Grown.lad").string()), 0);
    EXPECT_EQ(size().MaxRungs, 20);
    EXPECT_EQ(size().MaxCols, 9);
    EXPECT_EQ(toolbarSize(), QStringLiteral("20 x 9"));
    EXPECT_NE(GETLADINDEXSYMBOLPTR(8, 1, 6), 0);
    EXPECT_EQ(GETLADXOVER(10, 7), 2);
    ASSERT_EQ(saveAs("GrownAgain.lad"), 0);
    EXPECT_EQ(fileBytes(saved / "Grown.lad"), fileBytes(saved / "GrownAgain.lad"));

    // Back to the first size: the file is the one saved before the resizes.
    runDialog([&](PreviewSizeDialog& dialog) {
        retype(dialog, "txtTotalRungs", QStringLiteral("10"));
        retype(dialog, "txtTotalCols", QStringLiteral("7"));
        ok(dialog);
    });
    EXPECT_TRUE(sameGrid(gridOf(10, 7), before));
    ASSERT_EQ(saveAs("Shrunk.lad"), 0);
    // Growing, saving, reopening and shrinking must leave no trace in the file. Both files were
    // written from a diagram that had been opened, which makes their bytes comparable.
    EXPECT_EQ(fileBytes(saved / "Opened.lad"), fileBytes(saved / "Shrunk.lad"));
}

TEST(DiagramResize, ProgressCountsEveryCellCopiedAndPutBack) {
    SIZELADINDEXARRAY(3, 4);
    SIZELADXOVERARRAY(3, 4);
    LADINDEX cell{};
    cell.SymbolPtr = 9;
    cell.DescriptionPtr = 4;
    // Rung 2, column 3 is the last position inside the new 2 x 3 size, so a loop ending one short
    // would lose it. Rung 3, column 4 lies outside and has to go.
    SETLADINDEX(2, 1, 3, &cell);
    SETLADXOVER(2, 3, 5);
    SETLADXOVER(3, 4, 1);
    std::vector<int32_t> percents;
    // Shrunk to 2 x 3: 6 positions kept, 24 steps.
    qv::app::ResizeCellArrays(3, 4, 2, 3, [&](int32_t p) { percents.push_back(p); });
    // Two rungs of 3 columns in 2 layers are 12 cells, counted once when copied aside and once
    // when put back. The crossovers travel along without adding a step.
    ASSERT_EQ(percents.size(), 24u);
    EXPECT_EQ(percents[0], 4);    // 1/24 -> 4.17
    EXPECT_EQ(percents[2], 12);   // 3/24 = 12.5 -> even 12
    EXPECT_EQ(percents[11], 50);  // every cell copied aside
    EXPECT_EQ(percents[23], 100);
    EXPECT_EQ(GETUBLADINDEX(1), 2);
    EXPECT_EQ(GETUBLADINDEX(3), 3);
    LADINDEX back{};
    GETLADINDEX(2, 1, 3, &back);
    EXPECT_EQ(back.SymbolPtr, 9);
    EXPECT_EQ(back.DescriptionPtr, 4);
    EXPECT_EQ(GETLADXOVER(2, 3), 5);
    EXPECT_EQ(GETLADXOVER(3, 4), 0) << "outside the new size";
    // The arrays belong to the engine and outlive this test, so they are emptied for whatever runs
    // next.
    SIZELADINDEXARRAY(0, 0);
    SIZELADXOVERARRAY(0, 0);
}

struct PreviewCase {
    // Columns come before rungs here and in the layout call, the reverse of the order the engine's
    // grid calls take.
    int32_t columns, rungs, size, horizLine, vertLine;
    // Filled in the order left, top, width, height, shadow.
    qv::app::SizePreviewLayout expected;
};

// The unscaled sheet is the count times the cell size plus two line lengths: 7 * 31 + 20 = 237
// wide and 10 * 31 + 20 = 330 high. The scaled sheet is centred in height but stands 100 twips
// left of the centre: (5430 - 4510) / 2 = 460 and (6615 - 3245) / 2 - 100 = 1585.
TEST(SizePreviewLayout, SheetIsScaledIntoThePicture) {
    // Worked by hand for a picture of 6615 x 5430 twips.
    const PreviewCase cases[] = {
        // 237 x 330 grows six times by 1.5 to 4056 x 5637, too high; one
        // fifth off gives 3245 x 4510.
        {7, 10, 31, 10, 10, {1585, 460, 3245, 4510, 60}},
        // 3120 x 82 grows to 7020 x 184, too wide; 5616 x 147. Left
        // 399.5 and top 2641.5 round to the even neighbours.
        {100, 2, 31, 10, 10, {400, 2642, 5616, 147, 60}},
        // Nothing to scale: raised to 30 x 30 with the small shadow;
        // left 3192.5 rounds down to even.
        {1, 1, 0, 0, 0, {3192, 2700, 30, 30, 30}},
    };
    for (const PreviewCase& c : cases) {
        SYMBOLSIZE size{};
        size.Size = c.size, size.HorizLine = c.horizLine, size.VertLine = c.vertLine;
        const qv::app::SizePreviewLayout got = qv::app::LayoutSizePreview(c.columns, c.rungs, size, 6615, 5430);
        EXPECT_EQ(got.Left, c.expected.Left) << c.columns << " x " << c.rungs;
        EXPECT_EQ(got.Top, c.expected.Top) << c.columns << " x " << c.rungs;
        EXPECT_EQ(got.Width, c.expected.Width) << c.columns << " x " << c.rungs;
        EXPECT_EQ(got.Height, c.expected.Height) << c.columns << " x " << c.rungs;
        EXPECT_EQ(got.Shadow, c.expected.Shadow) << c.columns << " x " << c.rungs;
    }
}

}  // namespace
