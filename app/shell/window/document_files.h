#pragma once

// Where the settings file and the document files plug into the shell. The
// application fills these with the settings and diagram-file procedures
// (ConnectDocumentFiles); tests replace single entries to record calls.

#include <cstdint>
#include <functional>
#include <string>

#include "app/core/widgets/file_dialog_state.h"

namespace qv::app {

class Application;

struct DocumentFiles {
    // Every setting from the settings file (defaults after a read error).
    std::function<void(Application&)> loadSettings;
    // Every setting to its reset default ("/noini").
    std::function<void(Application&)> setDefaultSettings;
    std::function<void(Application&)> saveSettings;
    // Starts counter written at once at start-up.
    std::function<void(Application&)> writeStartCount;
    // Opens a diagram (an empty path builds a new one); 0 or an error.
    std::function<int32_t(Application&, const std::string& path)> openDiagramFile;
    std::function<int32_t(Application&, const std::string& path)> openLegendFile;
    // Lets the user choose a diagram and opens it.
    std::function<void(Application&)> openDiagramCommand;
    // 0 saved; anything else: not saved.
    std::function<int32_t(Application&)> saveDiagram;
    std::function<int32_t(Application&)> saveDiagramAs;
    std::function<int32_t(Application&)> saveLegendFile;
    std::function<int32_t(Application&)> saveLegendFileAs;
    // A new diagram's default legend into the diagram's legend; a file that
    // cannot be read is dropped from the new-diagram settings.
    std::function<void(Application&, const std::string& path)> readNewDiagramLegend;
    // File kind of the common header, -1 on any error.
    std::function<int32_t(const std::string& path)> readFileHeaderType;
    // The temporary files of the work folder, autosave.tmp among them
    // unless it is kept.
    std::function<void(Application&, bool keepAutoSave)> deleteTempFiles;
    // Writes the open legend to a file of the caller's choosing (the auto
    // save); 0 or a run-time error number.
    std::function<int32_t(Application&, const std::string& path)> writeLegendFile;
};

// The settings file and the diagram files as the running program uses them.
void ConnectDocumentFiles(DocumentFiles& files);

// Where the running program's settings file and its neighbours are.
struct SettingsEnvironment;
SettingsEnvironment SettingsEnvironmentOf(const Application& app);

}  // namespace qv::app
