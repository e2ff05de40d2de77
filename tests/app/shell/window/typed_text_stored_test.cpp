// What is typed into a box whose text is stored (a cell's text or a text
// box's typed in place, the drawing options' text box) changes the diagram
// when it is stored and differs from what its object held: for the save
// question and the auto save alike, and a text stored as its object held it
// changes nothing. An auto save that falls due while the box is open keeps
// what was typed so far, written as the diagram at rest, and the box stays
// as the user left it. The box's own undo takes back only what was typed
// since the box was filled for its object or its typing last ended.

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/editing/drawing/drawing_options_window.h"
#include "app/editing/drawing/text_object_edit.h"
#include "app/shell/window/auto_save.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/toolbar_commands.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/temp_folder.h"
#include "tests/support/typed_text.h"

namespace {

namespace fs = std::filesystem;
namespace mb = qv::mb;
using namespace qv::app;
using qv::test::DrawingTest;

constexpr int32_t kEditedStatus = 16;
constexpr const char* kChangedQuestion = "The current diagram has changed. Would you like to save the changes?";

// A box whose text is stored: opened over its object, with the keyboard
// and the caret at the end of the text; and the text its object holds.
struct StoredTextBox {
    const char* Name;
    std::function<QPlainTextEdit*()> Open;
    std::function<std::string()> Held;
    // The status of the object edited in place; none for other boxes.
    std::function<int32_t()> Status;
};

class TypedTextStored : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        app->settings.AutoSaveEnabled = 1;
        app->settings.AutoSaveDelay = 1;
        const LibraryPick pick = standardPick("NO Contact");
        ASSERT_GT(qv::test::byHand([&] { return PlaceSymbol(*app, 6, 1, 2, 0, 1, &pick); }), 0);
        SetCellText(6, 1, 2, kCellDescription, "Stop");
        optionsObject = addObject(10, cellsBox(2, 2, 3, 4));
        SYMBOLDRAWEDIT o = object(optionsObject);
        o.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, "Old", 0);
        SETDRAWINGOBJECTSTRUCTURE(0, optionsObject, &o);
        app->ClearDiagramModified();
    }

    static void activate(QPlainTextEdit& box) {
        QWidget* w = box.window();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        box.setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        box.moveCursor(QTextCursor::End);
    }

    QPlainTextEdit* inPlaceBox() { return window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)")); }
    QPlainTextEdit* optionsBox() {
        DrawingToolOptionsWindow* options = FindDrawingToolOptions(*app);
        return options ? options->findChild<QPlainTextEdit*>(QStringLiteral("Text1")) : nullptr;
    }

    StoredTextBox cellInPlace() {
        return {"a cell's description typed in place",
                [this] {
                    app->editingHooks.OpenCellTextEdit(0, 6, 1, 2, kCellDescription);
                    activate(*inPlaceBox());
                    return inPlaceBox();
                },
                [] { return CellText(6, 1, 2, kCellDescription); },
                {}};
    }
    // A text box drawn with the Text tool: its box opens over it at once.
    StoredTextBox newTextBoxInPlace() {
        return {"a new text box's text typed in place",
                [this] {
                    const QRect place = onPane(optionsObject).translated(0, 120 + 40 * drawn.size());
                    DrawMenuCommand(*app, qv::test::kTextTool);
                    app->editing.CurrentDrawingTool.Text = "Old";
                    drag(place.topLeft(), place.bottomRight());
                    drawn.push_back(objects());
                    EXPECT_EQ(GETDRAWINGOBJECTSTATUS(0, drawn.back()), kEditedStatus);
                    activate(*inPlaceBox());
                    return inPlaceBox();
                },
                [this] { return DrawingObjectText(0, object(drawn.back()).TextIndex); },
                [this] { return GETDRAWINGOBJECTSTATUS(0, drawn.back()); }};
    }
    // The Text tool's text in the options, given to the next text box drawn.
    StoredTextBox textToolOptions() {
        return {"the Text tool's text in the drawing options",
                [this] {
                    DrawMenuCommand(*app, qv::test::kTextTool);
                    ShowDrawingOptionsCommand(*app);
                    activate(*optionsBox());
                    return optionsBox();
                },
                [this] { return app->editing.CurrentDrawingTool.Text; },
                {}};
    }
    StoredTextBox drawingOptions() {
        return {"the drawing options' text box",
                [this] {
                    select(optionsObject);
                    ShowDrawingOptionsCommand(*app);
                    activate(*optionsBox());
                    return optionsBox();
                },
                [this] { return DrawingObjectText(0, object(optionsObject).TextIndex); },
                {}};
    }

    static void makeActive(QWidget& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
    }
    // A message of the program as openbox shows it: a modal window over the
    // active one takes the keyboard until it is answered; as it goes, the
    // keyboard passes from the window under it to the main window and back
    // (the window manager's choice, then the program's).
    void answerAsOpenboxShowsIt() {
        QWidget* under = QApplication::activeWindow();
        ASSERT_NE(under, nullptr);
        QMessageBox message(under);
        message.setWindowModality(Qt::ApplicationModal);
        message.show();
        makeActive(message);
        ASSERT_EQ(QApplication::focusWidget()->window(), &message) << "the message has the keyboard";
        message.hide();
        makeActive(*under);
        makeActive(window());
        makeActive(*under);
    }

    fs::path autoSave() const { return AutoSaveFilePath(*app); }
    bool autoSaveHolds(const std::string& text) const {
        return fs::exists(autoSave()) && qv::test::readBytes(autoSave()).find(text) != std::string::npos;
    }
    // The tick once the auto save's interval is over.
    void autoSaveDue() {
        clock += 600;
        host.setClock(clock);
        app->document.File.AutoSaveReferenceTime = clock - 120;
        AutoSaveTick(*app);
    }

    int32_t optionsObject = 0;
    std::vector<int32_t> drawn;
    double clock = 36000;
};

TEST_F(TypedTextStored, WhatIsTypedReachesTheAutoSaveWhileItsBoxIsOpenAndOnceItIsStored) {
    for (const StoredTextBox& place : {cellInPlace(), newTextBoxInPlace(), drawingOptions()}) {
        SCOPED_TRACE(place.Name);
        QPlainTextEdit* box = place.Open();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->hasFocus());
        // Drawn, the text box may have been auto saved on the way.
        fs::remove(autoSave());
        app->ClearDiagramModified();
        QTest::keyClicks(box, " Zq");
        const std::string typed = box->toPlainText().toStdString();
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "typed, not stored yet";

        autoSaveDue();
        EXPECT_TRUE(autoSaveHolds(typed)) << "the auto save keeps what is typed";
        EXPECT_TRUE(box->isVisible() && box->isEnabled() && box->hasFocus()) << "the box stays open";
        EXPECT_EQ(box->toPlainText().toStdString(), typed);
        EXPECT_EQ(box->textCursor().position(), box->toPlainText().size());
        EXPECT_EQ(place.Held(), typed) << "stored as it stood";
        EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "a change the save question knows of";
        EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0) << "and the copy holds";
        if (place.Status) {
            EXPECT_EQ(place.Status(), kEditedStatus) << "still being edited";
        }
        const fs::path whileOpen = folder.file("while-open.lad");
        if (fs::exists(autoSave())) fs::copy_file(autoSave(), whileOpen, fs::copy_options::overwrite_existing);

        // Typed on, then left: what was typed since reaches the next one.
        QTest::keyClicks(box, "x");
        focusPane();
        EXPECT_EQ(place.Held(), typed + "x");
        EXPECT_NE(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0) << "the text stored changed the diagram";
        autoSaveDue();
        EXPECT_TRUE(autoSaveHolds(typed + "x"));
        EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);

        // A crash while the box was open brings back the diagram at rest,
        // with what was typed.
        ASSERT_TRUE(fs::exists(whileOpen));
        ASSERT_EQ(app->files.openDiagramFile(*app, whileOpen.string()), 0);
        EXPECT_EQ(place.Held(), typed);
        for (int32_t set = 0; set < 2; ++set)
            for (int32_t n = 1; n <= GETUBDRAWINGOBJECTS(set); ++n)
                EXPECT_NE(GETDRAWINGOBJECTSTATUS(set, n), kEditedStatus) << "object " << n << " of set " << set;
    }
}

TEST_F(TypedTextStored, ATextStoredAsItsObjectHeldItChangesNothing) {
    for (const StoredTextBox& place : {cellInPlace(), newTextBoxInPlace(), drawingOptions()}) {
        SCOPED_TRACE(place.Name);
        QPlainTextEdit* box = place.Open();
        ASSERT_NE(box, nullptr);
        fs::remove(autoSave());
        app->ClearDiagramModified();
        const std::string held = place.Held();
        QTest::keyClicks(box, "x");
        QTest::keyClick(box, Qt::Key_Backspace);
        autoSaveDue();
        EXPECT_FALSE(fs::exists(autoSave())) << "nothing new to keep";
        EXPECT_TRUE(box->hasFocus());
        focusPane();
        EXPECT_EQ(place.Held(), held);
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
        EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
        autoSaveDue();
        EXPECT_FALSE(fs::exists(autoSave()));
    }
}

// Letters a stored text cannot keep are told when the box is left (in
// place) or at the first of them (the drawing options): what was typed is
// the diagram's before the message opens, so an auto save falling due under
// the message, or a crash then, keeps it.
TEST_F(TypedTextStored, WhatIsTypedIsStoredBeforeTheLettersItCannotKeepAreTold) {
    for (const StoredTextBox& place : {cellInPlace(), newTextBoxInPlace(), drawingOptions()}) {
        SCOPED_TRACE(place.Name);
        QPlainTextEdit* box = place.Open();
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, " Zq");
        const std::string typed = box->toPlainText().toStdString();
        fs::remove(autoSave());
        host.clearRecords();
        std::string heldMeanwhile;
        bool keptMeanwhile = false;
        host.duringNextBox([&] {
            heldMeanwhile = place.Held();
            autoSaveDue();
            keptMeanwhile = autoSaveHolds(typed + "?");
        });
        qv::test::typeText(box, QStringLiteral("\u0416"));  // Cyrillic Zhe: stored as "?"
        QApplication::processEvents();
        focusPane();
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(heldMeanwhile, typed + "?");
        EXPECT_TRUE(keptMeanwhile) << "an auto save under the message keeps what was typed";
        EXPECT_EQ(place.Held(), typed + "?");
    }
}

// The write of an auto save may wait for the user (its question to try
// again); a text box left meanwhile ends its edit on its own object, which
// stays at rest, and no other text takes what was typed.
TEST_F(TypedTextStored, ABoxLeftWhileTheAutoSaveWaitsStoresIntoItsOwnObject) {
    QPlainTextEdit* box = cellInPlace().Open();
    QTest::keyClicks(box, "!");
    focusPane();
    const std::string cell = CellText(6, 1, 2, kCellDescription);
    const StoredTextBox place = newTextBoxInPlace();
    box = place.Open();
    QTest::keyClicks(box, " Zq");
    const std::string typed = box->toPlainText().toStdString();
    fs::remove(autoSave());
    fs::create_directories(autoSave() / "blocked");  // the rename cannot replace a folder
    host.answerNext(mb::kIdRetry);
    host.duringNextBox([&] {
        EXPECT_EQ(place.Status(), 0) << "at rest while written";
        app->editingHooks.CommitTextEdits();
        fs::remove_all(autoSave());
    });
    autoSaveDue();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(place.Held(), typed);
    EXPECT_EQ(place.Status(), 0) << "its edit ended";
    EXPECT_EQ(CellText(6, 1, 2, kCellDescription), cell) << "the cell edited before keeps its text";
    EXPECT_TRUE(autoSaveHolds(typed));
}

// Every way to the save question stores what is being typed first: text
// typed in place and nothing else is a change it asks about.
TEST_F(TypedTextStored, EveryWayToTheSaveQuestionStoresWhatIsTypedFirst) {
    struct Way {
        const char* Name;
        int QuestionsBefore;  // the way's own, answered Yes, before the save question
        std::function<void()> Go;
    } const ways[] = {
        {"File > Exit", 0, [this] { FileMenuCommand(*app, 11); }},
        {"the main window's close button", 0, [this] { window().close(); }},
        {"File > New", 1, [this] { app->FileNewCommand(); }},
        {"File > New Legend", 1, [this] { FileMenuCommand(*app, 2); }},
        {"File > Open", 0, [this] { app->FileOpenCommand(); }},
        {"a recent file", 0, [this] { app->OpenRecentFile(0); }},
        {"Load Last Auto Save", 0, [this] { LoadLastAutoSave(*app); }},
    };
    int opened = 0;
    app->files.openDiagramCommand = [&](Application&) { ++opened; };
    app->settings.RecentFiles[0] = folder.file("other.lad").string();
    int n = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        QPlainTextEdit* box = cellInPlace().Open();
        QTest::keyClicks(box, " " + QString::number(++n));
        const std::string typed = box->toPlainText().toStdString();
        app->ClearDiagramModified();
        host.clearRecords();
        for (int i = 0; i < way.QuestionsBefore; ++i) host.answerNext(mb::kIdYes);
        host.answerNext(mb::kIdCancel);
        way.Go();
        ASSERT_EQ(host.messageBoxes().size(), static_cast<size_t>(way.QuestionsBefore) + 1);
        EXPECT_EQ(host.messageBoxes().back().text, kChangedQuestion);
        EXPECT_EQ(CellText(6, 1, 2, kCellDescription), typed);
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(app->document.File.EditMode, kLadderDiagram);
        EXPECT_EQ(opened, 0);
    }
}

// Ctrl+Z in the box takes back what was typed since its typing last ended
// (the text stored by the focus leaving, Escape, a command; the box filled
// again), never text stored before; a store while the typing goes on (the
// options box's timer, an auto save) leaves it to take back.
TEST_F(TypedTextStored, ItsOwnUndoTakesBackOnlyWhatWasTypedSinceItsTypingEnded) {
    struct Case {
        const char* Name;
        std::function<StoredTextBox()> Box;
        std::function<QPlainTextEdit*(QPlainTextEdit&)> EndTyping;  // the box to type into again
        std::function<void()> Meanwhile;
    };
    const auto reselected = [this](QPlainTextEdit&) {
        focusPane();
        select(optionsObject);
        activate(*optionsBox());
        return optionsBox();
    };
    const auto escaped = [](QPlainTextEdit& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        box.moveCursor(QTextCursor::End);
        return &box;
    };
    const auto commanded = [this](QPlainTextEdit& box) {
        RunCommand(*app, [] {});
        return &box;
    };
    const auto reopened = [this](QPlainTextEdit&) {
        focusPane();
        return cellInPlace().Open();
    };
    // The keyboard moved on and back by the user: no message in between.
    const auto otherWindow = [this](QPlainTextEdit&) {
        makeActive(window());
        activate(*optionsBox());
        return optionsBox();
    };
    const auto tabbed = [](QPlainTextEdit& box) {
        QTest::keyClick(&box, Qt::Key_Tab);
        EXPECT_FALSE(box.hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        box.moveCursor(QTextCursor::End);
        return &box;
    };
    const auto hidden = [this](QPlainTextEdit& box) {
        box.window()->hide();
        ShowDrawingOptionsCommand(*app);
        activate(*optionsBox());
        return optionsBox();
    };
    const auto timerRunsOut = [] { QTest::qWait(700); };
    const auto autoSaveFallsDue = [this] { autoSaveDue(); };
    const Case cases[] = {
        {"options box left for the pane, its object selected again", [this] { return drawingOptions(); },
         reselected, {}},
        {"options box, Escape", [this] { return drawingOptions(); }, escaped, {}},
        {"options box, a command of the main window", [this] { return drawingOptions(); }, commanded, {}},
        {"options box, another window made active", [this] { return drawingOptions(); }, otherWindow, {}},
        {"options box, Tab to the next control and Shift+Tab back", [this] { return drawingOptions(); }, tabbed,
         {}},
        {"options box, its window hidden and shown again", [this] { return drawingOptions(); }, hidden, {}},
        {"options box, its timer run out while typing", [this] { return drawingOptions(); }, reselected,
         timerRunsOut},
        {"options box, an auto save while typing", [this] { return drawingOptions(); }, escaped,
         autoSaveFallsDue},
        {"a cell's text in place, left and opened again", [this] { return cellInPlace(); }, reopened, {}},
        {"a cell's text in place, an auto save while typing", [this] { return cellInPlace(); }, reopened,
         autoSaveFallsDue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const StoredTextBox place = c.Box();
        QPlainTextEdit* box = place.Open();
        ASSERT_NE(box, nullptr);
        const std::string old = place.Held();
        QTest::keyClicks(box, " A");
        box = c.EndTyping(*box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(place.Held(), old + " A");
        EXPECT_EQ(box->toPlainText().toStdString(), old + " A");
        QTest::keyClicks(box, " B");
        if (c.Meanwhile) c.Meanwhile();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText().toStdString(), old + " A");
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText().toStdString(), old + " A") << "nothing further back";
        focusPane();
        EXPECT_EQ(place.Held(), old + " A");
    }
}

// The message that tells of letters a text cannot keep takes the keyboard
// while it is open, but only tells of the typing: the typing goes on after
// it, and Ctrl+Z takes back what was typed since the typing last ended,
// before the message and after it, never the text stored then.
TEST_F(TypedTextStored, TheMessageAboutLettersItCannotKeepEndsNoTyping) {
    for (const StoredTextBox& place : {drawingOptions(), textToolOptions()}) {
        SCOPED_TRACE(place.Name);
        QPlainTextEdit* box = place.Open();
        ASSERT_NE(box, nullptr);
        const std::string old = place.Held();
        QTest::keyClicks(box, " A");
        QTest::keyClick(box, Qt::Key_Escape);
        ASSERT_EQ(place.Held(), old + " A");
        host.clearRecords();
        QTest::keyClicks(box, " Zq");
        host.duringNextBox([this] { answerAsOpenboxShowsIt(); });
        qv::test::typeText(box, QStringLiteral("\u0416"));  // Cyrillic Zhe: stored as "?"
        QApplication::processEvents();
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        ASSERT_TRUE(box->hasFocus()) << "the keyboard handed back";
        QTest::keyClicks(box, " w");
        EXPECT_EQ(box->toPlainText().toStdString(), old + " A Zq\u0416 w");
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NE(box->toPlainText().toStdString(), old + " A Zq\u0416 w") << "the typing after the message";
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText().toStdString(), old + " A") << "the typing before it, nothing further back";
        focusPane();
        EXPECT_EQ(place.Held(), old + " A");
    }
    CancelDrawingTool(*app, 0);
}

}  // namespace
