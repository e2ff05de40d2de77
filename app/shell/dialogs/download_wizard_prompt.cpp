/*
 * Builds a fixed-size dialog with three picture buttons beside their texts and records which one
 * ended it. The constructor lays out everything that does not depend on the caller; Setup() then
 * fills the introduction and rewrites the third choice with the day count, so it has to run before
 * the dialog is shown. A button stores its index in PRV_Button and accepts, while closing goes
 * through reject(), so the caller can read PRV_Button alone once the dialog has ended.
 */
#include "app/shell/dialogs/download_wizard_prompt.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/core/util/twips.h"
#include "app/core/widgets/window_utils.h"

namespace qv::app {

namespace {

constexpr auto px = TwipsToPixels;

constexpr const char kStartNowText[] =
    "Start the wizard now and have it automatically download and install the updated files that it finds for The "
    "Quellorvane 2003.";
// The third entry stops before the number; WizardLaterText() appends the interval, its unit and
// the full stop.
constexpr const char* kChoiceTexts[3] = {
    kStartNowText,
    "Do not start the wizard now but have it prompt me again the next time the program is started.",
    "Do not start the wizard now but have it prompt me again in"};

// The buttons carry pictures only: a green arrow, a clock, a calendar.
QIcon choiceIcon(int i) {
    QPixmap picture(28, 28);
    // A new QPixmap holds undefined pixels, so it is filled before painting; transparency lets the
    // button face show around the shape.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    if (i == 0) {
        p.setBrush(QColor(0, 160, 0));
        const QPointF arrow[] = {{4, 10}, {16, 10}, {16, 4}, {25, 14}, {16, 24}, {16, 18}, {4, 18}};
        p.drawPolygon(arrow, 7);
    } else if (i == 1) {
        p.setBrush(Qt::white);
        p.drawEllipse(3, 3, 22, 22);
        p.drawLine(14, 14, 14, 7);
        p.drawLine(14, 14, 20, 14);
    } else {
        p.setBrush(Qt::white);
        p.drawRect(4, 6, 20, 18);
        p.setBrush(QColor(200, 0, 0));
        p.drawRect(4, 6, 20, 5);
        // Two rows of four dots, at x 8, 12, 16 and 20 and y 15 and 20, below the red band that
        // ends at y 11.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) p.drawPoint(8 + c * 4, 15 + r * 5);
    }
    return QIcon(picture);
}

}  // namespace

// For 1 the text ends in "again in 1 day." and for 7 in "again in 7 days."; any value below 2
// takes the singular.
QString WizardLaterText(int32_t days) {
    return QString::fromLatin1(kChoiceTexts[2]) + QStringLiteral(" %1").arg(days) +
           (days < 2 ? QStringLiteral(" day") : QStringLiteral(" days")) + QStringLiteral(".");
}

DownloadWizardPrompt::DownloadWizardPrompt(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDownloadWizardPrompt"));
    setWindowTitle(QStringLiteral("Internet Download Wizard"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(8100), px(6135) - px(300));
    setAutoFillBackground(true);
    QPalette paper = palette();
    paper.setColor(QPalette::Window, QColor(0xE8, 0xEE, 0xF8));
    setPalette(paper);
    // Indexes 0 to 2 are the choice texts, 3 the introduction, 4 and 5 the hints at the bottom and
    // 6 the question.
    for (int i = 0; i < 7; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("SSPanel1(%1)").arg(i));
        panels_[i]->setWordWrap(true);
    }
    const int left = px(240), width = this->width() - 2 * left;
    panels_[3]->setGeometry(left, px(200), width, px(1100));
    panels_[6]->setText(QStringLiteral("What would you like to do?"));
    QFont bold = panels_[6]->font();
    bold.setBold(true);
    panels_[6]->setFont(bold);
    panels_[6]->setGeometry(left, px(1380), width, px(300));
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("SSCommand1(%1)").arg(i));
        button->setIcon(choiceIcon(i));
        button->setIconSize(QSize(28, 28));
        // Rows start at 1740, 2460 and 3180 twips; the last button ends at 3780, clear of the hint
        // at 4020.
        const int top = px(1740) + i * px(720);
        button->setGeometry(left, top, px(600), px(600));
        panels_[i]->setText(QString::fromLatin1(kChoiceTexts[i]));
        panels_[i]->setGeometry(left + px(720), top, width - px(720), px(600));
        panels_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The index is captured by value because the loop variable is gone when the click comes.
        connect(button, &QPushButton::clicked, this, [this, i] {
            PRV_Button = i;
            accept();
        });
    }
    panels_[4]->setText(QStringLiteral(
        "You can change how often the wizard prompts you to check the internet for updated files by going to "
        "OPTIONS on the main menu and then selecting ENVIRONMENT OPTIONS."));
    panels_[4]->setGeometry(left, px(4020), width, px(600));
    panels_[5]->setText(QStringLiteral(
        "The internet download wizard can also be started by going to HELP on the main menu and then selecting "
        "INTERNET DOWNLOAD WIZARD."));
    panels_[5]->setGeometry(left, px(4680), width, px(600));
    CenterForm(*this);
}

void DownloadWizardPrompt::Setup(int32_t /*setupType*/, int32_t days) {
    panels_[3]->setText(QStringLiteral(
        "The Quellorvane 8.0 uses a wizard to check the internet for updated program files. If any updated files "
        "are available the wizard will automatically download and install the files for you. Since this is a new "
        "installation of The Quellorvane 8.0 it may be a good idea to have the wizard check the internet for "
        "updated files."));
    // Replaces the text without an interval that the constructor put there.
    panels_[2]->setText(WizardLaterText(days));
}

// The value is set before the base call, since that call ends the dialog and emits its signals.
void DownloadWizardPrompt::reject() {
    PRV_Button = 1;
    QDialog::reject();
}

}  // namespace qv::app
