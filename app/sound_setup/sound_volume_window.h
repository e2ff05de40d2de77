#pragma once

// frmSoundEffectsVolume: one volume slider for each of the twenty sound
// channels. As a tool window (mode 1) it sets the open diagram's channels,
// audible at once on loaded channels; as a modal dialog (mode 0) it sets the
// volumes new diagrams start with.

#include <QDialog>
#include <array>
#include <cstdint>

#include "sound/rungcorese.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QSlider;

namespace qv::app {

class AppContext;

inline constexpr const char* kNotUsedText = "<Not Used>";

class SoundVolumeWindow : public QDialog {
    Q_OBJECT
public:
    SoundVolumeWindow(AppContext& app, QWidget* parent);

    // 1 the tool window for the open diagram, 0 the defaults dialog.
    void Setup(int32_t mode);
    // Reloads the twenty rows from the channels.
    void UpdateVolumeControlSettings();

    static constexpr int kRowHeight = 29;       // 435 twips
    static constexpr int kPercentWidth = 44;    // "100%" in the dialog font
    static constexpr int kSliderWidth = 154;    // 2310 twips
    static constexpr int kScrollBarWidth = 17;  // 255 twips
    static constexpr int kMinimumWidth = 213;
    static constexpr int kMaximumWidth = 550;
    static constexpr int kMinimumRowsHeight = 84;
    static constexpr int kDialogReserve = 50;  // "Close" below the rows

    QSlider* slider(int32_t channel) const { return sliders_[static_cast<size_t>(channel - 1)]; }
    QLabel* percent(int32_t channel) const { return percents_[static_cast<size_t>(channel - 1)]; }
    QLabel* description(int32_t channel) const { return descriptions_[static_cast<size_t>(channel - 1)]; }
    QScrollBar* scrollBar() const { return scroll_; }
    QWidget* viewport() const { return viewport_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void sliderMoved(int32_t channel, int value);
    void showPercent(int32_t channel);
    void layOut();
    void applySizeLimits();
    SOUNDEFFECTCHANNEL channelRecord(int32_t channel) const;

    AppContext& app_;
    int32_t mode_ = 1;
    int reserved_ = 0;
    QWidget* viewport_ = nullptr;  // Picture1(1)
    QWidget* rows_ = nullptr;      // Picture1(0)
    QScrollBar* scroll_ = nullptr; // VScroll1
    QFrame* line_ = nullptr;       // Line1
    QPushButton* close_ = nullptr; // Command1
    std::array<QLabel*, SOUND_CHANNEL_COUNT> percents_{};
    std::array<QSlider*, SOUND_CHANNEL_COUNT> sliders_{};
    std::array<QLabel*, SOUND_CHANNEL_COUNT> descriptions_{};
    bool loading_ = false;
};

// The defaults dialog (mode 0), modal over `parent`.
void RunNewDiagramVolumeDialog(AppContext& app, QWidget* parent);

}  // namespace qv::app
