#pragma once

#include <cstdint>
#include <span>

#include "engine/store/diagram_image.h"

namespace rungcore::store {

enum class ReadOutcome {
    Diagram,             // read completely into the image
    DosFile,             // the old DOS version's file, imported by the program
    ConvertedByProgram,  // version 1.01, which the program reads itself
    BetaVersion,         // version 1.02, refused
    NotADiagram,
    NoSize,              // MaxRungs or MaxCols below 1
    TooNew,
    Damaged              // a read that does not fit the file; `error` says why
};

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Damaged;
    float version = 0.0f;
    int32_t error = 0;  // run-time error number for Damaged
};

// Reads a diagram file of any version into `image`. Every count, length,
// position and index is checked against its limit and the bytes left before
// it is used; nothing outside the image is touched.
ReadResult readDiagramFile(std::span<const uint8_t> bytes, DiagramImage& image);

}  // namespace rungcore::store
