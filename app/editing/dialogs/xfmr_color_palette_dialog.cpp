/*
 * Puts two winding pictures over a row of three colour groups and keeps the chosen colour indexes
 * in one array. The constructor builds the widgets, Setup gives them pictures, swatch layout and
 * starting colours, and a press in a swatch grid goes through swatchPressed into that array.
 * Closing the dialog ends in done, which copies the array to the public result fields for the
 * caller. Setup has to come before the dialog is shown: until then the pictures are blank and the
 * colours zero.
 */
#include "app/editing/dialogs/xfmr_color_palette_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/editing/dialogs/dialog_support.h"
#include "app/editing/dialogs/swatch_picture.h"
#include "app/editing/dialogs/winding_pictures.h"

namespace qv::app {

namespace {

// Each colour group stands under its terminal: the secondary picture is as
// wide as the three groups, its terminals at their middles.
constexpr int kGroupWidth = 144;
// 3 * 144 = 432 pixels, so the groups' middles fall at 72, 216 and 360. The row below has no
// spacing, which keeps group and picture edges in line.
constexpr int kPictureWidth = 3 * kGroupWidth;

}  // namespace

XfmrColorPaletteDialog::XfmrColorPaletteDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmXfmrColorPalette"));
    setWindowTitle(QStringLiteral("Transformer Power Flow Colors"));
    auto* layout = new QVBoxLayout(this);
    auto* drawing = new QFrame(this);
    drawing->setObjectName(QStringLiteral("SSPanel1(0)"));
    drawing->setFrameShape(QFrame::Panel);
    drawing->setFrameShadow(QFrame::Sunken);
    auto* drawingLayout = new QVBoxLayout(drawing);
    drawingLayout->setContentsMargins(1, 1, 1, 1);
    drawingLayout->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        auto* picture = new QLabel(drawing);
        picture->setObjectName(QStringLiteral("picXfmr(%1)").arg(i));
        picture->setFixedSize(kPictureWidth, kWindingPictureHeight);
        drawingLayout->addWidget(picture);
        pictures_[static_cast<size_t>(i)] = picture;
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (int32_t g = 0; g < 3; ++g) {
        auto* frame = new QFrame(drawing);
        frame->setObjectName(QStringLiteral("SSFrame1(%1)").arg(g));
        frame->setFixedWidth(kGroupWidth);
        // A hidden middle group keeps its place, so the others stay under
        // their terminals.
        QSizePolicy policy = frame->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        frame->setSizePolicy(policy);
        auto* swatches = new SwatchPicture(frame);
        swatches->setObjectName(QStringLiteral("picColorPalette(%1)").arg(g));
        auto* currentCaption = new QLabel(QStringLiteral("Current Color:"), frame);
        currentCaption->setObjectName(QStringLiteral("SSPanel2(%1)").arg(g));
        QLabel* currentBox = MakeColourBox(frame, QStringLiteral("Label1(%1)").arg(g));
        auto* newCaption = new QLabel(QStringLiteral("New Color:"), frame);
        newCaption->setObjectName(QStringLiteral("SSPanel3(%1)").arg(g));
        // Greyed until swatchPressed enables it with the first pick in this group.
        newCaption->setEnabled(false);
        QLabel* newBox = MakeColourBox(frame, QStringLiteral("Label2(%1)").arg(g));
        for (QLabel* box : {currentBox, newBox}) box->setFixedSize(28, 16);
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(4, 0, 4, 4);
        grid->setVerticalSpacing(3);
        grid->addWidget(swatches, 0, 0, 1, 2, Qt::AlignHCenter);
        grid->addWidget(currentCaption, 1, 0);
        grid->addWidget(currentBox, 1, 1);
        grid->addWidget(newCaption, 2, 0);
        grid->addWidget(newBox, 2, 1);
        row->addWidget(frame);
        // The arrays hold plain pointers for later calls; the Qt parents own the widgets and
        // delete them.
        groups_[static_cast<size_t>(g)] = frame;
        swatches_[static_cast<size_t>(g)] = swatches;
        currentBoxes_[static_cast<size_t>(g)] = currentBox;
        newCaptions_[static_cast<size_t>(g)] = newCaption;
        newBoxes_[static_cast<size_t>(g)] = newBox;
        // g is captured by value because the loop changes it; each grid thus reports under its own
        // group number.
        connect(swatches, &SwatchPicture::swatchPressed, this, [this, g](int index) { swatchPressed(g, index); });
    }
    drawingLayout->addLayout(row);
    layout->addWidget(drawing, 0, Qt::AlignHCenter);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("SSCommand1(0)"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("SSCommand1(1)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint and can't be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Escape and the window's close button also arrive at this reject, so they set Form_Canceled
    // as the Cancel button does.
    connect(cancel, &QPushButton::clicked, this, &XfmrColorPaletteDialog::reject);
}

void XfmrColorPaletteDialog::Setup(const QString& caption, const SwatchLayout& layout, int32_t colour0,
                                   int32_t colour1, int32_t colour2, int32_t style, int32_t primaryWindingType) {
    setWindowTitle(caption);
    // Starting from the given colours means that a group in which nothing is picked returns the
    // colour it came with.
    colours_ = {colour0, colour1, colour2};
    for (int32_t g = 0; g < 3; ++g) {
        ShowColour(currentBoxes_[static_cast<size_t>(g)], colours_[static_cast<size_t>(g)]);
        swatches_[static_cast<size_t>(g)]->SetLayout(layout);
    }
    // Drawn on the dialog's own window colour, the pictures show no edge against the panel.
    const QColor face = palette().color(QPalette::Window);
    pictures_[0]->setPixmap(DrawWindingPicture(PrimaryPictureOf(style, primaryWindingType), kPictureWidth, face));
    pictures_[1]->setPixmap(DrawWindingPicture(SecondaryPictureOf(style), kPictureWidth, face));
    // A two-wire secondary has no middle point.
    groups_[1]->setVisible(style != 4);
}

// An index outside 0..2 is ignored.
void XfmrColorPaletteDialog::SetPalette(int32_t index) {
    if (index >= 0 && index < 3) swatches_[static_cast<size_t>(index)]->DrawGrid();
}

void XfmrColorPaletteDialog::showEvent(QShowEvent* event) {
    Form_Loaded = 1;
    QDialog::showEvent(event);
}

// The current colour's box is left alone, so old and new colour can be compared until the dialog
// closes.
void XfmrColorPaletteDialog::swatchPressed(int32_t group, int index) {
    colours_[static_cast<size_t>(group)] = index;
    newCaptions_[static_cast<size_t>(group)]->setEnabled(true);
    ShowColour(newBoxes_[static_cast<size_t>(group)], index);
}

void XfmrColorPaletteDialog::reject() {
    Form_Canceled = 1;
    QDialog::reject();
}

// Both accept and reject run through here. The results are stored before the base call, which ends
// exec and signals the close. They hold the picks after a cancel too, so the caller has to look at
// Form_Canceled before using them.
void XfmrColorPaletteDialog::done(int result) {
    Ret_ColorIndex1 = colours_[0];
    Ret_ColorIndex2 = colours_[1];
    Ret_ColorIndex3 = colours_[2];
    Form_Loaded = 0;
    QDialog::done(result);
}

}  // namespace qv::app
