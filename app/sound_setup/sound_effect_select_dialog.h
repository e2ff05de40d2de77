#pragma once

// frmSoundEffectSelect ("Select Sound Effect"): the symbol menu's choice of
// one of the diagram's channels whose sound suits the symbol, or none.

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;

namespace qv::app {

class AppContext;
class SamplePreview;

inline constexpr const char* kNoSoundEffectLine = "<No Sound Effect>";
inline constexpr const char* kNoCompatibleChannelText =
    "You currently do not have any sound effect channels that are setup with sound effects compatible with this "
    "symbol class.\r\n\r\nIf you wish to use sound effects with this symbol you will need to go to the Sound "
    "Effects Setup window and select a sound effect on at least one of the channels that is compatible with this "
    "symbol.";

class SoundEffectSelectDialog : public QDialog {
    Q_OBJECT
public:
    SoundEffectSelectDialog(AppContext& app, QWidget* parent);

    // The symbol's class type and its present channel (0 none).
    void Setup(int32_t classType, int32_t currentChannel);
    // The channel chosen (0 no sound); -1 when cancelled.
    int32_t chosenChannel() const { return canceled_ ? -1 : retChannelIndex_; }

    QListWidget* list() const { return list_; }
    QLabel* text() const { return text_; }
    QLabel* status() const { return status_; }
    QPushButton* button(int i) const { return buttons_[static_cast<size_t>(i)]; }

protected:
    void done(int result) override;

private:
    void updateButtons();
    void select();
    void playSample();
    void setControlsEnabled(bool enabled);

    AppContext& app_;
    QListWidget* list_ = nullptr;   // List1
    QLabel* text_ = nullptr;        // Label1
    QLabel* status_ = nullptr;      // lblStatus
    std::array<QPushButton*, 3> buttons_{};  // Select, Cancel, Play Sample
    QStackedLayout* place_ = nullptr;
    SamplePreview* preview_ = nullptr;
    bool fits_ = false;
    bool canceled_ = true;
    int32_t retChannelIndex_ = 0;
};

// Runs the dialog modally; the channel chosen, -1 when cancelled.
int32_t RunSoundEffectSelect(AppContext& app, QWidget* parent, int32_t classType, int32_t currentChannel);

}  // namespace qv::app
