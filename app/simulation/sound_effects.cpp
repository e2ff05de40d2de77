/*
 * Starts the sound system and, at power on, loads the sounds that the diagram's channels ask for.
 * InitSoundEffects marks the engine's sound record as initialized when the start succeeds, and
 * LoadSoundEffectsForRun does nothing unless that mark and the enabled setting are both present.
 * Channels that fail are remembered in the session with their library and sound, which keeps the
 * same error from returning at each run. Errors are shown to the user but do not stop the
 * remaining channels from loading.
 */
#include "app/simulation/sound_effects.h"

#include <QCoreApplication>
#include <QLabel>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/document_opener.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/diagram_window.h"
#include "app/core/widgets/progress_window.h"
#include "engine/rungcore.h"
#include "sound/rungcorese.h"

namespace qv::app {

namespace {

constexpr const char* kDoubleNewLine = "\r\n\r\n";
constexpr const char* kNotStartedTitle = "OpenAL Soft Not Available!";
constexpr const char* kLoadErrorTitle = "Sound Effects Error";

// Returns a reference to the one stored starter, so that SetSoundSystemStarter can replace it
// through this function.
SoundSystemStarter& starter() {
    static SoundSystemStarter current = INITSOUNDEFFECTS;
    return current;
}

// Gives 0 when there is no main window or no first pane.
int32_t mainWindowHandle(const AppContext& app) {
    const ShellWindow* window = app.window();
    const DiagramWindow* pane = window ? window->diagramWindow(0) : nullptr;
    return pane ? pane->windowHandle32() : 0;
}

std::string notStartedQuestion() {
    return std::string("The sound output could not be started: the OpenAL library of this system is not OpenAL "
                       "Soft, or a version of it too old for this program.") +
           kDoubleNewLine + "The Quellorvane program's sound effects will not work without OpenAL Soft." +
           kDoubleNewLine + "OpenAL Soft comes with the system's packages (on Debian, the package libopenal1)." +
           kDoubleNewLine + "Would you like to go to the OpenAL Soft web site now?";
}

// Channels are named as the sound set-up lists them: the symbol channels
// count from 1.
std::string loadErrorLeadIn(int32_t channel) {
    if (channel == SOUND_CHANNEL_BACKGROUND)
        return "The following error occurred while trying to load the background sound effects:";
    if (channel == SOUND_CHANNEL_MAIN_BREAKER)
        return "The following error occurred while trying to load the main breaker sound effects:";
    // The number shown is two less than the engine's: channel 5 is reported as #3.
    return "The following error occurred while trying to load the sound effects for channel #" +
           std::to_string(channel - 2) + ":";
}

std::string libraryNameOf(const SOUNDEFFECTCHANNEL& record) {
    // The length is bounded by the field, since a name that fills it may have no terminating zero.
    const size_t length = strnlen(record.LibraryName, sizeof record.LibraryName);
    return TrimBlanks(std::string_view(record.LibraryName, length));
}

// A channel without a sound number, or whose library name is blank, has nothing to load and is
// passed over.
bool channelWaitsForLoading(const SOUNDEFFECTCHANNEL& record) {
    return record.Loaded == 0 && record.SoundIndex != 0 && !libraryNameOf(record).empty();
}

// Channel, sound and library must all match, so choosing another sound for a failed channel lets
// it be tried again.
bool failedBefore(const AppContext& app, int32_t channel, const SOUNDEFFECTCHANNEL& record) {
    for (const auto& failed : app.soundSession.FailedChannels)
        if (failed.Channel == channel && failed.SoundIndex == record.SoundIndex &&
            failed.LibraryName == libraryNameOf(record))
            return true;
    return false;
}

void markFailed(AppContext& app, int32_t channel, const SOUNDEFFECTCHANNEL& record) {
    auto& failed = app.soundSession.FailedChannels;
    // Keeps one entry per channel: the newest failure replaces the older one.
    std::erase_if(failed, [channel](const auto& f) { return f.Channel == channel; });
    failed.push_back({channel, libraryNameOf(record), record.SoundIndex});
}

// The library's error text for the channel; empty when it loaded. Its
// texts are a line or two: a longer one is cut rather than loaded twice.
std::string loadChannel(const std::string& folder, int32_t channel) {
    std::vector<char> text(4096);
    const int32_t length =
        LOADSOUNDEFFECTCHANNEL(folder.c_str(), channel, 1, text.data(), static_cast<int32_t>(text.size()));
    // A positive length means an error text was returned; zero or less counts as loaded.
    if (length <= 0) return {};
    return std::string(text.data(), strnlen(text.data(), text.size()));
}

}  // namespace

// An empty replacement brings back the engine's own starter.
void SetSoundSystemStarter(SoundSystemStarter replacement) {
    starter() = replacement ? std::move(replacement) : SoundSystemStarter(INITSOUNDEFFECTS);
}

// Returns 0 when the starter reports 0, otherwise -1 after offering the download page.
int32_t InitSoundEffects(AppContext& app) {
    if (starter()(mainWindowHandle(app)) == 0) {
        SOUNDEFFECTSINFO info{};
        // Reads the whole record first and then writes it back, so that only Initialized changes.
        ACCESSSOUNDEFFECTSINFO(0, &info);
        info.Initialized = 1;
        ACCESSSOUNDEFFECTSINFO(1, &info);
        return 0;
    }
    FREESOUNDEFFECTS();
    if (ShowMessage(notStartedQuestion(), mb::kYesNo | mb::kIconExclamation, kNotStartedTitle) == mb::kIdYes)
        OpenDocument(kSoundSystemDownloadPage);
    return -1;
}

void LoadSoundEffectsForRun(AppContext& app) {
    SOUNDEFFECTSINFO info{};
    ACCESSSOUNDEFFECTSINFO(0, &info);
    if (info.Enabled == 0 || info.Initialized == 0) return;

    // Created hidden and shown only inside the loading loop, so nothing appears when there is no
    // channel to load.
    auto progress = std::make_unique<ProgressWindow>(app.window());
    progress->caption()->setText(QStringLiteral("Initializing sound effects..."));
    progress->SetTextColor(QBQColor(0));
    progress->SetColor(QBQColor(14));
    if (app.window()) progress->Center(*app.window());
    progress->update();
    progress->SetPercent(0);

    // Channels that failed earlier in this session wait for a new sound
    // rather than failing again at every power-on.
    std::vector<int32_t> toLoad;
    for (int32_t channel = 1; channel <= SOUND_CHANNEL_COUNT; ++channel) {
        SOUNDEFFECTCHANNEL record{};
        GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
        if (channelWaitsForLoading(record) && !failedBefore(app, channel, record)) toLoad.push_back(channel);
    }
    // The empty case avoids a division by zero. With three channels the step is about 33.3, and
    // the bar shows 33, 67 and 100.
    const float step = toLoad.empty() ? 0.0f : 100.0f / static_cast<float>(toLoad.size());
    float percent = 0;
    const std::string folder = app.shell.SoundLibrariesFolder.string();
    for (const int32_t channel : toLoad) {
        progress->show();
        progress->raise();
        // Lets the window be painted before the load, which keeps this thread busy until it
        // returns.
        QCoreApplication::processEvents();
        const std::string error = loadChannel(folder, channel);
        percent += step;
        progress->SetPercent(static_cast<int32_t>(std::nearbyint(percent)));
        if (!error.empty()) {
            // The record and the cells that use the channel stay as they
            // are: the diagram saved afterwards still names its sounds.
            SOUNDEFFECTCHANNEL record{};
            // Read again because the list holds only channel numbers, while the failure entry
            // needs the library name and the sound.
            GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
            markFailed(app, channel, record);
            ShowMessage(loadErrorLeadIn(channel) + kDoubleNewLine + error, mb::kOk | mb::kIconInformation,
                        kLoadErrorTitle);
        }
    }
    progress->SetPercent(100);
}

}  // namespace qv::app
