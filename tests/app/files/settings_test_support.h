#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/files/settings_file.h"
#include "engine/rungcore.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

// Records what the settings procedures ask of the program; every library
// serves every sound unless told otherwise.
class RecordingSettingsHost : public app::SettingsHost {
public:
    void setSnapToGridChecked(bool checked) override { snapChecked = checked; }
    void setSoundEffectsChecked(bool checked) override { soundChecked = checked; }
    void setToolBarPosition(int32_t display) override { toolBar = display; }
    void setOriginalColorScheme(SCHEMEINFO& scheme) override {
        ++originalSchemes;
        SettingsHost::setOriginalColorScheme(scheme);
    }
    void normalizeSchemeColors(SCHEMEINFO&) override { ++normalized; }
    int32_t soundSupportsSymbolClass(const std::string& classList, const std::filesystem::path& library,
                                     int32_t record) override {
        checks.push_back(classList + "|" + library.filename().string() + "|" + std::to_string(record));
        const auto refused = refuse.find(library.filename().string());
        return refused != refuse.end() && refused->second == record ? 0 : 1;
    }
    std::string soundLibraryProblem(const std::filesystem::path& library, int32_t) override {
        const auto problem = problems.find(library.filename().string());
        return problem == problems.end() ? std::string() : problem->second;
    }
    std::string symbolClassesThatSupportSound() override { return "10,14"; }

    bool snapChecked = false, soundChecked = false;
    int32_t toolBar = -99;
    int originalSchemes = 0, normalized = 0;
    std::vector<std::string> checks;
    std::map<std::string, int32_t> refuse;  // library -> the record it lacks
    std::map<std::string, std::string> problems;  // library -> why it cannot be read
};

// A fresh engine, a settings file in a folder of its own and a screen of
// 15360 x 11520 twips at 15 twips a pixel.
class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        LIBMAIN(0, 1, 0);
        environment.SettingsFilePath = folder.file("Quellorvane.INI");
        environment.ProgramFolder = folder.path().string() + "/";
        environment.ColorSchemesFilePath = folder.file("Quellorvane Schemes.dat");
        environment.SoundLibrariesFolder = folder.file("Sound Effect Libraries");
    }

    app::SettingsContext context() { return {settings, environment, host}; }
    void writeIni(const std::string& text) { writeBytes(environment.SettingsFilePath, text); }
    std::string iniText() const { return readBytes(environment.SettingsFilePath); }

    TempFolder folder;
    ScriptedHost boxes;
    app::Settings settings;
    app::SettingsEnvironment environment;
    RecordingSettingsHost host;
};

}  // namespace qv::test
