/*
 * Packs a DrawingObjectSpec into one record whose fields are shared between object types. Type
 * decides what a field holds: FontIndex may carry a font index, a corner size or the x of an arc's
 * start. Code that changes a case here must keep to the same meaning wherever that type's record
 * is read.
 */
#include "app/core/util/drawing_object_record.h"

#include <cstdlib>

namespace qv::app {

namespace {

// Keeps the low 16 bits, so values must lie in -32768..32767 to survive: 70000 would become 4464.
int16_t s16(int32_t value) { return static_cast<int16_t>(value); }

void setCorners(SYMBOLDRAWEDIT_PACKED& record, const DrawingObjectSpec& spec) {
    record.X1 = s16(spec.Point1.X);
    record.Y1 = s16(spec.Point1.Y);
    record.X2 = s16(spec.Point2.X);
    record.Y2 = s16(spec.Point2.Y);
}

}  // namespace

SYMBOLDRAWEDIT_PACKED BuildDrawingObjectRecord(const DrawingObjectSpec& spec) {
    SYMBOLDRAWEDIT_PACKED record{};
    record.Flags = s16(spec.Flags);
    record.Group = s16(spec.Group);
    // The sign is dropped, so -10 is stored as 10, while the switch below still sees the signed
    // value.
    record.Type = static_cast<uint8_t>(std::abs(spec.Type));
    switch (spec.Type) {
    // This type has a single point; X2 and Y2 stay 0.
    case 1:
        record.X1 = s16(spec.Point1.X);
        record.Y1 = s16(spec.Point1.Y);
        record.ForeColor = spec.ForeColor;
        break;
    // The two arc points travel in the four font and text fields.
    case 7:
        setCorners(record, spec);
        record.FontIndex = s16(spec.ArcStart.X);
        record.FontSize = s16(spec.ArcStart.Y);
        record.FontFlags = s16(spec.ArcEnd.X);
        record.TextIndex = s16(spec.ArcEnd.Y);
        record.ForeColor = spec.ForeColor;
        break;
    case 8:
    case 9:
    case 19:
    case 20:
        setCorners(record, spec);
        record.FontIndex = s16(spec.CornerSize);
        record.LineStyle = s16(spec.PenStyle);
        record.LineWidth = s16(spec.PenWidth);
        record.ForeColor = spec.ForeColor;
        record.FillColor = spec.FillColor;
        break;
    case 10:
    case 14:
        setCorners(record, spec);
        record.FontIndex = s16(spec.FontIndex);
        record.FontSize = s16(spec.FontSize);
        record.FontFlags = s16(spec.FontFlags);
        record.TextIndex = s16(spec.TextIndex);
        record.LineStyle = s16(spec.LineHeight);
        record.ForeColor = spec.TextColor;
        break;
    // The caller's text value goes into FillColor without the 16-bit cut, and the record's own
    // TextIndex and FontFlags stay 0.
    case -10:
        setCorners(record, spec);
        record.FontIndex = s16(spec.FontIndex);
        record.FontSize = s16(spec.FontSize);
        record.ForeColor = spec.TextColor;
        record.FillColor = spec.TextIndex;
        break;
    default:
        setCorners(record, spec);
        record.LineStyle = s16(spec.PenStyle);
        record.LineWidth = s16(spec.PenWidth);
        record.ForeColor = spec.ForeColor;
        record.FillColor = spec.FillColor;
        break;
    }
    return record;
}

}  // namespace qv::app
