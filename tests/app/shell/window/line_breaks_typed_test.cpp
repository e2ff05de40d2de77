// A line break typed into a box whose text is stored (a cell's texts or a
// text box's typed in place, the drawing options' text box, the legend's)
// is stored as the diagram's other texts break their lines, CR LF, and the
// pane draws it as the box showed it. A text only clicked into and left
// keeps its bytes, a lone CR or LF a loaded text holds too, and marks
// nothing; what the user changes is stored with every line break as CR LF.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/editing/cells/cell_texts.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/editing/drawing/drawing_options_window.h"
#include "app/editing/drawing/text_object_edit.h"
#include "app/options/document_snapshot.h"
#include "app/options/legend_tab.h"
#include "app/shell/window/toolbar_commands.h"
#include "platform/text/cp1252.h"
#include "tests/app/marks_outside.h"
#include "tests/app/options/legend_builder.h"
#include "tests/app/shell/texts_on_pane_fixture.h"
#include "tests/support/gui_support.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace qv::app;
using qv::cp1252ToUtf8;
using qv::utf8ToCp1252;
using qv::test::activateWindowOf;
using qv::test::focusedBox;
using qv::test::TextsOnPaneTest;

// A box over an object whose text the diagram stores (8-bit texts here).
struct StoringBox {
    const char* Name;
    std::function<void(const std::string&)> Hold;  // the object gets the text
    std::function<QPlainTextEdit*()> Open;         // the keyboard and the caret at the end
    std::function<std::string()> Held;
    std::function<void()> Leave;
};

// What the user does in the box, and what its object then holds.
struct Typing {
    const char* Name;
    std::string Held;
    std::function<void(QPlainTextEdit*)> Type;
    std::string Stored;
    bool Changed;
};

void enterThenCd(QPlainTextEdit* box) {
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "CD");
}

class LineBreaksTyped : public TextsOnPaneTest {
protected:
    // The box with the keyboard, the caret at the end.
    static QPlainTextEdit* focused(QPlainTextEdit* box) {
        focusedBox(box)->moveCursor(QTextCursor::End);
        return box;
    }

    void holdInTextBox(const std::string& text) {
        SYMBOLDRAWEDIT o = object(textBox);
        o.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, text.c_str(), o.TextIndex);
        SETDRAWINGOBJECTSTRUCTURE(0, textBox, &o);
    }
    std::string textBoxText() { return utf8ToCp1252(DrawingObjectText(0, object(textBox).TextIndex)); }

    StoringBox cellInPlace(const char* name, int32_t kind) {
        return {name, [kind](const std::string& text) { SetCellText(2, 1, 2, kind, cp1252ToUtf8(text)); },
                [this, kind] {
                    activateWindowOf(&window());
                    app->editingHooks.OpenCellTextEdit(0, 2, 1, 2, kind);
                    return focused(paneBox());
                },
                [kind] { return utf8ToCp1252(CellText(2, 1, 2, kind)); },
                [this] { app->editingHooks.CommitTextEdits(); }};
    }
    StoringBox textBoxInPlace() {
        return {"a text box of the drawing layer typed in place",
                [this](const std::string& text) { holdInTextBox(text); },
                [this] {
                    SETDRAWINGOBJECTSTATUS(0, textBox, kObjectTextInEdit);
                    activateWindowOf(&window());
                    BeginTextObjectEdit(*app, 0, 0, textBox, 1.0f);
                    return focused(paneBox());
                },
                [this] { return textBoxText(); }, [this] { app->editingHooks.CommitTextEdits(); }};
    }
    StoringBox drawingOptions() {
        return {"the drawing options' text box", [this](const std::string& text) { holdInTextBox(text); },
                [this] {
                    CallHook(app->editingHooks.UnselectAll);
                    select(textBox);
                    ShowDrawingOptionsCommand(*app);
                    QApplication::processEvents();
                    return focused(FindDrawingToolOptions(*app)->findChild<QPlainTextEdit*>(QStringLiteral("Text1")));
                },
                [this] { return textBoxText(); },
                [this] {
                    FindDrawingToolOptions(*app)->StoreTypedText();
                    CallHook(app->editingHooks.UnselectAll);
                }};
    }
    // The legend's second text box, in a dialog of its own; `edit` is the
    // options' edit, held while the box is used as the options hold it.
    StoringBox legendBox(QDialog& dialog, LegendTab& legend, std::optional<qv::test::AsItsLauncher>& edit) {
        return {"the legend's text box",
                [this, &legend](const std::string& text) {
                    qv::test::LegendFileBytes file = qv::test::titleBlock();
                    file.Texts[1] = text;
                    std::ofstream(folder.path() / "t.leg", std::ios::binary) << qv::test::legendFileBytes(file);
                    const qv::test::AsItsLauncher options(*app);
                    legend.LoadLegendInDiagramProcedure(folder.path().string() + "/", "t.leg");
                },
                [this, &dialog, &legend, &edit] {
                    edit.emplace(*app);
                    activateWindowOf(&dialog);
                    QTest::mouseClick(legend.textPanels()[1], Qt::LeftButton);
                    return focused(dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtTextInput")));
                },
                [] {
                    SYMBOLDRAWEDIT o{};
                    GETLEGENDOBJECTSTRUCTURE(3, &o);
                    return LegendText(o.TextIndex);
                },
                [&legend, &edit] {
                    legend.commitEdit();
                    edit.reset();
                }};
    }

};

TEST_F(LineBreaksTyped, EveryBoxStoresALineBreakAsCrLfAndKeepsATextLeftAsItWas) {
    QDialog legendDialog(&window());
    auto* legend = new LegendTab(*app, &legendDialog);
    (new QVBoxLayout(&legendDialog))->addWidget(legend);
    legendDialog.show();
    std::optional<qv::test::AsItsLauncher> legendEdit;
    const StoringBox boxes[] = {
        cellInPlace("a cell's description typed in place", kCellDescription),
        cellInPlace("a cell's wire id typed in place", kCellRbWire),
        cellInPlace("a cell's terminal id typed in place", kCellLtTerminal),
        textBoxInPlace(),
        drawingOptions(),
        legendBox(legendDialog, *legend, legendEdit),
    };
    const auto nothing = [](QPlainTextEdit*) {};
    const Typing typings[] = {
        {"Enter typed at the end", "PB1", enterThenCd, "PB1\r\nCD", true},
        {"Shift+Enter typed at the end", "PB1",
         [](QPlainTextEdit* box) {
             QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
             QTest::keyClicks(box, "CD");
         },
         "PB1\r\nCD", true},
        {"Enter typed in a text of two lines", "Stop\r\nMotor", enterThenCd, "Stop\r\nMotor\r\nCD", true},
        {"a text of two lines clicked into and left", "StopMoto\r\nr", nothing, "StopMoto\r\nr", false},
        {"a lone line feed loaded, left", "Stop\nMotor", nothing, "Stop\nMotor", false},
        {"a lone carriage return loaded, left", "Stop\rMotor", nothing, "Stop\rMotor", false},
        {"a no-break space loaded, left", "PB\xA0" "1", nothing, "PB\xA0" "1", false},
        {"a lone line feed loaded, typed after and taken back", "Stop\nMotor",
         [](QPlainTextEdit* box) {
             QTest::keyClicks(box, "Z");
             QTest::keyClick(box, Qt::Key_Backspace);
         },
         "Stop\nMotor", false},
        {"a lone line feed loaded, typed after: stored as the box showed it", "Stop\nMotor",
         [](QPlainTextEdit* box) { QTest::keyClicks(box, "Z"); }, "Stop\r\nMotorZ", true},
    };
    for (const StoringBox& b : boxes)
        for (const Typing& t : typings) {
            SCOPED_TRACE(std::string(b.Name) + ": " + t.Name);
            b.Hold(t.Held);
            ASSERT_EQ(b.Held(), t.Held);
            app->ClearDiagramModified();
            QPlainTextEdit* box = b.Open();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->hasFocus());
            t.Type(box);
            b.Leave();
            EXPECT_EQ(b.Held(), t.Stored);
            EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2) != 0, t.Changed) << "the save question";
            EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG() != 0, t.Changed) << "the auto save";
        }
}

// The Text tool's text typed in the drawing options with a line break: the
// text box drawn with it holds CR LF, and its box opening over it at once
// and left changes nothing.
TEST_F(LineBreaksTyped, TheTextToolsTextTypedWithEnterIsDrawnWithCrLf) {
    DrawMenuCommand(*app, qv::test::kTextTool);
    ShowDrawingOptionsCommand(*app);
    QApplication::processEvents();
    ASSERT_NE(FindDrawingToolOptions(*app), nullptr);
    auto* options = FindDrawingToolOptions(*app)->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    focused(options)->selectAll();
    QTest::keyClicks(options, "PB1");
    enterThenCd(options);
    const QRect place = onPane(textBox).translated(0, 120);
    drag(place.topLeft(), place.bottomRight());
    const int32_t drawn = objects();
    ASSERT_EQ(GETDRAWINGOBJECTSTATUS(0, drawn), kObjectTextInEdit);
    EXPECT_EQ(paneBox()->toPlainText(), QStringLiteral("PB1\nCD"));
    app->editingHooks.CommitTextEdits();
    EXPECT_EQ(DrawingObjectText(0, object(drawn).TextIndex), "PB1\r\nCD");
}

// Typed in place, the line break is drawn on the pane as the box showed
// it: as the two lines of a text that holds CR LF, not as one line.
TEST_F(LineBreaksTyped, ThePaneDrawsTheTypedLineBreakAsTheBoxShowedIt) {
    const StoringBox boxes[] = {cellInPlace("a cell's description", kCellDescription), textBoxInPlace()};
    for (const StoringBox& b : boxes) {
        SCOPED_TRACE(b.Name);
        const std::string shot = &b == boxes ? "line_break_typed_cell" : "line_break_typed_text_box";
        b.Hold("PB1");
        QPlainTextEdit* box = b.Open();
        enterThenCd(box);
        b.Leave();
        const QImage typed = shownPane();
        b.Hold("PB1\r\nCD");
        const QImage twoLines = shownPane();
        b.Hold("PB1CD");
        const QImage oneLine = shownPane();
        qv::test::saveImage(typed, shot);
        EXPECT_EQ(qv::test::differingPixels(typed, twoLines), 0);
        EXPECT_GT(qv::test::differingPixels(twoLines, oneLine), 0) << "two lines drawn, not one";
        b.Hold("");
    }
}

// Saved, opened, each text clicked into and left, saved again: the same
// bytes, with the typed line breaks and the lone ones a file may hold.
TEST_F(LineBreaksTyped, SaveOpenAndSaveKeepTheBytes) {
    const StoringBox typed[] = {cellInPlace("a cell's description", kCellDescription), textBoxInPlace()};
    for (const StoringBox& b : typed) {
        b.Hold("PB1");
        enterThenCd(b.Open());
        b.Leave();
    }
    SetCellText(2, 1, 2, kCellRbWire, "W\n1");
    SetCellText(2, 1, 2, kCellLtTerminal, "T\r1");
    const std::string path = savedDiagram("breaks.lad");
    const std::string bytes = qv::test::readBytes(path);
    EXPECT_NE(bytes.find("PB1\r\nCD"), std::string::npos);
    EXPECT_EQ(bytes.find("PB1\nCD"), std::string::npos);

    ASSERT_EQ(app->files.openDiagramFile(*app, path), 0);
    const StoringBox left[] = {cellInPlace("a cell's description", kCellDescription),
                               cellInPlace("a cell's wire id", kCellRbWire),
                               cellInPlace("a cell's terminal id", kCellLtTerminal), textBoxInPlace()};
    for (const StoringBox& b : left) {
        SCOPED_TRACE(b.Name);
        b.Open();
        b.Leave();
    }
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    ASSERT_EQ(app->files.saveDiagram(*app), 0);
    EXPECT_EQ(qv::test::readBytes(path), bytes);
}

}  // namespace
