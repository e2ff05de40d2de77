// The property controls of the drawing tool options window: in tool mode
// they change what the next object gets, in selection mode every selected
// object.

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/core/context/app_context.h"
#include "app/core/context/fonts.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/box_text.h"
#include "app/core/widgets/keyboard_lending.h"
#include "app/core/widgets/text_box.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/drawing/drawing_options_window.h"
#include "app/editing/drawing/picture_loading.h"
#include "app/editing/drawing/text_object_edit.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kTextBoxType = 10, kPageCountType = 14;
constexpr int32_t kHorizontalBits = 3, kVerticalBits = 12;
constexpr int32_t kStyleBits[3] = {16, 32, 64};

bool highlighted(int32_t status) { return status == 1 || status == 2; }

// Every highlighted object of the drawing layer, changed in place.
template <class Change>
void forEachHighlighted(Change change) {
    const int32_t count = GETUBDRAWINGOBJECTS(0);
    for (int32_t n = 1; n <= count; ++n) {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        if (!highlighted(o.Status)) continue;
        if (change(o)) SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    }
}

// A text box's and page count's line height follows its font.
void refreshLineHeights() {
    forEachHighlighted([](SYMBOLDRAWEDIT& o) {
        if (o.Type != kTextBoxType && o.Type != kPageCountType) return false;
        o.LineStyle = SetMainFont(FontTableName(o.FontIndex), o.FontSize, o.FontFlags);
        return true;
    });
}

}  // namespace

bool DrawingToolOptionsWindow::textTool() const {
    const int32_t type = app_.editing.CurrentDrawingTool.Type;
    return type == kTextBoxType || type == kPageCountType;
}

void DrawingToolOptionsWindow::connectProperties() {
    // A property given to the selected objects is an edit without an undo
    // step; one given to the tool alone changes no diagram.
    const auto edit = [this](const std::function<void()>& apply) { RunEdit(app_, kUndoNone, apply); };
    connect(palette_, &SwatchPalette::colourPressed, this,
            [this, edit](int colour, bool left) { edit([&] { paletteClicked(colour, left); }); });
    for (int i = 0; i < 2; ++i)
        connect(fillTypes_[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, edit, i] { edit([&] { fillTypeChosen(i); }); });
    for (int i = 0; i < 5; ++i)
        connect(lineOptions_[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, edit, i] { edit([&] { lineStyleChosen(i); }); });
    connect(autoResizeBox_, &QCheckBox::clicked, this, [this, edit] { edit([&] { autoResizeChanged(); }); });
    connect(locked_, &QCheckBox::clicked, this, [this, edit] { edit([&] { lockedChanged(); }); });
    connect(grouped_, &QCheckBox::clicked, this, &DrawingToolOptionsWindow::groupedChanged);
    connect(text_, &QPlainTextEdit::textChanged, this, &DrawingToolOptionsWindow::textChanged);
    text_->installEventFilter(this);
    connect(fontLists_[1], &QComboBox::activated, this, [this, edit] { edit([&] { fontChosen(); }); });
    connect(sizeList_, &QComboBox::activated, this, [this, edit] { edit([&] { sizeChosen(); }); });
    const std::array<QToolButton*, 3> styles = {boldButton_, italicButton_, underlineButton_};
    for (int i = 0; i < 3; ++i)
        connect(styles[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, edit, i] { edit([&] { styleToggled(i); }); });
    for (int i = 0; i < 3; ++i) {
        connect(horizontal_[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, edit, i] { edit([&] { horizontalAlignment(i); }); });
        connect(vertical_[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, edit, i] { edit([&] { verticalAlignment(i); }); });
    }
    connect(loadPicture_, &QPushButton::clicked, this, &DrawingToolOptionsWindow::loadPicture);
}

void DrawingToolOptionsWindow::paletteClicked(int32_t swatch, bool left) {
    const int32_t colour = QBColor(swatch);
    DrawingToolState& tool = app_.editing.CurrentDrawingTool;
    if (tool.Type > 0) {
        if (left) {
            (textTool() ? tool.TextColor : tool.BorderColor) = colour;
            foreColor_ = colour;
            SetForeColorLabel(colour);
        } else if (ISDRAWINGOBJECTACONVERTABLEFILLEDTYPE(tool.Type) != 0) {
            tool.FillColor = colour;
            fillColor_ = colour;
            SetFillColorLabel(colour, 1);
        }
        return;
    }
    if (left) {
        foreColor_ = colour;
        SetForeColorLabel(colour);
        SETHIGHLIGHTEDOBJECTSFORECOLOR(GETDRAWINGOBJECTARRAYPTR(0), GETUBDRAWINGOBJECTS(0), colour);
    } else if (GETDOHIGHLIGHTEDOBJECTSISCONVERTABLEFILLEDTYPE() != 0) {
        fillColor_ = colour;
        SetFillColorLabel(colour, 1);
        SETHIGHLIGHTEDOBJECTSFILLCOLOR(GETDRAWINGOBJECTARRAYPTR(0), GETUBDRAWINGOBJECTS(0), colour);
    } else {
        return;
    }
    app_.Redraw();
}

void DrawingToolOptionsWindow::fillTypeChosen(int32_t type) {
    DrawingToolState& tool = app_.editing.CurrentDrawingTool;
    if (tool.Type > 0) {
        if (ISDRAWINGOBJECTACONVERTABLEFILLEDTYPE(tool.Type) == 0) return;
        tool.FillType = type;
        tool.Type = CONVERTDRAWINGOBJECTFILLEDTYPE(tool.Type, type);
        return;
    }
    CONVERTDOHIGHLIGHTEDOBJECTSFILLEDTYPE(type, -1);
    fillProperty_ = type;
    app_.Redraw();
}

void DrawingToolOptionsWindow::lineStyleChosen(int32_t style) {
    if (app_.editing.CurrentDrawingTool.Type > 0) {
        app_.editing.CurrentDrawingTool.LineStyle = style;
        lineStyle_ = style;
        return;
    }
    SETDOHIGHLIGHTEDOBJECTSLINESTYLE(style);
    lineStyle_ = style;
    lineOptions_[static_cast<size_t>(style)]->setChecked(true);
    app_.Redraw();
}

void DrawingToolOptionsWindow::autoResizeChanged() {
    // A mixed value becomes a plain one at the first click.
    if (autoResizeBox_->checkState() == Qt::PartiallyChecked) autoResizeBox_->setCheckState(Qt::Checked);
    autoResizeBox_->setTristate(false);
    const int32_t value = autoResizeBox_->isChecked() ? 1 : 0;
    autoResize_ = value;
    if (app_.editing.CurrentDrawingTool.Type > 0) {
        app_.editing.CurrentDrawingTool.AutoResize = value;
        return;
    }
    SETDOHIGHLIGHTEDOBJECTSAUTORESIZE(value);
}

void DrawingToolOptionsWindow::lockedChanged() {
    if (app_.editing.CurrentDrawingTool.Type > 0) return;
    SETDOHIGHLIGHTEDOBJECTSLOCKED(locked_->isChecked() ? 1 : 0);
    app_.Redraw();
    Setup();
}

void DrawingToolOptionsWindow::groupedChanged() {
    if (app_.editing.CurrentDrawingTool.Type > 0) return;
    CallHook(app_.shellHooks.EditMenuCommand, 17);
}

void DrawingToolOptionsWindow::textChanged() {
    if (filling_) return;
    tellUnkeptCharactersOnce();
    if (app_.editing.CurrentDrawingTool.Type > 0) {
        std::string& held = app_.editing.CurrentDrawingTool.Text;
        held = StoredBoxText(*text_, held);
        return;
    }
    textEntry_->start();
}

// The text is stored while it is typed: the user hears of the characters it
// cannot keep at the first of them, out of the box's own key handling, once
// what was typed is the diagram's (an auto save under the message, or a
// crash then, keeps it).
void DrawingToolOptionsWindow::tellUnkeptCharactersOnce() {
    if (unkeptTold_ || UnkeptCharactersMessage(text_->toPlainText().toStdString()).empty()) return;
    unkeptTold_ = true;
    QTimer::singleShot(0, this, [this] {
        StoreTypedTextSoFar();
        TellUnkeptCharacters(text_->toPlainText().toStdString());
    });
}

void DrawingToolOptionsWindow::StoreTypedText() {
    StoreTypedTextSoFar();
    text_->StartUndoAfresh();
}

void DrawingToolOptionsWindow::StoreTypedTextSoFar() {
    if (textEntry_->isActive()) textEntryTimeout();
}

// Typing ends by every way the text box loses the keyboard (a click on the
// pane or another window, the focus moved on) and by Escape, which the text
// box takes for that alone: the text is stored then, not only once its
// timer ran out, before anything else can select other objects. The box's
// own menu and a message over the window (the letters the text cannot keep)
// only borrow the keyboard: Undo takes back what was typed before them.
bool DrawingToolOptionsWindow::textBoxEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut:
        if (textLending_->EndsTyping(*static_cast<QFocusEvent*>(event)))
            StoreTypedText();
        else
            StoreTypedTextSoFar();
        return false;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        StoreTypedText();
        event->accept();
        return true;
    default:
        return false;
    }
}

void DrawingToolOptionsWindow::textEntryTimeout() {
    textEntry_->stop();
    const std::string typed = utf8ToCp1252(TrimBlanks(StoredBoxText(*text_, HighlightedTextBoxesText())));
    // What was typed is an edit of its own, as a cell's text typed in place
    // is: a text stored as the boxes held it already changes nothing, and
    // one that changes them takes away the Undo and Redo that would bring
    // back a diagram without it.
    RunEdit(app_, kUndoNone, [&] {
        SETHIGHLIGHTEDTEXTBOXESTEXT(GETDRAWINGOBJECTARRAYPTR(0), GETUBDRAWINGOBJECTS(0), typed.c_str());
    });
    app_.Redraw();
}

void DrawingToolOptionsWindow::fontChosen() {
    if (filling_) return;
    const std::string font = fontLists_[1]->currentText().toStdString();
    if (font.empty()) return;
    fillSizeList(font);
    std::vector<double> read;
    const int32_t n = ListToNumberArray(*sizeList_, read);
    std::vector<int32_t> sizes(1, 0);
    for (int32_t i = 1; i <= n && i < static_cast<int32_t>(read.size()); ++i)
        sizes.push_back(static_cast<int32_t>(read[static_cast<size_t>(i)]));
    const int32_t count = static_cast<int32_t>(sizes.size()) - 1;
    DrawingToolState& tool = app_.editing.CurrentDrawingTool;
    if (textTool()) {
        const int32_t size = GETCLOSESTFONTSIZEINARRAY(sizes.data(), count, tool.FontSize);
        tool.FontName = font;
        tool.FontSize = size;
        tool.LineHeight = SetMainFont(font, size, tool.FontFlags);
        fontSize_ = size;
    } else {
        SETDOHIGHLIGHTEDTEXTBOXESTOCLOSESTFONTSIZE(sizes.data(), count);
        ACCESSDOHIGHLIGHTEDOBJECTSFONT(2, ADDFONTNAMETOFONTTABLE(font.c_str()));
        fontSize_ = GETHIGHLIGHTEDOBJECTSFONTSIZE(GETDRAWINGOBJECTARRAYPTR(0), GETUBDRAWINGOBJECTS(0));
        refreshLineHeights();
    }
    fontName_ = font;
    filling_ = true;
    sizeList_->setCurrentIndex(FindListItem(*sizeList_, std::to_string(fontSize_)));
    filling_ = false;
    sizeLabel_->setEnabled(true);
    sizeList_->setEnabled(true);
    sizeChosen();
}

void DrawingToolOptionsWindow::sizeChosen() {
    if (filling_ || sizeList_->currentIndex() < 0) return;
    const int32_t size = sizeList_->currentText().toInt();
    fontSize_ = size;
    DrawingToolState& tool = app_.editing.CurrentDrawingTool;
    if (tool.Type > 0) {
        tool.FontSize = size;
        tool.LineHeight = SetMainFont(tool.FontName, size, tool.FontFlags);
    } else {
        SETHIGHLIGHTEDOBJECTSFONTSIZE(GETDRAWINGOBJECTARRAYPTR(0), GETUBDRAWINGOBJECTS(0), size);
        refreshLineHeights();
        app_.Redraw();
    }
    showTextValues(0);
}

void DrawingToolOptionsWindow::styleToggled(int which) {
    const std::array<QToolButton*, 3> buttons = {boldButton_, italicButton_, underlineButton_};
    QToolButton* button = buttons[static_cast<size_t>(which)];
    std::array<int32_t*, 3> remembered = {&bold_, &italic_, &underline_};
    const int32_t state = button->isChecked() ? 1 : 0;
    if (app_.editing.CurrentDrawingTool.Type > 0) {
        if (textTool()) {
            int32_t& flags = app_.editing.CurrentDrawingTool.FontFlags;
            flags = state != 0 ? flags | kStyleBits[which] : flags & ~kStyleBits[which];
        }
    } else {
        ACCESSDOHIGHLIGHTEDOBJECTSFONT(4 + 2 * which, state);
        app_.Redraw();
    }
    *remembered[static_cast<size_t>(which)] = state;
    showStyleButton(button, state, which);
    showTextValues(0);
}

void DrawingToolOptionsWindow::alignAxis(int32_t mask, int32_t bits) {
    if (app_.editing.CurrentDrawingTool.Type > 0) {
        if (!textTool()) return;
        int32_t& flags = app_.editing.CurrentDrawingTool.FontFlags;
        flags = (flags & ~mask) | bits;
        alignment_ = flags & 15;
        return;
    }
    // Each object keeps its own alignment on the other axis.
    forEachHighlighted([&](SYMBOLDRAWEDIT& o) {
        o.FontFlags = (o.FontFlags & ~mask) | bits;
        return true;
    });
    if (alignment_ != -1) alignment_ = (alignment_ & ~mask) | bits;
    app_.Redraw();
}

void DrawingToolOptionsWindow::horizontalAlignment(int32_t option) {
    alignAxis(kHorizontalBits, option == 1 ? 1 : option == 2 ? 2 : 0);
}

void DrawingToolOptionsWindow::verticalAlignment(int32_t option) {
    alignAxis(kVerticalBits, option == 1 ? 4 : option == 2 ? 8 : 0);
}

void DrawingToolOptionsWindow::loadPicture() {
    setEnabled(false);
    LoadPictureIntoSelectedObject(app_);
    setEnabled(true);
}

}  // namespace qv::app
