#pragma once

// What the steps of one paste share: the file read into memory, where its
// block went and what was noted on the way.

#include <cstdint>
#include <string>

#include "app/editing/clipboard/copy_data_file.h"
#include "engine/rungcore/diagram_file.h"

namespace qv::app {

class AppContext;

struct PasteJob {
    AppContext& app;
    CopyDataFile& file;
    int32_t window = 0;
    bool legend = false;
    bool keepSelected = false;
    // The block's place when its cells were pasted, and old - new.
    bool blockPlaced = false;
    int32_t newRung = 0, newCol = 0;
    int32_t rungShift = 0, colShift = 0;
    int32_t result = 0;
    // Reported once at the end.
    bool pictureMet = false, pageCountMet = false, picturesFull = false, objectsFull = false;
};

// False when a symbol of the file names drawing ranges it does not hold;
// checked before anything of the diagram changes.
bool FileSymbolsComplete(const CopyDataFile& file);

// The cells of the block at (job.newRung, job.newCol) with everything
// attached to them.
void PasteCellBlock(PasteJob& job);

// What the block placed brings to the counts a diagram file keeps, added to
// `growth`: found from the file and the place, before anything is placed.
void AddCellBlockGrowth(const PasteJob& job, DIAGRAMFILEGROWTH& growth);
// A text the paste brings, of the file's count `count`: a blank one is
// stored as none.
void AddTextGrowth(DIAGRAMFILEGROWTH& growth, DiagramFileCount count, const std::string& text);

// The drawing objects; false when they are larger than the work area (the
// paste then ends with what it has).
bool PasteDrawingObjects(PasteJob& job);
void PastePictures(PasteJob& job);
void PasteMultiCellSymbols(PasteJob& job);

// What the drawing objects, pictures and multi-cell symbols bring to the
// counts a diagram file keeps, added to `growth`.
void AddObjectGrowth(const PasteJob& job, DIAGRAMFILEGROWTH& growth);

}  // namespace qv::app
