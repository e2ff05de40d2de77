#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "app/core/widgets/unkept_characters.h"
#include "app/shell/panes/cell_text_editor.h"
#include "app/shell/window/main_window.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/typed_text.h"

namespace {

using qv::test::ShellTest;
using namespace qv::app;

class CellTextEditorTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(start());
        window().show();
        editor = std::make_unique<CellTextEditor>(*app, window().diagramWindow(0), window().diagramWindow(1));
        // Its stores run as edits, as the main window's editor's do.
        editor->RunEdit = [this](const std::function<void()>& edit) { RunEditHook(app->editingHooks, 0, edit); };
        SetCellText(2, 0, 3, kCellDescription, "Start");
        SetCellText(2, 0, 3, kCellRbWire, "W12");
        app->ClearDiagramModified();
    }
    void TearDown() override {
        editor.reset();
        ShellTest::TearDown();
    }
    std::unique_ptr<CellTextEditor> editor;
};

TEST_F(CellTextEditorTest, OpensOverTheDescriptionAndStoresTheTypedText) {
    editor->GetDescriptionBox(0, 2, 0, 3, 0, 0);
    QPlainTextEdit* box = editor->box(0);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->objectName(), QStringLiteral("Text1(0)"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Start"));
    EXPECT_EQ(editor->edit().State, 1);
    EXPECT_EQ(editor->edit().Kind, kCellDescription);
    const RUNGCORE_RECT& r = editor->edit().Box;
    EXPECT_EQ(box->geometry(), QRect(r.Left + 1, r.Top + 1, r.Right - r.Left - 2, r.Bottom - r.Top - 2));
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);  // filling the box is no change
    QTest::keyClicks(box, " motor");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);  // the diagram changes when the text is stored
    qv::test::saveWindowShot(window(), "CellTextEditor_open");
    editor->CommitTextEdits();
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_NE(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(editor->edit().State, 0);
    EXPECT_EQ(CellText(2, 0, 3, kCellDescription), "Start motor");
    EXPECT_EQ(app->editing.TextEditWindow, -1);
}

// Escape typed into the box is the box's: it stores the text and ends the
// typing.
TEST_F(CellTextEditorTest, EscapeTypedIntoTheBoxStoresTheTextAndEndsTheTyping) {
    editor->GetDescriptionBox(0, 2, 0, 3, 0, 0);
    QPlainTextEdit* box = editor->box(0);
    QTest::keyClicks(box, " motor");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(editor->edit().State, 0);
    EXPECT_EQ(CellText(2, 0, 3, kCellDescription), "Start motor");
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

TEST_F(CellTextEditorTest, AnyChangeMarksTheDiagramAndBlanksDeleteTheText) {
    editor->GetWireIdBox(0, 2, 0, 3, kCellRbWire, 0, 0);
    QPlainTextEdit* box = editor->box(0);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("W12"));
    box->selectAll();
    box->insertPlainText(QStringLiteral("   "));  // a paste, no key typed
    editor->LostFocus(0);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_EQ(CellText(2, 0, 3, kCellRbWire), "");
    LADINDEX cell{};
    GETLADINDEX(2, 0, 3, &cell);
    EXPECT_EQ(cell.RbWirePtr, 0);
    EXPECT_EQ(CellText(2, 0, 3, kCellDescription), "Start");
}

TEST_F(CellTextEditorTest, ASecondOpenEndsTheFirstAndClosedBoxesIgnoreTheEnd) {
    editor->LostFocus(1);  // not open: nothing happens
    EXPECT_EQ(CellText(2, 0, 3, kCellDescription), "Start");
    editor->GetTerminalIdBox(0, 2, 0, 3, kCellLtTerminal, 0, 0);
    QTest::keyClicks(editor->box(0), "T1");
    editor->GetDescriptionBox(0, 2, 0, 3, 0, 0);  // the terminal id is stored first
    EXPECT_EQ(CellText(2, 0, 3, kCellLtTerminal), "T1");
    EXPECT_EQ(editor->box(0)->toPlainText(), QStringLiteral("Start"));
    EXPECT_EQ(editor->edit().Kind, kCellDescription);
    editor->CommitTextEdits();
    EXPECT_EQ(CellText(2, 0, 3, kCellDescription), "Start");
}

// Letters that the stored text cannot keep are told once for each edit,
// before the text is stored with a "?" for each.
TEST_F(CellTextEditorTest, LettersThatCannotBeKeptAreToldOnceForEachEdit) {
    const QString cyrillic = QStringLiteral("\u041C\u043E\u0442\u043E\u0440 \u03A9");  // "Мотор Ω"
    host.clearRecords();
    editor->GetDescriptionBox(0, 2, 0, 3, 0, 0);
    editor->box(0)->selectAll();
    qv::test::typeText(editor->box(0), cyrillic);
    EXPECT_TRUE(host.messageBoxes().empty()) << "nothing is told while typing";
    editor->CommitTextEdits();
    editor->CommitTextEdits();  // already ended: nothing more
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, UnkeptCharactersMessage(cyrillic.toStdString()));
    EXPECT_NE(host.messageBoxes()[0].text.find("\u041C, \u043E, \u0442, \u0440, \u03A9\n"), std::string::npos);
    EXPECT_EQ(CellText(2, 0, 3, kCellDescription), "????? ?");

    // A text that keeps every character is stored without a word.
    editor->GetWireIdBox(0, 2, 0, 3, kCellRbWire, 0, 0);
    qv::test::typeText(editor->box(0), QStringLiteral("-3\u00E9\u20AC"));
    editor->CommitTextEdits();
    EXPECT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(CellText(2, 0, 3, kCellRbWire), "W12-3\u00E9\u20AC");

    // The next edit with such letters is told again.
    editor->GetTerminalIdBox(0, 2, 0, 3, kCellLtTerminal, 0, 0);
    qv::test::typeText(editor->box(0), QStringLiteral("\u7AEF\u5B50"));  // Japanese
    editor->LostFocus(0);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[1].text, UnkeptCharactersMessage("\u7AEF\u5B50"));
    EXPECT_EQ(CellText(2, 0, 3, kCellLtTerminal), "??");
}

// A press that ends such an edit is let go before the message opens: a
// message under a held button would keep the release from the diagram,
// which would then go on as if the button were still down.
TEST_F(CellTextEditorTest, APressThatEndsSuchAnEditIsLetGoBeforeTheMessage) {
    host.clearRecords();
    editor->GetDescriptionBox(0, 2, 0, 3, 0, 0);
    qv::test::typeText(editor->box(0), QStringLiteral(" \u03A9"));
    qvInputSetMouseButtons(QV_MOUSE_LEFT);
    bool released = false;
    QTimer::singleShot(50, [&] {
        released = true;
        qvInputSetMouseButtons(0);
    });
    editor->LostFocus(0);
    EXPECT_TRUE(released) << "the message waited for the release";
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(CellText(2, 0, 3, kCellDescription), "Start ?");
    qvInputSetMouseButtons(0);
}

}  // namespace
