#pragma once

// The legend file as the program uses it: a legend designed as a document
// of its own (the drawing layer on a 6 by 24 canvas) is opened and saved
// here, and a legend file is read into a diagram's own legend. Every read
// checks the whole file before anything in the engine changes, so a bad
// file leaves the open document as it was.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/files/diagram_document.h"

namespace qv::app {

// What opening a legend asks of the shell beyond what a diagram open does.
class LegendDocumentHost : public DiagramDocumentHost {
public:
    // Empties every diagram array of the engine (the legend's too).
    virtual void clearDiagramArrays() {}
    // An empty legend of 6 by 24, unnamed, in legend design; no question.
    virtual void newLegend() {}
    // The main window on an empty 6 by 24 legend canvas.
    virtual void resetForLegend() {}
    // Main-window upkeep after a legend came in: display setting 1, size,
    // missing fonts replaced, text styles, zoom 100 %, scroll ranges,
    // panel-button captions.
    virtual void legendLoaded() {}
    // Static control positions and ribbons of legend design.
    virtual void setLegendDesignMode() {}
};

struct LegendDocumentContext {
    DiagramFileState& file;
    Settings& settings;
    LegendDocumentHost& host;
    std::string workFolder;  // where the picture files "bitmap_<n>.tmp" are
    std::string programFolder;
};

// The legend flag a flag text stands for: "1" unless it is blank.
std::string LegendFlagOf(const std::string& flagText);

// Writes the drawing layer (objects, texts, font table and the pictures its
// picture objects show) as a legend file, through a temporary file that
// replaces `path` only when complete. result (start it at 0): 0 written,
// 1 after a reported failure, or, unreported, after the lock of `path` that
// this program held was lost (kSaveLockLost; nothing written either way), or
// the run-time error number of a picture file that could not be read (the
// rest is written). `reported` (when given) receives the run-time error of
// the write that result 1 reports, 0 where the failure had none. No room
// for the file and a read-only file system are told as every writer tells
// them (platform/files/write_problem.h).
void WriteLegendFile(int32_t& result, const std::string& path, const DiagramFileState& file,
                     DiagramDocumentHost& host, const std::filesystem::path& workFolder,
                     int32_t* reported = nullptr);

// Reads a legend file into the drawing layer as the document. 1 loaded;
// else 0 with errorCode 2 not a legend, 4 not found, 5 newer, 1 failure.
int32_t ReadLegendFile(LegendDocumentContext& context, int32_t& errorCode, const std::string& path);

// Reads a legend file into the diagram's own legend arrays. 1 loaded, else
// 0 (codes as above; nothing in the engine changed). flagText is the
// 50-character flag field untrimmed; the bounds those of the file.
int32_t ReadLegendIntoDiagram(DiagramDocumentHost& host, const std::filesystem::path& workFolder,
                              int32_t& errorCode, const std::string& path, std::string& flagText,
                              int32_t& left, int32_t& top, int32_t& width, int32_t& height);

// Writes one picture of a legend file into the slot's file of the work
// folder: result 0, or the run-time error of the write, and the slot's
// file is removed. `picture` null: the legend file did not hold its bytes,
// so the slot's file is removed and result -1. tempPath is the slot's file.
void ExtractLegendBitmap(int32_t& result, const std::vector<uint8_t>* picture, int32_t slot,
                         const std::filesystem::path& workFolder, std::string& tempPath);

// "An error has occured while loading one or more of the legends picture
// boxes. ..." and, where the slot's file `slotFile` found no room or a
// read-only file system (ExtractLegendBitmap's `error`), why, in the words
// every writer gives it (platform/files/write_problem.h).
std::string LegendPictureProblemMessage(const std::filesystem::path& slotFile, int32_t error);

// Makes the legend in the file the document; an empty path starts an
// empty legend. A file that cannot be read is reported and the open
// document stays as it was (errorCode non-zero).
void OpenLegendFile(LegendDocumentContext& context, int32_t& errorCode, const std::string& path);

// File Save and Save As while designing a legend: 0 saved (or the dialog
// was cancelled for Save As: -1), anything else not saved.
int32_t SaveLegendFile(LegendDocumentContext& context);
int32_t SaveLegendFileAs(LegendDocumentContext& context);

}  // namespace qv::app
