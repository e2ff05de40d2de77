#pragma once

// frmSoundEffectsSetup (" Sound Effects Setup"): which sound of which
// library each of the twenty channels plays, for the open diagram (mode 1)
// or for the channels new diagrams start with (mode 0).

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/sound_setup/sound_library_browser.h"
#include "sound/rungcorese.h"

class QPushButton;
class QTreeWidget;

namespace qv::app {

class AppContext;

inline constexpr const char* kChangingChannelSoundTitle = "Changing Channel Sound Type";
inline constexpr const char* kChangingChannelSoundText =
    "This channel is currently being used by one or more symbols in diagram. If you continue, the symbols that "
    "are already using this channel will not be able to use the new sound type that you have selected. Do you "
    "wish to continue anyway?";

enum SoundSetupMode : int32_t { kNewDiagramChannels = 0, kDiagramChannels = 1 };

class SoundEffectsSetupDialog : public QDialog {
    Q_OBJECT
public:
    SoundEffectsSetupDialog(AppContext& app, QWidget* parent);

    void Setup(int32_t mode);

    QTreeWidget* list() const { return list_; }
    QPushButton* button(int i) const { return buttons_[static_cast<size_t>(i)]; }

    // Chooses a sound for a class filter: the library browser unless a test
    // puts its own.
    std::function<SoundChoice(const std::string& classFilter)> chooseSound;

private:
    void showRow(int32_t channel, const std::string& library, const std::string& sound);
    void showChannel(int32_t channel);
    void updateButtons();
    void selectSoundEffect();
    void removeSoundEffect();
    // Stores the choice on the diagram's channel; false when the user kept
    // the old sound.
    bool storeOnDiagramChannel(int32_t channel, const SoundChoice& choice);
    // The record's SupportedClasses from the sound it names.
    void takeSoundClasses(SOUNDEFFECTCHANNEL& record) const;
    void setBusy(bool busy);
    int32_t selectedChannel() const;

    AppContext& app_;
    int32_t mode_ = kDiagramChannels;
    QTreeWidget* list_ = nullptr;             // ctList1
    std::array<QPushButton*, 3> buttons_{};   // Select..., Remove, Close
    bool busy_ = false;
};

// The set-up dialog, modal over `parent`, in a mode.
void RunSoundEffectsSetup(AppContext& app, QWidget* parent, int32_t mode);

}  // namespace qv::app
