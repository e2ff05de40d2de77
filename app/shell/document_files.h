#pragma once

// Where the settings file and the document files plug into the shell: the
// settings file and the diagram and legend files fill these in; the shell
// calls them at start, at exit and from the File menu. An empty entry
// means that part is not there, and the shell does without it.

#include <cstdint>
#include <functional>
#include <string>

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
    // 0 saved, -1 the user declined, 1 not saved (a cancelled dialog).
    std::function<int32_t(Application&)> saveDiagram;
    std::function<int32_t(Application&)> saveDiagramAs;
    std::function<int32_t(Application&)> saveLegendFile;
    std::function<int32_t(Application&)> saveLegendFileAs;
    // File kind of the common header, -1 on any error.
    std::function<int32_t(const std::string& path)> readFileHeaderType;
    // The temporary files of the work folder, autosave.tmp among them.
    std::function<void(Application&)> deleteTempFiles;
};

}  // namespace qv::app
