#pragma once

// The open document's file bookkeeping, kept in the document state.

#include <cstdint>
#include <string>

#include "platform/files/file_stamp.h"

namespace qv::app {

// The version of the diagram files this program writes.
inline constexpr float kCurrentDiagramVersion = 1.06f;

struct DiagramFileState {
    float LoadedFileVersion = kCurrentDiagramVersion;
    std::string DiagramDescription;
    std::string LegendFlag;  // "1" when the diagram has a legend
    int32_t EditMode = -1;  // 0 ladder diagram, 1 legend, -1 before the first document
    double AutoSaveReferenceTime = 0;  // seconds since midnight
    // The document's file as this program last read or wrote it, so that a
    // save sees when another program saved over it in between; kept when a
    // new document starts, which that file then does not hold.
    std::string DiskPath;
    qv::FileStamp DiskStamp;
    // The digest of the bytes read or written; empty when they are not known
    // (the file changed while it was read).
    std::string DiskDigest;
    bool DiskHoldsDocument = false;
};

}  // namespace qv::app
