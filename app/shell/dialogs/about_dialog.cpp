/*
 * Builds and lays out the about window in two steps. The constructor creates the widgets and sets
 * what both variants share; Setup then fills in the texts for one variant and places everything,
 * so it has to be called before the window is shown. Measures are given in twips and converted to
 * pixels. A global pointer names the most recently constructed window until that window is
 * destroyed.
 */
#include "app/shell/dialogs/about_dialog.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/core/util/twips.h"
#include "app/core/widgets/window_utils.h"

namespace qv::app {

QWidget* AboutWindowHandle = nullptr;

namespace {

constexpr auto px = TwipsToPixels;

constexpr const char* kFixedLine = "Ladder diagram design and circuit simulation";
constexpr const char* kNotice =
    "This program is protected by copyright law. Copying or distributing it, or any part of it, "
    "without the permission of its maker may result in civil and criminal penalties.";

}  // namespace

// The service pack counts for the program only: 2 appends ", Service Pack 2", while 0 or less
// appends nothing. Type 1 ignores it.
QString AboutVersionLine(int32_t type, int32_t servicePack) {
    if (type == 1) return QStringLiteral("BRIX Version 2.11");
    QString line = QStringLiteral("The Quellorvane, Version 8.02");
    if (servicePack > 0) line += QStringLiteral(", Service Pack %1").arg(servicePack);
    return line;
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // Qt's parent ownership deletes the frame and the button with the dialog, and the labels and
    // the line with the frame.
    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("SSFrame1"));
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(frame_);
        panels_[i]->setObjectName(QStringLiteral("SSPanel1(%1)").arg(i));
        panels_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        panels_[i]->setWordWrap(true);
    }
    QFont bold = panels_[0]->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    panels_[0]->setFont(bold);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    panels_[2]->setFont(arial);
    panels_[2]->setText(QString::fromLatin1(kNotice));
    line_ = new QFrame(frame_);
    line_->setObjectName(QStringLiteral("Line1"));
    line_->setFrameShape(QFrame::HLine);
    line_->setFrameShadow(QFrame::Sunken);
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("SSCommand1(0)"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    AboutWindowHandle = this;
}

AboutDialog::~AboutDialog() {
    // A window constructed later may have taken over the pointer, so only the window it names
    // clears it.
    if (AboutWindowHandle == this) AboutWindowHandle = nullptr;
}

void AboutDialog::Setup(int32_t type, int32_t servicePack) {
    const bool player = type == 1;
    setWindowTitle(player ? QStringLiteral("About BRIX") : QStringLiteral("About The Quellorvane"));
    // Set before the rest, since the positions below are worked out from width() and height().
    setFixedSize(px(5715), px(player ? 3545 : 3900));
    panels_[0]->setText(AboutVersionLine(type, servicePack));
    panels_[1]->setText(player ? QStringLiteral("The tutorial player of The Quellorvane")
                               : QString::fromLatin1(kFixedLine));
    ok_->resize(px(1215), px(375));
    // The window sizes count the title bar; the button keeps its distance
    // from the bottom of the client area.
    const int buttonTop = height() - ok_->height() - px(200);
    ok_->move((width() - ok_->width()) / 2, buttonTop);
    const int frameTop = px(player ? 150 : 210);
    // The frame ends 210 twips above the button in the program's window (420 less the top margin
    // of 210) and 300 in the player's (450 less 150), apart from rounding.
    frame_->setGeometry(px(240), frameTop, width() - 2 * px(240), buttonTop - px(player ? 450 : 420));
    const int inner = frame_->width() - 2 * px(120);
    int top = px(150);
    for (int i = 0; i < 2; ++i) {
        // The height follows from the wrapped text, so texts and fonts must be set by now. Each
        // panel starts where the previous one ends; QRect's bottom() is the last row inside, hence
        // the 1 added below.
        panels_[i]->setGeometry(px(120), top, inner, panels_[i]->heightForWidth(inner));
        top = panels_[i]->geometry().bottom() + 1;
    }
    line_->setGeometry(px(120), top + px(75), inner, 2);
    top = line_->geometry().bottom() + px(75);
    // The notice gets the height that the two panels and the line leave over, less a bottom
    // margin.
    panels_[2]->setGeometry(px(120), top, inner, frame_->height() - top - px(90));
    // Centring comes last, when the window has its final size.
    CenterForm(*this);
}

}  // namespace qv::app
