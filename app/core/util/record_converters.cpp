/*
 * Turns packed file records into the engine's interface records and back. Most pairs are generated
 * by one macro and run through two templates, which let a layout table drive the copying field by
 * field. Symbol editor objects and the old highlight areas are copied by hand, because their
 * fields change meaning or position on the way. Packing is the direction that can fail, and it
 * does so by throwing.
 */
#include "app/core/util/record_converters.h"

#include "app/core/util/run_time_error.h"
#include "engine/rungcore/record_layouts.hpp"
#include "platform/files/runtime_errors.h"

namespace qv::app {
namespace {

namespace lay = rungcore::layout;

// No check here ties the layout to the two types, so the caller must pass the one that describes
// both. The result starts zeroed, so a field the layout does not name reads as 0.
template <class Iface, class Packed>
Iface unpack(const lay::RecordLayout& layout, const Packed& packed) {
    Iface out{};
    lay::widen(layout, &packed, &out);
    return out;
}

template <class Packed, class Iface>
Packed pack(const lay::RecordLayout& layout, const Iface& record) {
    Packed out{};
    // A refused number ends the whole conversion: the throw leaves the partly filled record
    // behind, so no caller can store it.
    if (!lay::narrow(layout, &record, &out, /*checked=*/true)) throw RunTimeError(kErrOverflow);
    return out;
}

RUNGCORE_RECT widenRect(const SHORTRECT& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

// The record type's name also makes the packed type's name by pasting on _PACKED, so T must be the
// bare name: COMMONPOINT gives COMMONPOINT_PACKED. Each use defines both directions from one
// layout, which keeps them in step.
#define UNPACK_PACK(UNPACK, PACK, T, LAYOUT)                                      \
    T UNPACK(const T##_PACKED& packed) { return unpack<T>(lay::LAYOUT, packed); } \
    T##_PACKED PACK(const T& record) { return pack<T##_PACKED>(lay::LAYOUT, record); }

UNPACK_PACK(UnpackCommonPointRecord, PackCommonPointRecord, COMMONPOINT, kCommonPoint)
UNPACK_PACK(UnpackSymbolSizeRecord, PackSymbolSizeRecord, SYMBOLSIZE, kSymbolSize)
UNPACK_PACK(UnpackDisplayRecord, PackDisplayRecord, DISPLAY, kDisplay)
UNPACK_PACK(UnpackSymbolDrawRecord, PackSymbolDrawRecord, SYMBOLDRAW, kSymbolDraw)
UNPACK_PACK(UnpackPowerPointRecord, PackPowerPointRecord, POWERPOINT, kPowerPoint)
UNPACK_PACK(UnpackSymbolDrawEditRecord, PackSymbolDrawEditRecord, SYMBOLDRAWEDIT, kSymbolDrawEdit)
UNPACK_PACK(UnpackXfmrRecord, PackXfmrRecord, XFMR, kXfmr)
UNPACK_PACK(SymbolFileToEngineRecord, SymbolEngineToFileRecord, LADSYMBOL, kLadSymbol)
UNPACK_PACK(UnpackFontOptionsRecord, PackFontOptionsRecord, FONTOPTIONS, kFontOptions)
UNPACK_PACK(UnpackLadAssignmentRecord, PackLadAssignmentRecord, LADASSIGNMENT, kLadAssignment)
UNPACK_PACK(UnpackPanelButtonRecord, PackPanelButtonRecord, PBASSIGNMENT, kPbAssignment)

SYMBOLPROPERTIES UnpackSymbolProperties(const SYMBOLPROPERTIES_PACKED& packed) {
    return unpack<SYMBOLPROPERTIES>(lay::kSymbolProperties, packed);
}

// A drawing object of the symbol editor becomes a drawing step: its four
// font and text fields carry the step's third and fourth points.
SYMBOLDRAW_PACKED SymbolDrawEditToSymbolDraw(const SYMBOLDRAWEDIT_PACKED& object) {
    SYMBOLDRAW_PACKED step{};
    step.Type = object.Type;
    step.DisplayBits = object.DisplayBits;
    step.X1 = object.X1;
    step.Y1 = object.Y1;
    step.X2 = object.X2;
    step.Y2 = object.Y2;
    step.X3 = object.FontIndex;
    step.Y3 = object.FontSize;
    step.X4 = object.FontFlags;
    step.Y4 = object.TextIndex;
    step.Color1 = object.ForeColor;
    step.Color2 = object.FillColor;
    return step;
}

HIGHLIGHTAREA UnpackOldHighlightArea(const HIGHLIGHTAREA_OLD_PACKED& old) {
    HIGHLIGHTAREA area{};
    area.Flag = old.Flag;
    area.StartRung = old.StartRung;
    area.StartCol = old.StartCol;
    area.StartLayer = old.StartLayer;
    area.ColOffset = old.ColOffset;
    area.Width = old.Width;
    area.Height = old.Height;
    area.CellsPerRow[0] = old.CellsPerRow[0];
    area.CellsPerRow[1] = old.CellsPerRow[1];
    area.RowCount = old.RowCount;
    area.PaneFlag[0] = old.PaneFlag[0];
    area.PaneFlag[1] = old.PaneFlag[1];
    // Rectangles 2 and 5 of the old form have no place in the current one.
    area.Rect[0] = widenRect(old.Rect[0]);
    area.Rect[1] = widenRect(old.Rect[1]);
    // The old form's numbering skips here: its rectangles 3 and 4 become moved rectangles 0 and 1.
    area.MovedRect[0] = widenRect(old.Rect[3]);
    area.MovedRect[1] = widenRect(old.Rect[4]);
    // The old form has one delta rectangle, number 6, so both current entries start from the same
    // values.
    area.Delta[0] = widenRect(old.Rect[6]);
    area.Delta[1] = widenRect(old.Rect[6]);
    area.MoveRows = old.MoveRows;
    area.MoveCols = old.MoveCols;
    return area;
}

LADINDEX UnpackLadIndexRecord(const LADINDEX_PACKED& packed) {
    return unpack<LADINDEX>(lay::kLadIndex, packed);
}

LADINDEX_PACKED PackLadIndexRecord(const LADINDEX& record) {
    LADINDEX_PACKED cell = pack<LADINDEX_PACKED>(lay::kLadIndex, record);
    // Cleared after packing, since pack may have copied the record's own values into these fields.
    cell.SoundEffectIndex = 0;
    cell.Spare1 = 0;
    cell.Spare2 = 0;
    cell.Spare3 = 0;
    return cell;
}

}  // namespace qv::app
