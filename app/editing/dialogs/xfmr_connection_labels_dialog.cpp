/*
 * Lets the user type terminal labels into small boxes laid over two winding pictures. The
 * constructor makes a box for each slot, and Setup fills them, moves them to their terminals and
 * hides those the picture has no terminal for. An event filter on the boxes turns Enter into a
 * step to the next shown box and at last to Ok. Whichever way the dialog closes, done copies the
 * texts to PRV_Label, and Form_Canceled tells the caller whether to use them.
 */
#include "app/editing/dialogs/xfmr_connection_labels_dialog.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/widgets/letter_limit.h"
#include "app/editing/dialogs/winding_pictures.h"

namespace qv::app {

namespace {

constexpr int kPictureWidth = 240;
// LabelCentre gives a box's middle, so Setup takes off half of these, 15 and 10, to get its top
// left corner.
constexpr int kBoxWidth = 30, kBoxHeight = 20;

}  // namespace

XfmrConnectionLabelsDialog::XfmrConnectionLabelsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmXfmrConnectionLabels"));
    setWindowTitle(QStringLiteral("Transformer Connection Labels"));
    // Set from construction on, not from the first showing; done clears it.
    PRV_FormLoaded = 1;
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("SSPanel1(%1)").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        auto* picture = new QLabel(panel);
        picture->setObjectName(QStringLiteral("picXfmr(%1)").arg(i));
        picture->setFixedSize(kPictureWidth, kWindingPictureHeight);
        auto* inner = new QVBoxLayout(panel);
        inner->setContentsMargins(1, 1, 1, 1);
        inner->addWidget(picture);
        pictures_[static_cast<size_t>(i)] = picture;
        layout->addWidget(panel, 0, Qt::AlignHCenter);
    }
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    for (int32_t slot = 1; slot <= 7; ++slot) {
        // The box is a child of the picture itself, so positions from LabelCentre can be used for
        // it unchanged. Element 0 of boxes_ stays null, and loops over the boxes start at 1.
        auto* box = new QLineEdit(pictures_[slot <= 4 ? 0 : 1]);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(slot));
        LimitStoredLetters(*box, 2);
        box->setFont(font);
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        box->resize(kBoxWidth, kBoxHeight);
        // The filter sees a key before the box does, which is what lets it keep Enter from the
        // dialog.
        box->installEventFilter(this);
        boxes_[static_cast<size_t>(slot)] = box;
    }
    // Enter in a box moves on (the boxes' filter takes it); Enter on a
    // focused button presses that button.
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("SSCommand1(0)"));
    ok_->setAutoDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("SSCommand1(1)"));
    cancel->setAutoDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &XfmrConnectionLabelsDialog::reject);
}

void XfmrConnectionLabelsDialog::Setup(int32_t style, int32_t primaryWindingType,
                                       const std::array<QString, 8>& labels) {
    const int32_t pictures[2] = {PrimaryPictureOf(style, primaryWindingType), SecondaryPictureOf(style)};
    for (int i = 0; i < 2; ++i)
        pictures_[static_cast<size_t>(i)]->setPixmap(
            DrawWindingPicture(pictures[i], kPictureWidth, palette().color(QPalette::Window)));
    for (int32_t slot = 1; slot <= 7; ++slot) {
        QLineEdit* box = boxes_[static_cast<size_t>(slot)];
        // A copy, as the padding is cut from its end: "H1  " becomes "H1", while spaces in front
        // stay.
        QString text = labels[static_cast<size_t>(slot)];
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        box->setText(text);
        const int32_t picture = pictures[slot <= 4 ? 0 : 1];
        const bool shown = PictureHasLabel(picture, slot);
        const QPoint centre = LabelCentre(picture, slot, kPictureWidth);
        // A centre at x 120, for example, puts the left edge at 105.
        box->move(centre.x() - kBoxWidth / 2, centre.y() - kBoxHeight / 2);
        // A hidden box keeps the text set above, so done hands back the label of a slot without a
        // terminal as well.
        box->setVisible(shown);
    }
}

bool XfmrConnectionLabelsDialog::eventFilter(QObject* watched, QEvent* event) {
    for (int32_t slot = 1; slot <= 7; ++slot) {
        QLineEdit* box = boxes_[static_cast<size_t>(slot)];
        if (watched != box) continue;
        if (event->type() == QEvent::FocusIn) {
            // Put off until the current event is over: a mouse press that brought the focus would
            // otherwise place the cursor and undo the selection.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                enterPressed(slot);
                // Passed on, the key would reach the dialog and press its default button.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void XfmrConnectionLabelsDialog::enterPressed(int32_t slot) {
    for (int32_t next = slot + 1; next <= 7; ++next) {
        QLineEdit* box = boxes_[static_cast<size_t>(next)];
        // isHidden tells only whether Setup hid this box, whatever the state of the dialog. With
        // slot 6 hidden, Enter in slot 5 goes to slot 7; from slot 7 the loop does not run and Ok
        // gets the focus.
        if (!box->isHidden()) {
            box->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    ok_->setFocus(Qt::TabFocusReason);
}

void XfmrConnectionLabelsDialog::reject() {
    Form_Canceled = 1;
    QDialog::reject();
}

void XfmrConnectionLabelsDialog::done(int result) {
    // Hidden boxes are read too. This comes before the base call, after which the caller may
    // already read PRV_Label.
    for (int32_t slot = 1; slot <= 7; ++slot)
        PRV_Label[static_cast<size_t>(slot)] = boxes_[static_cast<size_t>(slot)]->text();
    PRV_FormLoaded = 0;
    QDialog::done(result);
}

}  // namespace qv::app
