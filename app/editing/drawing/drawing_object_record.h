#pragma once

// The record of a new or rebuilt drawing object: which fields a type uses
// for what (the drawing layer and the symbol editor build their objects
// here).

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

namespace qv::app {

// A text box whose text the caller keeps itself (the symbol editor's text
// object): its text-index argument becomes the fill colour field.
inline constexpr int32_t kOwnTextBoxType = -10;

struct DrawingObjectValues {
    int32_t Type = 0;  // the absolute value is stored
    int32_t Flags = 0;
    int32_t Group = 0;
    int32_t PenStyle = 0;
    int32_t PenWidth = 1;
    int32_t CornerSize = 70;
    int32_t ForeColor = 0;
    int32_t FillColor = 0;
    int32_t TextColor = 0;
    int32_t FontIndex = 0;
    int32_t FontSize = 0;
    int32_t FontFlags = 0;
    int32_t LineHeight = 0;
    int32_t TextIndex = 0;
    RUNGCORE_POINT Point1{}, Point2{};
    RUNGCORE_POINT ArcStart{}, ArcEnd{};
};

// The record, zeroed and filled by type.
SYMBOLDRAWEDIT BuildDrawingObjectRecord(const DrawingObjectValues& values);

// True for a line; otherwise only when the box has both a width and a
// height.
bool IsValidNewObjectSize(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace qv::app
