/*
 * Shows tips one by one and remembers where the user stopped. The constructor builds the window
 * without tips; LoadTips reads the subjects, adds a tick box for each and shows the first tip.
 * ShowNextTip moves the cursor, stores the new place in the settings and renders the tip. Ticks
 * change the subjects in memory at once, but go to the settings file through the services only
 * when the dialog is done. Positions count from 1 in display order and lead through order_ to an
 * index in subjects_.
 */
#include "app/shell/dialogs/daily_tip_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include "app/core/context/settings_state.h"
#include "app/core/util/twips.h"
#include "app/core/widgets/window_utils.h"

namespace qv::app {

QWidget* DailyTipWindowHandle = nullptr;

namespace {

constexpr auto px = TwipsToPixels;

// A tip starts after the line break that ends the one before it.
QString trimBreaks(QString html) {
    while (html.startsWith(QStringLiteral("<br>"))) html.remove(0, 4);
    while (html.endsWith(QStringLiteral("<br>"))) html.chop(4);
    return html.trimmed();
}

}  // namespace

// The settings are kept by reference and written to while the dialog is in use, so they must
// outlive it.
DailyTipDialog::DailyTipDialog(Settings& settings, std::filesystem::path tipFolder, DailyTipServices services,
                               QWidget* parent)
    : QDialog(parent), settings_(settings), folder_(std::move(tipFolder)), services_(std::move(services)) {
    setObjectName(QStringLiteral("frmDailyTip"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(6960), px(4080) - px(300));

    auto* paper = new QLabel(this);
    paper->setObjectName(QStringLiteral("Picture1"));
    paper->setAutoFillBackground(true);
    QPalette white = paper->palette();
    white.setColor(QPalette::Window, Qt::white);
    paper->setPalette(white);
    paper->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paper->setGeometry(px(120), px(120), px(4500), px(3240));
    auto* heading = new QLabel(QStringLiteral("Did you know..."), paper);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont big(QStringLiteral("Times New Roman"));
    big.setPointSize(14);
    big.setBold(true);
    heading->setFont(big);
    heading->setGeometry(px(150), px(90), px(4200), px(420));
    tip_ = new QTextBrowser(paper);
    tip_->setObjectName(QStringLiteral("RichTextBox1(0)"));
    tip_->setFrameStyle(QFrame::NoFrame);
    tip_->setGeometry(px(150), px(540), px(4200), px(2600));

    const int right = px(4710);
    const int column = px(2100);
    next_ = new QPushButton(QStringLiteral("&Next Tip"), this);
    next_->setObjectName(QStringLiteral("cmdNextTip"));
    // Stays disabled until LoadTips has found at least one subject.
    next_->setEnabled(false);
    next_->setGeometry(right, px(120), column, px(375));
    connect(next_, &QPushButton::clicked, this, &DailyTipDialog::ShowNextTip);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdOK"));
    close->setDefault(true);
    close->setGeometry(right, px(570), column, px(375));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    subjectFrame_ = new QGroupBox(QStringLiteral("Subjects"), this);
    subjectFrame_->setObjectName(QStringLiteral("SSFrame1"));
    subjectFrame_->setGeometry(right, px(1080), column, px(2280));
    atStartup_ = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    atStartup_->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    atStartup_->setGeometry(px(120), px(3420), px(3000), px(300));
    // Also runs when LoadTips ticks the box from the settings, which turns a stored nonzero value
    // into 1.
    connect(atStartup_, &QCheckBox::toggled, this, [this](bool on) { settings_.TipsAtStartup = on ? 1 : 0; });
    DailyTipWindowHandle = this;
}

DailyTipDialog::~DailyTipDialog() {
    // A dialog constructed later may own the pointer by now; then it is left alone.
    if (DailyTipWindowHandle == this) DailyTipWindowHandle = nullptr;
}

// To be called once per dialog, as each call adds another set of subject boxes to the frame.
// Without subjects it returns early: the button stays disabled and no tip is shown.
void DailyTipDialog::LoadTips() {
    atStartup_->setChecked(settings_.TipsAtStartup != 0);
    subjects_ = LoadTipSubjects(folder_);
    if (subjects_.empty()) return;
    order_ = TipDisplayOrder(subjects_);
    next_->setEnabled(true);
    for (size_t p = 0; p < order_.size(); ++p) {
        TipSubject& subject = subjects_[static_cast<size_t>(order_[p])];
        const int32_t stored = services_.readSubject ? services_.readSubject(subject.Name) : -1;
        // Only a stored 0 switches a subject off. A missing entry reads as -1 and so leaves a new
        // subject on, as does having no readSubject service.
        subject.Enabled = stored != 0 ? -1 : 0;
        auto* box = new QCheckBox(QString::fromStdString(subject.Name), subjectFrame_);
        box->setObjectName(QStringLiteral("chkSubject(%1)").arg(p + 1));
        // A subject without tips keeps its box, but the box cannot be clicked.
        box->setEnabled(!subject.Tips.empty());
        // Set before the signal is connected, so restoring a tick does not count as a click.
        box->setChecked(subject.Enabled != 0);
        // The first box is about 285 twips down (45 + 300 - 60), and each further one 300 lower.
        box->setGeometry(px(150), px(45) + px(300) * static_cast<int>(p + 1) - px(60), px(1900), px(285));
        const int32_t position = static_cast<int32_t>(p) + 1;
        connect(box, &QCheckBox::toggled, this, [this, position](bool on) { subjectClicked(position, on); });
    }
    // The cursor is put on the tip shown last, and ShowNextTip then moves past it: a stored number
    // 4 brings up tip 5 if the subject is ticked and has that many.
    cursor_.Position = StartingTipPosition(subjects_, order_, settings_.TipSubjectName);
    cursor_.TipNumber = settings_.LastTipIndex;
    ShowNextTip();
}

void DailyTipDialog::subjectClicked(int32_t position, bool ticked) {
    // The tip on display stays; the change takes effect at the next advance of the cursor.
    subjects_[static_cast<size_t>(order_[static_cast<size_t>(position - 1)])].Enabled = ticked ? -1 : 0;
}

void DailyTipDialog::ShowNextTip() {
    if (subjects_.empty()) return;
    AdvanceTipCursor(subjects_, order_, cursor_);
    // Position 0 means that no ticked subject has tips. The name and the text are then empty and
    // the count is 0.
    const TipSubject* subject =
        cursor_.Position > 0 ? &subjects_[static_cast<size_t>(order_[static_cast<size_t>(cursor_.Position - 1)])]
                             : nullptr;
    const QString name = subject ? QString::fromStdString(subject->Name) : QString();
    const int32_t count = subject ? static_cast<int32_t>(subject->Tips.size()) : 0;
    // Stored with each tip, so that the next LoadTips can resume from here.
    settings_.TipSubjectName = name.toStdString();
    settings_.LastTipIndex = cursor_.TipNumber;
    if (services_.tipShown) services_.tipShown();
    // Tip numbers start at 1. Comparing with the size of Tips is enough for TipsHtml, because the
    // parser fills both lists together.
    const QString text = subject && cursor_.TipNumber <= count
                             ? QString::fromStdString(subject->TipsHtml[static_cast<size_t>(cursor_.TipNumber - 1)])
                             : QString();
    // The name is plain text and gets escaped; the tip is already HTML and goes in as it is.
    const QString html =
        QStringLiteral("<p style=\"font-family:Arial; font-size:10pt; color:#000080; font-weight:bold; white-space:pre\">"
                       "<u>%1</u>  (%2 of %3)</p><p>%4</p>")
            .arg(name.toHtmlEscaped())
            .arg(cursor_.TipNumber)
            .arg(count)
            .arg(trimBreaks(text));
    tip_->setHtml(html);
}

void DailyTipDialog::done(int result) {
    // Closing by button or title bar ends up here, and a repeated call must not write the ticks
    // again.
    if (!saved_) {
        saved_ = true;
        if (services_.writeSubject)
            for (const TipSubject& subject : subjects_) services_.writeSubject(subject.Name, subject.Enabled);
    }
    QDialog::done(result);
}

}  // namespace qv::app
