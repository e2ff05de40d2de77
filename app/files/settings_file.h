#pragma once

// Moving the settings between the settings file "Quellorvane.INI" and the
// program: load at start-up, reset defaults (under "/noini"), save at
// shut-down, and the few keys read and written at other moments.

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/core/context/settings_state.h"

namespace qv::app {

inline constexpr const char* kSettingsFileName = "Quellorvane.INI";

// The screen as the placements are measured: twips, and twips per pixel.
struct ScreenMetrics {
    int32_t WidthTwips = 15360;
    int32_t HeightTwips = 11520;
    int32_t TwipsPerPixelX = 15;
    int32_t TwipsPerPixelY = 15;
};

// What the settings procedures need of the rest of the program. The
// defaults do what a program without windows would: nothing, or the plain
// engine and sound-library calls.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;
    // Check marks of "Snap Drawing Objects To &Grid" and "Sound Effects
    // Enabled", set right after their keys are read.
    virtual void setSnapToGridChecked(bool /*checked*/) {}
    virtual void setSoundEffectsChecked(bool /*checked*/) {}
    // The toolbar shown (non-zero) or slid away.
    virtual void setToolBarPosition(int32_t /*display*/) {}
    // The built-in scheme "Original Colors".
    virtual void setOriginalColorScheme(SCHEMEINFO& scheme);
    // Background and palette replaced by the colours the screen shows.
    virtual void normalizeSchemeColors(SCHEMEINFO& /*scheme*/) {}
    // 1 when the library's record serves a class of the list; the default
    // asks the sound-effects library.
    virtual int32_t soundSupportsSymbolClass(const std::string& classList,
                                             const std::filesystem::path& library,
                                             int32_t record);
    // Why the library's record cannot be read ("The file is not a sound
    // effect library."); empty when it can. The default asks the
    // sound-effects library.
    virtual std::string soundLibraryProblem(const std::filesystem::path& library, int32_t record);
    // The class types symbol channels can serve, comma separated.
    virtual std::string symbolClassesThatSupportSound();
};

// Where the settings live and what they are measured against.
struct SettingsEnvironment {
    std::filesystem::path SettingsFilePath;      // folder + kSettingsFileName
    std::string ProgramFolder;                   // default folder of RecentFileUse
    // Default folder of the four multi-cell component kinds: the shipped
    // components stand in the data folder, not in the user's work folder.
    std::string ComponentsFolder;
    std::filesystem::path ColorSchemesFilePath;  // "Quellorvane Schemes.dat"
    std::filesystem::path SoundLibrariesFolder;  // "Sound Effect Libraries"
    ScreenMetrics Screen;
};

// The folder a file dialog of this RecentFileUse slot starts in when the
// settings name none.
std::string DefaultFolderOfSlot(int slot, const SettingsEnvironment& environment);

// The settings file's usual place: settingsFolder() / "Quellorvane.INI".
std::filesystem::path DefaultSettingsFilePath();

struct SettingsContext {
    Settings& settings;
    const SettingsEnvironment& environment;
    SettingsHost& host;
};

// Start-up: ReadSettings, a warning when a value could not be read, then
// ReadSoundChannelSettings.
void LoadSettings(SettingsContext& context);

// Reads every key but the sound channels and applies each value as it is
// read. A value that cannot be converted takes its key's default and the
// reading goes on; the result is false when that happened.
bool ReadSettings(SettingsContext& context);

// The reset defaults ("/noini").
void SetDefaultSettings(SettingsContext& context);

// Reads the twenty channels of new diagrams and checks each against its
// library; a channel that fails is reported and left without sound for this
// session (the file keeps what it had).
void ReadSoundChannelSettings(SettingsContext& context);

// Shut-down: every key the program owns, the twenty channels of new
// diagrams among them, written in place into the file's text, which then
// replaces the file in one step through a temporary file. 0, or the
// run-time error number after a failed write, which is reported once.
int32_t SaveSettings(SettingsContext& context);

// The accessors for keys read or written at other moments.
int32_t ReadIniLong(const SettingsEnvironment& environment, const std::string& section,
                    const std::string& key, int32_t defaultValue);
int32_t WriteStartCountSetting(const SettingsContext& context);
int32_t ReadDailyTipSetting(const SettingsEnvironment& environment, const std::string& subject);
int32_t WriteDailyTipSetting(const SettingsEnvironment& environment, const std::string& subject,
                             int32_t flag);
std::string ReadSoundBrowserLibraryName(const SettingsEnvironment& environment);
int32_t WriteSoundBrowserLibraryName(const SettingsEnvironment& environment,
                                     const std::string& name);
// [Download Wizard] "Auto Run Date", written at once when the user answers.
int32_t WriteWizardAutoRunDate(const SettingsEnvironment& environment, const std::string& date);

}  // namespace qv::app
