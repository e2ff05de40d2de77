#pragma once

// Plays a sound of a library record as a sample for the sound dialogs: the
// dialog waits with its controls disabled while the status line says what
// happens, and takes them back when the sample has ended. The window keeps
// working meanwhile.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QWidget;

namespace qv::app {

class AppContext;

inline constexpr const char* kPreviewExtractingText = " Extracting the sound effect sample from the library...";
inline constexpr const char* kPreviewPlayingText = " Playing the sound effect sample...";
inline constexpr const char* kPreviewErrorText = " Error: The library name or record index is not valid!";
inline constexpr const char* kSilentOutputText =
    "No audio device was found, so sound effects are silent. They play, and the program works as usual, but "
    "nothing can be heard.";

class SamplePreview : public QObject {
    Q_OBJECT
public:
    // `setControlsEnabled` disables (false) every button and list of the
    // dialog or gives them back (true).
    SamplePreview(AppContext& app, QLabel& status, std::function<void(bool)> setControlsEnabled,
                  QObject* parent);
    ~SamplePreview() override;

    // Plays the last sound of the record; an empty path or a record below 1
    // is the error.
    void Play(const std::string& libraryPath, int32_t record);
    bool playing() const { return playing_; }

    // How long an error stays on the status line.
    static constexpr int kErrorMilliseconds = 4000;

signals:
    void finished();

private:
    void showStatus(const char* text, bool error);
    void poll();
    void finish();
    void showError();
    void sayOnceWhenSilent();

    AppContext& app_;
    QLabel& status_;
    std::function<void(bool)> setControlsEnabled_;
    QTimer poll_;
    QTimer errorShown_;
    QElapsedTimer clock_;
    int32_t lengthMs_ = 0;
    bool onDevice_ = false;
    bool playing_ = false;
    bool busyCursor_ = false;
};

}  // namespace qv::app
