/*
 * Builds a modal colour picker that shows the current colour beside the one newly pressed in a
 * swatch grid. The caller gives it the captions, layout and current index through Setup, has the
 * grid drawn and runs it. A press only records the choice; whether it counts is told by
 * Form_Canceled, which every way out except Ok sets to 1.
 */
#include "app/editing/dialogs/color_palette_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/editing/dialogs/dialog_support.h"
#include "app/editing/dialogs/swatch_picture.h"

namespace qv::app {

ColorPaletteDialog::ColorPaletteDialog(QWidget* parent)
    // No close box: the window ends through its two buttons.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmColorPalette"));
    setWindowTitle(QStringLiteral("Color Palette"));
    Form_Loaded = 1;
    label_ = new QLabel(QStringLiteral("Power Point:"), this);
    label_->setObjectName(QStringLiteral("SSPanel1(0)"));
    label_->setFrameShape(QFrame::Panel);
    label_->setFrameShadow(QFrame::Sunken);
    label_->setMargin(3);
    picture_ = new SwatchPicture(this);
    picture_->setObjectName(QStringLiteral("picColorPalette"));
    picture_->setFrameShape(QFrame::NoFrame);

    auto* currentCaption = new QLabel(QStringLiteral("Current Color:"), this);
    currentCaption->setObjectName(QStringLiteral("SSPanel2(0)"));
    currentBox_ = MakeColourBox(this, QStringLiteral("Label1(0)"));
    newCaption_ = new QLabel(QStringLiteral("New Color:"), this);
    newCaption_->setObjectName(QStringLiteral("SSPanel2(1)"));
    // Greyed until a swatch has been pressed, as there is no new colour before that.
    newCaption_->setEnabled(false);
    newBox_ = MakeColourBox(this, QStringLiteral("Label1(1)"));

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("SSCommand1(0)"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("SSCommand1(1)"));

    auto* colours = new QGridLayout;
    colours->addWidget(currentCaption, 0, 0);
    colours->addWidget(currentBox_, 0, 1);
    colours->addWidget(newCaption_, 1, 0);
    colours->addWidget(newBox_, 1, 1);
    colours->setColumnStretch(2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* lower = new QHBoxLayout;
    lower->addLayout(colours, 1);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addLayout(lower);
    // The dialog takes its size from its contents, so it follows the swatch picture and cannot be
    // resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(picture_, &SwatchPicture::swatchPressed, this, &ColorPaletteDialog::swatchPressed);
    // Ok is accepted without a swatch pressed too; New_Color_Index is then still -1, and the
    // caller has to check for it.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &ColorPaletteDialog::reject);
}

void ColorPaletteDialog::Setup(const QString& caption, const QString& label, const SwatchLayout& layout,
                               int32_t colourIndex) {
    setWindowTitle(caption);
    label_->setText(label);
    // Only the current colour is set. New_Color_Index and Form_Canceled keep their values, so a
    // dialog used before still holds its last outcome.
    Current_Color_Index = colourIndex;
    ShowColour(currentBox_, colourIndex);
    picture_->SetLayout(layout);
}

// Call it after Setup, which gives the picture its layout.
void ColorPaletteDialog::SetPalette() { picture_->DrawGrid(); }

void ColorPaletteDialog::showEvent(QShowEvent* event) {
    Form_Loaded = 1;
    QDialog::showEvent(event);
}

void ColorPaletteDialog::closeEvent(QCloseEvent* event) {
    // Closing through the window system counts as a cancel, like the button.
    Form_Canceled = 1;
    Form_Loaded = 0;
    QDialog::closeEvent(event);
}

// Reached by the Cancel button and by Esc. The flags are set first, because the base call ends the
// modal run.
void ColorPaletteDialog::reject() {
    Form_Canceled = 1;
    Form_Loaded = 0;
    QDialog::reject();
}

void ColorPaletteDialog::swatchPressed(int index) {
    // Pressing again simply replaces the choice; the last one stands.
    New_Color_Index = index;
    newCaption_->setEnabled(true);
    ShowColour(newBox_, index);
}

}  // namespace qv::app
