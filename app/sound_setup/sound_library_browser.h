#pragma once

// frmSoundEffectLibraryBrowser (" Sound Effect Browser"): the sound-effect
// libraries of the sound libraries folder and, for the one chosen, the
// sounds that suit the channel being set up; plays a sample and gives the
// chosen library and sound back.

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/sound_setup/sound_library_catalogue.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace qv::app {

class AppContext;
class SamplePreview;

// What the browser gives back; names in their 8-bit form, the library's
// without its extension.
struct SoundChoice {
    bool Canceled = true;
    std::string LibraryName;
    std::string SoundEffectName;
    int32_t SoundEffectIndex = 0;
};

class SoundLibraryBrowser : public QDialog {
    Q_OBJECT
public:
    SoundLibraryBrowser(AppContext& app, QWidget* parent);

    // classFilter: class types separated by commas ("-1", "-2", or the
    // symbol classes); lists the libraries and selects the remembered one.
    void Setup(const std::string& classFilter);
    const SoundChoice& choice() const { return choice_; }

    QListWidget* libraries() const { return lists_[0]; }
    QListWidget* sounds() const { return lists_[1]; }
    QLabel* status() const { return status_; }
    QPushButton* button(int i) const { return buttons_[static_cast<size_t>(i)]; }

protected:
    void done(int result) override;

private:
    void libraryChosen();
    void updateButtons();
    void select();
    void playSample();
    void setControlsEnabled(bool enabled);
    const SoundLibraryFile* library(int row) const;

    AppContext& app_;
    std::vector<double> filter_;
    std::array<QListWidget*, 2> lists_{};     // List1(0) libraries, List1(1) sounds
    std::array<QPushButton*, 3> buttons_{};   // Select, Cancel, Play Sound Effect
    QLabel* status_ = nullptr;                // lblStatus
    SamplePreview* preview_ = nullptr;
    std::vector<SoundLibraryFile> libraries_;
    SoundChoice choice_;
};

// The library browser for a channel's class filter, modal over `parent`.
SoundChoice BrowseSoundLibraries(AppContext& app, QWidget* parent, const std::string& classFilter);

}  // namespace qv::app
