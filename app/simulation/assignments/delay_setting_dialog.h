#pragma once

// frmDelaySetting ("Delay Settings"): the two delays of a timing relay's
// coil, explained in words and shown as a timing chart: on and off delays of
// a standard relay (also one with a dry-contact trigger), delay and interval
// of an interval relay, the ON and OFF cycles of a recycling relay, and the
// delay of a latching relay.

#include <QDialog>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qv::app {

class AppContext;
class DelayFields;
class TimingChart;

// The relay kinds, by the symbol menu's commands.
enum DelaySetupType : int32_t {
    kStandardRelayDelays = 18,
    kIntervalRelayDelays = 19,
    kRecyclingRelayDelays = 20,
    kLatchingRelayDelays = 21,
    kDryContactRelayDelays = 34,
};

inline constexpr int32_t kDelaySettingHelpContext = 7300;

// The refusal of an ON cycle of nothing to begin with.
inline constexpr const char* kZeroOnCycleText =
    "A recycling relay can only begin with its ON cycle when the ON cycle lasts longer than 0. Enter the length "
    "of the ON cycle, or choose \"Begin with OFF cycle\".";

class DelaySettingDialog : public QDialog {
    Q_OBJECT
public:
    DelaySettingDialog(AppContext& app, QWidget* parent);

    // Reads the coil's delays and dresses the dialog for the relay kind.
    void Setup(int32_t setupType, int32_t rung, int32_t layer, int32_t col);
    // Stores the boxes into the coil; false (and a message) when refused.
    bool SetDelayProcedure(int32_t rung, int32_t layer, int32_t col);
    // 1: the upper boxes to "0"; any other: the lower ones.
    void ClearDelayProcedure(int32_t which);

    TimingChart* chart() const { return chart_; }
    int32_t setupType() const { return setupType_; }

signals:
    void helpRequested(int context);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void layOut();
    void okClicked();

    AppContext& app_;
    int32_t setupType_ = 0;
    int32_t rung_ = 0, layer_ = 0, col_ = 0;
    QGroupBox* chartFrame_ = nullptr;  // SSFrame2
    TimingChart* chart_ = nullptr;     // SSPanel3
    std::array<QGroupBox*, 2> frames_{};     // SSFrame1(0) lower, (1) upper
    std::array<QLabel*, 2> explanations_{};  // SSPanel2(0) upper, (1) lower
    DelayFields* upper_ = nullptr;
    DelayFields* lower_ = nullptr;
    QGroupBox* cycleFrame_ = nullptr;  // SSFrame3
    std::array<QRadioButton*, 2> cycleOptions_{};
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace qv::app
