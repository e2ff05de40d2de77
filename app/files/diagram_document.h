#pragma once

// The program's side of the ladder diagram file: opening by the version the
// engine reports, and saving in the current version. What the open and the
// save must change in the main window and the document reaches the program
// through DiagramDocumentHost, so that both run without a main window.

#include <cstdint>
#include <string>

#include "app/core/context/diagram_file_state.h"
#include "app/core/context/settings_state.h"
#include "app/core/widgets/file_dialog.h"
#include "app/core/widgets/file_dialog_state.h"
#include "app/files/diagram_version101.h"

namespace qv::app {

// Shell procedures the open and save call, in the order they call them. The
// defaults do nothing, so a test overrides only what it records.
class DiagramDocumentHost {
public:
    virtual ~DiagramDocumentHost() = default;

    virtual bool mainWindowEnabled() { return true; }
    virtual void setMainWindowEnabled(bool /*enabled*/) {}
    // 0 design text, 4 loading, 5 saving.
    virtual void showStatusMessage(int32_t /*code*/) {}
    virtual void eraseDiagramWindows() {}
    virtual void setBusyPointer(bool /*busy*/) {}
    // A new empty diagram with the default settings, title "<No Title>".
    virtual void newDiagramFromDefaults(int32_t /*flag*/) {}

    // Older files the engine leaves to the program: a version-1.01 file and
    // a DOS-version file. Each returns the loader's error code (0 loaded)
    // and fills text1 (the description). Both readers work with what
    // oldDiagramEnvironment gives; without its DOS import editing a DOS
    // file is refused with code 2 (not a diagram this program reads).
    virtual int32_t readDiagramVersion101(const std::string& path, std::string& text1);
    virtual int32_t importDosDiagram(const std::string& path);
    virtual OldDiagramEnvironment oldDiagramEnvironment() { return {}; }
    // After a failed import: whether it had already put its new diagram in
    // the open one's place.
    virtual bool failedImportReplacedDiagram() { return importReplaced_; }

    // Main-window upkeep after a diagram came in (the engine already holds
    // it): size, fonts, zoom boxes, scroll ranges, panel-button captions.
    virtual void diagramLoaded() {}
    virtual void addRecentFile(const std::string& /*path*/) {}
    virtual void clearAllSelections() {}
    virtual void updateRungUsage() {}
    // The layer check boxes on, off, on, off; "Reference &Boxes" checked.
    virtual void resetLayerControls() {}
    virtual void showDiagramTitle(const std::string& /*name*/) {}
    // The display-settings box selects the preset that matches the loaded
    // diagram's geometry and formats, or the custom layout is snapshot.
    virtual void selectMatchingDisplayPreset() {}
    // Print state of a document: page selection, preview zoom, print scale.
    virtual void resetPrintState() {}
    virtual void resetUndoRedo() {}
    virtual void resizeDiagramWindows() {}
    // A save is about to write the document to `path`, every question
    // answered: the file it puts there holds the document's work from the
    // instant it stands there.
    virtual void writingDocument(const std::string& /*path*/) {}
    virtual void clearDiagramModified();
    // Switch the main window to ladder-diagram design.
    virtual void setDiagramMode() {}
    virtual void resetPrintRange() {}
    virtual void updateVolumeControls() {}
    virtual void redrawDiagramWindows() {}
    virtual void recordUsage(int32_t /*event*/, int32_t /*value*/) {}
    // Draws a legend picture file into its slot's bitmap.
    virtual void loadBitmapIntoSlot(int32_t /*slot*/, const std::string& /*path*/) {}
    virtual double secondsSinceMidnight();
    // The file dialog; tests answer it without a window.
    virtual FileDialogResult runFileDialog(const FileDialogRequest& request);

private:
    bool importReplaced_ = false;
};

// Texts are UTF-8 here; the file holds them in Windows-1252. The settings
// give RecentFileUse, LastDiagramPath and DiagramFileExtension.
struct DiagramDocumentContext {
    DiagramFileState& file;
    Settings& settings;
    DiagramDocumentHost& host;
    std::string workFolder;  // where the legend picture files are
    std::string programFolder;
};

// Opens a diagram; an empty path makes a new one. errorCode: 0 loaded,
// else the loader's code (the message already shown) and the open diagram
// left as it was (a new one only when none was open). The program always
// ends with a usable document.
void OpenDiagramFile(DiagramDocumentContext& context, int32_t& errorCode, const std::string& path);

// The engine's load with the loader's messages; the version it reported.
// `asWritten`: a snapshot the program wrote, its drawing objects' anchors
// kept as the file holds them.
float LoadDiagramData(int32_t& errorCode, const std::string& path, std::string& text1,
                      std::string& text2, std::string& text3, bool asWritten = false);

// 0 when the diagram was written; -1 when it was not (so that a caller
// asking to save changes does not go on): the user declined the version
// question or cancelled the file dialog, or the write failed, as the writer
// told. Only a written file clears the modified flags.
int32_t SaveDiagram(DiagramDocumentContext& context);
int32_t SaveDiagramAs(DiagramDocumentContext& context);

}  // namespace qv::app
