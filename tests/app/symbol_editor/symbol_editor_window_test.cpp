// The symbol editor's window driven as a user drives it: its tools on the
// grid, its menus and tool bar, the frames, and closing with and without
// changes.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <cstring>
#include <vector>

#include "app/core/util/fixed_text.h"
#include "app/core/util/qb_colors.h"
#include "app/symbol_editor/editor_names.h"
#include "app/symbol_editor/save_as_dialog.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_session.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/symbol_editor/editor_test_support.h"
#include "tests/support/gui_support.h"
#include "tests/support/window_system_keys.h"

using namespace qv::app;
using qv::test::GridMouse;

namespace {

using Corners = std::array<int16_t, 4>;

Corners corners(const SYMBOLDRAWEDIT_PACKED& o) { return {o.X1, o.Y1, o.X2, o.Y2}; }

class SymbolEditorWindowTest : public ::testing::Test, public qv::test::EditorFixture {
protected:
    void SetUp() override { ASSERT_TRUE(dataLoaded) << "the shipped data has not been built"; }

    template <class W>
    static W* find(QWidget& editor, const char* name) {
        return editor.findChild<W*>(QString::fromLatin1(name));
    }
    static QString text(QWidget& editor, const char* name) { return find<QLabel>(editor, name)->text(); }
    static void pressTool(QWidget& editor, int tool) {
        QTest::mousePress(find<QToolButton>(editor, QStringLiteral("SSRibbon1(%1)").arg(tool).toLatin1().constData()),
                          Qt::LeftButton);
        QTest::mouseRelease(find<QToolButton>(editor, QStringLiteral("SSRibbon1(%1)").arg(tool).toLatin1().constData()),
                            Qt::LeftButton);
    }
    static void trigger(QWidget& editor, const char* action) {
        QAction* item = find<QAction>(editor, action);
        ASSERT_NE(item, nullptr) << action;
        item->trigger();
    }

    // An arc in the box (5, 5)-(25, 25) from (25, 15) counter-clockwise to
    // (15, 5), selected alone with the pointer.
    static void drawSelectedArc(QWidget& editor, GridMouse& mouse) {
        pressTool(editor, 7);
        mouse.drag(5, 5, 25, 25);
        mouse.click(25, 15);
        mouse.click(15, 5);
        pressTool(editor, 0);
        mouse.click(25, 15);
    }

    // A library symbol "SWITCH" of class 3 with a line in frame 1 and a box
    // in frame 2.
    void writeSwitch() {
        SymbolRecord record;
        SYMBOLDRAWEDIT_PACKED line = qv::test::lineObject(1, 0, 0);
        line.Y1 = 15, line.X2 = 30, line.Y2 = 15;
        line.ForeColor = QBColor(0);
        line.LineWidth = 1;
        SYMBOLDRAWEDIT_PACKED box = line;
        box.Group = 2;
        box.Type = 4;
        box.X1 = 5, box.Y1 = 5, box.X2 = 25, box.Y2 = 25;
        box.FillColor = QBColor(12);
        record.Objects.push_back(line);
        record.Objects.push_back(box);
        qv::test::writeLibrary(library, "Editor Test", {{"SWITCH", 2, 3, record}});
    }
};

TEST_F(SymbolEditorWindowTest, ALibrarySymbolOpensWithItsNamesFramesAndConnectionPoints) {
    writeSwitch();
    auto editor = openSymbol("switch");
    ASSERT_FALSE(editor->LoadFailed());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("The Quellorvane Symbol Editor "));
    EXPECT_EQ(text(*editor, "lblSymbolName"), QStringLiteral("SWITCH"));
    EXPECT_EQ(text(*editor, "lblLibraryName"), QStringLiteral("Editor Test"));
    EXPECT_EQ(text(*editor, "lblClassName").trimmed(), QStringLiteral("Switch  -  Normally Open Switch"));
    EXPECT_EQ(find<QGroupBox>(*editor, "fraFrame")->title(), QStringLiteral("2 Frames"));
    EXPECT_EQ(text(*editor, "lblCurrentFrame(1)"), QStringLiteral("Normal (Not Operated)"));
    EXPECT_EQ(text(*editor, "Label3"), QStringLiteral("1"));
    // A switch connects left and right in the middle.
    for (int i = 1; i <= 6; ++i) {
        QLabel* mark = find<QLabel>(*editor, QStringLiteral("Image2(%1)").arg(i).toLatin1().constData());
        EXPECT_EQ(mark->isVisible(), i >= 5) << i;
    }
    EXPECT_EQ(find<QLabel>(*editor, "Image2(5)")->toolTip(), QStringLiteral("Line Side"));
    EXPECT_TRUE(find<QPushButton>(*editor, "cmdPictureScroll(1)")->isEnabled());
    // The line lies through the middle of both one-to-one pictures.
    const QImage original = find<QWidget>(*editor, "picOriginal(0)")->grab().toImage();
    EXPECT_EQ(qv::test::colourAt(original, 10, 15), 0x000000);
    EXPECT_EQ(qv::test::colourAt(original, 10, 10), 0xC0C0C0);
    qv::test::saveScreenshot(*editor, "symbol_editor_open");

    editor->ChangeFrame(1);
    EXPECT_EQ(text(*editor, "lblCurrentFrame(1)"), QStringLiteral("Operated"));
    const QImage frame2 = find<QWidget>(*editor, "picModified(0)")->grab().toImage();
    EXPECT_EQ(qv::test::colourAt(frame2, 15, 15), 0x0000FF) << "the red fill of frame 2";
    editor->ChangeFrame(1);
    EXPECT_EQ(editor->model().CurrentFrame, 2) << "no frame after the last";
    EXPECT_FALSE(editor->model().Changed());
}

// The two switch classes whose lower-right and right-middle points trade
// places when the symbol's second value is set.
TEST_F(SymbolEditorWindowTest, SwitchClassesTradeThePointNamesOfTheirExchangedPoints) {
    SymbolEditorNames names;
    ASSERT_TRUE(LoadEditorNames(env.DataFolder, names));
    for (const int32_t symbolClass : {27, 60})
        for (const int16_t value2 : {int16_t{0}, int16_t{1}}) {
            SymbolRecord record;
            record.Objects.push_back(qv::test::lineObject(1, 0, 15));
            record.Properties.Value2 = value2;
            qv::test::writeLibrary(library, "Editor Test", {{"TRADED", 2, symbolClass, record}});
            auto editor = openSymbol("TRADED");
            ASSERT_FALSE(editor->LoadFailed()) << symbolClass;
            const auto& points = names.ConnectionPointNames[static_cast<size_t>(symbolClass)];
            const QString three = QString::fromStdString(points[3]), six = QString::fromStdString(points[6]);
            ASSERT_NE(three, six) << symbolClass;
            EXPECT_EQ(find<QLabel>(*editor, "Image2(3)")->toolTip(), value2 != 0 ? six : three) << symbolClass;
            EXPECT_EQ(find<QLabel>(*editor, "Image2(6)")->toolTip(), value2 != 0 ? three : six) << symbolClass;
        }
}

struct ToolCase {
    int tool;
    const char* name;
    Corners drag;
    Corners expected;
};

class EditorTools : public SymbolEditorWindowTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(EditorTools, EachToolDrawsItsObjectWithTheMouse) {
    const ToolCase c = GetParam();
    auto editor = newSymbol(1, 1);
    ASSERT_FALSE(editor->LoadFailed());
    pressTool(*editor, c.tool);
    GridMouse mouse(*editor);
    mouse.press(c.drag[0], c.drag[1]);
    mouse.move(c.drag[2], c.drag[3]);
    EXPECT_TRUE(text(*editor, "lblStatus").startsWith(c.tool == 1 ? "Setting" : "Sizing")) << text(*editor, "lblStatus").toStdString();
    mouse.release(c.drag[2], c.drag[3]);
    ASSERT_EQ(editor->model().Count(), 1);
    const SYMBOLDRAWEDIT_PACKED& o = editor->model().At(1);
    EXPECT_EQ(o.Type, c.tool);
    if (c.tool == 1) {
        EXPECT_EQ(o.X1, c.expected[0]);
        EXPECT_EQ(o.Y1, c.expected[1]);
    } else {
        EXPECT_EQ(corners(o), c.expected);
    }
    EXPECT_EQ(text(*editor, "Label3"), QStringLiteral("1"));
    qv::test::saveScreenshot(*editor, std::string("symbol_editor_tool_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, EditorTools,
    ::testing::Values(ToolCase{1, "dot", {12, 9, 20, 20}, {12, 9, 0, 0}},
                      ToolCase{2, "line", {20, 5, 10, 15}, {20, 5, 10, 15}},
                      ToolCase{3, "rectangle", {22, 20, 4, 6}, {4, 6, 22, 20}},
                      ToolCase{4, "filled_rectangle", {4, 6, 22, 20}, {4, 6, 22, 20}},
                      ToolCase{5, "circle", {5, 5, 25, 25}, {5, 5, 25, 25}},
                      ToolCase{6, "filled_circle", {8, 3, 22, 27}, {8, 3, 22, 27}},
                      ToolCase{8, "rounded_rectangle", {3, 8, 27, 22}, {3, 8, 27, 22}},
                      ToolCase{9, "filled_rounded_rectangle", {3, 8, 27, 22}, {3, 8, 27, 22}},
                      ToolCase{10, "text_box", {6, 10, 24, 18}, {6, 10, 24, 18}}),
    [](const ::testing::TestParamInfo<ToolCase>& param) { return std::string(param.param.name); });

TEST_F(SymbolEditorWindowTest, TheArcTakesABoxThenAStartAndAnEndPointOnItsEllipse) {
    auto editor = newSymbol(1, 1);
    pressTool(*editor, 7);
    GridMouse mouse(*editor);
    mouse.drag(5, 5, 25, 25);
    EXPECT_EQ(editor->model().Count(), 0);
    EXPECT_EQ(editor->model().Arc.Step, 1);
    EXPECT_EQ(text(*editor, "lblStatus"), QStringLiteral("Select Starting Point Of Arc.  [Press ESC To Cancel]"));
    // Off the ellipse a press does nothing.
    mouse.click(15, 15);
    EXPECT_EQ(editor->model().Arc.Step, 1);
    mouse.click(25, 15);
    EXPECT_EQ(editor->model().Arc.Step, 2);
    // Escape goes one step back, so the start point is picked again.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_TRUE(editor->isVisible()) << "Escape does not close the editor";
    EXPECT_EQ(editor->model().Arc.Step, 1);
    mouse.click(25, 15);
    mouse.click(15, 5);
    ASSERT_EQ(editor->model().Count(), 1);
    const SYMBOLDRAWEDIT_PACKED& arc = editor->model().At(1);
    EXPECT_EQ(arc.Type, 7);
    EXPECT_EQ(corners(arc), (Corners{5, 5, 25, 25}));
    EXPECT_EQ((Corners{arc.FontIndex, arc.FontSize, arc.FontFlags, arc.TextIndex}), (Corners{25, 15, 15, 5}));
    EXPECT_EQ(arc.LineStyle, 0);
    EXPECT_EQ(arc.LineWidth, 0);
    EXPECT_EQ(editor->model().Arc.Step, 0);
    qv::test::saveScreenshot(*editor, "symbol_editor_tool_arc");
}

TEST_F(SymbolEditorWindowTest, AnArcResizedBelowTwoByTwoStaysAsItWasAndSelected) {
    auto editor = newSymbol(1, 1);
    GridMouse mouse(*editor);
    drawSelectedArc(*editor, mouse);
    SymbolEditorModel& model = editor->model();
    ASSERT_EQ(model.Count(), 1);
    ASSERT_EQ(model.At(1).Status, kStatusSelected);
    const SYMBOLDRAWEDIT_PACKED before = model.At(1);
    // The lower right handle dragged next to the upper left corner.
    mouse.press(25, 25);
    mouse.move(10, 10);
    mouse.move(6, 6);
    mouse.release(6, 6);
    EXPECT_EQ(model.Arc.Step, 0);
    EXPECT_EQ(corners(model.At(1)), corners(before));
    EXPECT_EQ(model.At(1).Status, kStatusSelected) << "its selection and handles stay";
    EXPECT_EQ(model.FindSelected(), 1);
    EXPECT_EQ(text(*editor, "lblStatus"), QStringLiteral("Move Arc.")) << "the pointer rests inside the arc";
    // Its handle squares are on the grid again.
    const QImage grid = find<QWidget>(*editor, "PicDrawingGrid")->grab().toImage();
    const QPoint handle = GridMouse::centre(5, 5), plain = GridMouse::centre(15, 28);
    EXPECT_NE(qv::test::colourAt(grid, handle.x(), handle.y()), qv::test::colourAt(grid, plain.x(), plain.y()))
        << "the upper left handle";
    qv::test::saveScreenshot(*editor, "symbol_editor_arc_resize_too_small");
}

TEST_F(SymbolEditorWindowTest, AToolButtonBringsBackAnArcWaitingForItsPoints) {
    auto editor = newSymbol(1, 1);
    GridMouse mouse(*editor);
    drawSelectedArc(*editor, mouse);
    SymbolEditorModel& model = editor->model();
    ASSERT_EQ(model.Count(), 1);
    mouse.press(25, 25);
    mouse.move(27, 27);
    mouse.move(28, 28);
    mouse.release(28, 28);
    ASSERT_EQ(model.Arc.Step, 1);
    ASSERT_EQ(model.At(1).Status, kStatusDragged);
    // While it waits the arc is left out of the Modified picture.
    EXPECT_NE(qv::test::colourAt(find<QWidget>(*editor, "picModified(0)")->grab().toImage(), 25, 15), 0x000000);
    pressTool(*editor, 3);
    EXPECT_EQ(model.Arc.Step, 0);
    EXPECT_EQ(model.At(1).Status, kStatusNone);
    EXPECT_EQ(corners(model.At(1)), (Corners{5, 5, 25, 25}));
    // Back, unchanged, in both pictures at once.
    const QImage modified = find<QWidget>(*editor, "picModified(0)")->grab().toImage();
    EXPECT_EQ(qv::test::colourAt(modified, 25, 15), 0x000000);
    const QImage grid = find<QWidget>(*editor, "PicDrawingGrid")->grab().toImage();
    const QPoint onArc = GridMouse::centre(25, 15);
    EXPECT_EQ(qv::test::colourAt(grid, onArc.x(), onArc.y()), 0x000000);
    qv::test::saveScreenshot(*editor, "symbol_editor_arc_back_after_tool");
}

TEST_F(SymbolEditorWindowTest, ThePointerSelectsMovesAndResizesWithHandles) {
    auto editor = newSymbol(1, 1);
    SymbolEditorModel& model = editor->model();
    pressTool(*editor, 3);
    GridMouse mouse(*editor);
    mouse.drag(4, 4, 12, 22);
    pressTool(*editor, 0);
    EXPECT_FALSE(find<QGroupBox>(*editor, "SSPanel8(0)")->isEnabled()) << "the palette rests with the pointer";
    // One press on the outline selects the box and drags it along.
    mouse.press(4, 10);
    mouse.move(6, 11);
    mouse.move(8, 12);
    mouse.release(8, 12);
    EXPECT_EQ(corners(model.At(1)), (Corners{8, 6, 16, 24}));
    EXPECT_EQ(model.At(1).Status, kStatusSelected);
    // The right middle handle moves only the right side.
    mouse.press(16, 15);
    EXPECT_EQ(text(*editor, "lblStatus"), QStringLiteral("Resizing Rectangle ..."));
    mouse.move(20, 3);
    mouse.release(25, 3);
    EXPECT_EQ(corners(model.At(1)), (Corners{8, 6, 25, 24}));
    qv::test::saveScreenshot(*editor, "symbol_editor_tool_pointer");
    // Moving the box past the edge stops at unit 30.
    mouse.press(12, 15);
    mouse.move(30, 15);
    mouse.release(30, 15);
    EXPECT_EQ(corners(model.At(1)), (Corners{13, 6, 30, 24}));
    // A click on empty space clears the selection.
    mouse.click(2, 28);
    EXPECT_EQ(model.SelectedCount(), 0);
}

TEST_F(SymbolEditorWindowTest, ResizingKeepsTheObjectsOwnColours) {
    auto editor = newSymbol(1, 1);
    pressTool(*editor, 4);
    QWidget* palette = find<QWidget>(*editor, "picPaletteFrame");
    // Swatch 12 (red) for the border, swatch 9 (blue) for the fill.
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(12, 3 + 12 * 21 + 10));
    QTest::mouseClick(palette, Qt::RightButton, {}, QPoint(12, 3 + 9 * 21 + 10));
    EXPECT_EQ(editor->model().CurrentColors[0], QBColor(12));
    EXPECT_EQ(editor->model().CurrentColors[1], QBColor(9));
    GridMouse mouse(*editor);
    mouse.drag(4, 4, 20, 20);
    // Other colours in the palette before the resize.
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(12, 3 + 2 * 21 + 10));
    QTest::mouseClick(palette, Qt::RightButton, {}, QPoint(12, 3 + 14 * 21 + 10));
    pressTool(*editor, 0);
    mouse.click(10, 10);
    mouse.press(20, 20);
    mouse.move(26, 27);
    mouse.release(26, 27);
    const SYMBOLDRAWEDIT_PACKED& o = editor->model().At(1);
    EXPECT_EQ(corners(o), (Corners{4, 4, 26, 27}));
    EXPECT_EQ(o.ForeColor, QBColor(12));
    EXPECT_EQ(o.FillColor, QBColor(9));
}

TEST_F(SymbolEditorWindowTest, CopyAndPasteOfALineGoToTheTopLeft) {
    auto editor = newSymbol(1, 1);
    pressTool(*editor, 2);
    GridMouse mouse(*editor);
    mouse.drag(20, 5, 10, 15);
    pressTool(*editor, 0);
    mouse.click(15, 10);
    ASSERT_EQ(editor->model().At(1).Status, kStatusSelected);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::keyClick(editor.get(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(editor.get(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(editor->model().Count(), 2);
    EXPECT_EQ(corners(editor->model().At(2)), (Corners{10, 0, 0, 10}));
    EXPECT_EQ(editor->model().At(2).Status, kStatusSelected);
    EXPECT_EQ(find<QAction>(*editor, "mnuEditPaste")->text(), QStringLiteral("Paste LINE"));
    // The clipboard outlives the editor.
    editor.reset();
    auto next = newSymbol(1, 1);
    next->SEMenuEditSelect(2);
    EXPECT_EQ(next->model().Count(), 1);
}

TEST_F(SymbolEditorWindowTest, TheToolBarTurnsTheFrameSoTheTopLeftGoesToTheTopRight) {
    auto editor = newSymbol(1, 1);
    pressTool(*editor, 1);
    GridMouse mouse(*editor);
    mouse.click(0, 0);
    QToolButton* turn = find<QToolButton>(*editor, "ribToolBar(5)");
    ASSERT_TRUE(turn->isEnabled());
    QTest::mouseClick(turn, Qt::LeftButton);
    EXPECT_EQ(editor->model().At(1).X1, 30);
    EXPECT_EQ(editor->model().At(1).Y1, 0);
}

// Refused at its drop, once: a key typed while it is drawn, which finds the
// items as they are for the symbol as dropped, tells nothing.
TEST_F(SymbolEditorWindowTest, TheTwoHundredAndFirstObjectDrawnIsRefused) {
    auto editor = newSymbol(1, 1);
    for (int i = 0; i < kMaxObjectsPerFrame; ++i) editor->model().AddObjectProcedure(0, 1, i % 31, i / 31, 0, 0);
    pressTool(*editor, 2);
    GridMouse mouse(*editor);
    mouse.press(1, 1);
    mouse.move(5, 5);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    qv::test::typeKey(QTest::Click, editor->windowHandle(), Qt::Key_Delete);
    EXPECT_TRUE(host.messageBoxes().empty());
    mouse.release(5, 5);
    EXPECT_EQ(editor->model().Count(), kMaxObjectsPerFrame);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The maximum of 200 objects per frame has been reached. The object cannot be added.");
}

TEST_F(SymbolEditorWindowTest, TheDisplayPropertiesStoreTheTextABAs16961) {
    auto editor = newSymbol(1, 1);
    pressTool(*editor, 10);
    GridMouse mouse(*editor);
    mouse.drag(5, 5, 25, 15);
    pressTool(*editor, 0);
    mouse.click(5, 10);
    ASSERT_EQ(editor->model().At(1).Status, kStatusSelected);
    bool fontShown = false;
    QString size;
    qv::test::onNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmSymbolObjectProperties"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Display Properties"));
        fontShown = dialog->findChild<QWidget*>("SSFrame7")->isVisible();
        size = dialog->findChild<QComboBox*>("cmbFontSize")->currentText();
        auto* textBox = dialog->findChild<QLineEdit*>("Text1");
        QTest::keyClicks(textBox, "AB");
        qv::test::saveScreenshot(*dialog, "symbol_editor_object_properties");
        QTest::mouseClick(dialog->findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    });
    editor->SEMenuEditSelect(12);
    EXPECT_TRUE(fontShown);
    EXPECT_EQ(size, QStringLiteral("10"));
    EXPECT_EQ(editor->model().At(1).FillColor, 16961);
    // Three blanks leave the text as it is; an emptied field clears it.
    qv::test::onNextModal([](QWidget* dialog) {
        auto* textBox = dialog->findChild<QLineEdit*>("Text1");
        textBox->setText("   ");
        QTest::mouseClick(dialog->findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    });
    editor->SEMenuEditSelect(12);
    EXPECT_EQ(editor->model().At(1).FillColor, 16961);
    qv::test::onNextModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("Text1")->clear();
        QTest::mouseClick(dialog->findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    });
    editor->SEMenuEditSelect(12);
    EXPECT_EQ(editor->model().At(1).FillColor, 0);
}

TEST_F(SymbolEditorWindowTest, ADisplayBitTheSelectionDoesNotShareIsSetOnAllByOneChoice) {
    auto editor = newSymbol(1, 1);
    SymbolEditorModel& model = editor->model();
    model.AddObjectProcedure(0, 2, 1, 1, 9, 1);
    model.AddObjectProcedure(0, 3, 1, 4, 9, 9);
    model.At(1).DisplayBits = 1 | 2;
    model.At(2).DisplayBits = 2;
    model.SelectAll();
    bool neither = false, runningNo = false, fillShown = true;
    qv::test::onNextModal([&](QWidget* dialog) {
        neither = !dialog->findChild<QRadioButton*>("optEditing(0)")->isChecked() &&
                  !dialog->findChild<QRadioButton*>("optEditing(1)")->isChecked();
        runningNo = dialog->findChild<QRadioButton*>("optRunning(1)")->isChecked();
        fillShown = dialog->findChild<QLabel*>("Label1(1)")->isVisible();
        dialog->findChild<QRadioButton*>("optEditing(0)")->click();
        QTest::mouseClick(dialog->findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    });
    editor->SEMenuEditSelect(12);
    EXPECT_TRUE(neither);
    EXPECT_TRUE(runningNo);
    EXPECT_FALSE(fillShown);
    EXPECT_EQ(model.At(1).DisplayBits, 2);
    EXPECT_EQ(model.At(2).DisplayBits, 2);
}

TEST_F(SymbolEditorWindowTest, SelectingAloneAsksNothingWhenTheEditorCloses) {
    writeSwitch();
    auto editor = openSymbol("SWITCH");
    GridMouse mouse(*editor);
    mouse.click(10, 15);
    ASSERT_EQ(editor->model().At(1).Status, kStatusSelected);
    editor->close();
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(SymbolEditorWindowTest, AChangedSymbolAsksAndCancelKeepsTheEditorOpen) {
    writeSwitch();
    auto editor = openSymbol("SWITCH");
    GridMouse mouse(*editor);
    mouse.drag(10, 15, 10, 20);  // moves the line
    host.answerNext(qv::mb::kIdCancel);
    editor->close();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The current symbol has changed. Would you like to save the changes?");
    EXPECT_TRUE(editor->isVisible());
    host.answerNext(qv::mb::kIdNo);
    editor->close();
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(SymbolEditorWindowTest, AChangeOfThePartDataAsksAndIsSaved) {
    writeSwitch();
    auto editor = openSymbol("SWITCH");
    ASSERT_FALSE(editor->LoadFailed());
    // Ok without a change of the part data is no change of the symbol.
    qv::test::onNextModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>("ssCommandButton(0)"), Qt::LeftButton);
    });
    QTest::mouseClick(find<QPushButton>(*editor, "SSCommand1(2)"), Qt::LeftButton);
    EXPECT_FALSE(editor->model().Changed());
    qv::test::onNextModal([](QWidget* dialog) {
        QLineEdit* oem = dialog->findChild<QLineEdit*>("txtAll(0)");
        oem->selectAll();
        QTest::keyClicks(oem, "AB-123");
        QTest::mouseClick(dialog->findChild<QPushButton*>("ssCommandButton(0)"), Qt::LeftButton);
    });
    QTest::mouseClick(find<QPushButton>(*editor, "SSCommand1(2)"), Qt::LeftButton);
    EXPECT_EQ(TrimmedField(editor->Properties().OemPartNumber, sizeof editor->Properties().OemPartNumber), "AB-123");
    EXPECT_TRUE(editor->model().Changed());
    host.answerNext(qv::mb::kIdYes);
    editor->close();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The current symbol has changed. Would you like to save the changes?");
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(saved.size(), 1u);
    auto reopened = openSymbol("SWITCH");
    ASSERT_FALSE(reopened->LoadFailed());
    EXPECT_EQ(TrimmedField(reopened->Properties().OemPartNumber, sizeof reopened->Properties().OemPartNumber),
              "AB-123");
    // After the save nothing is asked any more.
    EXPECT_FALSE(reopened->model().Changed());
    reopened->close();
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

TEST_F(SymbolEditorWindowTest, AFailedSaveKeepsTheEditorOpenWithTheDrawing) {
    writeSwitch();
    auto editor = openSymbol("SWITCH");
    pressTool(*editor, 5);
    GridMouse mouse(*editor);
    mouse.drag(2, 2, 12, 12);
    ASSERT_EQ(editor->model().Count(), 3);
    const std::string before = qv::test::readBytes(library);
    {
        // Another user holds the library while the editor closes with Yes.
        std::unique_ptr<LibrarySession> holder;
        ASSERT_EQ(LibrarySession::OpenForEditing(library, holder), LibraryOpenStatus::Ok);
        host.answerNext(qv::mb::kIdYes);
        editor->close();
    }
    EXPECT_TRUE(editor->isVisible()) << "the editor stays open after a failed save";
    EXPECT_EQ(editor->model().Count(), 3);
    EXPECT_TRUE(editor->model().Changed());
    EXPECT_EQ(qv::test::readBytes(library), before);
    ASSERT_GE(host.messageBoxes().size(), 2u);
    EXPECT_NE(host.messageBoxes()[1].text.find("is currently in use by another user"), std::string::npos);
    // Once the library is free the same close saves and ends.
    host.answerNext(qv::mb::kIdYes);
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, "SWITCH");
    EXPECT_EQ(saved[0].number, 1);
}

TEST_F(SymbolEditorWindowTest, SaveAsNamesANewSymbolAndSavesItIntoTheLibrary) {
    writeSwitch();
    auto editor = newSymbol(3, 2);
    pressTool(*editor, 2);
    GridMouse mouse(*editor);
    mouse.drag(0, 15, 30, 15);
    EXPECT_FALSE(find<QAction>(*editor, "mnuFileSave")->isEnabled()) << "a new symbol has no name to save under";
    int32_t rows = -1;
    qv::test::onNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmSymbolSaveAs"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save Symbol As..."));
        rows = static_cast<SymbolSaveAsDialog*>(dialog)->RowsShown();
        auto* name = dialog->findChild<QLineEdit*>("txtSymbolName");
        EXPECT_TRUE(name->text().isEmpty());
        QTest::keyClicks(name, "My Switch");
        qv::test::saveScreenshot(*dialog, "symbol_editor_save_as");
        QTest::mouseClick(dialog->findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    });
    QTest::mouseClick(find<QToolButton>(*editor, "ribToolBar(0)"), Qt::LeftButton);
    EXPECT_EQ(rows, 1) << "one symbol in the library, one row";
    EXPECT_EQ(editor->SymbolName(), "My Switch");
    EXPECT_TRUE(find<QAction>(*editor, "mnuFileSave")->isEnabled());
    EXPECT_EQ(text(*editor, "lblSymbolName"), QStringLiteral("My Switch"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].number, 2);
    EXPECT_FALSE(editor->model().Changed());
    // The Original picture shows what was saved.
    const QImage original = find<QWidget>(*editor, "picOriginal(0)")->grab().toImage();
    EXPECT_EQ(qv::test::colourAt(original, 20, 15), 0x000000);
    // Now Save writes under the name without asking.
    mouse.drag(15, 0, 15, 30);
    editor->SEMenuFileSelect(1);
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].number, 2);
}

// A gesture held on the grid: its tool, whether the box is selected first
// (its handles shown), where the button is pressed, passed and held, in
// units, and whether its drop changes the symbol (a rubber band selects).
struct HeldDrag {
    const char* what;
    bool selectFirst;
    int tool;
    std::array<int, 6> path;
    bool changes;
};

const HeldDrag kHeldDrags[] = {
    {"the box moved", false, 0, {4, 10, 6, 11, 8, 12}, true},
    {"the box resized by its right handle", true, 0, {12, 13, 16, 13, 20, 13}, true},
    {"a new box drawn", false, 3, {20, 2, 24, 6, 28, 9}, true},
    {"a rubber band", false, 0, {20, 25, 24, 27, 28, 29}, false},
};

bool sameObjects(const std::vector<SYMBOLDRAWEDIT_PACKED>& a, const std::vector<SYMBOLDRAWEDIT_PACKED>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0;
}

class HeldDragTest : public SymbolEditorWindowTest {
protected:
    void SetUp() override {
        SymbolEditorWindowTest::SetUp();
        env.AfterSave = [this](const SymbolToSave& symbol, const SymbolSaveOutcome&) { written = symbol.Objects; };
    }

    // A box (4, 4)-(12, 22) saved under a name of its own, the drag's tool
    // chosen and its button pressed and held.
    std::unique_ptr<SymbolEditorWindow> holdOn(const HeldDrag& d) {
        auto editor = newSymbol(1, 1);
        GridMouse mouse(*editor);
        pressTool(*editor, 3);
        mouse.drag(4, 4, 12, 22);
        pressTool(*editor, 0);
        qv::test::onNextModal([this](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>("txtSymbolName"), QStringLiteral("BOX %1").arg(++named));
            QTest::mouseClick(dialog->findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
        });
        trigger(*editor, "mnuFileSaveAs");
        if (d.selectFirst) mouse.click(4, 10);
        pressTool(*editor, d.tool);
        mouse.press(d.path[0], d.path[1]);
        mouse.move(d.path[2], d.path[3]);
        mouse.move(d.path[4], d.path[5]);
        return editor;
    }

    // What Save writes after the button is let go.
    std::vector<SYMBOLDRAWEDIT_PACKED> savedAfterTheDrop(const HeldDrag& d) {
        auto editor = holdOn(d);
        GridMouse(*editor).release(d.path[4], d.path[5]);
        trigger(*editor, "mnuFileSave");
        return written;
    }

    std::vector<SYMBOLDRAWEDIT_PACKED> written;
    int named = 0;
};

// Save reached by its keys while a drag is held on the grid saves the
// symbol at rest: the drag ends where the pointer left it, as its release
// ends it, and the library gets what a save after the drop gives it (it got
// the object moved or resized where it was taken up, marked as being
// dragged, and no new object). The release then changes nothing: the symbol
// stays saved.
TEST_F(HeldDragTest, ASaveWhileADragIsHeldSavesTheSymbolAtRest) {
    for (const HeldDrag& d : kHeldDrags) {
        SCOPED_TRACE(d.what);
        const std::vector<SYMBOLDRAWEDIT_PACKED> dropped = savedAfterTheDrop(d);
        auto editor = holdOn(d);
        trigger(*editor, "mnuFileSave");
        EXPECT_TRUE(sameObjects(written, dropped)) << "the library did not get the symbol as dropped";
        GridMouse(*editor).release(d.path[4], d.path[5]);
        EXPECT_FALSE(editor->model().Changed()) << "the release changed the symbol saved";
        trigger(*editor, "mnuFileSave");
        EXPECT_TRUE(sameObjects(written, dropped)) << "the symbol is not what was saved";
    }
}

// Closing the editor while a drag is held on the grid (Alt+F4 or the close
// box, File > Exit reached by its keys) ends the drag where the pointer
// left it, as a save does, and asks about the symbol as dropped: Yes writes
// what a save after the drop writes, No closes, Cancel keeps the editor
// with the drop. The close did nothing, and asked nothing, until the button
// was let go.
TEST_F(HeldDragTest, ClosingWhileADragIsHeldAsksAboutTheSymbolAsDropped) {
    const std::function<void(SymbolEditorWindow&)> ways[] = {
        [](SymbolEditorWindow& editor) { editor.close(); },
        [](SymbolEditorWindow& editor) { trigger(editor, "mnuFileExit"); },
    };
    const std::string question = "The current symbol has changed. Would you like to save the changes?";
    for (const HeldDrag& d : kHeldDrags) {
        SCOPED_TRACE(d.what);
        const std::vector<SYMBOLDRAWEDIT_PACKED> dropped = savedAfterTheDrop(d);
        const bool changes = d.changes;
        for (size_t way = 0; way < std::size(ways); ++way) {
            SCOPED_TRACE(way == 0 ? "the close box" : "File > Exit");
            for (const int32_t answer : {qv::mb::kIdCancel, qv::mb::kIdYes}) {
                auto editor = holdOn(d);
                const std::vector<SYMBOLDRAWEDIT_PACKED> before = written;
                host.clearRecords();
                if (changes) host.answerNext(answer);
                ways[way](*editor);
                std::vector<std::string> asked;
                for (const auto& box : host.messageBoxes()) asked.push_back(box.text);
                EXPECT_EQ(asked, changes ? std::vector<std::string>{question} : std::vector<std::string>{});
                const bool stays = changes && answer == qv::mb::kIdCancel;
                EXPECT_EQ(editor->isVisible(), stays);
                EXPECT_TRUE(sameObjects(written, changes && answer == qv::mb::kIdYes ? dropped : before));
                GridMouse(*editor).release(d.path[4], d.path[5]);
                if (!stays) continue;
                // Kept with the drop; the release finds no drag.
                trigger(*editor, "mnuFileSave");
                EXPECT_TRUE(sameObjects(written, dropped)) << "the drop was not kept";
            }
        }
    }
}

// A way out of a held gesture: a command reached by its keys, a menu, a
// window opened over the editor, each with what answers it.
struct HeldCommand {
    const char* what;
    std::function<void(SymbolEditorWindow&, qv::test::ScriptedHost&)> run;
};

void clickButton(QWidget* dialog, const char* name) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(name), Qt::LeftButton);
}

// A menu opened (by its letter, the button held) and left with nothing chosen.
void openAndClose(SymbolEditorWindow& editor, const char* menu) {
    auto* shown = editor.findChild<QMenu*>(menu);
    shown->popup(editor.mapToGlobal(QPoint(10, 10)));
    shown->close();
}

const HeldCommand kHeldCommands[] = {
    {"Save As, Cancel",
     [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) {
         qv::test::onNextModal([](QWidget* dialog) { clickButton(dialog, "SSCommand1(1)"); }, &editor);
         editor.SEMenuFileSelect(0);
     }},
    {"Save As, Ok under another name",
     [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) {
         static int others = 0;
         qv::test::onNextModal(
             [](QWidget* dialog) {
                 QTest::keyClicks(dialog->findChild<QLineEdit*>("txtSymbolName"),
                                  QStringLiteral("OTHER %1").arg(++others));
                 clickButton(dialog, "SSCommand1(0)");
             },
             &editor);
         editor.SEMenuFileSelect(0);
     }},
    {"Clear All Frames, No",
     [](SymbolEditorWindow& editor, qv::test::ScriptedHost& host) {
         host.answerNext(qv::mb::kIdNo);
         editor.SEMenuFileSelect(2);
     }},
    {"Clear All Frames, Yes",
     [](SymbolEditorWindow& editor, qv::test::ScriptedHost& host) {
         host.answerNext(qv::mb::kIdYes);
         editor.SEMenuFileSelect(2);
     }},
    {"Clear Frame, Yes",
     [](SymbolEditorWindow& editor, qv::test::ScriptedHost& host) {
         host.answerNext(qv::mb::kIdYes);
         editor.SEMenuEditSelect(11);
     }},
    {"Display Properties, Ok with the box unprinted",
     [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) {
         // No dialog for a band that selects nothing; its watch ends with
         // the editor.
         qv::test::onNextModal(
             [](QWidget* dialog) {
                 QTest::mouseClick(dialog->findChild<QRadioButton*>("optPrinting(1)"), Qt::LeftButton);
                 clickButton(dialog, "SSCommand1(0)");
             },
             &editor);
         editor.SEMenuEditSelect(12);
     }},
    {"Cut (Ctrl+X)", [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) { editor.SEMenuEditSelect(0); }},
    {"Delete", [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) { editor.SEMenuEditSelect(3); }},
    {"Select All (Ctrl+A)", [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) { editor.SEMenuEditSelect(10); }},
    {"Rotate Object +90", [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) { editor.SEMenuEditSelect(6); }},
    {"Rotate Frame -90", [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) { editor.SEMenuEditSelect(9); }},
    {"Help", [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) { editor.SEMenuHelpSelect(0); }},
    {"the File menu opened and left",
     [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) { openAndClose(editor, "mnuFile"); }},
    {"the Edit menu opened and left",
     [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) { openAndClose(editor, "mnuEdit"); }},
    {"the Help menu opened and left",
     [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) { openAndClose(editor, "mnuHelpMenu"); }},
    {"another window's dialog over the editor",
     [](SymbolEditorWindow& editor, qv::test::ScriptedHost&) {
         QDialog other(&editor);
         qv::test::onNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); }, &editor);
         other.exec();
     }},
};

// Every way out of a held gesture ends it first, where the pointer left
// it: the command acts on the symbol as dropped, Escape works again, the
// release that comes later elsewhere finds no drag (it selects nothing,
// moves nothing), and Save then writes what the same command after the
// drop gives; Escape while the button is held changes nothing. Save As
// cancelled, a menu left, a dialog over the editor left the drag held with
// no button: the outline followed the pointer, Escape did nothing and the
// next click dropped the object where it landed; a command from its keys
// acted under the dragged object.
TEST_F(HeldDragTest, EveryWayOutOfAHeldDragActsOnTheSymbolAsDropped) {
    int helpAsked = 0;
    env.Help = [&helpAsked](int32_t) { ++helpAsked; };
    for (const HeldDrag& d : kHeldDrags) {
        SCOPED_TRACE(d.what);
        for (const HeldCommand& c : kHeldCommands) {
            SCOPED_TRACE(c.what);
            // The command after the drop.
            auto dropped = holdOn(d);
            GridMouse(*dropped).release(d.path[4], d.path[5]);
            c.run(*dropped, host);
            host.forgetAnswers();
            QTest::keyClick(dropped.get(), Qt::Key_Escape);
            const int32_t selected = dropped->model().SelectedCount();
            GridMouse(*dropped).click(2, 2);
            trigger(*dropped, "mnuFileSave");
            const std::vector<SYMBOLDRAWEDIT_PACKED> expected = written;
            dropped.reset();

            auto editor = holdOn(d);
            // Escape while the button is held leaves the gesture as it is.
            const QString during = find<QLabel>(*editor, "lblStatus")->text();
            QTest::keyClick(editor.get(), Qt::Key_Escape);
            EXPECT_EQ(find<QLabel>(*editor, "lblStatus")->text(), during);
            c.run(*editor, host);
            host.forgetAnswers();
            EXPECT_FALSE(find<QLabel>(*editor, "lblStatus")->text().endsWith("...")) << "the gesture goes on";
            for (int32_t i = 1; i <= editor->model().Count(); ++i)
                EXPECT_NE(editor->model().At(i).Status, kStatusDragged) << "object " << i << " is still dragged";
            QTest::keyClick(editor.get(), Qt::Key_Escape);
            // The release, lost to the window or the menu, comes elsewhere
            // (a band from where the rubber band began takes in the box),
            // and the next click there.
            GridMouse mouse(*editor);
            mouse.move(2, 2);
            mouse.release(2, 2);
            EXPECT_EQ(editor->model().SelectedCount(), selected) << "the release selected";
            mouse.click(2, 2);
            trigger(*editor, "mnuFileSave");
            EXPECT_TRUE(sameObjects(written, expected)) << "the symbol is not as the command after the drop left it";
        }
    }
    EXPECT_GT(helpAsked, 0);
}

// An edit key of the editor's menus, typed as the window system gives it.
struct EditKey {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const EditKey kEditKeys[] = {{"Ctrl+X", Qt::Key_X, Qt::ControlModifier},
                             {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
                             {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                             {"Delete", Qt::Key_Delete, Qt::NoModifier},
                             {"Ctrl+A", Qt::Key_A, Qt::ControlModifier}};

// Each held gesture and, by key in the order above, whether the key's item
// is enabled for the symbol as dropped: the key then ends the gesture and
// acts; else nothing happens and the gesture goes on. The clipboard holds
// a line, so Paste always acts; a new box is not selected once drawn.
struct KeysUnderGesture {
    HeldDrag gesture;
    std::array<bool, std::size(kEditKeys)> acts;
};

const KeysUnderGesture kKeysUnderGestures[] = {
    {kHeldDrags[0], {true, true, true, true, true}},
    {kHeldDrags[1], {true, true, true, true, true}},
    {kHeldDrags[2], {false, false, true, false, true}},
    {kHeldDrags[3], {false, false, true, false, true}},
    {{"a rubber band with the box selected before", true, 0, {20, 25, 24, 27, 28, 29}, false},
     {false, false, true, false, true}},
};

// The edit keys typed to the window with the button held on the grid (as a
// user types them) act as they do after the drop: where their item is
// enabled for the symbol at rest, the gesture ends first where the pointer
// stands and the key acts on the symbol as dropped, and the release that
// comes later elsewhere finds no drag; where it is not, nothing happens and
// the gesture goes on to that release. Save then writes, and the clipboard
// holds, what the same key after the drop, or that release alone, leaves.
// The keys were matched against the items as the last press or release
// left them: a box taken up by the press that selected it kept Cut, Copy
// and Delete off, and they were lost under its move; a band begun after a
// selection kept them on, and Ctrl+X ended the band.
TEST_F(HeldDragTest, TheEditKeysTypedWhileADragIsHeldActOnTheSymbolAsDropped) {
    SYMBOLDRAWEDIT_PACKED line = qv::test::lineObject(1, 0, 0);
    line.Y2 = 10;
    const qv::app::DrawEditObjects aLine = {SYMBOLDRAWEDIT_PACKED{}, line};
    const auto type = [](SymbolEditorWindow& editor, const EditKey& k) {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        qv::test::typeKey(QTest::Click, editor.windowHandle(), k.key, k.modifiers);
    };
    const auto objects = [](SymbolEditorWindow& editor) { return editor.model().Objects.items(); };
    for (const KeysUnderGesture& row : kKeysUnderGestures) {
        const HeldDrag& d = row.gesture;
        SCOPED_TRACE(d.what);
        for (size_t k = 0; k < std::size(kEditKeys); ++k) {
            SCOPED_TRACE(kEditKeys[k].what);
            const bool acts = row.acts[k];
            // The key after the drop, or the release elsewhere alone.
            clipboard = aLine;
            auto dropped = holdOn(d);
            if (acts) {
                GridMouse(*dropped).release(d.path[4], d.path[5]);
                type(*dropped, kEditKeys[k]);
            } else {
                GridMouse(*dropped).move(2, 2);
                GridMouse(*dropped).release(2, 2);
            }
            const int32_t selected = dropped->model().SelectedCount();
            const qv::app::DrawEditObjects clipped = clipboard;
            QTest::keyClick(dropped.get(), Qt::Key_Escape);
            GridMouse(*dropped).click(2, 2);
            trigger(*dropped, "mnuFileSave");
            const std::vector<SYMBOLDRAWEDIT_PACKED> expected = written;
            dropped.reset();

            clipboard = aLine;
            auto editor = holdOn(d);
            const std::vector<SYMBOLDRAWEDIT_PACKED> held = objects(*editor);
            type(*editor, kEditKeys[k]);
            if (acts) {
                EXPECT_FALSE(find<QLabel>(*editor, "lblStatus")->text().endsWith("...")) << "the gesture goes on";
                for (int32_t i = 1; i <= editor->model().Count(); ++i)
                    EXPECT_NE(editor->model().At(i).Status, kStatusDragged) << "object " << i << " is still dragged";
            } else {
                EXPECT_TRUE(sameObjects(objects(*editor), held)) << "the symbol changed";
                EXPECT_TRUE(sameObjects(clipboard, aLine)) << "the clipboard changed";
            }
            GridMouse mouse(*editor);
            mouse.move(2, 2);
            mouse.release(2, 2);
            EXPECT_EQ(editor->model().SelectedCount(), selected);
            EXPECT_TRUE(sameObjects(clipboard, clipped)) << "the clipboard is not as after the drop";
            QTest::keyClick(editor.get(), Qt::Key_Escape);
            mouse.click(2, 2);
            trigger(*editor, "mnuFileSave");
            EXPECT_TRUE(sameObjects(written, expected)) << "the symbol is not as after the drop";
        }
    }
}

// The close question's Yes while an arc waits for its new points (after a
// resize) writes the arc as it stands, as Save from the menu or the tool
// bar does: it was written marked as being dragged.
TEST_F(SymbolEditorWindowTest, TheCloseQuestionsYesWritesAnArcWaitingForItsPointsAsItStands) {
    std::vector<SYMBOLDRAWEDIT_PACKED> written;
    env.AfterSave = [&written](const SymbolToSave& symbol, const SymbolSaveOutcome&) { written = symbol.Objects; };
    auto editor = newSymbol(1, 1);
    GridMouse mouse(*editor);
    drawSelectedArc(*editor, mouse);
    qv::test::onNextModal([](QWidget* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>("txtSymbolName"), QStringLiteral("ARC"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    });
    trigger(*editor, "mnuFileSaveAs");
    const std::vector<SYMBOLDRAWEDIT_PACKED> arcAlone = written;
    ASSERT_EQ(arcAlone.size(), 2u);
    pressTool(*editor, 2);
    mouse.drag(2, 28, 12, 28);
    pressTool(*editor, 0);
    mouse.click(25, 15);
    mouse.press(25, 25);
    mouse.move(27, 27);
    mouse.release(28, 28);
    ASSERT_EQ(editor->model().Arc.Step, 1);
    host.answerNext(qv::mb::kIdYes);
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(written.size(), 3u);
    EXPECT_TRUE(std::memcmp(&written[1], &arcAlone[1], sizeof written[1]) == 0) << "the arc as it was saved";
    EXPECT_EQ(written[1].Status, kStatusNone);
    EXPECT_EQ(written[2].Type, 2);
}

TEST_F(SymbolEditorWindowTest, OverwritingAsksAboutTheSymbolBeingSavedTo) {
    writeSwitch();
    std::vector<std::string> asked;
    env.UsedInDiagram = [&](const std::string& name) {
        asked.push_back(name);
        return true;
    };
    auto editor = newSymbol(3, 2);
    pressTool(*editor, 1);
    GridMouse(*editor).click(3, 3);
    qv::test::onNextModal([](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("txtSymbolName");
        QTest::keyClicks(name, "switch");
        QTest::mouseClick(dialog->findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    });
    host.answerNext(qv::mb::kIdYes);
    host.answerNext(qv::mb::kIdYes);
    editor->SEMenuFileSelect(0);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text, "This symbol already exists. Do you wish to overwrite?");
    EXPECT_EQ(host.messageBoxes()[1].text.rfind("This symbol is currently being used in the diagram.", 0), 0u);
    EXPECT_EQ(asked, (std::vector<std::string>{"switch"})) << "the name saved to, not the editor's own";
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].number, 1);
}

TEST_F(SymbolEditorWindowTest, TheContextMenuRunsTheEditCommands) {
    auto editor = newSymbol(1, 1);
    pressTool(*editor, 3);
    GridMouse mouse(*editor);
    mouse.drag(2, 2, 9, 5);
    pressTool(*editor, 0);
    qv::test::onNextPopup("mnuEditorRotatePlus");
    mouse.press(2, 3, Qt::RightButton);
    mouse.release(2, 3, Qt::RightButton);
    // The 8 x 4 box turned a quarter about its centre.
    EXPECT_EQ(corners(editor->model().At(1)), (Corners{4, 0, 7, 7}));
    qv::test::onNextPopup("mnuEditorDelete");
    mouse.press(4, 4, Qt::RightButton);
    mouse.release(4, 4, Qt::RightButton);
    EXPECT_EQ(editor->model().Count(), 0);
}

TEST_F(SymbolEditorWindowTest, ARubberBandSelectsAGroupThatMovesAsOne) {
    auto editor = newSymbol(1, 1);
    GridMouse mouse(*editor);
    pressTool(*editor, 2);
    mouse.drag(5, 5, 10, 5);
    pressTool(*editor, 3);
    mouse.drag(5, 8, 10, 12);
    pressTool(*editor, 0);
    mouse.drag(3, 3, 14, 14);
    SymbolEditorModel& model = editor->model();
    EXPECT_TRUE(model.HasGroup());
    EXPECT_EQ(text(*editor, "lblStatus"), QStringLiteral("Group selected."));
    mouse.press(7, 7);
    mouse.move(20, 25);
    mouse.move(28, 29);
    mouse.release(28, 29);
    EXPECT_EQ(corners(model.At(1)), (Corners{25, 23, 30, 23}));
    EXPECT_EQ(corners(model.At(2)), (Corners{25, 26, 30, 30}));
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(model.HasGroup());
}

TEST_F(SymbolEditorWindowTest, ThePointerCellAndTheClearQuestions) {
    auto editor = newSymbol(1, 1);
    GridMouse mouse(*editor);
    mouse.move(0, 0);
    EXPECT_EQ(text(*editor, "Label2"), QStringLiteral("1,1"));
    mouse.move(30, 30);
    EXPECT_EQ(text(*editor, "Label2"), QStringLiteral("31,31"));
    // Clearing an empty symbol asks nothing.
    editor->SEMenuFileSelect(2);
    EXPECT_TRUE(host.messageBoxes().empty());
    pressTool(*editor, 1);
    mouse.click(4, 4);
    editor->SEMenuEditSelect(11);
    EXPECT_EQ(host.messageBoxes().back().text, "Do you wish to discard the contents of the current frame?");
    EXPECT_EQ(editor->model().Count(), 1) << "No keeps the frame";
    host.answerNext(qv::mb::kIdYes);
    editor->SEMenuFileSelect(2);
    EXPECT_EQ(host.messageBoxes().back().text, "Do you wish to have all frames cleared?");
    EXPECT_EQ(editor->model().Count(), 0);
    EXPECT_FALSE(editor->model().Changed()) << "a new symbol cleared is as empty as it started";
}

TEST_F(SymbolEditorWindowTest, EightBitNamesShowAsTheirCharacters) {
    qv::test::writeLibrary(library, "Bibliothek \xC4", {{"SCHALTER \xD6", 2, 3, qv::test::recordOf(1)}});
    env.LibraryDescription = "Bibliothek \xC4";
    auto editor = openSymbol("schalter \xD6");
    ASSERT_FALSE(editor->LoadFailed());
    EXPECT_EQ(text(*editor, "lblSymbolName"), QString::fromUtf8("SCHALTER \u00D6"));
    EXPECT_EQ(text(*editor, "lblLibraryName"), QString::fromUtf8("Bibliothek \u00C4"));
    EXPECT_EQ(editor->SymbolName(), "SCHALTER \xD6");
}

TEST_F(SymbolEditorWindowTest, ASymbolThatIsNotInTheLibraryOpensNoEditor) {
    auto editor = openSymbol("MISSING");
    EXPECT_TRUE(editor->LoadFailed());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "An unknown error has occured while accessing the library [EDIT.SLB].");
}

}  // namespace
