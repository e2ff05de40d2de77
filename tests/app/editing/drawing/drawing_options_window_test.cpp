/*
 * Drives the drawing options window through its own controls and checks what it shows and what its
 * commands do to the drawing objects. The usual path is to add objects, select them, open the
 * window with options(), find a control by its object name, press it and read the objects back. An
 * open window does not notice objects written straight into the document, so the tests refill it
 * with Setup or UpdateDrawingToolOptions. A second fixture sets the host's clock by hand to time
 * the steps of a held button.
 */
#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <filesystem>
#include <functional>
#include <map>

#include "app/core/context/fonts.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/editing/drawing/drawing_options_window.h"
#include "app/editing/drawing/picture_loading.h"
#include "app/files/picture_files.h"
#include "app/editing/drawing/text_object_edit.h"
#include "app/shell/window/application.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/poll_tick.h"
#include "app/shell/window/toolbar_commands.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/support/gui_support.h"
#include "tests/support/typed_text.h"
#include "tests/support/window_system_keys.h"

namespace {

using qv::test::DrawingTest;
using namespace qv::app;
using namespace qv::test;

// The fixture shares its name with the test suite; the window itself is a
// DrawingToolOptionsWindow. Controls are looked up by object names such as Picture2(3) or
// ribMove(0), so a control renamed in the window breaks these tests when they run, not when they
// compile.
class DrawingOptionsWindow : public DrawingTest {
protected:
    // Opens the window by its command and then lets pending events run, so that layout and
    // visibility are settled before a test reads them. The reference stays good after the window
    // is closed, because closing hides the window and keeps the object.
    DrawingToolOptionsWindow& options() {
        ShowDrawingOptionsCommand(*app);
        DrawingToolOptionsWindow* w = FindDrawingToolOptions(*app);
        EXPECT_NE(w, nullptr);
        QApplication::processEvents();
        return *w;
    }
    // The default QWidget is enough for clicks, geometry and the enabled state; a test names a
    // concrete class where it needs that class's own calls, and the lookup then also requires that
    // class. GoogleTest's ASSERT macros need a function returning void, so a missing control is
    // reported by name with EXPECT and null is returned.
    template <class T = QWidget>
    T* in(DrawingToolOptionsWindow& w, const QString& name) {
        T* found = w.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Asks whether the section would be visible with the window open, so the answer does not
    // depend on the window itself being on the screen. The sections used here are 2 line styles, 3
    // text, 4 background, 5 colours, 6 picture and 7 auto resize.
    bool shown(DrawingToolOptionsWindow& w, int section) {
        return in<QWidget>(w, QStringLiteral("Picture2(%1)").arg(section))->isVisibleTo(&w);
    }
    // The type is used directly as an index, so it must be zero or more and inside the table.
    // Blanks around a name are cut before it is compared with the window's title.
    QString typeName(int32_t type) {
        return QString::fromStdString(app->shell.Global.DrawingObjectTypeNames[static_cast<size_t>(type)]).trimmed();
    }
    // Selects the objects as a rubber band around all of them would.
    void selectAll() {
        // The band runs from the origin to the full display size. The update after it makes the
        // window follow the new selection.
        SelectObjectsInRubberBand(*app, 0, {0, 0}, {GETDISPLAYTOTALSIZEX(0), GETDISPLAYTOTALSIZEY(0)}, 0);
        UpdateDrawingToolOptions(*app, true);
    }
    // The colour number has red in its lowest byte and blue in its third: 0x0000FF becomes
    // QColor(255, 0, 0).
    static QColor swatchColour(int index) {
        const int32_t bgr = QBColor(index);
        return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    }
};

// Tool is the number given to DrawMenuCommand, Type the object type the window should describe for
// it, and Name goes into the failure trace and the name of the screenshot.
struct ToolShot {
    int32_t Tool;
    int32_t Type;
    const char* Name;
};

const ToolShot kToolShots[] = {
    {kLineTool, 2, "line"},           {kCircleTool, 17, "circle"},
    {kEllipseTool, 5, "ellipse"},     {kBoxTool, 15, "square"},
    {kRectangleTool, 3, "rectangle"}, {kRoundedBoxTool, 19, "rounded_square"},
    {kRoundedRectangleTool, 8, "rounded_rectangle"}, {kTextTool, 10, "text_box"},
    {kPictureTool, 13, "picture"},    {kPageCountTool, 14, "page_count"},
};

TEST_F(DrawingOptionsWindow, InToolModeItShowsWhatTheNextObjectGets) {
    // No object exists in this test, so what the window shows can come from the chosen tool alone.
    for (const ToolShot& shot : kToolShots) {
        SCOPED_TRACE(shot.Name);
        DrawMenuCommand(*app, shot.Tool);
        DrawingToolOptionsWindow& w = options();
        EXPECT_EQ(w.ShownFlag(), 1);
        // The text box and the page count share the text section. They have no line styles, and
        // neither has the picture.
        const bool text = shot.Type == 10 || shot.Type == 14;
        if (shot.Type == 13) { EXPECT_EQ(w.windowTitle(), QStringLiteral("Picture Box")); }
        else if (shot.Type == 10) EXPECT_EQ(w.windowTitle(), QStringLiteral("Text Box"));
        else if (shot.Type == 14) EXPECT_EQ(w.windowTitle(), QStringLiteral("Page Count"));
        else EXPECT_EQ(w.windowTitle(), typeName(shot.Type));
        EXPECT_EQ(shown(w, 3), text) << "text";
        EXPECT_EQ(shown(w, 2), !text && shot.Type != 13) << "line style";
        EXPECT_EQ(shown(w, 6), shot.Type == 13) << "picture";
        // The column's commands are for a selection.
        EXPECT_FALSE(in(w, QStringLiteral("ribMove(0)"))->isEnabled());
        EXPECT_FALSE(in(w, QStringLiteral("ribNextObject(0)"))->isEnabled());
        EXPECT_FALSE(in(w, QStringLiteral("chkLocked"))->isEnabled());
        saveWindowShot(w, std::string("drawing_tool_") + shot.Name);
        // Ends the tool so that the next round starts without one.
        CancelDrawingTool(*app, 0);
    }
}

TEST_F(DrawingOptionsWindow, TheSolidOptionTurnsTheRectangleToolFilled) {
    DrawMenuCommand(*app, kRectangleTool);
    DrawingToolOptionsWindow& w = options();
    // The fill choice acts on the tool already chosen: its type goes from 3, the open rectangle,
    // to 4, the filled one, without the tool being picked again.
    in<QRadioButton>(w, QStringLiteral("optFillType(1)"))->click();
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 4);
    EXPECT_EQ(app->editing.CurrentDrawingTool.FillType, 1);
    // The drag goes from the top left of one symbol box to the bottom right of another, which
    // gives the rectangle both a width and a height. A rectangle lacking either is not a valid new
    // object.
    const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(3, 1, 3);
    drag({a.Left, a.Top}, {b.Right, b.Bottom});
    EXPECT_EQ(object(1).Type, 4) << "the rectangle drawn is filled";
    // The next rectangle tool is filled too until Transparent is chosen.
    DrawMenuCommand(*app, kRectangleTool);
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 4);
    in<QRadioButton>(options(), QStringLiteral("optFillType(0)"))->click();
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 3);
}

struct KindShot {
    int32_t Type;
    const char* Name;
};

TEST_F(DrawingOptionsWindow, InSelectionModeItShowsEachKindOfObject) {
    const KindShot kinds[] = {{2, "line"},       {3, "rectangle"}, {4, "filled_rectangle"}, {5, "ellipse"},
                              {17, "circle"},    {8, "rounded_rectangle"}, {10, "text_box"}, {13, "picture"},
                              {14, "page_count"}};
    for (const KindShot& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        // Empties the object array, so that the object added next is the one object there and the
        // window's title names its type alone.
        SIZEDRAWINGOBJECTARRAY(0, 0);
        const int32_t n = addObject(kind.Type, cellsBox(3, 3, 4, 4));
        select(n);
        DrawingToolOptionsWindow& w = options();
        EXPECT_EQ(w.ShownFlag(), 1);
        const QString title = kind.Type == 10   ? QStringLiteral("Text Box")
                              : kind.Type == 13 ? QStringLiteral("Picture Box")
                              : kind.Type == 14 ? QStringLiteral("Page Count")
                                                : typeName(kind.Type);
        EXPECT_EQ(w.windowTitle(), title);
        EXPECT_TRUE(in(w, QStringLiteral("ribMove(0)"))->isEnabled());
        // A picture box can be moved but not sized from here, while the other kinds allow both.
        EXPECT_EQ(in(w, QStringLiteral("ribSize(0)"))->isEnabled(), kind.Type != 13);
        EXPECT_EQ(shown(w, 6), kind.Type == 13) << "the picture section";
        if (kind.Type == 13) {
            EXPECT_TRUE(in(w, QStringLiteral("cmdLoadPicture"))->isEnabled());
        }
        // Types 3, 4, 5, 17 and 8 have a background to choose. The line, the text box, the picture
        // and the page count do not.
        EXPECT_EQ(shown(w, 4), kind.Type == 3 || kind.Type == 4 || kind.Type == 5 || kind.Type == 17 || kind.Type == 8)
            << "the background section for types with a filled twin";
        saveWindowShot(w, std::string("drawing_options_") + kind.Name);
        ClearAllSelections(*app);
    }
}

// Follows the title through one pair of objects as their types are rewritten: 3 with 5 gives
// "Mixed Drawing Objects", 3 with 3 the plural of the type's name, and 10 with 13 "Mixed Objects".
TEST_F(DrawingOptionsWindow, CaptionsNameTheSelection) {
    const int32_t a = addObject(3, cellsBox(2, 2, 2, 2));
    const int32_t b = addObject(5, cellsBox(4, 4, 4, 4));
    selectAll();
    DrawingToolOptionsWindow& w = options();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mixed Drawing Objects"));
    // The structure is read after the selection was made and written back whole, so its Status
    // goes back with it and the object stays selected while its type changes.
    SYMBOLDRAWEDIT o = object(b);
    o.Type = 3;
    SETDRAWINGOBJECTSTRUCTURE(0, b, &o);
    // Writing the structure tells the window nothing, so it has to be filled again before its
    // title is read.
    w.Setup();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Multiple ") + typeName(3) + QStringLiteral("s"));
    o.Type = 13;
    SETDRAWINGOBJECTSTRUCTURE(0, b, &o);
    // Read afresh from the other object; writing back the structure still held in o would put the
    // second object's position on the first.
    o = object(a);
    o.Type = 10;
    SETDRAWINGOBJECTSTRUCTURE(0, a, &o);
    w.Setup();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mixed Objects"));
    EXPECT_FALSE(shown(w, 5)) << "no colours with a picture";
    EXPECT_FALSE(shown(w, 7)) << "no auto resize with a picture";
    saveWindowShot(w, "drawing_options_mixed_objects");
    // Cells and objects together: only a message.
    ASSERT_TRUE(HighlightCellBlock(*app, 1, 1, 2, 2, true) || true);
    // A nonzero Flag marks the cell block as selected, beside the two objects still selected. The
    // window then has no options to offer, and ShownFlag turns to -1, its value whenever a message
    // takes their place.
    app->editing.CurrentHighlightArea[0].Flag = 1;
    UpdateDrawingToolOptions(*app, true);
    EXPECT_EQ(w.ShownFlag(), -1);
    EXPECT_EQ(in<QLabel>(w, QStringLiteral("SSPanel1(4)"))->text(),
              QStringLiteral("Mixed Symbol Cells And Drawing Objects"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Drawing Object Options"));
    saveWindowShot(w, "drawing_options_message");
    // The cell block goes first and the objects after it, so that the last message stands for an
    // empty selection and not for cells alone.
    app->editing.CurrentHighlightArea[0].Flag = 0;
    ClearAllSelections(*app);
    UpdateDrawingToolOptions(*app, false);
    EXPECT_EQ(in<QLabel>(w, QStringLiteral("SSPanel1(4)"))->text(), QStringLiteral("No Drawing Objects Selected"));
}

TEST_F(DrawingOptionsWindow, ThePaletteColoursTheSelection) {
    const int32_t n = addObject(4, cellsBox(3, 3, 4, 4));
    select(n);
    DrawingToolOptionsWindow& w = options();
    QWidget* palette = in(w, QStringLiteral("Picture1(0)"));
    // Swatch 4 (red) is the fifth of the first row: 3 + 4 x 17 + 8.
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(3 + 4 * 17 + 8, 11));
    EXPECT_EQ(object(n).ForeColor, QBColor(4));
    // Swatch 10 is the third of the second row, as each row holds eight: x is 3 + 2 x 17 + 8 = 45
    // and y is 3 + 17 + 8 = 28. The left button sets ForeColor and the right button FillColor.
    QTest::mouseClick(palette, Qt::RightButton, {}, QPoint(3 + 2 * 17 + 8, 3 + 17 + 8));
    EXPECT_EQ(object(n).FillColor, QBColor(10));
    EXPECT_EQ(in<QLabel>(w, QStringLiteral("lblColor(1)"))->palette().color(QPalette::Window), swatchColour(10));
    // Off the swatches nothing happens.
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(object(n).ForeColor, QBColor(4));
}

TEST_F(DrawingOptionsWindow, ALockedObjectLeavesOnlyLockedAndTheNextObjectButtons) {
    // The last argument gives the object its Flags; the bit of value 1 is the lock.
    const int32_t n = addObject(3, cellsBox(3, 3, 4, 4), 1);
    select(n);
    DrawingToolOptionsWindow& w = options();
    EXPECT_TRUE(in<QCheckBox>(w, QStringLiteral("chkLocked"))->isChecked());
    EXPECT_FALSE(in(w, QStringLiteral("ribMove(0)"))->isEnabled());
    EXPECT_FALSE(in(w, QStringLiteral("ribSize(0)"))->isEnabled());
    EXPECT_FALSE(in(w, QStringLiteral("optLine(0)"))->isEnabled());
    EXPECT_TRUE(in(w, QStringLiteral("ribNextObject(0)"))->isEnabled());
    saveWindowShot(w, "drawing_options_locked");
    // The click clears the lock bit and also enables the other controls at once. No Setup is
    // called in between, so the window has to refresh itself.
    in<QCheckBox>(w, QStringLiteral("chkLocked"))->click();
    EXPECT_EQ(object(n).Flags & 1, 0);
    EXPECT_TRUE(in(w, QStringLiteral("ribMove(0)"))->isEnabled());
    EXPECT_TRUE(in(w, QStringLiteral("optLine(0)"))->isEnabled());
}

TEST_F(DrawingOptionsWindow, LineStyleAndAutoResizeChangeTheSelection) {
    const int32_t n = addObject(3, cellsBox(3, 3, 4, 4));
    select(n);
    DrawingToolOptionsWindow& w = options();
    // The option's index is the line style itself, so optLine(3) stores 3. Auto resize is the bit
    // of value 2 in Flags, beside the lock bit of value 1.
    in<QRadioButton>(w, QStringLiteral("optLine(3)"))->click();
    EXPECT_EQ(object(n).LineStyle, 3);
    in<QCheckBox>(w, QStringLiteral("chkAutoResize"))->click();
    EXPECT_EQ(object(n).Flags & 2, 2);
}

TEST_F(DrawingOptionsWindow, MixedBoldShowsItsOwnPictureAndAPressSetsItOnAll) {
    const int32_t a = addObject(10, cellsBox(2, 2, 3, 4));
    addObject(10, cellsBox(5, 2, 6, 4));
    SYMBOLDRAWEDIT o = object(a);
    // Bold is the bit of value 16. One text box has it and the other does not, which is what makes
    // the button mixed.
    o.FontFlags = 16;
    SETDRAWINGOBJECTSTRUCTURE(0, a, &o);
    selectAll();
    DrawingToolOptionsWindow& w = options();
    auto* bold = in<QToolButton>(w, QStringLiteral("ribTextBold"));
    EXPECT_TRUE(bold->property("mixed").toBool());
    EXPECT_FALSE(bold->isChecked());
    // A press on a mixed button sets the bit on both objects. Flipping the bit of each object
    // would leave them different, with the first one losing its bold.
    bold->click();
    EXPECT_FALSE(bold->property("mixed").toBool());
    EXPECT_EQ(object(1).FontFlags & 16, 16);
    EXPECT_EQ(object(2).FontFlags & 16, 16);
}

// FontFlags packs several choices into one number. Values 1 and 2 are centre and right, 4 and 8
// are middle and bottom, none of them means left or top, and 16 is bold. A click has to replace
// the bits of its own axis and keep the rest.
TEST_F(DrawingOptionsWindow, AnAlignmentClickChangesOnlyItsAxisOfEachObject) {
    const int32_t a = addObject(10, cellsBox(2, 2, 3, 4));
    const int32_t b = addObject(10, cellsBox(5, 2, 6, 4));
    SYMBOLDRAWEDIT o = object(a);
    o.FontFlags = 2 | 8;  // right, bottom
    SETDRAWINGOBJECTSTRUCTURE(0, a, &o);
    o = object(b);
    o.FontFlags = 1 | 16;  // centre, top, bold
    SETDRAWINGOBJECTSTRUCTURE(0, b, &o);
    selectAll();
    DrawingToolOptionsWindow& w = options();
    // Clears the bits 1 and 2 of each object: 10 (right, bottom) becomes 8, and 17 (centre, top,
    // bold) becomes 16.
    in<QRadioButton>(w, QStringLiteral("optHAlign(0)"))->click();
    EXPECT_EQ(object(a).FontFlags, 8) << "left, still bottom";
    EXPECT_EQ(object(b).FontFlags, 16) << "left, still top and bold";
    // Puts 4 in the place of the vertical bits: 8 becomes 4, and 16 becomes 20 with bold kept.
    in<QRadioButton>(w, QStringLiteral("optVAlign(1)"))->click();
    EXPECT_EQ(object(a).FontFlags, 4);
    EXPECT_EQ(object(b).FontFlags, 16 | 4);
}

TEST_F(DrawingOptionsWindow, TextTypedForTwoTextBoxesGoesToBothWhenTheTimerFires) {
    const int32_t a = addObject(10, cellsBox(2, 2, 3, 4));
    const int32_t b = addObject(10, cellsBox(5, 2, 6, 4));
    SYMBOLDRAWEDIT o = object(a);
    // The text goes into the drawing text array, and the object keeps the index that comes back.
    // The two boxes get different texts, so the window has no common text to show.
    o.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, "one", 0);
    SETDRAWINGOBJECTSTRUCTURE(0, a, &o);
    o = object(b);
    o.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, "two", 0);
    SETDRAWINGOBJECTSTRUCTURE(0, b, &o);
    selectAll();
    DrawingToolOptionsWindow& w = options();
    auto* text = in<QPlainTextEdit>(w, QStringLiteral("Text1"));
    EXPECT_TRUE(text->toPlainText().isEmpty()) << "different texts show none";
    // Picture2(0) holds the stacked sections. A window as tall as it has nothing to scroll, so the
    // bar is disabled.
    w.resize(w.width(), in(w, QStringLiteral("Picture2(0)"))->height());
    QApplication::processEvents();
    EXPECT_FALSE(in(w, QStringLiteral("VScroll1"))->isEnabled()) << "everything fits";
    saveWindowShot(w, "drawing_options_text_boxes");
    QTest::keyClicks(text, "Pump 1");
    auto* timer = w.findChild<QTimer*>(QStringLiteral("tmrTextEnter"));
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(DrawingObjectText(0, object(a).TextIndex), "one") << "nothing before the timer fires";
    // Waits a little longer than the timer's interval, so that a slow event loop does not fail the
    // test.
    QTest::qWait(timer->interval() + 100);
    EXPECT_EQ(DrawingObjectText(0, object(a).TextIndex), "Pump 1");
    EXPECT_EQ(DrawingObjectText(0, object(b).TextIndex), "Pump 1");
}

// The text is stored while it is typed: the letters it cannot keep are told
// at the first of them, once what was typed is stored, and once for the
// text the window shows.
TEST_F(DrawingOptionsWindow, LettersThatCannotBeKeptAreToldOnceTheTextIsStored) {
    const int32_t a = addObject(10, cellsBox(2, 2, 3, 4));
    selectAll();
    DrawingToolOptionsWindow& w = options();
    auto* text = in<QPlainTextEdit>(w, QStringLiteral("Text1"));
    auto* timer = w.findChild<QTimer*>(QStringLiteral("tmrTextEnter"));
    // Drops the messages recorded so far, so that the counts below start at zero.
    host.clearRecords();
    typeText(text, QStringLiteral("Pump \u03A9"));  // "Pump Ω"
    QApplication::processEvents();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, UnkeptCharactersMessage("\u03A9"));
    EXPECT_EQ(DrawingObjectText(0, object(a).TextIndex), "Pump ?") << "stored before it is told";
    // Storing the text for the message also ends the wait, so the same text is not stored a second
    // time by the timer.
    EXPECT_FALSE(timer->isActive());
    // More such letters in the same text, across pauses: no second message.
    typeText(text, QStringLiteral(" \u0416"));
    QTest::qWait(timer->interval() + 100);
    typeText(text, QStringLiteral("\u65E5"));
    QTest::qWait(timer->interval() + 100);
    EXPECT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(DrawingObjectText(0, object(a).TextIndex), "Pump ? ??");
    // The window showing the selection anew starts another edit.
    UpdateDrawingToolOptions(*app, true);
    typeText(text, QStringLiteral("\u03A3"));
    QApplication::processEvents();
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[1].text, UnkeptCharactersMessage("\u03A3"));
    // The text tool's text: told as it is typed, before any box gets it.
    DrawMenuCommand(*app, kTextTool);
    DrawingToolOptionsWindow& tool = options();
    typeText(in<QPlainTextEdit>(tool, QStringLiteral("Text1")), QStringLiteral("\u0410"));
    QApplication::processEvents();
    ASSERT_EQ(host.messageBoxes().size(), 3u);
    EXPECT_EQ(host.messageBoxes()[2].text, UnkeptCharactersMessage("\u0410"));
    CancelDrawingTool(*app, 0);
}

TEST_F(DrawingOptionsWindow, AFontAndSizeChangeTheSelectedTextBoxes) {
    const int32_t n = addObject(10, cellsBox(2, 2, 3, 4));
    select(n);
    DrawingToolOptionsWindow& w = options();
    auto* fonts = in<QComboBox>(w, QStringLiteral("cmbTextFont(1)"));
    // The font's place in the list depends on the fonts installed, so it is looked up, and the
    // test stops here if Courier New is missing.
    const int courier = fonts->findText(QStringLiteral("Courier New"));
    ASSERT_GE(courier, 0);
    fonts->setCurrentIndex(courier);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // signal is emitted by hand to stand for that choice.
    emit fonts->activated(courier);
    EXPECT_EQ(FontTableName(object(n).FontIndex), "Courier New");
    auto* sizes = in<QComboBox>(w, QStringLiteral("cmbTextSize(0)"));
    const int twelve = sizes->findText(QStringLiteral("12"));
    ASSERT_GE(twelve, 0);
    sizes->setCurrentIndex(twelve);
    emit sizes->activated(twelve);
    EXPECT_EQ(object(n).FontSize, 12);
    // A text object has no pen, and its LineStyle holds the line height instead. SetMainFont
    // returns the height for the same font and size, so the two must agree after either choice.
    EXPECT_EQ(object(n).LineStyle, SetMainFont("Courier New", 12, 0)) << "the line height follows";
}

TEST_F(DrawingOptionsWindow, ProportionalObjectsPutTheSizeButtonsAtTheCorners) {
    const int32_t circle = addObject(17, cellsBox(3, 3, 4, 4));
    select(circle);
    DrawingToolOptionsWindow& w = options();
    const QRect out = in(w, QStringLiteral("imgMainResize(0)"))->geometry();
    const QRect inner = in(w, QStringLiteral("imgMainResize(1)"))->geometry();
    const int size = in(w, QStringLiteral("ribSize(0)"))->width();
    // The numbers are the picture each of the eight size buttons should carry. A circle keeps its
    // proportions, so its buttons show corner pictures 9 to 12 where the rectangle below has side
    // pictures 1 to 4.
    const int corner[8] = {10, 9, 12, 11, 12, 11, 10, 9};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(in(w, QStringLiteral("ribSize(%1)").arg(i))->property("picture").toInt(), corner[i]) << i;
    // With the offset -size + 1 the button's last pixel in both directions falls on the frame's
    // own top left pixel, so the button touches the corner.
    EXPECT_EQ(in(w, QStringLiteral("ribSize(0)"))->pos(), out.topLeft() + QPoint(-size + 1, -size + 1));
    EXPECT_EQ(in(w, QStringLiteral("ribSize(6)"))->pos(), inner.topLeft() + QPoint(22, 21));
    EXPECT_EQ(in(w, QStringLiteral("imgMainResize(0)"))->property("picture").toInt(), 5);
    saveWindowShot(w, "drawing_options_circle");
    ClearAllSelections(*app);
    const int32_t box = addObject(3, cellsBox(6, 3, 7, 4));
    select(box);
    // The window is already open and the selection has changed, so it is filled again before the
    // pictures and positions are read.
    w.Setup();
    const int sides[8] = {1, 2, 3, 4, 2, 1, 4, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(in(w, QStringLiteral("ribSize(%1)").arg(i))->property("picture").toInt(), sides[i]) << i;
    // The button now sits on the top side: it ends just above the frame, and its middle is 11
    // pixels from the frame's left edge.
    EXPECT_EQ(in(w, QStringLiteral("ribSize(0)"))->pos(), out.topLeft() + QPoint(11 - size / 2, -size));
    EXPECT_EQ(in(w, QStringLiteral("ribSize(3)"))->toolTip(), QStringLiteral("Move right side out"));
}

TEST_F(DrawingOptionsWindow, PasteIsDisabledWhileADrawingToolIsChosen) {
    // Nonzero clipboard content is what makes Paste possible at all. It stays set through both
    // halves of the test, so the chosen tool is the one reason for the line being disabled.
    app->interaction.ClipboardContent = 1;
    DrawMenuCommand(*app, kRectangleTool);
    DrawingToolOptionsWindow& w = options();
    EXPECT_FALSE(in(w, QStringLiteral("pnlMenu(2)"))->isEnabled());
    CancelDrawingTool(*app, 0);
    select(addObject(3, cellsBox(3, 3, 4, 4)));
    w.Setup();
    EXPECT_TRUE(in(w, QStringLiteral("pnlMenu(2)"))->isEnabled());
    // Cleared again, as the content was set by hand and nothing was copied.
    app->interaction.ClipboardContent = 0;
}

TEST_F(DrawingOptionsWindow, TheEditLinesRunTheEditCommands) {
    std::vector<int32_t> commands;
    // The hook takes the place of the edit commands, so the numbers are noted and nothing is cut,
    // deleted or reordered. The same selection therefore serves all the presses.
    app->shellHooks.EditMenuCommand = [&](int32_t n) { commands.push_back(n); };
    select(addObject(3, cellsBox(3, 3, 4, 4)));
    DrawingToolOptionsWindow& w = options();
    // A command line is made of a label, a button and a background, and a press on any of them has
    // to give the line's command. The list takes a different part from line to line.
    for (const char* name : {"pnlMenu(0)", "ribMenu(1)", "pnlMenuBackground(3)", "pnlMenu(4)", "ribZorder(0)",
                             "ribZorder(1)"})
        QTest::mouseClick(in(w, QString::fromLatin1(name)), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(commands, (std::vector<int32_t>{2, 3, 5, 15, 6, 9}));
    // The right button presses no line.
    QTest::mouseClick(in(w, QStringLiteral("pnlMenu(0)")), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(commands.size(), 6u);
}

TEST_F(DrawingOptionsWindow, HoverLightsOneLineAtATimeAndStopsWhenNothingIsHovered) {
    select(addObject(3, cellsBox(3, 3, 4, 4)));
    DrawingToolOptionsWindow& w = options();
    QWidget* under = nullptr;
    // The window asks this function what lies under the pointer. The test answers in its place and
    // calls HoverTick itself, so neither the real pointer nor the timer matters.
    w.WidgetUnderPointer = [&] { return under; };
    auto* cut = in<QLabel>(w, QStringLiteral("pnlMenu(0)"));
    auto* copy = in<QLabel>(w, QStringLiteral("pnlMenu(1)"));
    w.EnableForm();
    under = cut;
    w.HoverTick();
    EXPECT_EQ(cut->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(in(w, QStringLiteral("ribMenu(0)"))->property("hover").toInt(), 1);
    saveWindowShot(w, "drawing_options_hover_cut");
    under = copy;
    w.HoverTick();
    EXPECT_EQ(copy->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(cut->palette().color(QPalette::WindowText), QColor(Qt::black));
    under = in(w, QStringLiteral("ribMove(2)"));
    w.HoverTick();
    EXPECT_EQ(copy->palette().color(QPalette::WindowText), QColor(Qt::black));
    // A second tick over the same control must leave it lit and keep the timer going.
    w.HoverTick();
    EXPECT_EQ(in(w, QStringLiteral("ribMove(2)"))->property("hover").toInt(), 1);
    EXPECT_TRUE(w.HoverTimerActive());
    under = nullptr;
    w.HoverTick();
    EXPECT_EQ(in(w, QStringLiteral("ribMove(2)"))->property("hover").toInt(), 0);
    EXPECT_FALSE(w.HoverTimerActive()) << "nothing hovered: the timer stops";
}

TEST_F(DrawingOptionsWindow, ItsWidthIsFixedAndAShortWindowScrolls) {
    select(addObject(10, cellsBox(3, 3, 4, 4)));
    DrawingToolOptionsWindow& w = options();
    // Equal limits are how a fixed width shows in Qt.
    EXPECT_EQ(w.minimumWidth(), w.maximumWidth());
    w.resize(w.width(), 200);
    QApplication::processEvents();
    auto* bar = in<QScrollBar>(w, QStringLiteral("VScroll1"));
    const int stacked = in(w, QStringLiteral("Picture2(0)"))->height();
    EXPECT_TRUE(bar->isEnabled());
    // The bar's range is the part that does not fit: the height of the stacked sections less the
    // 200 pixels of the window. Its value is the distance the sections are moved up, so 40 puts
    // them at y = -40.
    EXPECT_EQ(bar->maximum(), stacked - 200);
    bar->setValue(40);
    EXPECT_EQ(in(w, QStringLiteral("Picture2(0)"))->y(), -40);
    saveWindowShot(w, "drawing_options_scrolled");
    // The placement is kept at 15 units to the pixel and for the frame, title bar included. A
    // frame 230 pixels high is stored as 3450.
    EXPECT_EQ(app->settings.ToolWindowPlacements[kToolDrawingOptions].Height, w.frameGeometry().height() * 15);
}

TEST_F(DrawingOptionsWindow, ClosingOnlyHidesItAndBringsBackTheDisplayOptionsButton) {
    select(addObject(3, cellsBox(3, 3, 4, 4)));
    DrawingToolOptionsWindow& w = options();
    // Visible is stored as -1 for shown and 0 for hidden.
    EXPECT_EQ(app->settings.ToolWindowPlacements[kToolDrawingOptions].Visible, -1);
    w.close();
    EXPECT_FALSE(w.isVisible());
    // The same window is still found after it was closed, so references taken before stay good and
    // the next command shows it again.
    EXPECT_EQ(FindDrawingToolOptions(*app), &w);
    EXPECT_EQ(app->settings.ToolWindowPlacements[kToolDrawingOptions].Visible, 0);
    EXPECT_TRUE(window().control(QStringLiteral("SSCommand2(0)"))->isVisibleTo(&window()));
}

// A command that changes nothing leaves the diagram unchanged: Delete and
// the order buttons with nothing selected, an order button whose end the
// selection is at already. One that changes it marks it changed.
TEST_F(DrawingOptionsWindow, ACommandThatChangesNothingLeavesTheDiagramUnchanged) {
    addObject(3, cellsBox(3, 3, 4, 4));
    const int32_t front = addObject(5, cellsBox(5, 5, 6, 6));
    const std::string undoBefore = undoText();
    // Adding the two objects may have marked the diagram as changed. The flag is cleared so that
    // what is read below comes from the commands.
    app->ClearDiagramModified();
    for (const int32_t command : {5, 6, 9}) {
        EditMenuCommand(*app, command);
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "nothing selected, command " << command;
    }
    EXPECT_EQ(objects(), 2);
    EXPECT_EQ(undoText(), undoBefore) << "nothing to undo either";

    // The front object selected, through its options window's buttons.
    select(front);
    DrawingToolOptionsWindow& w = options();
    const auto press = [&](const char* name) {
        QTest::mouseClick(in(w, QString::fromLatin1(name)), Qt::LeftButton, {}, QPoint(5, 5));
    };
    // Objects are drawn in the order of their numbers, so the last one is in front. The ellipse
    // (5) starts there: to the front changes nothing, to the back puts the rectangle (3) in front,
    // to the back again changes nothing, to the front brings 5 back, and the delete leaves the 3.
    const struct {
        const char* Button;
        bool Changes;
        int32_t FrontType;  // the type of the last object drawn afterwards
    } steps[] = {{"ribZorder(0)", false, 5}, {"ribZorder(1)", true, 3}, {"ribZorder(1)", false, 3},
                 {"ribZorder(0)", true, 5}, {"pnlMenu(3)", true, 3}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Button);
        // Cleared before each press, or the change made by one step would still be seen after a
        // step that changes nothing.
        app->ClearDiagramModified();
        press(step.Button);
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2) != 0, step.Changes);
        EXPECT_EQ(GETDRAWINGOBJECTTYPE(0, objects()), step.FrontType);
    }
    EXPECT_EQ(objects(), 1) << "the delete took the selected object";
    EXPECT_EQ(GETDRAWINGOBJECTTYPE(0, 1), 3) << "the rectangle stays";
}

// The window shows objects of the document: a new or an opened one closes
// it, and its Load Picture can no longer reach a picture box that is gone.
// A selection in the new document shows it again.
TEST_F(DrawingOptionsWindow, ItClosesWithTheDocumentWhoseObjectsItShowed) {
    const std::filesystem::path saved = folder.file("OTHER.LAD");
    int32_t error = 0;
    SAVEDIAGRAM(&error, saved.string().c_str(), "Other", "", "");
    ASSERT_EQ(error, 0);
    // Each entry replaces the document in its own way. The two new documents put a question first,
    // and its answer has to be queued before the command, because the command does not return
    // until it is answered.
    const struct {
        const char* Name;
        std::function<void()> Replace;
    } documents[] = {
        {"a new ladder diagram",
         [&] {
             host.answerNext(qv::mb::kIdYes);
             FileMenuCommand(*app, 0);
         }},
        {"a new legend",
         [&] {
             host.answerNext(qv::mb::kIdYes);
             FileMenuCommand(*app, 2);
         }},
        {"an opened diagram", [&] { ASSERT_EQ(app->files.openDiagramFile(*app, saved.string()), 0); }},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.Name);
        // A legend's picture box, selected, with its options window open.
        host.answerNext(qv::mb::kIdYes);
        FileMenuCommand(*app, 2);
        ASSERT_EQ(app->document.File.EditMode, kLegend);
        select(addObject(13, QRect(120, 90, 60, 40)));
        DrawingToolOptionsWindow& w = options();
        ASSERT_EQ(w.windowTitle(), QStringLiteral("Picture Box"));
        ASSERT_TRUE(in(w, QStringLiteral("cmdLoadPicture"))->isEnabled());
        // Cleared after the picture box was added, so that the check after the replacement does
        // not find the mark of that step.
        app->ClearDiagramModified();

        document.Replace();
        QApplication::processEvents();
        EXPECT_FALSE(w.isVisible()) << "the window of the document that is gone";
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    }
    // The next selection brings it back, filled for that selection.
    select(addObject(3, cellsBox(3, 3, 4, 4)));
    UpdateDrawingToolOptions(*app, true);
    DrawingToolOptionsWindow* w = FindDrawingToolOptions(*app);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), typeName(3));
}

// The window shows the selection as it is now: once the selection goes (a
// click on the background, after a picture was loaded into it) it says so,
// and no command of the objects let go is left in it; Load Picture without
// a selection asks for no file. In a legend as in a diagram.
TEST_F(DrawingOptionsWindow, OnceTheSelectionGoesItShowsNothingSelected) {
    int asked = 0;
    // Stands in for the file dialog. It counts the requests and returns an empty result, so a
    // request that should not come is counted and does not block the test.
    app->editingHooks.ChooseFile = [&](QWidget*, const FileDialogRequest&) {
        ++asked;
        return FileDialogResult{};
    };
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const std::filesystem::path pump = folder.file("pump.bmp");
    ASSERT_TRUE(image.save(QString::fromStdString(pump.string()), "BMP"));
    const struct {
        const char* Name;
        bool Legend;
        int32_t Type;
    } cases[] = {{"a diagram's rectangle", false, 3}, {"a legend's picture box", true, 13}};
    // The diagram's case comes first, since the legend's case replaces the document and nothing
    // here goes back. The new legend starts without objects, which is why both rounds end with
    // one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Legend) {
            host.answerNext(qv::mb::kIdYes);
            FileMenuCommand(*app, 2);
            ASSERT_EQ(app->document.File.EditMode, kLegend);
        }
        const int32_t n = addObject(c.Type, cellsBox(2, 2, 3, 3));
        select(n);
        DrawingToolOptionsWindow& w = options();
        ASSERT_EQ(w.ShownFlag(), 1);
        ASSERT_TRUE(in(w, QStringLiteral("pnlMenu(3)"))->isVisible());
        if (c.Type == 13) {
            ASSERT_TRUE(in(w, QStringLiteral("cmdLoadPicture"))->isEnabled());
            // The picture is loaded directly into the object, without the dialog, so the count of
            // requests stays at 0.
            ASSERT_EQ(LoadPictureFile(app->shell.WorkFolder, pump.string(), n), kPictureLoaded);
            app->Redraw();
        }
        // A click on the background, away from the object.
        focusPane();
        // The click lands 80 pixels to the right of the object's corner and 60 below it, clear of
        // its handles.
        leftClick(onPane(n).bottomRight() + QPoint(80, 60));
        QApplication::processEvents();
        ASSERT_EQ(TotalResizeFlagsSet(), 0) << "the selection went";
        EXPECT_EQ(w.ShownFlag(), -1);
        EXPECT_TRUE(in(w, QStringLiteral("ssframe1"))->isVisible());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Drawing Object Options"));
        for (const char* command : {"pnlMenu(3)", "cmdLoadPicture", "ribZorder(0)", "ribMove(0)"})
            EXPECT_FALSE(in(w, QString::fromLatin1(command))->isVisible()) << command;
        saveWindowShot(w, c.Legend ? "drawing_options_legend_selection_gone" : "drawing_options_selection_gone");
        // The command is called directly because its button is hidden by now. It has to notice the
        // empty selection itself, before it asks for a file.
        LoadPictureIntoSelectedObject(*app);
        EXPECT_EQ(asked, 0) << "no file asked for with nothing to load it into";
        EXPECT_EQ(objects(), 1);
    }
}

// Select All after Unselect All: the window shows what is selected, as
// after a rubber band (in a diagram whose cells are taken as well, that
// cells are mixed in); put away, its "Display Options" button shows where
// there is something to show. Unselect All again leaves nothing shown.
TEST_F(DrawingOptionsWindow, SelectAllAfterUnselectAllShowsWhatIsSelected) {
    const struct {
        const char* Name;
        bool Legend, PutAway;
    } cases[] = {{"diagram", false, false}, {"diagram, put away", false, true},
                 {"legend", true, false},    {"legend, put away", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The first legend case opens the legend and the second one stays in it. The diagram cases
        // must therefore stand before them in the table.
        if (c.Legend && app->document.File.EditMode != kLegend) {
            host.answerNext(qv::mb::kIdYes);
            FileMenuCommand(*app, 2);
            ASSERT_EQ(app->document.File.EditMode, kLegend);
        }
        // Removes the objects of the round before, so that the count of two selected objects holds
        // in each round.
        SIZEDRAWINGOBJECTARRAY(0, 0);
        if (!c.Legend) {
            // A cell in use, away from the objects.
            LADINDEX line{};
            line.SymbolPtr = -1;
            line.LtLine = line.RbLine = 1;
            SETLADINDEX(9, 1, 6, &line);
        }
        addObject(3, cellsBox(2, 2, 3, 3));
        select(addObject(5, cellsBox(4, 4, 5, 5)));
        DrawingToolOptionsWindow& w = options();
        ASSERT_EQ(w.ShownFlag(), 1);
        if (c.PutAway) w.close();
        QWidget* button = window().control(QStringLiteral("SSCommand2(0)"));
        // Command 13 works both ways: with something selected it unselects, and with nothing
        // selected it selects everything. The one object selected above makes this first call an
        // Unselect All.
        EditMenuCommand(*app, 13);  // Unselect All
        ASSERT_EQ(TotalResizeFlagsSet(), 0);
        if (!c.PutAway) {
            EXPECT_EQ(w.ShownFlag(), -1);
        }
        EXPECT_FALSE(button->isVisibleTo(&window()));
        EditMenuCommand(*app, 13);  // Select All
        ASSERT_EQ(TotalResizeFlagsSet(), 2);
        // In the diagram the cell put in above is selected along with the objects, while the
        // legend case puts in no cell. This decides which half of the checks below applies.
        const bool cells = app->editing.CurrentHighlightArea[0].Flag != 0;
        ASSERT_EQ(cells, !c.Legend) << "a diagram's cells in use are selected too";
        if (c.PutAway) {
            // With cells mixed in there are no options to show, so the button that would bring the
            // window back stays hidden.
            EXPECT_EQ(button->isVisibleTo(&window()), !cells);
            // Opened again, so that the checks below read the window in both kinds of round.
            ShowDrawingOptionsCommand(*app);
        }
        if (cells) {
            EXPECT_EQ(w.ShownFlag(), -1);
            EXPECT_EQ(in<QLabel>(w, QStringLiteral("SSPanel1(4)"))->text(),
                      QStringLiteral("Mixed Symbol Cells And Drawing Objects"));
        } else {
            EXPECT_EQ(w.ShownFlag(), 1);
            EXPECT_NE(w.windowTitle(), QStringLiteral("Drawing Object Options"));
            EXPECT_TRUE(in(w, QStringLiteral("ribZorder(0)"))->isEnabled()) << "its commands act on the selection";
            saveWindowShot(w, "drawing_options_after_select_all");
        }
        EditMenuCommand(*app, 13);  // Unselect All
        EXPECT_EQ(w.ShownFlag(), -1);
        EXPECT_EQ(in<QLabel>(w, QStringLiteral("SSPanel1(4)"))->text(), QStringLiteral("No Drawing Objects Selected"));
    }
}

// The drawing layer locked and unlocked with a drawing tool chosen: the
// tool stays chosen and the window keeps its options (put away, the
// "Display Options" button stays); objects selected when it was locked are
// let go, and the window says so.
TEST_F(DrawingOptionsWindow, LockingTheDrawingLayerAndBackKeepsTheChosenToolsOptions) {
    auto* lock = qobject_cast<QCheckBox*>(window().control(QStringLiteral("sschkLayer(3)")));
    ASSERT_FALSE(lock->isChecked());
    QWidget* button = window().control(QStringLiteral("SSCommand2(0)"));
    for (const bool putAway : {false, true}) {
        SCOPED_TRACE(putAway ? "put away" : "shown");
        DrawMenuCommand(*app, kRectangleTool);
        DrawingToolOptionsWindow& w = options();
        ASSERT_EQ(w.ShownFlag(), 1);
        if (putAway) w.close();
        // The first click locks the layer and the second unlocks it, so each round leaves the
        // layer as it found it.
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "locked" : "unlocked");
            lock->click();
            ASSERT_EQ(GETGLBDISPLAYDRAWINGLAYERLOCK(), i == 0 ? 1 : 0);
            ASSERT_EQ(app->editing.CurrentDrawingTool.Type, 3) << "the tool stays chosen";
            EXPECT_EQ(w.ShownFlag(), 1);
            EXPECT_EQ(w.windowTitle(), typeName(3));
            EXPECT_TRUE(shown(w, 2)) << "its line styles";
            // The button is the way back to a closed window, so it shows exactly in the round
            // where the window was put away.
            EXPECT_EQ(button->isVisibleTo(&window()), putAway);
        }
        CancelDrawingTool(*app, 1);
        EXPECT_FALSE(button->isVisibleTo(&window())) << "the tool ended";
        // The closed window is opened again to see that it no longer offers the tool's options.
        if (putAway) ShowDrawingOptionsCommand(*app);
        EXPECT_EQ(w.ShownFlag(), -1);
    }
    // A selection goes with the lock.
    select(addObject(3, cellsBox(3, 3, 4, 4)));
    DrawingToolOptionsWindow& w = options();
    ASSERT_EQ(w.ShownFlag(), 1);
    lock->click();
    EXPECT_EQ(TotalResizeFlagsSet(), 0);
    EXPECT_EQ(w.ShownFlag(), -1);
    // Unlocking does not bring back the selection that the lock let go, so the window still has
    // nothing to show.
    lock->click();
    EXPECT_EQ(w.ShownFlag(), -1);
}

// The drawing layer hidden with a drawing tool chosen: its tool button is
// released, and the tool ends with it, so that once the layer shows again
// no tool draws while no button is pressed, and the window shows no tool.
TEST_F(DrawingOptionsWindow, HidingTheDrawingLayerEndsTheChosenTool) {
    auto* visible = qobject_cast<QCheckBox*>(window().control(QStringLiteral("sschkLayer(2)")));
    ASSERT_TRUE(visible->isChecked());
    DrawMenuCommand(*app, kRectangleTool);
    ASSERT_EQ(app->editing.CurrentDrawingTool.Type, 3);
    visible->click();
    ASSERT_EQ(GETGLBDISPLAYDRAWINGLAYER(), 0);
    // Type 0 stands for no tool. It is read while the layer is hidden and once more after it is
    // back, because showing the layer must not bring the old tool back.
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0);
    visible->click();
    ASSERT_NE(GETGLBDISPLAYDRAWINGLAYER(), 0);
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0) << "no tool while no tool button is pressed";
    // The ten tool buttons are numbered from 1. The main window shows the chosen tool by a pressed
    // button, so none may be pressed when the tool's type is 0.
    for (int32_t ribbon = 1; ribbon <= 10; ++ribbon) {
        const auto* button = qobject_cast<QAbstractButton*>(
            window().control(QStringLiteral("ribDrawingTool(%1)").arg(ribbon)));
        ASSERT_NE(button, nullptr) << ribbon;
        EXPECT_FALSE(button->isChecked()) << ribbon;
    }
    EXPECT_EQ(options().ShownFlag(), -1);
    EXPECT_FALSE(window().control(QStringLiteral("SSCommand2(0)"))->isVisibleTo(&window()));
}

// What changes neither the selection nor the tool leaves the window as it
// is, though the panes are drawn again: a redraw while text is typed into
// it (the text and its pending store stay), the drag of the selected object
// (held by the drag, it is the selection still).
TEST_F(DrawingOptionsWindow, ARedrawThatChangesNoSelectionLeavesItAsItIs) {
    const int32_t n = addObject(10, cellsBox(2, 2, 4, 4));
    select(n);
    DrawingToolOptionsWindow& w = options();
    ASSERT_EQ(w.ShownFlag(), 1);
    auto* text = in<QPlainTextEdit>(w, QStringLiteral("Text1"));
    QTest::keyClicks(text, "Pump");
    auto* timer = w.findChild<QTimer*>(QStringLiteral("tmrTextEnter"));
    ASSERT_TRUE(timer->isActive());
    // Filling the window again would put the stored text over the typed one and stop the pending
    // store. The timer still running and the text still there show that it was left alone.
    app->Redraw();
    EXPECT_TRUE(timer->isActive()) << "not filled again";
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Pump"));
    QTest::qWait(timer->interval() + 100);
    EXPECT_EQ(DrawingObjectText(0, object(n).TextIndex), "Pump");

    const QRect shown = onPane(n);
    // On the left edge a quarter of the way down, the press takes the object itself and moves it.
    // On a handle it would size the object.
    const QPoint grip(shown.left(), shown.top() + shown.height() / 4);  // off the handles
    focusPane();
    QTest::mousePress(pane(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(pane(), grip + QPoint(30, 10));
    QApplication::processEvents();
    // During the drag the object's Status is not the one of a selected object. If the window went
    // by that one status it would say here that nothing is selected.
    ASSERT_EQ(object(n).Status, kObjectBeingDragged) << "in the middle of the drag";
    EXPECT_EQ(w.ShownFlag(), 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Text Box"));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, grip + QPoint(30, 10));
    QApplication::processEvents();
    EXPECT_EQ(object(n).Status, kObjectSelectedAlone);
    EXPECT_EQ(w.ShownFlag(), 1);
    EXPECT_EQ(w.Shown().Objects, std::vector<int32_t>{n});
}

}  // namespace

namespace {

// Holding a button of the column: the clock moves a millisecond at a time
// and the times of the steps are noted.
class HeldButtons : public DrawingOptionsWindow {
protected:
    // Steps counted by `count` while the button is held for `seconds`.
    std::vector<double> hold(DrawingToolOptionsWindow& w, QWidget* button, double seconds,
                             const std::function<int()>& count, const std::function<void(double)>& during = {}) {
        // The times are noted relative to 36000, ten hours in seconds. A single near that value
        // moves in steps of 1/256 second, about 0.004, and the tolerance of 0.006 in the tests
        // leaves room for that.
        host.setClock(36000.0);
        std::vector<double> times;
        // Counted before the press, so that a step taken by the press itself is noted at time 0.
        int last = count();
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_EQ(GETMOUSEBUTTON(), 1);
        // The small addition keeps the last millisecond in the loop when the sum of many 0.001
        // steps ends slightly above the wanted time.
        for (double t = 0; t <= seconds + 1e-9; t += 0.001) {
            host.setClock(36000.0 + t);
            // There is no poll at time 0, so a step noted there was taken by the press and not by
            // the repeater.
            if (t > 0) w.repeater().Poll();
            // Runs after the poll, so what it changes takes effect at the next step.
            if (during) during(t);
            // Adds one entry for each step, so two steps in the same millisecond give the same
            // time twice.
            for (const int now = count(); last < now; ++last) times.push_back(t);
        }
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(4, 4));
        // The repeater learns of the release when it is polled, and without this call it would
        // still count as running.
        w.repeater().Poll();
        EXPECT_FALSE(w.repeater().Running());
        return times;
    }
};

TEST_F(HeldButtons, MoveObjectUpStepsAtThePressAfterAPauseAndThenQuickly) {
    const int32_t n = addObject(3, cellsBox(9, 3, 10, 4));
    select(n);
    DrawingToolOptionsWindow& w = options();
    // Y grows downwards, so the steps up are counted as the starting top less the present one.
    const int top = object(n, 2).Y1;
    const std::vector<double> times =
        hold(w, in(w, QStringLiteral("ribMove(0)")), 0.6, [&] { return top - object(n, 2).Y1; });
    ASSERT_GE(times.size(), 3u);
    EXPECT_DOUBLE_EQ(times[0], 0.0) << "a step at the press";
    // The clock is a single of seconds since midnight: a few milliseconds
    // of grain.
    EXPECT_NEAR(times[1], 0.35, 0.006);
    // From the third step on, the distances are those of the quick repeat.
    for (size_t i = 2; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.01, 0.006) << i;
    // One step at the press, one at 0.35 s, and then 0.25 s at 0.01 s each make 2 + 25. The
    // tolerance of 4 takes up the grain of the clock.
    EXPECT_NEAR(static_cast<double>(times.size()), 2 + 25, 4) << "about every 0.01 s after the pause";
    EXPECT_FALSE(in<QToolButton>(w, QStringLiteral("ribMove(0)"))->isDown()) << "up after the release";
}

TEST_F(HeldButtons, MoveToNextObjectStepsEveryQuarterSecondAndReadsItsFiltersEachTime) {
    // Five objects, of which the fourth is the one text box.
    for (int32_t r : {2, 4, 6, 8, 10}) addObject(r == 8 ? 10 : 3, cellsBox(r, 3, r, 4));
    select(1);
    DrawingToolOptionsWindow& w = options();
    // Gives the number of the object that is selected alone, or 0 when there is none.
    const auto selected = [&] {
        for (int32_t n = 1; n <= objects(); ++n)
            if (object(n).Status == kObjectSelectedAlone) return n;
        return 0;
    };
    std::vector<int32_t> visited;
    int steps = 0;
    auto* textBoxes = in<QCheckBox>(w, QStringLiteral("chkTextboxes"));
    const std::vector<double> times = hold(
        w, in(w, QStringLiteral("ribNextObject(0)")), 0.9,
        [&] {
            const int32_t now = selected();
            // The first call comes before the press and notes object 1 as the starting point. The
            // count goes up once more for each change of selection after that.
            if (visited.empty() || visited.back() != now) visited.push_back(now), ++steps;
            return steps;
        },
        [&](double t) {
            // From 0.5 s only text boxes are visited.
            if (t > 0.5 && !textBoxes->isChecked()) textBoxes->setChecked(true);
        });
    // The steps come at 0, 0.35 and 0.60 s and reach objects 2, 3 and 4. A fourth falls at about
    // 0.85 s, still inside the 0.9 s; without the filter it would go on to object 5.
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 3, 4}));
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.0, 0.001);
    EXPECT_NEAR(times[1], 0.35, 0.006);
    EXPECT_NEAR(times[2], 0.60, 0.008);
    // The next steps find only the text box (object 4): the selection stays.
    EXPECT_EQ(selected(), 4);
    textBoxes->setChecked(false);
}

TEST_F(HeldButtons, ADoubleClickOnAPositionButtonGivesTwoSteps) {
    const int32_t n = addObject(3, cellsBox(5, 3, 6, 4));
    select(n);
    DrawingToolOptionsWindow& w = options();
    const int top = object(n, 2).Y1;
    QWidget* down = in(w, QStringLiteral("ribMove(1)"));
    QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(4, 4));
    // Qt delivers the second press of a double click as an event of its own kind. The button has
    // to step on it as well, or quick clicking would move the object less than the number of
    // clicks.
    QTest::mouseDClick(down, Qt::LeftButton, {}, QPoint(4, 4));
    w.repeater().Poll();
    EXPECT_EQ(object(n, 2).Y1 - top, 2);
}

TEST_F(HeldButtons, TheSizeButtonsGrowAndShrinkTheSelection) {
    const int32_t n = addObject(3, cellsBox(5, 3, 6, 4));
    select(n);
    DrawingToolOptionsWindow& w = options();
    const SYMBOLDRAWEDIT before = object(n, 2);
    QTest::mouseClick(in(w, QStringLiteral("ribSize(3)")), Qt::LeftButton, {}, QPoint(4, 4));  // right side out
    // Ends the first button's hold before the next button is pressed.
    w.repeater().Poll();
    QTest::mouseClick(in(w, QStringLiteral("ribSize(4)")), Qt::LeftButton, {}, QPoint(4, 4));  // top down
    w.repeater().Poll();
    const SYMBOLDRAWEDIT after = object(n, 2);
    // Each button moves one side by one unit and leaves the other three: the right side goes out
    // and the top goes down, so the object is one wider and one lower in height.
    EXPECT_EQ(after.X2, before.X2 + 1);
    EXPECT_EQ(after.Y1, before.Y1 + 1);
    EXPECT_EQ(after.X1, before.X1);
    EXPECT_EQ(after.Y2, before.Y2);
}

// The column's buttons pressed by a key, as the underlined letter of the
// line naming one presses it: each does what a press of the mouse on it
// does, once, and shows up again afterwards, neither held down nor left
// pressed in.
TEST_F(HeldButtons, EveryButtonOfTheColumnPressedByAKeyDoesWhatAPressOfTheMouseDoes) {
    std::vector<int32_t> commands;
    app->shellHooks.EditMenuCommand = [&](int32_t n) { commands.push_back(n); };
    // Without clipboard content the Paste button would be disabled, and it could not be tried with
    // the others.
    app->interaction.ClipboardContent = 1;
    addObject(3, cellsBox(2, 3, 2, 4));
    // The tested object lies between two others in number and order, so the next and the previous
    // object are both there to go to.
    const int32_t a = addObject(3, cellsBox(5, 3, 6, 4));
    addObject(3, cellsBox(9, 3, 9, 4));
    // The clock stands still: a held button takes its first step alone.
    host.setClock(36000.0);
    // What a press can bring about: the edit commands run, the change of each of the four sides,
    // and the object selected afterwards. The comparison of two effects covers these three
    // together.
    struct Effect {
        std::vector<int32_t> Commands;
        std::array<int32_t, 4> Moved;
        int32_t Selected;
        bool operator==(const Effect&) const = default;
    };
    const auto selected = [&] {
        for (int32_t n = 1; n <= objects(); ++n)
            if (object(n).Status == kObjectSelectedAlone) return n;
        return 0;
    };
    const auto effectOf = [&](const QString& name, const std::function<void(QToolButton&)>& press) {
        // Selected again for each press, because the press before may have chosen another object.
        // Moves do add up from press to press, so the effect holds differences and not positions.
        select(a);
        DrawingToolOptionsWindow& w = options();
        auto* button = in<QToolButton>(w, name);
        EXPECT_TRUE(button && button->isEnabled()) << name.toStdString();
        if (!button) return Effect{};
        commands.clear();
        const SYMBOLDRAWEDIT before = object(a, 2);
        press(*button);
        w.repeater().Poll();
        EXPECT_FALSE(w.repeater().Running()) << name.toStdString();
        EXPECT_FALSE(button->isDown()) << name.toStdString();
        EXPECT_FALSE(button->isChecked()) << name.toStdString();
        const SYMBOLDRAWEDIT after = object(a, 2);
        return Effect{commands, {after.X1 - before.X1, after.Y1 - before.Y1, after.X2 - before.X2, after.Y2 - before.Y2},
                      selected()};
    };
    std::vector<QString> buttons;
    for (const auto& [group, count] : {std::pair{"ribMenu", 5}, std::pair{"ribZorder", 2},
                                       std::pair{"ribNextObject", 2}, std::pair{"ribMove", 4}, std::pair{"ribSize", 8}})
        for (int i = 0; i < count; ++i) buttons.push_back(QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(i));
    // The effect of a button that does nothing. Each mouse press must differ from it; otherwise a
    // dead button would pass, as its key press and its mouse press would agree.
    const Effect nothing{{}, {0, 0, 0, 0}, a};
    for (const QString& name : buttons) {
        SCOPED_TRACE(name.toStdString());
        const Effect mouse =
            effectOf(name, [](QToolButton& button) { QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, 4)); });
        EXPECT_FALSE(mouse == nothing) << "a press of the mouse acts";
        // As a key clicks it: shown down a moment, then let go.
        const Effect key = effectOf(name, [](QToolButton& button) {
            // animateClick holds the button down for a tenth of a second by a timer and then lets
            // it go, so the wait of 150 ms outlasts it.
            button.animateClick();
            QTest::qWait(150);
        });
        EXPECT_EQ(key.Commands, mouse.Commands);
        EXPECT_EQ(key.Moved, mouse.Moved);
        EXPECT_EQ(key.Selected, mouse.Selected);
    }
    app->interaction.ClipboardContent = 0;
}

}  // namespace

namespace {

// The options' text box with the keyboard, as a click into it leaves it:
// its window is the active one.
QPlainTextEdit* typeInto(DrawingToolOptionsWindow& w) {
    auto* text = w.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    w.activateWindow();
    // The window is made active before its text box gets the focus, because a widget has the
    // keyboard focus only while its window is the active one.
    QApplication::setActiveWindow(&w);
    text->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    return text;
}

// Text typed into the options for a selected text box is stored by every
// way the typing ends, at once, not only once its timer runs out: on the
// text boxes it was typed for, before anything else is selected.
TEST_F(DrawingOptionsWindow, TextTypedIsStoredByEveryWayTheTypingEnds) {
    const std::filesystem::path file = folder.file("typed.lad");
    int32_t error = 0;
    SAVEDIAGRAM(&error, file.c_str(), "Typed", "", "");
    ASSERT_EQ(error, 0);
    // The saved diagram is opened, so the document has a file of its own. The Save further down
    // writes to it, and its bytes can be searched for the text.
    ASSERT_EQ(app->files.openDiagramFile(*app, file.string()), 0);
    const int32_t a = addObject(10, cellsBox(2, 2, 3, 4));
    const int32_t b = addObject(10, cellsBox(6, 2, 7, 4));
    const QPoint empty = onPane(b).bottomRight() + QPoint(40, 40);
    // One entry per way of ending the typing. keepsSelection is checked where it is true; where it
    // is false, nothing is claimed about the selection afterwards.
    const struct {
        const char* way;
        std::function<void(DrawingToolOptionsWindow&)> end;
        bool keepsSelection;
    } ways[] = {
        {"Escape in the text box",
         [](DrawingToolOptionsWindow& w) { qv::test::typeKey(QTest::Click, w.windowHandle(), Qt::Key_Escape); }, true},
        {"a click on the pane, the main window made active first",
         [&](DrawingToolOptionsWindow&) {
             QApplication::setActiveWindow(&window());
             clickThenTick(empty);
         },
         false},
        {"a click on the pane reaching it before the window system makes the main window active",
         [&](DrawingToolOptionsWindow&) { clickThenTick(empty); }, false},
        {"the next object chosen in the window",
         [](DrawingToolOptionsWindow& w) {
             auto* next = w.findChild<QToolButton*>(QStringLiteral("ribNextObject(0)"));
             QTest::mousePress(next, Qt::LeftButton);
             QTest::mouseRelease(next, Qt::LeftButton);
         },
         false},
        {"the window closed", [](DrawingToolOptionsWindow& w) { w.close(); }, true},
        {"File > Save", [&](DrawingToolOptionsWindow&) { FileMenuCommand(*app, 5); }, false},
        {"Ctrl+S typed in the text box",
         [](DrawingToolOptionsWindow& w) {
             qv::test::typeKey(QTest::Click, w.windowHandle(), Qt::Key_S, Qt::ControlModifier);
         },
         false},
        {"a menu opened",
         [&](DrawingToolOptionsWindow&) { emit window().findChild<QMenu*>(QStringLiteral("mnuEdit"))->aboutToShow(); },
         true},
        {"a run",
         [&](DrawingToolOptionsWindow&) {
             SaveOrRestoreUiState(*app, 0);
             SaveOrRestoreUiState(*app, -1);
         },
         true},
    };
    int typed = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        CallHook(app->editingHooks.UnselectAll);
        select(a);
        ASSERT_EQ(object(a).Status, kObjectSelectedAlone);
        DrawingToolOptionsWindow& w = options();
        ASSERT_EQ(w.Shown().Objects, std::vector<int32_t>{a});
        // The number makes the text new in each round, so text left from an earlier round cannot
        // pass for a fresh store.
        const std::string text = "Pump " + std::to_string(++typed);
        QPlainTextEdit* box = typeInto(w);
        box->selectAll();
        QTest::keyClicks(box, QString::fromStdString(text));
        ASSERT_TRUE(w.findChild<QTimer*>(QStringLiteral("tmrTextEnter"))->isActive());
        ASSERT_NE(DrawingObjectText(0, object(a).TextIndex), text) << "waiting for the timer";
        // Taken before the typing ends. One of the ways moves the selection on to another object,
        // and a store coming after that move would land on the wrong text box.
        const std::string before = DrawingObjectText(0, object(b).TextIndex);

        way.end(w);
        QApplication::processEvents();
        EXPECT_EQ(DrawingObjectText(0, object(a).TextIndex), text) << "stored at once";
        EXPECT_EQ(DrawingObjectText(0, object(b).TextIndex), before) << "on the text box it was typed for alone";
        if (way.keepsSelection) {
            EXPECT_EQ(object(a).Status, kObjectSelectedAlone);
        }
        // The row is picked by the word Save in its name, so renaming it would drop these checks.
        // The flag must be 0 because the text is stored before the file is written; a later store
        // would mark the diagram as changed again.
        if (std::string(way.way).find("Save") != std::string::npos) {
            EXPECT_NE(fileBytes(file).find(text), std::string::npos) << "saved with the text";
            EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
        }
    }
}

// None of the keys the panes read acts on the diagram while the keyboard
// is in the options' text box: they are the text's, or nothing. The text
// box object stays selected and where it is, the next object is not
// chosen, the Text tool stays chosen.
TEST_F(DrawingOptionsWindow, TheDiagramsKeysTypedInTheTextBoxAreTheTexts) {
    const int32_t a = addObject(10, cellsBox(2, 2, 3, 4));
    addObject(10, cellsBox(6, 2, 7, 4));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_Escape, {}},  {Qt::Key_Delete, {}},   {Qt::Key_Insert, {}},
        {Qt::Key_Tab, Qt::ControlModifier}, {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Left, {}},    {Qt::Key_Right, {}},    {Qt::Key_Up, {}},        {Qt::Key_Down, {}},
        {Qt::Key_Left, Qt::ShiftModifier},  {Qt::Key_Down, Qt::ShiftModifier},
        {Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Up, Qt::ControlModifier}, {Qt::Key_Down, Qt::ControlModifier},
        {Qt::Key_PageUp, {}},  {Qt::Key_PageDown, {}}, {Qt::Key_Home, {}},      {Qt::Key_End, {}},
    };
    // Pressed, a tick while it is held, let go, a tick.
    const auto type = [&](DrawingToolOptionsWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        qv::test::typeKey(QTest::Press, w.windowHandle(), key, modifiers);
        // The panes read the keys at each tick, so a tick has to fall while the key is down. A key
        // pressed and let go between two ticks could go unnoticed, and the test would prove
        // nothing.
        PollDiagramWindowsAt(*app, QPoint(), nullptr);
        qv::test::typeKey(QTest::Release, w.windowHandle(), key, modifiers);
        PollDiagramWindowsAt(*app, QPoint(), nullptr);
        QApplication::processEvents();
    };
    select(a);
    // The place before the first key. The same object goes through all the keys, so a key that
    // moved it would also fail the rounds after it.
    const SYMBOLDRAWEDIT placed = object(a);
    for (const auto& k : keys) {
        const std::string name = QKeySequence(k.modifiers | k.key).toString().toStdString();
        DrawingToolOptionsWindow& w = options();
        const auto* text = typeInto(w);
        ASSERT_TRUE(text->hasFocus()) << name;
        type(w, k.key, k.modifiers);
        EXPECT_EQ(object(a).Status, kObjectSelectedAlone) << name;
        // X1 shows a move sideways and Y2 one up or down, and either also shows the side it
        // belongs to being sized.
        EXPECT_EQ(object(a).X1, placed.X1) << name;
        EXPECT_EQ(object(a).Y2, placed.Y2) << name;
        EXPECT_EQ(objects(), 2) << name;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Text Box")) << name;
        EXPECT_TRUE(text->hasFocus()) << name;
    }

    CallHook(app->editingHooks.UnselectAll);
    DrawMenuCommand(*app, kTextTool);
    DrawingToolOptionsWindow& tool = options();
    typeInto(tool);
    // On a pane Escape could end the tool. Typed in the text box, it must leave the tool's type at
    // 10.
    type(tool, Qt::Key_Escape, {});
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 10) << "the Text tool stays chosen";
    CancelDrawingTool(*app, 0);
}

// A letter the window shows underlined, typed in it, does what a press of
// the mouse on the control it names does, though the main window's menus
// show the same letter (Alt+T, its Tools menu): with the keyboard in its
// text box, where what was typed is stored first, and nowhere. No menu
// opens, and the control shows up again.
TEST_F(DrawingOptionsWindow, ALetterShownUnderlinedDoesWhatAPressOnItsControlDoes) {
    const int32_t a = addObject(10, cellsBox(2, 2, 3, 4));
    // Each command, with the text the selected text box held as it ran.
    std::vector<std::pair<int32_t, std::string>> commands;
    // The text is read at the moment the command runs. Read after the key press, it would not tell
    // whether the store came before the command or after it.
    app->shellHooks.EditMenuCommand = [&](int32_t n) {
        commands.emplace_back(n, DrawingObjectText(0, object(a).TextIndex));
    };
    select(a);
    DrawingToolOptionsWindow& w = options();
    ASSERT_EQ(w.windowTitle(), QStringLiteral("Text Box"));
    // The letters the window shows: of the labels naming a control, and of
    // its buttons.
    std::map<QString, QAbstractButton*> letters;
    // A label cannot be pressed itself; its buddy is the control its letter stands for. Labels
    // without an underlined letter give an empty key sequence and are passed over, as are hidden
    // ones.
    for (QLabel* label : w.findChildren<QLabel*>()) {
        const QKeySequence letter = QKeySequence::mnemonic(label->text());
        if (label->isVisible() && label->buddy() && !letter.isEmpty())
            letters[letter.toString()] = qobject_cast<QAbstractButton*>(label->buddy());
    }
    for (QAbstractButton* button : w.findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->shortcut().isEmpty()) letters[button->shortcut().toString()] = button;
    ASSERT_EQ(letters.count(QStringLiteral("Alt+T")), 1u) << "the Cut line's";
    EXPECT_EQ(letters[QStringLiteral("Alt+T")]->objectName(), QStringLiteral("ribMenu(0)"));
    const auto numbers = [&] {
        std::vector<int32_t> n;
        for (const auto& command : commands) n.push_back(command.first);
        return n;
    };
    int typed = 0;
    for (const auto& [name, button] : letters) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(button, nullptr);
        commands.clear();
        // The mouse press sets the measure: the key must run the same command numbers. An empty
        // list would make the comparison worthless, so the test stops on it.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 4));
        const std::vector<int32_t> pressed = numbers();
        ASSERT_FALSE(pressed.empty());
        for (const bool inTextBox : {true, false}) {
            SCOPED_TRACE(inTextBox ? "typed in the text box" : "the keyboard nowhere");
            // With the keyboard nowhere nothing is typed, so the command must find the text that
            // is stored already.
            std::string text = DrawingObjectText(0, object(a).TextIndex);
            if (inTextBox) {
                QPlainTextEdit* box = typeInto(w);
                box->selectAll();
                text = "Pump " + std::to_string(++typed);
                QTest::keyClicks(box, QString::fromStdString(text));
                ASSERT_TRUE(w.findChild<QTimer*>(QStringLiteral("tmrTextEnter"))->isActive());
            } else {
                w.activateWindow();
                QApplication::setActiveWindow(&w);
                // Takes the keyboard from the text box left over from the round before, so that
                // the letter is tried with no control holding it.
                if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
                QApplication::processEvents();
            }
            commands.clear();
            // Turns a name such as "Alt+T" back into its key and modifiers, so the letters come
            // from the window and are not listed here.
            const QKeyCombination key = QKeySequence(name)[0];
            qv::test::typeKey(QTest::Click, w.windowHandle(), key.key(), key.keyboardModifiers());
            QTest::qWait(250);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
            // An open menu would take the keys of the rounds that follow, so it is closed once it
            // has been reported.
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            EXPECT_EQ(numbers(), pressed);
            for (const auto& command : commands) EXPECT_EQ(command.second, text) << "stored before it ran";
            EXPECT_FALSE(button->isDown());
            EXPECT_FALSE(button->isChecked());
        }
    }
}

}  // namespace
