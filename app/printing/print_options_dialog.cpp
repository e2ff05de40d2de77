/*
 * Builds the dialog in which the user chooses page usage, clipping, legend, border and border
 * style for printing. The constructor copies the current settings into values, creates the
 * controls and ends with SetControls, which shows that copy in them. From then on a click writes
 * its number into values, and a change of page usage also calls applyEnablingRules, since the
 * usage decides which other options can be picked. Control indices are the stored setting numbers,
 * so array slots, button ids and object names must stay in step.
 */
#include "app/printing/print_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/core/context/app_context.h"
#include "app/core/util/fixed_text.h"
#include "app/printing/page_canvas.h"
#include "app/printing/page_layout.h"
#include "app/printing/page_renderer.h"
#include "app/printing/print_option_pictures.h"

namespace qv::app {

namespace {

// The style samples, four per column in this order.
constexpr std::array<int32_t, 8> kSampleOrder{0, 1, 2, 6, 3, 4, 5, 7};
constexpr int kSampleColumnX[2] = {42, 154};
// Leaves 7 pixels between samples that are 30 high; the fourth starts at 2 + 3 * 37 = 113 and ends
// at 143, within the widget's 152.
constexpr int kSampleStep = 37;

// The width of the explaining texts; each text is as tall as it needs.
constexpr int kTextWidth = 250;

QLabel* descriptionPanel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(4);
    label->setFixedWidth(kTextWidth);
    // heightForWidth counts the wrapping, frame and margin, so it has to be asked after they are
    // set.
    label->setMinimumHeight(label->heightForWidth(kTextWidth));
    return label;
}

// Two pictures with "Or" between them.
QWidget* picturePair(QWidget* parent, const QString& orName, QWidget* first,
                     QWidget* second) {
    auto* pair = new QWidget(parent);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    // Callers create the pictures under their frame; here they move to the pair, which from now on
    // owns and deletes them. Pointers kept by the dialog stay valid.
    first->setParent(pair);
    second->setParent(pair);
    auto* word = new QLabel(QStringLiteral("Or"), pair);
    word->setObjectName(orName);
    row->addWidget(first);
    row->addWidget(word);
    row->addWidget(second);
    return pair;
}

// The eight border styles drawn as the printer draws them.
class BorderStyleSamples : public QWidget {
public:
    explicit BorderStyleSamples(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("picBorderStyles"));
        setFixedSize(200, 152);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QImage image(size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The canvas and the painter end with this block, so that painting on the image is
            // over before the image itself is drawn on the widget.
            QPainter painter(&image);
            PageCanvas canvas(painter);
            for (size_t i = 0; i < kSampleOrder.size(); ++i) {
                // Eight samples fill two columns of four. Entry 5 has column 5 / 4 = 1 and row 5 %
                // 4 = 1, so it stands at x 154, y 39 and shows style kSampleOrder[5] = 4.
                const int x = kSampleColumnX[i / 4];
                const int y = 2 + static_cast<int>(i % 4) * kSampleStep;
                // The style number is an index into kBorderCodes, not a border code itself.
                PrintBorder(canvas.dc(), kBorderCodes[static_cast<size_t>(kSampleOrder[i])], x, y, x + 30, y + 30, 0,
                            true);
            }
        }
        QPainter(this).drawImage(0, 0, image);
    }
};

}  // namespace

PrintOptionsDialog::PrintOptionsDialog(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("frmPrintOptions"));
    setWindowTitle(QStringLiteral("Print Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const Settings& s = app.settings;
    values = {s.PageUsage, s.ClipDrawingObjects, s.PrintLegendMode, s.BorderMode, s.PrintBorderStyle};
    // Read once, here; unless the flag is "1", applyEnablingRules disables the legend options
    // whatever else is chosen.
    hasLegend_ = TrimBlanks(app.document.File.LegendFlag) == "1";

    auto* root = new QVBoxLayout(this);

    // Page usage.
    auto* usageFrame = new QGroupBox(QStringLiteral("Page Usage"), this);
    usageFrame->setObjectName(QStringLiteral("SSFrame1(0)"));
    auto* usageLayout = new QGridLayout(usageFrame);
    // The array index is the value of PageUsage, 1 for combined and 0 for individual; combined
    // comes first only in the layout.
    usage_[1] = new QRadioButton(QStringLiteral("Combined Pages"), usageFrame);
    usage_[0] = new QRadioButton(QStringLiteral("Individual Pages"), usageFrame);
    usage_[1]->setObjectName(QStringLiteral("optPageUsage(1)"));
    usage_[0]->setObjectName(QStringLiteral("optPageUsage(0)"));
    usageLayout->addWidget(usage_[1], 0, 0);
    usageLayout->addWidget(descriptionPanel(usageFrame, QStringLiteral("SSPanel1(1)"),
                                            QStringLiteral("The pages are printed so that they can be combined to "
                                                           "create one large diagram.")),
                           0, 1);
    usageLayout->addWidget(usage_[0], 1, 0);
    usageLayout->addWidget(descriptionPanel(usageFrame, QStringLiteral("SSPanel1(0)"),
                                            QStringLiteral("The pages are printed so that every column and rung "
                                                           "will appear unclipped on at least one of the pages.")),
                           1, 1);
    clip_ = new QCheckBox(QStringLiteral("Clip the printing on each page to rung/column area"), usageFrame);
    clip_->setObjectName(QStringLiteral("chkClipDrawingObjects"));
    usageLayout->addWidget(clip_, 2, 0, 1, 2, Qt::AlignRight);
    using Kind = PrintOptionPictureKind;
    usageLayout->addWidget(picturePair(usageFrame, QStringLiteral("SSPanel1(4)"),
                                       new PrintOptionPicture(Kind::CombinedTwoPages, usageFrame),
                                       new PrintOptionPicture(Kind::CombinedFourPages, usageFrame)),
                           0, 2);
    usageLayout->addWidget(picturePair(usageFrame, QStringLiteral("SSPanel1(5)"),
                                       new PrintOptionPicture(Kind::IndividualTwoPages, usageFrame),
                                       new PrintOptionPicture(Kind::IndividualFourPages, usageFrame)),
                           1, 2);
    auto* usageGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        usageGroup->addButton(usage_[static_cast<size_t>(i)], i);
        // The handlers listen to clicked, not toggled: setChecked does not emit clicked, so
        // filling the controls in SetControls does not write back into values. The index is
        // captured by value because the loop variable is gone when the click comes.
        connect(usage_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            values.PageUsage = i;
            applyEnablingRules();
        });
    }
    connect(clip_, &QCheckBox::clicked, this, [this](bool on) { values.ClipDrawing = on ? 1 : 0; });
    root->addWidget(usageFrame);

    // Legend.
    legendFrame_ = new QGroupBox(QStringLiteral("Legend"), this);
    legendFrame_->setObjectName(QStringLiteral("SSFrame1(1)"));
    auto* legendLayout = new QGridLayout(legendFrame_);
    const char* legendCaptions[3] = {"None", "Bottom Of Diagram", "Each Page"};
    auto* legendGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(legendCaptions[i]), legendFrame_);
        option->setObjectName(QStringLiteral("optLegend(%1)").arg(i));
        legend_[static_cast<size_t>(i)] = option;
        legendGroup->addButton(option, i);
        legendLayout->addWidget(option, i, 0);
        // Legend numbers follow the captions: 0 none, 1 bottom of diagram, 2 each page.
        // applyEnablingRules relies on this order.
        connect(option, &QRadioButton::clicked, this, [this, i] { values.Legend = i; });
    }
    // Text 0 belongs to option 1 and text 1 to option 2, as None has no text. The two legend
    // pictures are numbered the same way.
    legendTexts_[0] = descriptionPanel(legendFrame_, QStringLiteral("SSPanel1(2)"),
                                       QStringLiteral("The legend will appear on the bottom right side of the "
                                                      "diagram. On a multiple page diagram this will be on the "
                                                      "bottom right page."));
    legendTexts_[1] = descriptionPanel(legendFrame_, QStringLiteral("SSPanel1(3)"),
                                       QStringLiteral("The legend will appear on the bottom right side of each "
                                                      "page."));
    legendLayout->addWidget(legendTexts_[0], 1, 1);
    legendLayout->addWidget(legendTexts_[1], 2, 1);
    legendPictures_[0] = new PrintOptionPicture(Kind::LegendBottomOfDiagram, legendFrame_);
    legendPictures_[1] = new PrintOptionPicture(Kind::LegendEachPage, legendFrame_);
    legendLayout->addWidget(
        picturePair(legendFrame_, QStringLiteral("SSPanel1(6)"), legendPictures_[0], legendPictures_[1]), 0, 2, 3, 1);
    root->addWidget(legendFrame_);

    // Border.
    auto* borderFrame = new QGroupBox(QStringLiteral("Border"), this);
    borderFrame->setObjectName(QStringLiteral("SSFrame1(2)"));
    auto* borderLayout = new QGridLayout(borderFrame);
    const char* borderCaptions[3] = {"None", "Border Entire Diagram", "Border Each Page"};
    auto* borderGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(borderCaptions[i]), borderFrame);
        option->setObjectName(QStringLiteral("optBorder(%1)").arg(i));
        border_[static_cast<size_t>(i)] = option;
        borderGroup->addButton(option, i);
        borderLayout->addWidget(option, i, 0);
        connect(option, &QRadioButton::clicked, this, [this, i] { values.Border = i; });
    }
    wholeBorderText_ = descriptionPanel(borderFrame, QStringLiteral("SSPanel1(8)"),
                                        QStringLiteral("A border will be placed around the entire diagram. This "
                                                       "option will only be available when COMBINED is selected in "
                                                       "the PAGE USAGE section."));
    borderLayout->addWidget(wholeBorderText_, 1, 1);
    borderLayout->addWidget(descriptionPanel(borderFrame, QStringLiteral("SSPanel1(9)"),
                                             QStringLiteral("A border will be placed around each page in the "
                                                            "diagram.")),
                            2, 1);
    auto* stylesLabel = new QLabel(QStringLiteral("Border Styles:"), borderFrame);
    stylesLabel->setObjectName(QStringLiteral("SSPanel1(10)"));
    wholeBorderPicture_ = new PrintOptionPicture(Kind::BorderEntireDiagram, borderFrame);
    borderLayout->addWidget(picturePair(borderFrame, QStringLiteral("SSPanel1(7)"), wholeBorderPicture_,
                                        new PrintOptionPicture(Kind::BorderEachPage, borderFrame)),
                            0, 2, 4, 1);
    borderLayout->addWidget(stylesLabel, 0, 3);
    auto* samples = new BorderStyleSamples(borderFrame);
    auto* styleGroup = new QButtonGroup(this);
    for (size_t i = 0; i < kSampleOrder.size(); ++i) {
        const int32_t style = kSampleOrder[i];
        auto* option = new QRadioButton(samples);
        option->setObjectName(QStringLiteral("optBorderStyle(%1)").arg(style));
        // The buttons have no caption, so this name is what assistive tools can read out. It
        // counts from 1: style 0 is "Border style 1".
        option->setAccessibleName(QStringLiteral("Border style %1").arg(style + 1));
        // Placed by hand in the coordinates of the samples widget, 26 left of the sample and 7
        // below its top; the first button of the second column stands at (128, 9).
        option->move(kSampleColumnX[i / 4] - 26, 2 + static_cast<int>(i % 4) * kSampleStep + 7);
        // Stored by style, not by position, so that SetControls finds the button from the saved
        // number: the fourth sample of the first column goes to slot 6.
        style_[static_cast<size_t>(style)] = option;
        styleGroup->addButton(option, style);
        connect(option, &QRadioButton::clicked, this, [this, style] { values.BorderType = style; });
    }
    borderLayout->addWidget(samples, 1, 3, 3, 1, Qt::AlignTop);
    // Row 3 holds no option; with the stretch it takes up the height the samples need beyond the
    // option rows, which so stay close together.
    borderLayout->setRowStretch(3, 1);
    root->addWidget(borderFrame);

    // Ok, Cancel.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("SSCommand1(0)"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("SSCommand1(1)"));
    for (QPushButton* b : {ok, cancel}) {
        b->setMinimumWidth(96);
        // Without auto-default, Enter pressed on a radio button does not trigger Ok or Cancel.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &PrintOptionsDialog::reject);
    root->addLayout(buttons);

    // Every frame's columns line up: options, texts, pictures.
    for (QGridLayout* grid : {usageLayout, legendLayout, borderLayout}) {
        // The three grids are independent layouts, so equal minimum widths and the fixed text
        // width in column 1 are what make them match; column 3 takes the spare width.
        grid->setColumnMinimumWidth(0, 170);
        grid->setColumnMinimumWidth(2, 170);
        grid->setColumnStretch(3, 1);
    }
    root->setSizeConstraint(QLayout::SetFixedSize);
    // Has to come last, as it uses the option arrays and the legend and border widgets created
    // above.
    SetControls();
}

// Shows values in the controls without changing them. A page usage other than 0 selects combined
// pages, and the clamps keep a number out of range from indexing past the arrays: a legend of 5
// checks option 2, while values.Legend stays 5 until the user clicks an option.
void PrintOptionsDialog::SetControls() {
    usage_[values.PageUsage != 0 ? 1 : 0]->setChecked(true);
    clip_->setChecked(values.ClipDrawing != 0);
    legend_[static_cast<size_t>(std::clamp(values.Legend, 0, 2))]->setChecked(true);
    border_[static_cast<size_t>(std::clamp(values.Border, 0, 2))]->setChecked(true);
    style_[static_cast<size_t>(std::clamp(values.BorderType, 0, 7))]->setChecked(true);
    applyEnablingRules();
}

// Enables what fits the page usage in values. With combined pages the border around the entire
// diagram and, given a legend, the legend at the bottom of the diagram can be chosen, but not
// clipping; with individual pages it is the other way round.
void PrintOptionsDialog::applyEnablingRules() {
    const bool combined = values.PageUsage != 0;
    // Disabling a control keeps the choice it holds.
    clip_->setEnabled(!combined);
    border_[1]->setEnabled(combined);
    wholeBorderText_->setEnabled(combined);
    wholeBorderPicture_->setEnabled(combined);
    // Without a legend the method returns early, before the usage rules below could turn a legend
    // option on again.
    if (!hasLegend_) {
        legendFrame_->setTitle(QStringLiteral("Legend  [No legend has been selected for this drawing]"));
        for (QRadioButton* option : legend_) option->setEnabled(false);
        for (QLabel* text : legendTexts_) text->setEnabled(false);
        for (QWidget* picture : legendPictures_) picture->setEnabled(false);
        return;
    }
    legendFrame_->setTitle(QStringLiteral("Legend"));
    legend_[0]->setEnabled(true);
    legend_[2]->setEnabled(true);
    legendTexts_[1]->setEnabled(true);
    legend_[1]->setEnabled(combined);
    legendTexts_[0]->setEnabled(combined);
    legendPictures_[0]->setEnabled(combined);
    legendPictures_[1]->setEnabled(true);
}

void PrintOptionsDialog::reject() {
    // "Cancel" and the close box alike leave the options as they were.
    canceled_ = true;
    // The flag is set before this call, which closes the dialog and emits its signals, so slots
    // they run already see it. Escape comes this way too.
    QDialog::reject();
}

}  // namespace qv::app
