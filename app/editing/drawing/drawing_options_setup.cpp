// Filling the drawing tool options window for the tool or the selection,
// and its message panel.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "app/core/context/app_context.h"
#include "app/core/context/fonts.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/box_text.h"
#include "app/core/widgets/text_box.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/drawing/drawing_options_window.h"
#include "app/editing/drawing/options_icons.h"
#include "app/editing/drawing/text_object_edit.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Type numbers as the engine reports them. The text box and page count values are defined a second
// time beside the property controls, so a change here must be made there too.
constexpr int32_t kTextBoxType = 10, kPictureType = 13, kPageCountType = 14;
// These bits lie above the four alignment bits in FontFlags, in the same order the style buttons
// are numbered.
constexpr int32_t kBold = 16, kItalic = 32, kUnderline = 64;
constexpr int32_t kSampleOffset = 23;

bool isTextType(int32_t type) { return type == kTextBoxType || type == kPageCountType; }

// A negative colour stands for no single colour: the label then takes the button colour of its
// parent. Only the Window role changes, the rest of the label's palette is kept.
void setLabelColour(QLabel* label, int32_t colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour < 0 ? label->parentWidget()->palette().color(QPalette::Button)
                                            : BgrColor(colour));
    label->setPalette(p);
}

// Gives 0 or 1 rather than the bit itself, because the style fields are compared with 1 and use -1
// for mixed.
int32_t bitOf(int32_t flags, int32_t bit) { return (flags & bit) != 0 ? 1 : 0; }

}  // namespace

void DrawingToolOptionsWindow::ResetToNoSection(int32_t kind) {
    setWindowTitle(QStringLiteral("Drawing Object Options"));
    message_->setText(kind == 1 ? QStringLiteral("Mixed Symbol Cells And Drawing Objects")
                                : QStringLiteral("No Drawing Objects Selected"));
    scroll_->hide();
    inner_->hide();
    messageFrame_->show();
    // Setup always starts its own record with 1, so this -1 cannot match it. The next Setup
    // therefore does not store the box's text as if it belonged to the objects it is about to
    // show.
    shown_ = {-1, 0, {}, kind == 1 ? 1 : 0};
}

void DrawingToolOptionsWindow::SetColorLabels(int32_t fore, int32_t fill, int32_t fillProperty) {
    SetForeColorLabel(fore);
    SetFillColorLabel(fill, fillProperty);
}

void DrawingToolOptionsWindow::SetForeColorLabel(int32_t colour) { setLabelColour(colourLabels_[0], colour); }

// Property 0 means there is no fill to colour: panel and label are hidden and the colour is
// ignored. Setup passes convertible_ here, a palette click passes 1.
void DrawingToolOptionsWindow::SetFillColorLabel(int32_t colour, int32_t property) {
    fillPanel_->setVisible(property != 0);
    colourLabels_[1]->setVisible(property != 0);
    if (property != 0) setLabelColour(colourLabels_[1], colour);
}

void DrawingToolOptionsWindow::SetAllLineStyleOptionsEnable(bool enabled) {
    for (QRadioButton* option : lineOptions_) option->setEnabled(enabled);
}

void DrawingToolOptionsWindow::ClearAllLineStyleOptions() {
    for (QRadioButton* option : lineOptions_) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted around the change. Without this a mixed line style would still show the previous
        // choice.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

// Fills the whole window in a fixed order: pending text first, then the fields from the tool or
// the selection, then the controls from those fields, and the layout last.
void DrawingToolOptionsWindow::Setup() {
    const bool scrollHadFocus = scroll_->hasFocus();
    const int32_t tool = app_.editing.CurrentDrawingTool.Type;
    // Identifies what the window is filled for: the tool's type, or the list of selected objects
    // when no tool is active.
    const DrawingOptionsShown now =
        tool > 0 ? DrawingOptionsShown{1, tool, {}, 0} : DrawingOptionsShown{1, 0, SelectedDrawingObjects(), 0};
    // Filled again for the objects the text was typed for: it is theirs.
    if (shown_ == now) StoreTypedText();
    // Filling the text box emits textChanged. This flag makes that handler return, so a fill is
    // not taken for typing. It is set only after pending text was stored and stays set until the
    // layout is done.
    filling_ = true;
    // The timer writes the box's text to whatever is highlighted when it fires. Left running after
    // a change of selection, it would give the new objects a text typed for others.
    textEntry_->stop();
    // Each fill allows the message about characters that cannot be kept to appear once more.
    unkeptTold_ = false;
    shown_ = now;
    scroll_->show();
    // These starting values are the ones a tool uses, since setupTool sets only the mode.
    int32_t mode = 0, proportional = 1, count = 1;
    bool sizeEnabled = false;
    if (app_.editing.CurrentDrawingTool.Type < 1) {
        setupSelection(mode, proportional, sizeEnabled);
        count = GETTOTALDORESIZEFLAGSSET();
    } else {
        setupTool(mode);
    }
    // Any value other than 0 or 1 shows as partially checked, which also makes the box tristate in
    // Qt; autoResizeChanged turns that off again at the first click. Pictures and page counts are
    // skipped because their selection does not read autoResize_.
    if (mode != kPictureType && mode != kPageCountType)
        autoResizeBox_->setCheckState(autoResize_ == 1 ? Qt::Checked
                                      : autoResize_ == 0 ? Qt::Unchecked
                                                         : Qt::PartiallyChecked);
    if (convertible_ == 1) {
        // With exclusivity off, both buttons can end unchecked, as they do when the fill property
        // is neither 0 nor 1.
        fillTypes_[1]->setAutoExclusive(false);
        fillTypes_[0]->setAutoExclusive(false);
        fillTypes_[1]->setChecked(fillProperty_ == 1);
        fillTypes_[0]->setChecked(fillProperty_ == 0);
        fillTypes_[0]->setAutoExclusive(true);
        fillTypes_[1]->setAutoExclusive(true);
    }
    SetColorLabels(foreColor_, fillColor_, convertible_);
    for (QRadioButton* option : fillTypes_) option->setEnabled(fillEnabled_);
    borderPanel_->setEnabled(colourEnabled_);
    fillPanel_->setEnabled(colourEnabled_);
    palette_->setEnabled(colourEnabled_);
    for (QToolButton* b : nextButtons_) b->setEnabled(nextEnabled_);
    visibleOnly_->setEnabled(nextEnabled_);
    textBoxesOnly_->setEnabled(nextEnabled_);
    // Entry 2 is left out, so menuEnabled_ has no effect on it.
    for (int i : {0, 1, 3, 4}) {
        menuIcons_[static_cast<size_t>(i)]->setEnabled(menuEnabled_);
        menuCaptions_[static_cast<size_t>(i)]->setEnabled(menuEnabled_);
        menuBackgrounds_[static_cast<size_t>(i)]->setEnabled(menuEnabled_);
    }
    SetPasteMenuEnable();
    for (QToolButton* b : orderButtons_) b->setEnabled(orderEnabled_);
    for (QToolButton* b : moveButtons_) b->setEnabled(orderEnabled_);
    for (QToolButton* b : sizeButtons_) b->setEnabled(sizeEnabled);
    for (QLabel* frame : framePictures_) frame->setEnabled(sizeEnabled);
    SetSizeButtonMainImages(mode, sizeEnabled, proportional);
    // The last argument is true only at the first fill; layoutDone_ is set right after the calls
    // that need it.
    SetSizeButtonPositions(sizeEnabled, proportional, !layoutDone_);
    SetSizeButtonImages(proportional, !layoutDone_);
    layoutDone_ = true;
    // Must follow the steps that set the fields, and come before layOutWindow, because it sets the
    // height of inner_.
    arrangeSections(mode, count);
    messageFrame_->hide();
    inner_->show();
    layOutWindow(true);
    filling_ = false;
    if (scrollHadFocus) scroll_->setFocus();
}

// Reads the common values of the highlighted objects from the engine into the fields the rest of
// Setup uses. The results that are not kept as fields go back through the three references.
void DrawingToolOptionsWindow::setupSelection(int32_t& mode, int32_t& proportional, bool& sizeEnabled) {
    menuEnabled_ = nextEnabled_ = true;
    const int32_t container = FindObjectWithStatus(kObjectGroupContainer);
    int32_t total = 0, textBoxes = 0, pictures = 0, pageCounts = 0, shapes = 0, shapesMixed = 0;
    // The answer is one object type, or -1 for a mixture that arrangeSections titles as mixed
    // objects. The counts come back through the pointers.
    mode = GETDOHIGHLIGHTEDOBJECTSTYPE(&total, &textBoxes, &pictures, &pageCounts, &shapes, &shapesMixed);
    // 0 stands for several objects, 1 for a single one that may be stretched freely, 2 for a
    // single one of a proportional type. If no object has the selected-alone status, the value is
    // 1.
    proportional = 0;
    if (total == 1) {
        const int32_t object = FindObjectWithStatus(kObjectSelectedAlone);
        proportional = object != 0 && ISDRAWINGOBJECTAPROPORTIONALTYPE(GETDRAWINGOBJECTTYPE(0, object)) != 0 ? 2 : 1;
    }
    // Dynamic properties carry these counts to arrangeSections, and setupTool resets them to zero.
    setProperty("shapesMixed", shapesMixed);
    setProperty("pictures", pictures);
    setProperty("pageCounts", pageCounts);

    const bool blockHighlighted = app_.editing.CurrentHighlightArea[0].Flag != 0;
    const int32_t group = ISONLYONEGROUPHIGHLIGHTED();
    grouped_->setChecked(group > 0);
    // The box can be used to undo a group, or to make one while a group container exists and no
    // block of cells is highlighted.
    grouped_->setEnabled(group > 0 || (container != 0 && !blockHighlighted));
    const int32_t lock = GETDOHIGHLIGHTEDOBJECTSLOCKED();
    // Stays usable for locked objects, as it is the way to unlock them. Only 1 checks it, yet any
    // answer other than 0 turns editing off below.
    locked_->setEnabled(true);
    locked_->setChecked(lock == 1);
    const bool editable = lock == 0;
    fillEnabled_ = orderEnabled_ = lineEnabled_ = colourEnabled_ = textEnabled_ = editable;
    pictureEnabled_ = editable && total == 1;
    sizeEnabled = editable && container == 0 && mode != kPictureType;

    SYMBOLDRAWEDITARRAY* objects = GETDRAWINGOBJECTARRAYPTR(0);
    const int32_t count = GETUBDRAWINGOBJECTS(0);
    foreColor_ = GETHIGHLIGHTEDOBJECTSFORECOLOR(objects, count);
    fillColor_ = GETHIGHLIGHTEDOBJECTSFILLCOLOR(objects, count);
    convertible_ = GETDOHIGHLIGHTEDOBJECTSISCONVERTABLEFILLEDTYPE();
    fillProperty_ = GETHIGHLIGHTEDOBJECTSFILLCOLORPROPERTY(objects, count);
    lineStyle_ = GETDOHIGHLIGHTEDOBJECTSLINESTYLE();
    if (mode != kPictureType && mode != kPageCountType) autoResize_ = GETDOHIGHLIGHTEDOBJECTSAUTORESIZE();
    if (mode == kTextBoxType || mode == kPageCountType) {
        // Odd codes read a font property and the even code after each writes it: 1 and 2 for the
        // font, 3 and 4 for bold. The style buttons write with 4 + 2 * which, so italic, number 1,
        // uses 6.
        fontIndex_ = ACCESSDOHIGHLIGHTEDOBJECTSFONT(1, 0);
        // An index below 1 names no single font. The empty name then clears the font list and
        // gives the text box a default font.
        fontName_ = fontIndex_ < 1 ? std::string() : FontTableName(fontIndex_);
        fontSize_ = GETHIGHLIGHTEDOBJECTSFONTSIZE(objects, count);
        bold_ = ACCESSDOHIGHLIGHTEDOBJECTSFONT(3, 0);
        italic_ = ACCESSDOHIGHLIGHTEDOBJECTSFONT(5, 0);
        underline_ = ACCESSDOHIGHLIGHTEDOBJECTSFONT(7, 0);
        alignment_ = ACCESSDOHIGHLIGHTEDOBJECTSFONT(9, 0);
        showTextValues(mode);
        if (mode == kTextBoxType) {
            text_->setEnabled(textEnabled_);
            FillBox(*text_, HighlightedTextBoxesText());
        } else {
            // A page count has no text to type, so the box shows a placeholder and is disabled.
            // filling_ keeps the placeholder from being stored as text.
            text_->setEnabled(false);
            text_->setPlainText(QStringLiteral("< Page Count >"));
        }
    }
}

// Fills the same fields from the current tool. What needs an existing object, such as order,
// grouping, locking and picture loading, is switched off.
void DrawingToolOptionsWindow::setupTool(int32_t& mode) {
    const DrawingToolState& tool = app_.editing.CurrentDrawingTool;
    fillEnabled_ = lineEnabled_ = colourEnabled_ = textEnabled_ = true;
    menuEnabled_ = nextEnabled_ = orderEnabled_ = pictureEnabled_ = false;
    foreColor_ = isTextType(tool.Type) ? tool.TextColor : tool.BorderColor;
    fillColor_ = tool.FillColor;
    lineStyle_ = tool.LineStyle;
    fontName_ = tool.FontName;
    // The tool holds its font by name, so there is no table index to show.
    fontIndex_ = -1;
    fontSize_ = tool.FontSize;
    bold_ = bitOf(tool.FontFlags, kBold);
    italic_ = bitOf(tool.FontFlags, kItalic);
    underline_ = bitOf(tool.FontFlags, kUnderline);
    // The low four bits hold both axes. Flags of 54 are 32 + 16 + 4 + 2: bold and italic set,
    // underline clear, alignment 6.
    alignment_ = tool.FontFlags & 15;
    convertible_ = ISDRAWINGOBJECTACONVERTABLEFILLEDTYPE(tool.Type);
    fillProperty_ = tool.FillType;
    autoResize_ = tool.AutoResize;
    for (QCheckBox* box : {grouped_, locked_}) {
        box->setEnabled(false);
        box->setChecked(false);
    }
    text_->setEnabled(true);
    FillBox(*text_, tool.Text);
    showTextValues(tool.Type);
    setProperty("shapesMixed", 0);
    setProperty("pictures", 0);
    setProperty("pageCounts", 0);
    mode = tool.Type;
}

void DrawingToolOptionsWindow::showTextValues(int32_t) {
    // A mixed style, -1, counts as set in the preview: bold -1, italic 0 and underline 1 give 16 |
    // 64 = 80.
    const int32_t flags = (bold_ != 0 ? kBold : 0) | (italic_ != 0 ? kItalic : 0) | (underline_ != 0 ? kUnderline : 0);
    text_->setFont(MakeFont(fontName_.empty() ? std::string("Arial") : fontName_, fontSize_ < 1 ? 8 : fontSize_,
                            flags));
}

void DrawingToolOptionsWindow::showStyleButton(QToolButton* button, int32_t state, int which) {
    static const OptionsIcon kNormal[3] = {OptionsIcon::Bold, OptionsIcon::Italic, OptionsIcon::Underline};
    static const OptionsIcon kMixed[3] = {OptionsIcon::BoldMixed, OptionsIcon::ItalicMixed, OptionsIcon::UnderlineMixed};
    button->setIcon(QIcon(OptionsIconPixmap(state == -1 ? kMixed[which] : kNormal[which])));
    button->setProperty("mixed", state == -1);
    // A mixed button is left unchecked, so the next click checks it and styleToggled gives the
    // style to every highlighted object.
    button->setChecked(state == 1);
}

void DrawingToolOptionsWindow::showAlignment(int32_t a) {
    // -1 has every bit set and would pick the last option on both axes, so a mixed alignment
    // leaves the buttons alone.
    if (a == -1) return;
    // Reverses the coding of horizontalAlignment and verticalAlignment: 9 is 1 + 8, which checks
    // horizontal option 1 and vertical option 2.
    horizontal_[(a & 2) != 0 ? 2 : (a & 1) != 0 ? 1 : 0]->setChecked(true);
    vertical_[(a & 8) != 0 ? 2 : (a & 4) != 0 ? 1 : 0]->setChecked(true);
}

void DrawingToolOptionsWindow::arrangeSections(int32_t mode, int32_t count) {
    // These are indexes into sections_, so their order must match the order in which that array is
    // filled.
    enum { kLine, kText, kFill, kColours, kPicture, kAuto };
    std::vector<int> shown;
    QString title;
    const bool one = count <= 1 || app_.editing.CurrentDrawingTool.Type > 0;
    const auto& names = app_.shell.Global.DrawingObjectTypeNames;
    const auto typeName = [&](int32_t type) {
        // A type outside the name table gives an empty title instead of a read past its end.
        return type >= 1 && type < static_cast<int32_t>(names.size())
                   ? QString::fromStdString(names[static_cast<size_t>(type)]).trimmed()
                   : QString();
    };
    borderPanel_->setText(QStringLiteral("Border:"));
    if (mode == kTextBoxType) {
        title = one ? QStringLiteral("Text Box") : QStringLiteral("Multiple Text Boxes");
        borderPanel_->setText(QStringLiteral("Color:"));
        // The order of this list is the order in which the sections are stacked, from the top
        // down.
        shown = {kAuto, kColours, kText};
    } else if (mode == kPageCountType) {
        title = one ? QStringLiteral("Page Count") : QStringLiteral("Multiple Page Counts");
        borderPanel_->setText(QStringLiteral("Color:"));
        shown = {kColours, kText};
    } else if (mode == kPictureType) {
        title = one ? QStringLiteral("Picture Box") : QStringLiteral("Multiple Picture Boxes");
        shown = {kPicture};
    } else if (mode == -1) {
        title = QStringLiteral("Mixed Objects");
        const bool pictures = property("pictures").toInt() > 0, pageCounts = property("pageCounts").toInt() > 0;
        // A mixture offers only what all its members share: a page count removes auto resize, and
        // a picture removes the colours as well.
        if (!pictures && !pageCounts) shown.push_back(kAuto);
        if (!pictures) shown.push_back(kColours);
    } else {
        if (one) title = typeName(mode);
        else if (mode < 1 || property("shapesMixed").toInt() != 0) title = QStringLiteral("Mixed Drawing Objects");
        else title = QStringLiteral("Multiple ") + typeName(mode) + QStringLiteral("s");
        shown = {kAuto, kColours};
        // The same condition under which Setup fills the two fill type buttons.
        if (convertible_ == 1) shown.push_back(kFill);
        shown.push_back(kLine);
    }
    setWindowTitle(title);
    loadPicture_->setEnabled(pictureEnabled_ && app_.editing.CurrentDrawingTool.Type < 1);

    // The text section's controls.
    for (QWidget* w : std::initializer_list<QWidget*>{fontLists_[1], sizeList_, sizeLabel_, boldButton_, italicButton_,
                                                      underlineButton_})
        w->setEnabled(textEnabled_);
    for (QRadioButton* r : horizontal_) r->setEnabled(textEnabled_);
    for (QRadioButton* r : vertical_) r->setEnabled(textEnabled_);
    QComboBox* fonts = fontLists_[1];
    fonts->setCurrentIndex(fontName_.empty() ? -1 : FindListItem(*fonts, fontName_));
    // A size of -1 means the objects differ, and the list then shows no entry.
    sizeList_->setCurrentIndex(fontSize_ == -1 ? -1 : FindListItem(*sizeList_, std::to_string(fontSize_)));
    showStyleButton(boldButton_, bold_, 0);
    showStyleButton(italicButton_, italic_, 1);
    showStyleButton(underlineButton_, underline_, 2);
    showAlignment(alignment_);

    // The line-style section.
    SetAllLineStyleOptionsEnable(lineEnabled_);
    ClearAllLineStyleOptions();
    // A mixed or unknown style matches no option, so all five stay unchecked after the clearing
    // above.
    if (lineStyle_ >= 0 && lineStyle_ < 5) lineOptions_[static_cast<size_t>(lineStyle_)]->setChecked(true);
    for (int i = 0; i < 5; ++i) {
        const QRect option = lineOptions_[static_cast<size_t>(i)]->geometry();
        QLabel* sample = sampleLines_[static_cast<size_t>(i)];
        // Centres a line three pixels high on its option: with the option's left at 10 and its
        // centre at 20, the sample starts at x 33 and covers y 19 to 21.
        sample->setGeometry(option.left() + kSampleOffset, option.center().y() - 1, sample->pixmap().width(), 3);
    }

    // Stacked under the column, the others hidden.
    int y = column_->geometry().bottom() + 2;
    for (int i = 0; i < static_cast<int>(sections_.size()); ++i) sections_[static_cast<size_t>(i)]->hide();
    for (int i : shown) {
        QFrame* s = sections_[static_cast<size_t>(i)];
        // Each section starts where the one before it ended. With the column's bottom at 100 and
        // heights of 40 and 60, they go to 102 and 142, and inner_ becomes 204 high.
        s->move(2, y);
        s->show();
        y += s->height();
    }
    inner_->resize(inner_->width(), y + 2);
}

}  // namespace qv::app
