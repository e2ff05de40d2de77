#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/core/context/modified_flags.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/rung_column_edits.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/editor/transformer_drag.h"
#include "app/editing/menus/rung_number_commands.h"
#include "app/files/template_insert.h"
#include "app/shell/window/menu_commands.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"

namespace {

namespace mb = qv::mb;

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the Edit menu offers to undo and redo, and the snapshots behind it.
struct UndoState {
    QString undo, redo;
    bool undoOn = false, redoOn = false;
    int32_t action = 0;
    std::string undoFile, redoFile;
};

class EditsThatChangeNothing : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(10, 6));
        const qv::app::LibraryPick contact = standardPick("NO Contact");
        ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 2, 1, 3, 0, 1, &contact); }), 0);
        ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 5, 1, 3, 0, 1, &contact); }), 0);
        ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 8, 1, 3, 0, 1, &contact); }), 0);
        qv::test::byHand([&] { return qv::app::PlaceLineCell(*app, 5, 1, 2, 1); });
        // The edit before: a contact deleted, its Undo offered.
        ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 2, 3, 2, 3, false));
        qv::app::DeleteHighlightedArea(*app);
        ASSERT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 3), 0);
        ASSERT_EQ(undoState().undo, QStringLiteral("&Undo Delete"));
        app->ClearDiagramModified();
    }

    UndoState undoState() {
        const QAction* undo = window().action(QStringLiteral("mnuEditUndo"));
        const QAction* redo = window().action(QStringLiteral("mnuEditRedo"));
        return {undo->text(),
                redo->text(),
                undo->isEnabled(),
                redo->isEnabled(),
                app->shell.Undo.UndoAction,
                bytesOf(qv::app::UndoFilePath(*app)),
                bytesOf(qv::app::RedoFilePath(*app))};
    }

    static bool marked() {
        const qv::app::ModifiedFlags flags = qv::app::CurrentModifiedFlags();
        return flags.Diagram || flags.AutoSave;
    }

    // Edit > Renumber on the block, answered with an offset and Ok.
    void renumberBy(const char* offset) {
        ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 5, 2, 5, 3, false));
        qv::test::whenModalOpens([offset](QWidget& dialog) {
            QLineEdit* box = dialog.findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
            box->selectAll();
            QTest::keyClicks(box, offset);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
        });
        qv::app::RenumberSelection(*app);
        qv::app::ClearCellHighlight(*app);
    }

    struct Edit {
        const char* what;
        std::function<void()> run;
    };
    std::vector<Edit> edits() {
        return {
            {"a fill with rung numbers that finds no empty cell",
             [this] { qv::app::FillWithRungNumbers(*app, 4, 1, 3); }},
            {"a renumber by an offset of 0", [this] { renumberBy("0"); }},
            {"a fill with a line that places nothing", [this] { qv::app::FillRightWithLine(*app, 1, 5, 1, 2); }},
            {"a delete of a block of empty cells",
             [this] {
                 ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 8, 4, 9, 6, false));
                 qv::app::DeleteHighlightedArea(*app);
             }},
            {"Edit > Delete of a block of empty cells",
             [this] {
                 ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 8, 4, 9, 6, false));
                 qv::app::EditMenuCommand(*app, 5);
             }},
            {"a paste of nothing", [this] { qv::app::PasteClipboard(*app); }},
            {"a template that is not there",
             [this] { qv::app::LoadTemplateIntoDiagram(*app, folder.path().string(), "None.tpl", "", 0, 0, 0); }},
            {"a cell text box left as it was",
             [this] {
                 app->editingHooks.OpenCellTextEdit(0, 5, 1, 3, 5);
                 app->editingHooks.CommitTextEdits();
             }},
            // The grid shifted over empty cells alone.
            {"Delete Rung of the last rung, empty", [this] { qv::app::RunInsertDelete(*app, false, false, 10); }},
            {"Delete Column of the last column, empty", [this] { qv::app::RunInsertDelete(*app, false, true, 6); }},
            {"Insert Rung where every rung below is empty",
             [this] { qv::app::RunInsertDelete(*app, true, false, 9); }},
            {"Insert Column where every column to the right is empty",
             [this] { qv::app::RunInsertDelete(*app, true, true, 5); }},
            {"a paste of an empty block's cut",
             [this] {
                 ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 8, 4, 9, 6, false));
                 qv::app::EditMenuCommand(*app, 2);
                 qv::app::PasteClipboard(*app);
                 qv::app::ClearCellHighlight(*app);
             }},
            {"a block of empty cells dragged",
             [this] {
                 ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 8, 4, 9, 5, false));
                 const QPoint from = cellCentre(8, 1, 4), to = cellCentre(9, 1, 5);
                 press(from);
                 QTest::mouseMove(pane(), (from + to) / 2);
                 QTest::mouseMove(pane(), to);
                 release(to);
                 qv::app::ClearCellHighlight(*app);
             }},
            {"a cell dragged into the next cell and back onto its own",
             [this] {
                 const QPoint own = cellCentre(5, 1, 3), next = cellCentre(6, 1, 2);
                 press(own);
                 QTest::mouseMove(pane(), (own + next) / 2);
                 QTest::mouseMove(pane(), next);
                 QTest::mouseMove(pane(), (own + next) / 2);
                 QTest::mouseMove(pane(), own);
                 release(own);
                 ASSERT_EQ(qv::test::symbolNameAt(5, 1, 3), "NO Contact");
             }},
        };
    }

    void press(QPoint at) {
        window().activateWindow();
        pane()->setFocus();
        QApplication::processEvents();
        QTest::mousePress(pane(), Qt::LeftButton, {}, at);
    }
    void release(QPoint at) {
        QTest::mouseRelease(pane(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    // The bytes a save of the diagram writes now.
    std::string savedBytes() {
        const std::filesystem::path file = folder.path() / "saved.lad";
        int32_t error = 0;
        SAVEDIAGRAM(&error, file.string().c_str(), "", "", "");
        EXPECT_EQ(error, 0);
        return bytesOf(file);
    }
};

// Each edit that ends up changing nothing leaves Undo and Redo as they
// were (their captions, their states, their snapshots) and marks nothing:
// whether the Edit menu offers an Undo or a Redo.
TEST_F(EditsThatChangeNothing, KeepUndoAndRedoAndMarkNothing) {
    for (const bool undone : {false, true}) {
        SCOPED_TRACE(undone ? "with a Redo offered" : "with an Undo offered");
        if (undone) {
            qv::app::UndoLastEdit(*app);
            ASSERT_EQ(undoState().redo, QStringLiteral("&Redo Delete"));
            app->ClearDiagramModified();
        }
        const UndoState before = undoState();
        for (const Edit& edit : edits()) {
            SCOPED_TRACE(edit.what);
            const std::string file = savedBytes();
            edit.run();
            ASSERT_TRUE(savedBytes() == file) << "the edit changed what the file keeps";
            const UndoState after = undoState();
            EXPECT_EQ(after.undo.toStdString(), before.undo.toStdString());
            EXPECT_EQ(after.redo.toStdString(), before.redo.toStdString());
            EXPECT_EQ(after.undoOn, before.undoOn);
            EXPECT_EQ(after.redoOn, before.redoOn);
            EXPECT_EQ(after.action, before.action);
            EXPECT_TRUE(after.undoFile == before.undoFile) << "the undo snapshot is the one before";
            EXPECT_TRUE(after.redoFile == before.redoFile) << "the redo snapshot is the one before";
            EXPECT_FALSE(marked());
        }
    }
    // The Redo kept is the delete's.
    qv::app::RedoLastEdit(*app);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 3), 0);
    EXPECT_EQ(undoState().undo, QStringLiteral("&Undo Delete"));
}

// What is selected is no part of what the diagram holds: with cells the
// file keeps highlighted, an edit that clears the selection on its way and
// changes nothing else still marks nothing and keeps the Undo before.
TEST_F(EditsThatChangeNothing, ASelectionClearedOnTheWayIsNoChange) {
    const UndoState before = undoState();
    for (const Edit& edit : edits()) {
        // Those that select a block of their own are left out: a selection
        // the user makes clears the one before.
        if (std::string(edit.what).find("block") != std::string::npos ||
            std::string(edit.what).find("renumber") != std::string::npos)
            continue;
        SCOPED_TRACE(edit.what);
        ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 5, 2, 5, 3, false));
        edit.run();
        const UndoState after = undoState();
        EXPECT_EQ(after.undo.toStdString(), before.undo.toStdString());
        EXPECT_EQ(after.undoOn, before.undoOn);
        EXPECT_TRUE(after.undoFile == before.undoFile) << "the undo snapshot is the one before";
        EXPECT_FALSE(marked());
        qv::app::ClearCellHighlight(*app);
    }
    qv::app::UndoLastEdit(*app);
    EXPECT_NE(GETLADINDEXSYMBOLPTR(2, 1, 3), 0) << "the deleted contact is back";
}

// A transformer dragged off its rung stands down a column of horizontal
// cells; a block round one of its end cells alone holds nothing a Delete
// takes (only the middle cell takes the transformer): Edit > Delete (the
// Delete key's command too) keeps the Undo before and marks nothing.
TEST_F(EditsThatChangeNothing, ADeleteOfAVerticalTransformersEndCellAlone) {
    int32_t firstRung = 0, firstCol = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETXFMR(4, 0, 9, 1, 1, 0, 0, &firstRung, &firstCol); }), 0);
    qv::app::HotAreaHit middle;
    for (int32_t r = 1; r <= 10; ++r)
        for (int32_t c = 1; c <= 6; ++c)
            for (int32_t l = 0; l <= 1; ++l)
                if (ISCELLPARTOFXFMR(GETLADINDEXSYMBOLPTR(r, l, c)) == 2) middle.rung = r, middle.layer = l, middle.col = c;
    ASSERT_GT(middle.rung, 0) << "no transformer was placed";
    {
        qv::app::TransformerDrag drag(*app, middle.rung, middle.layer, middle.col);
        qv::app::HotAreaHit to;
        to.part = 1, to.rung = 3, to.layer = 1, to.col = 5;
        drag.MoveTo(to);
        ASSERT_TRUE(drag.Drop());
    }
    ASSERT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 5), -2) << "its first end cell";
    ASSERT_EQ(ISCELLPARTOFXFMR(GETLADINDEXSYMBOLPTR(3, 1, 5)), 2) << "its middle cell";
    // The Undo of the edit before.
    qv::app::RunEdit(*app, qv::app::kUndoMove, [this] { qv::app::PlaceLineCell(*app, 10, 1, 1, 1); });
    ASSERT_EQ(undoState().undo, QStringLiteral("&Undo Move"));
    app->ClearDiagramModified();
    const UndoState before = undoState();
    const std::string file = savedBytes();
    for (const bool cellsOwn : {false, true}) {
        SCOPED_TRACE(cellsOwn ? "the cells' own delete" : "Edit > Delete");
        ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 2, 5, 2, 5, false));
        if (cellsOwn)
            qv::app::DeleteHighlightedArea(*app);
        else
            qv::app::EditMenuCommand(*app, 5);
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 5), -2) << "the end cell stays";
        EXPECT_TRUE(savedBytes() == file) << "the delete changed what the file keeps";
        const UndoState after = undoState();
        EXPECT_EQ(after.undo.toStdString(), before.undo.toStdString());
        EXPECT_EQ(after.undoOn, before.undoOn);
        EXPECT_EQ(after.action, before.action);
        EXPECT_TRUE(after.undoFile == before.undoFile) << "the undo snapshot is the one before";
        EXPECT_FALSE(marked());
    }
}

// After them, Undo still undoes the delete.
TEST_F(EditsThatChangeNothing, LeaveTheUndoOfTheEditBefore) {
    for (const Edit& edit : edits()) edit.run();
    qv::app::UndoLastEdit(*app);
    EXPECT_NE(GETLADINDEXSYMBOLPTR(2, 1, 3), 0) << "the deleted contact is back";
}

// The same edits that do change the diagram are its Undo step, or take
// Undo away when they have none, and mark it.
TEST_F(EditsThatChangeNothing, TheSameEditsChangingTheDiagramAreUndone) {
    const struct {
        const char* what;
        std::function<void()> run;
        QString undo;
    } cases[] = {
        {"a fill with a line", [this] { qv::app::FillRightWithLine(*app, 1, 7, 1, 1); },
         QStringLiteral("&Undo Fill Line")},
        {"a delete of a block", [this] {
             ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 5, 2, 5, 3, false));
             qv::app::DeleteHighlightedArea(*app);
         },
         QStringLiteral("&Undo Delete")},
        {"a cell text typed", [this] {
             app->editingHooks.OpenCellTextEdit(0, 8, 1, 3, 5);
             QTest::keyClicks(window().findChild<QWidget*>(QStringLiteral("Text1(0)")), "12");
             app->editingHooks.CommitTextEdits();
         },
         QStringLiteral("Can't Undo")},
        // An edit without an undo step of its own: the Undo before it would
        // bring the symbol back unasked.
        {"the symbol menu's Delete", [this] { qv::app::DeleteSymbolWithConfirmation(*app, 8, 1, 3); },
         QStringLiteral("Can't Undo")},
    };
    int32_t col = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A change of its own first, its Undo offered.
        qv::app::RunEdit(*app, qv::app::kUndoMove, [this, &col] { qv::app::PlaceLineCell(*app, 10, 1, ++col, 1); });
        ASSERT_EQ(undoState().undo, QStringLiteral("&Undo Move"));
        app->ClearDiagramModified();
        c.run();
        EXPECT_EQ(undoState().undo, c.undo);
        EXPECT_TRUE(marked());
    }
}

// A snapshot that cannot be written tells so only when the edit changed
// the diagram: an edit that changed nothing says nothing and keeps Undo.
TEST_F(EditsThatChangeNothing, AnUnwrittenSnapshotIsToldOnlyForAChange) {
    const UndoState before = undoState();
    const std::filesystem::path work = app->shell.WorkFolder;
    app->shell.WorkFolder = folder.path() / "gone";
    host.clearRecords();
    qv::app::RunEdit(*app, qv::app::kUndoFillLine, [] {});
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(app->shell.Undo.UndoAction, before.action);
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), before.undo);
    qv::app::RunEdit(*app, qv::app::kUndoFillLine, [this] { qv::app::PlaceLineCell(*app, 10, 1, 1, 1); });
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The undo information could not be saved. This change cannot be undone. \r\rPath not found");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconExclamation);
    EXPECT_EQ(app->shell.Undo.UndoAction, 0);
    EXPECT_FALSE(window().action(QStringLiteral("mnuEditUndo"))->isEnabled());
    app->shell.WorkFolder = work;
}

// A diagram that cannot be written (a picture the drawing layer shows that
// cannot be read, a text longer than the file holds) is still judged: an
// edit that changes nothing keeps Undo and marks nothing; one that changes
// it cannot keep its undo step, which is told once, naming what stands in
// the way, never the undo file.
TEST_F(EditsThatChangeNothing, ADiagramThatCannotBeWrittenIsJudgedAllTheSame) {
    const std::filesystem::path picture = app->shell.WorkFolder / "bitmap_4.tmp";
    const auto pictureNotRead = [&] {
        SIZEDRAWINGOBJECTARRAY(0, 1);
        SYMBOLDRAWEDIT object{};
        object.Type = DOT_PICTURE;
        object.TextIndex = 4;
        object.X1 = object.Y1 = 40;
        object.X2 = object.Y2 = 80;
        SETDRAWINGOBJECTSTRUCTURE(0, 1, &object);
        std::filesystem::create_directory(picture);
    };
    const auto textTooLong = [&] {
        app->editingHooks.OpenCellTextEdit(0, 8, 1, 3, 2);
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        QApplication::clipboard()->setText(QString(33000, QLatin1Char('y')));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        app->editingHooks.CommitTextEdits();
    };
    const struct {
        const char* what;
        std::function<void()> makeUnwritable;
        std::string told;
    } cases[] = {
        {"a picture not read", pictureNotRead,
         "The file '" + picture.string() + "' cannot be read: it is a folder, not a regular file."},
        {"a text too long", textTooLong,
         "The diagram holds a text longer than 32767 characters, which a diagram file cannot store."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app->CreateDiagram(10, 6, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Unwritable", "", 0);
        app->Redraw();
        const qv::app::LibraryPick contact = standardPick("NO Contact");
        ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 8, 1, 3, 0, 1, &contact); }), 0);
        qv::app::RunEdit(*app, qv::app::kUndoMove, [this] { qv::app::PlaceLineCell(*app, 10, 1, 1, 1); });
        c.makeUnwritable();
        host.clearRecords();
        app->ClearDiagramModified();
        const UndoState before = undoState();

        ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 4, 4, 6, 6, false));
        qv::app::DeleteHighlightedArea(*app);
        EXPECT_TRUE(host.messageBoxes().empty());
        EXPECT_FALSE(marked());
        EXPECT_EQ(undoState().undo.toStdString(), before.undo.toStdString());

        for (const int32_t col : {1, 2}) {
            qv::app::RunEdit(*app, qv::app::kUndoFillLine, [this, col] { qv::app::PlaceLineCell(*app, 9, 1, col, 1); });
            EXPECT_TRUE(marked());
            EXPECT_FALSE(undoState().undoOn) << "no undo step could be kept";
        }
        ASSERT_EQ(host.messageBoxes().size(), 1u) << "told once";
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "This change cannot be undone: the diagram as it was could not be kept. \r\r" + c.told);
        std::error_code ignored;
        std::filesystem::remove(picture, ignored);
    }
}

}  // namespace
