// Feeds arbitrary bytes as the settings file and reads it as start-up does.
// Every value used as a count, index or size must come out within its
// range, whatever the file says.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/files/settings_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Every library serves every sound, so that no sound library is opened.
class QuietSettingsHost : public qv::app::SettingsHost {
public:
    void setOriginalColorScheme(SCHEMEINFO& scheme) override { SettingsHost::setOriginalColorScheme(scheme); }
    int32_t soundSupportsSymbolClass(const std::string&, const std::filesystem::path&, int32_t) override {
        return 1;
    }
    std::string symbolClassesThatSupportSound() override { return "10,14"; }
};

bool within(int32_t value, int32_t least, int32_t most) { return value >= least && value <= most; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    using namespace qv::app;
    static const bool started = (LIBMAIN(0, 1, 0), true);
    (void)started;
    SettingsEnvironment environment;
    environment.SettingsFilePath = folder.file(kSettingsFileName);
    environment.ProgramFolder = folder.path().string() + "/";
    environment.ColorSchemesFilePath = folder.file("Quellorvane Schemes.dat");
    environment.SoundLibrariesFolder = folder.file("Sound Effect Libraries");
    qv::fuzz::writeFile(environment.SettingsFilePath, data, size);

    Settings settings;
    QuietSettingsHost host;
    SettingsContext context{settings, environment, host};
    LoadSettings(context);

    if (!within(settings.LastTipIndex, 0, 100)) qv::fuzz::finding("tip index out of range");
    if (!within(settings.LogMaxLines, 1, 99999)) qv::fuzz::finding("log limit out of range");
    if (!within(settings.NewDiagramRungs, 0, 2000) || !within(settings.NewDiagramColumns, 0, 2000))
        qv::fuzz::finding("new diagram size out of range");
    if (!within(settings.SplitState, 0, 2)) qv::fuzz::finding("split state out of range");
    for (const SOUNDEFFECTCHANNEL& channel : settings.NewDiagramSoundChannels)
        if (!within(channel.Volume, 0, 100) || channel.SoundIndex < 0) qv::fuzz::finding("sound channel out of range");
    return 0;
}
