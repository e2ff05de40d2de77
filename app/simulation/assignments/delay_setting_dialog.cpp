/*
 * Lets the user edit the delays held in Property1 and Property2 of one ladder cell, with texts and
 * a chart chosen by relay kind. Setup must run first: it remembers the cell's place, loads both
 * values, and hides the controls the kind does not use. Those hidden flags then steer layOut, the
 * path of Enter, the checks and the storing. "Ok" goes through okClicked, which checks the boxes
 * and calls SetDelayProcedure to write the cell, and the dialog closes only if both succeed. For a
 * recycling relay the sign of Property1 tells which cycle comes first.
 */
#include "app/simulation/assignments/delay_setting_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/core/context/app_context.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/window_utils.h"
#include "app/simulation/assignments/dialog_controls.h"
#include "app/simulation/assignments/delay_fields.h"
#include "app/simulation/assignments/timing_chart.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int kFormWidth = 620;
constexpr int kMargin = 10;
constexpr int kFrameWidth = 280;
constexpr int kFrameHeight = 76;
constexpr int32_t kTwoWireLatchingClass = 13;

// What the dialog shows for one relay kind.
struct DelayDress {
    const char* Caption;
    const char* Upper;
    const char* Lower;  // nullptr: the kind has one delay
    const char* UpperText;
    const char* LowerText;
};

// A null Lower is what makes Setup hide the second frame and its explanation, so a kind with one
// delay must return nullptr there and not an empty string. The symbol class matters for latching
// relays alone, where it decides whether the texts speak of unlatching too.
DelayDress dressOf(int32_t type, int32_t symbolClass) {
    switch (type) {
    case kStandardRelayDelays:
        return {"Standard Relay", "Delay To ON", "Delay To OFF",
                "When the coil is ENERGIZED, any contacts assigned as 'Delayed' will wait until this delay duration "
                "has elapsed before changing to their ACTIVATED state. Contacts assigned as 'Instantaneous' are not "
                "effected by this delay.",
                "When the coil is DE-ENERGIZED, any contacts assigned as 'Delayed' will wait until this delay "
                "duration has elapsed before changing to their DE-ACTIVATED state. Contacts assigned as "
                "'Instantaneous' are not effected by this delay."};
    case kDryContactRelayDelays:
        return {"Standard Relay With Dry Contact Trigger", "Delay To ON", "Delay To OFF",
                "When the coil is ENERGIZED and the dry contact closed, any contacts assigned as 'Delayed' will wait "
                "until this delay duration has elapsed before changing to their ACTIVATED state. Contacts assigned "
                "as 'Instantaneous' are not effected by this delay.",
                "When the coil is ENERGIZED and the dry contact open, any contacts assigned as 'Delayed' will wait "
                "until this delay duration has elapsed before changing to their DE-ACTIVATED state. Contacts "
                "assigned as 'Instantaneous' are not effected by this delay."};
    case kIntervalRelayDelays:
        return {"Interval Relay", "Delay To ON", "Interval",
                "When the coil is energized, all contacts will wait until this delay duration has elapsed before "
                "they change to their ACTIVATED state.",
                "This delay duration will begin once the coil has reached it's ON state. At the end of this delay "
                "all contacts will return to their DE-ACTIVATED state."};
    case kRecyclingRelayDelays:
        return {"Recycling Relay", "ON Cycle", "OFF Cycle",
                "The 'ON CYCLE' determines how long the the contacts will stay in the ACTIVATED state.",
                "The 'OFF CYCLE' determines how long the the contacts will stay in the DE-ACTIVATED state."};
    case kLatchingRelayDelays:
        if (symbolClass == kTwoWireLatchingClass)
            return {"Latching Relay", "Delay Before Latching", nullptr,
                    "All contacts will wait until this delay has elapsed before they change to their ACTIVATED "
                    "state.",
                    nullptr};
        return {"Latching Relay", "Delay Before Latching/Unlatching", nullptr,
                "All contacts will wait until this delay has elapsed before they change to either their ACTIVATED "
                "or DE-ACTIVATED state.",
                nullptr};
    default:
        return {"Delay Settings", "Coil Delay On", "Coil Delay Off", "", ""};
    }
}

// The choice of the first cycle affects recycling relays alone. A latching relay outside
// kTwoWireLatchingClass shares the standard relay's picture, and an unknown kind gets none.
int32_t pictureOf(int32_t type, int32_t symbolClass, bool onFirst) {
    switch (type) {
    case kStandardRelayDelays: return kStandardRelayPicture;
    case kDryContactRelayDelays: return kDryContactPicture;
    case kIntervalRelayDelays: return kIntervalRelayPicture;
    case kRecyclingRelayDelays: return onFirst ? kRecyclingOnFirstPicture : kRecyclingOffFirstPicture;
    case kLatchingRelayDelays:
        return symbolClass == kTwoWireLatchingClass ? kLatchingRelayPicture : kStandardRelayPicture;
    default: return kNoTimingPicture;
    }
}

}  // namespace

// Builds the controls of every relay kind once; Setup later picks titles, texts and visibility.
// The child widgets belong to their Qt parents, so the dialog has no need to delete them.
DelaySettingDialog::DelaySettingDialog(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      app_(app) {
    setObjectName(QStringLiteral("frmDelaySetting"));
    setWindowTitle(QStringLiteral("Delay Settings"));

    chartFrame_ = new QGroupBox(QStringLiteral("Logic Function Diagram"), this);
    chartFrame_->setObjectName(QStringLiteral("SSFrame2"));
    chart_ = new TimingChart(chartFrame_);
    chart_->setObjectName(QStringLiteral("SSPanel3"));

    // These titles last until Setup replaces them. Index 0 is the lower frame and index 1 the
    // upper one.
    static const char* const kFrames[2] = {"Coil Delay Off", "Coil Delay On"};
    for (size_t i = 0; i < frames_.size(); ++i) {
        frames_[i] = new QGroupBox(QString::fromLatin1(kFrames[i]), this);
        frames_[i]->setObjectName(QStringLiteral("SSFrame1(%1)").arg(i));
        // The explanations are children of the dialog, not of the frames, so hiding a frame does
        // not hide its text and Setup has to hide both.
        explanations_[i] = new QLabel(this);
        explanations_[i]->setObjectName(QStringLiteral("SSPanel2(%1)").arg(i));
        explanations_[i]->setWordWrap(true);
        explanations_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    upper_ = new DelayFields(frames_[1], QStringLiteral("Text1"), QStringLiteral("SSPanel1(4)"),
                             QStringLiteral("SSCommand1(3)"), 14, 22);
    lower_ = new DelayFields(frames_[0], QStringLiteral("Text2"), QStringLiteral("SSPanel1(3)"),
                             QStringLiteral("SSCommand1(4)"), 14, 22);
    connect(upper_->clearButton(), &QPushButton::clicked, this, [this] { ClearDelayProcedure(1); });
    connect(lower_->clearButton(), &QPushButton::clicked, this, [this] { ClearDelayProcedure(2); });

    cycleFrame_ = new QGroupBox(this);
    cycleFrame_->setObjectName(QStringLiteral("SSFrame3"));
    static const char* const kCycles[2] = {"Begin with OFF cycle", "Begin with ON cycle"};
    for (size_t i = 0; i < cycleOptions_.size(); ++i) {
        cycleOptions_[i] = new QRadioButton(QString::fromLatin1(kCycles[i]), cycleFrame_);
        cycleOptions_[i]->setObjectName(QStringLiteral("SSOption1(%1)").arg(i));
        cycleOptions_[i]->setGeometry(14, 8 + static_cast<int>(i) * 24, 240, 22);
        // The signal clicked comes from the user's choice and not from setChecked, so Setup sets
        // the picture itself. The sum relies on kRecyclingOnFirstPicture being the value right
        // after kRecyclingOffFirstPicture.
        connect(cycleOptions_[i], &QRadioButton::clicked, this, [this, i] {
            chart_->setPicture(kRecyclingOffFirstPicture + static_cast<int32_t>(i));
        });
    }

    buttons_ = MakeOkCancelHelp(this);
    connect(buttons_[0], &QPushButton::clicked, this, &DelaySettingDialog::okClicked);
    connect(buttons_[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_[2], &QPushButton::clicked, this, [this] { emit helpRequested(kDelaySettingHelpContext); });

    // Enter runs through the upper boxes, the lower ones, then to "Ok".
    upper_->leaveForward = [this] {
        // isHidden reports the flag set by Setup, whether or not the dialog is on screen yet;
        // isVisible would be false for both frames before the dialog is shown.
        if (!frames_[0]->isHidden()) lower_->box(0)->setFocus(Qt::TabFocusReason);
        else buttons_[0]->setFocus(Qt::TabFocusReason);
    };
    lower_->leaveForward = [this] { buttons_[0]->setFocus(Qt::TabFocusReason); };
    // Gives the form a size before the first Setup, which lays it out again.
    layOut();
}

// The cell's place is kept for okClicked, which writes back to the same cell. The order inside
// matters: the visibility and the picture must be settled before layOut measures them, and the
// form needs its final size before it is centred.
void DelaySettingDialog::Setup(int32_t setupType, int32_t rung, int32_t layer, int32_t col) {
    setupType_ = setupType;
    rung_ = rung;
    layer_ = layer;
    col_ = col;
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    // The sign holds the starting cycle and the magnitude the length: -5.0 means begin with ON for
    // 5 seconds, 5.0 begin with OFF. Zero counts as OFF first.
    const bool onFirst = cell.Property1 < 0;
    cycleOptions_[onFirst ? 1 : 0]->setChecked(true);
    for (QRadioButton* option : cycleOptions_) option->setEnabled(true);
    // setSeconds shows the magnitude, so the sign survives only in the option checked above.
    upper_->setSeconds(cell.Property1);
    lower_->setSeconds(cell.Property2);

    // A cell without a symbol gets class 0, which gives a latching relay the texts for latching
    // and unlatching.
    const int32_t symbolClass = cell.SymbolPtr > 0 ? GETLADSYMBOLCLASS(cell.SymbolPtr) : 0;
    const DelayDress dress = dressOf(setupType, symbolClass);
    setWindowTitle(QString::fromLatin1(dress.Caption));
    frames_[1]->setTitle(QString::fromLatin1(dress.Upper));
    explanations_[0]->setText(QString::fromLatin1(dress.UpperText));
    // Besides removing the frame from view, this flag keeps okClicked from checking the lower
    // boxes and SetDelayProcedure from storing them.
    frames_[0]->setHidden(dress.Lower == nullptr);
    explanations_[1]->setHidden(dress.Lower == nullptr);
    if (dress.Lower) {
        frames_[0]->setTitle(QString::fromLatin1(dress.Lower));
        explanations_[1]->setText(QString::fromLatin1(dress.LowerText));
    }
    cycleFrame_->setHidden(setupType != kRecyclingRelayDelays);
    chart_->setPicture(pictureOf(setupType, symbolClass, onFirst));
    layOut();
    CenterForm(*this);
}

// Stacks the parts from the top with a running y and fixes the form's height to what is shown, so
// it has to run again after any change of picture, text or visibility.
void DelaySettingDialog::layOut() {
    const int chartHeight = TimingChartHeight(chart_->picture()) + 2;
    chartFrame_->setGeometry(kMargin, 8, kFormWidth - 2 * kMargin, chartHeight + 32);
    chart_->setGeometry(10, 22, chartFrame_->width() - 20, chartHeight);
    int y = chartFrame_->geometry().bottom() + 10;
    const int textLeft = kMargin + kFrameWidth + 14;
    const int textWidth = kFormWidth - textLeft - kMargin;
    // The upper frame first, then the lower one, each with its explanation
    // beside it.
    for (int k : {1, 0}) {
        // The two arrays run in opposite order: frame 1 belongs with text 0, and frame 0 with text
        // 1.
        const size_t frame = static_cast<size_t>(k), text = static_cast<size_t>(1 - k);
        if (frames_[frame]->isHidden()) continue;
        // The label wraps its words, so its height follows from the fixed width of 620 - 304 - 10
        // = 306.
        const int textHeight = explanations_[text]->heightForWidth(textWidth);
        frames_[frame]->setGeometry(kMargin, y, kFrameWidth, kFrameHeight);
        explanations_[text]->setGeometry(textLeft, y + 4, textWidth, textHeight);
        // The taller of frame and text sets the step: a text 60 high gives 76 + 10 = 86, one 90
        // high gives 94 + 10 = 104.
        y += std::max(kFrameHeight, textHeight + 4) + 10;
    }
    // The cycle choice of a recycling relay stands left of the buttons.
    constexpr int kCycleHeight = 60;
    // Lines up the lower edges of buttons and cycle frame: the buttons start at y + 60 - 28 = y +
    // 32 and end at y + 60, where the frame ends.
    const int buttonsTop = cycleFrame_->isHidden() ? y : y + kCycleHeight - kDialogButtonHeight;
    if (!cycleFrame_->isHidden()) cycleFrame_->setGeometry(kMargin, y, kFrameWidth, kCycleHeight);
    PlaceOkCancelHelp(buttons_, kFormWidth, kMargin, buttonsTop);
    const int bottom = buttonsTop + kDialogButtonHeight;
    setFixedSize(kFormWidth, bottom + kMargin);
}

bool DelaySettingDialog::SetDelayProcedure(int32_t rung, int32_t layer, int32_t col) {
    // The ON option can be checked for another relay kind too, since Setup sets it from the sign
    // alone. Testing the frame keeps such a kind from storing a negative delay.
    const bool cycles = !cycleFrame_->isHidden();
    const bool onFirst = cycles && cycleOptions_[1]->isChecked();
    const float first = upper_->seconds();
    // Zero cannot carry a sign that Setup would recognise, so "ON first" would be lost on the next
    // reading. The exact comparison works because the smallest other value the boxes give is 0.01.
    if (onFirst && first == 0.0f) {
        ShowMessage(kZeroOnCycleText, mb::kOk | mb::kIconInformation);
        upper_->box(0)->setFocus();
        upper_->box(0)->selectAll();
        return false;
    }
    LADINDEX cell{};
    // The record is read afresh and written back whole, so its other members keep their current
    // values.
    GETLADINDEX(rung, layer, col, &cell);
    cell.Property1 = onFirst ? -first : first;
    // A latching relay has one delay: its second value stays as it was.
    if (!frames_[0]->isHidden()) cell.Property2 = lower_->seconds();
    // The symbol menu runs the dialog as an edit, which marks a change.
    SETLADINDEX(rung, layer, col, &cell);
    return true;
}

void DelaySettingDialog::ClearDelayProcedure(int32_t which) { (which == 1 ? upper_ : lower_)->Clear(); }

// The boxes are checked here as well as on leaving them, because a value may not have passed its
// check yet. Each step ends the call on a refusal, so the cell stays unwritten and the dialog
// open.
void DelaySettingDialog::okClicked() {
    if (!upper_->CheckAll()) return;
    if (!frames_[0]->isHidden() && !lower_->CheckAll()) return;
    if (SetDelayProcedure(rung_, layer_, col_)) accept();
}

void DelaySettingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activateWindow();
}

}  // namespace qv::app
