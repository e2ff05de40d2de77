#pragma once

// The record of a new drawing object, filled by its type: the drawing layer's
// tools and the symbol editor build their objects with it.

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

namespace qv::app {

struct DrawingObjectSpec {
    // A negative -10 is a text box whose text the caller keeps itself in
    // FillColor (the TextIndex argument), as the symbol editor does.
    int32_t Type = 0;
    int32_t Flags = 0;
    int32_t Group = 0;
    int32_t PenStyle = 0;
    int32_t PenWidth = 1;
    int32_t CornerSize = 0;
    int32_t ForeColor = 0;
    int32_t FillColor = 0;
    int32_t TextColor = 0;
    int32_t FontIndex = 0;
    int32_t FontSize = 0;
    int32_t FontFlags = 0;
    int32_t LineHeight = 0;
    int32_t TextIndex = 0;
    RUNGCORE_POINT Point1{};
    RUNGCORE_POINT Point2{};
    RUNGCORE_POINT ArcStart{};
    RUNGCORE_POINT ArcEnd{};
};

// The record starts zeroed; the fields each type uses are set from `spec`.
SYMBOLDRAWEDIT_PACKED BuildDrawingObjectRecord(const DrawingObjectSpec& spec);

}  // namespace qv::app
