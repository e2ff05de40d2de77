/*
 * Lets the user change display states, colours, font size and text for a set of objects, and hands
 * back just what is to change through the getters in the header. Setup, SetColorLabels and
 * SetPalette load the common values before the dialog is shown; SetPalette draws from the layout
 * that Setup stores, so it has to come after it. Clicks on the option buttons and the palette and
 * typing in the text box write straight into the result fields, while the font size is read when
 * Ok is pressed. A rejected dialog puts every result back to its "unchanged" value, so the caller
 * can read the getters either way.
 */
#include "app/symbol_editor/object_properties_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/core/util/color_utils.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/letter_limit.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/core/widgets/window_utils.h"
#include "app/symbol_editor/editor_canvas.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// Setup looks a size up here by its text and onOk turns the chosen text back into a number, so
// each entry must be a plain integer.
constexpr const char* kFontSizes[] = {"4", "5", "6", "7", "8", "10", "12", "14", "16", "18", "22", "24", "26", "28"};
constexpr int32_t kPaletteWidth = 142;
constexpr int32_t kPaletteHeight = 40;

// The red part sits in the lowest byte, then green, then blue: 255 gives rgb(255, 0, 0) and
// 0xFF0000 gives rgb(0, 0, 255). A negative colour stands for "differing" and gets the plain
// button background.
QString swatchStyle(int32_t colour) {
    if (colour < 0) return QStringLiteral("background-color: palette(button); border: 1px solid black;");
    return QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid black;")
        .arg(colour & 0xFF)
        .arg((colour >> 8) & 0xFF)
        .arg((colour >> 16) & 0xFF);
}

// Starts without a colour, and showDialogColors skips negative values, so a swatch stays blank
// until there is a colour to show.
QLabel* swatch(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(34, 18);
    label->setStyleSheet(swatchStyle(-1));
    return label;
}

// Shows state 0 as "Yes", 1 as "No" and anything else as neither.
void showState(QButtonGroup* group, int32_t state) {
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // while both are cleared. Without this an earlier choice would stay visible for a state of -1.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(false);
    group->setExclusive(true);
    if (state == 0 || state == 1) group->button(state)->setChecked(true);
}

}  // namespace

// Builds the widgets and connects them; the values come later through Setup and SetColorLabels.
// Some parts are created here in any case and hidden later when the selected objects have no use
// for them.
SymbolObjectPropertiesDialog::SymbolObjectPropertiesDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmSymbolObjectProperties");
    setWindowTitle("Display Properties");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* bits = new QVBoxLayout;
    // The last argument is the index into options_ and results_. It must follow the order of
    // Setup's first four arguments and of the getters RetEdit, RetRun, RetPrint and RetRotate.
    bits->addWidget(optionFrame("Visible During Editing", "optEditing", 0));
    bits->addWidget(optionFrame("Visible When Circuit Is Running", "optRunning", 1));
    bits->addWidget(optionFrame("Visible When Printing", "optPrinting", 2));
    bits->addWidget(optionFrame("Rotate/Flip", "optRotate", 3));
    top->addLayout(bits);

    auto* colours = new QGroupBox("Colors", this);
    auto* colourLayout = new QVBoxLayout(colours);
    paletteBox_ = new CanvasWidget(kPaletteWidth, kPaletteHeight, colours);
    paletteBox_->setObjectName("Picture1(0)");
    paletteBox_->canvas().fill(QBColor(7));
    colourLayout->addWidget(paletteBox_, 0, Qt::AlignHCenter);
    instructions_ = new QLabel(colours);
    instructions_->setObjectName("SSPanel1(0)");
    instructions_->setWordWrap(true);
    instructions_->setFrameShape(QFrame::StyledPanel);
    instructions_->setMinimumHeight(48);
    colourLayout->addWidget(instructions_);
    auto* labels = new QHBoxLayout;
    borderLabel_ = new QLabel("Border", colours);
    borderLabel_->setObjectName("SSPanel1(1)");
    borderSwatch_ = swatch(colours, "Label1(0)");
    fillLabel_ = new QLabel("Fill", colours);
    fillLabel_->setObjectName("SSPanel1(2)");
    fillSwatch_ = swatch(colours, "Label1(1)");
    labels->addStretch();
    labels->addWidget(borderLabel_);
    labels->addWidget(borderSwatch_);
    labels->addSpacing(12);
    labels->addWidget(fillLabel_);
    labels->addWidget(fillSwatch_);
    labels->addStretch();
    colourLayout->addLayout(labels);
    colourLayout->addStretch();
    colours->setFixedWidth(200);
    top->addWidget(colours);
    layout->addLayout(top);

    fieldsRow_ = new QWidget(this);
    auto* fields = new QHBoxLayout(fieldsRow_);
    fields->setContentsMargins(0, 0, 0, 0);
    fontFrame_ = new QGroupBox("Font Size", fieldsRow_);
    fontFrame_->setObjectName("SSFrame7");
    auto* fontLayout = new QHBoxLayout(fontFrame_);
    fontSizes_ = new QComboBox(fontFrame_);
    fontSizes_->setObjectName("cmbFontSize");
    for (const char* size : kFontSizes) fontSizes_->addItem(size);
    fontLayout->addWidget(fontSizes_);
    textFrame_ = new QGroupBox("Text", fieldsRow_);
    textFrame_->setObjectName("SSFrame6");
    auto* textLayout = new QHBoxLayout(textFrame_);
    textBox_ = new QLineEdit(textFrame_);
    textBox_->setObjectName("Text1");
    LimitStoredLetters(*textBox_, 4);
    textLayout->addWidget(textBox_);
    fields->addWidget(fontFrame_);
    fields->addWidget(textFrame_);
    layout->addWidget(fieldsRow_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("SSCommand1(0)");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("SSCommand1(1)");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &SymbolObjectPropertiesDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, [this] {
        WaitMouseRelease();
        reject();
    });
    // Runs for each change of the box, including the setText in Setup, which is why Setup resets
    // text_ afterwards. The text is kept in code page 1252, while the box itself holds Unicode.
    connect(textBox_, &QLineEdit::textChanged, this, [this](const QString& text) { text_ = utf8ToCp1252(text.toStdString()); });
    connect(paletteBox_, &CanvasWidget::pressed, this,
            [this](QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) { onPalettePressed(at, button); });
    connect(paletteBox_, &CanvasWidget::released, this,
            [this](QPoint, Qt::MouseButton, Qt::KeyboardModifiers) { onPaletteReleased(); });
}

// Creates one Yes/No pair whose button ids are the state values themselves: 0 for Yes, 1 for No. A
// result therefore needs no translation when a button is clicked.
QGroupBox* SymbolObjectPropertiesDialog::optionFrame(const char* caption, const char* name, int32_t bit) {
    auto* frame = new QGroupBox(caption, this);
    auto* row = new QHBoxLayout(frame);
    auto* group = new QButtonGroup(frame);
    for (int32_t i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(i == 0 ? "Yes" : "No", frame);
        option->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        group->addButton(option, i);
        row->addWidget(option);
    }
    row->addStretch();
    options_[static_cast<size_t>(bit)] = group;
    // idClicked comes from clicks and not from setChecked, so showState can set the buttons
    // without touching results_. A state of -1 stays -1 until the user picks an answer.
    connect(group, &QButtonGroup::idClicked, this, [this, bit](int id) { results_[static_cast<size_t>(bit)] = id; });
    return frame;
}

// Loads the starting values and fits the window to the fields in use. The states go into results_
// as they are, so an untouched pair returns the value it came with.
void SymbolObjectPropertiesDialog::Setup(int32_t edit, int32_t run, int32_t print, int32_t rotate,
                                         const SwatchLayout& palette, bool showText, const std::string& text,
                                         bool showFontSize, int32_t fontSize) {
    results_ = {edit, run, print, rotate};
    for (size_t i = 0; i < results_.size(); ++i) showState(options_[i], results_[i]);
    // Swatch sizes are pixels already: the screen's twips per pixel are 15.
    palette_ = palette;
    // A text of three blanks means the objects differ, and the box is then left as it is instead
    // of showing the blanks.
    textFrame_->setVisible(showText);
    if (showText && text != kUnchangedText) textBox_->setText(QString::fromStdString(cp1252ToUtf8(text)));
    // Must follow setText, whose textChanged signal has just copied the old text into text_. With
    // the reset, text the user does not edit is reported as unchanged.
    text_ = kUnchangedText;
    fontFrame_->setVisible(showFontSize);
    // findText gives -1 for a size that is not offered, for example 9, and the box then shows no
    // choice. onOk reports such a blank box as -1, so the odd size is kept unless the user picks
    // another.
    fontSizes_->setCurrentIndex(showFontSize && fontSize > 0 ? fontSizes_->findText(QString::number(fontSize)) : -1);
    fieldsRow_->setVisible(showText || showFontSize);
    // The size is fixed after the fields are shown or hidden, since the layout leaves hidden
    // widgets out of its size hint.
    adjustSize();
    setFixedSize(sizeHint());
    CenterForm(*this);
}

void SymbolObjectPropertiesDialog::SetColorLabels(int32_t fore, int32_t fill, int32_t fillProperty) {
    foreColor_ = fore;
    fillColor_ = fill;
    // Filling counts only when every selected object is filled. Both 0 (none) and -1 (mixed) hide
    // the fill swatch and make the palette ignore the right button.
    fillShown_ = fillProperty == 1;
    if (fillShown_) {
        instructions_->setText("Use the left mouse button to select the BORDER color and the right mouse button to "
                               "select the FILL Color.");
    } else {
        fillLabel_->hide();
        fillSwatch_->hide();
        instructions_->setText("Use the left mouse button to select the color.");
    }
    showDialogColors();
}

void SymbolObjectPropertiesDialog::SetPalette() { paletteBox_->drawSwatches(palette_); }

// A negative colour leaves the swatch as it was, so a differing colour appears blank until one is
// chosen.
void SymbolObjectPropertiesDialog::showDialogColors() {
    if (foreColor_ >= 0) borderSwatch_->setStyleSheet(swatchStyle(foreColor_));
    if (fillColor_ >= 0) fillSwatch_->setStyleSheet(swatchStyle(fillColor_));
}

// Takes the colour under the pointer: the left button sets the border, the right one the fill. The
// swatch index doubles as the QBColor number, so the order of the swatch grid must match that
// numbering.
void SymbolObjectPropertiesDialog::onPalettePressed(QPoint at, Qt::MouseButton button) {
    skipRelease_ = false;
    if (button == Qt::RightButton && !fillShown_) {
        // Nothing was drawn for this press, so its release must not redraw the palette either.
        skipRelease_ = true;
        return;
    }
    RUNGCORE_RECT rect{};
    const int32_t index = HitTestSwatchGrid(at.x(), at.y(), palette_, rect);
    if (index < 0) return;
    // The mark lies one pixel outside the swatch on each side and is drawn into the canvas itself.
    // It lasts while the button is held; onPaletteReleased then draws the swatches again.
    RECTANGLEABS(paletteBox_->canvas().dc(), rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1,
                 QBColor(15), 0, 1);
    paletteBox_->update();
    if (button == Qt::LeftButton) foreColor_ = QBColor(index);
    if (button == Qt::RightButton) fillColor_ = QBColor(index);
    showDialogColors();
}

void SymbolObjectPropertiesDialog::onPaletteReleased() {
    if (skipRelease_) return;
    SetPalette();
}

// Settles the results before closing. isVisible is false for a child of a hidden window, so the
// frames have to be asked before accept hides the dialog.
void SymbolObjectPropertiesDialog::onOk() {
    fontSize_ = -1;
    if (fontFrame_->isVisible() && fontSizes_->currentIndex() >= 0) fontSize_ = fontSizes_->currentText().toInt();
    if (!textFrame_->isVisible()) text_ = kUnchangedText;
    // The check gets the box's own text, because text_ has already been through the conversion to
    // code page 1252. Unchanged text causes no message.
    if (text_ != kUnchangedText) TellUnkeptCharacters(textBox_->text().toStdString());
    WaitMouseRelease();
    accept();
}

// foreColor_, fillColor_ and results_ already hold the objects' common values from Setup and
// SetColorLabels, not just the user's choices, so all of them are reset to make the caller leave
// everything alone.
void SymbolObjectPropertiesDialog::cancelAll() {
    results_ = {-1, -1, -1, -1};
    foreColor_ = fillColor_ = fontSize_ = -1;
    text_ = kUnchangedText;
}

void SymbolObjectPropertiesDialog::reject() {
    // Cancel, the close box and Escape change nothing.
    cancelAll();
    QDialog::reject();
}

}  // namespace qv::app
