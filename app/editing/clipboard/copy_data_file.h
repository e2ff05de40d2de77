#pragma once

// The clipboard file ("COPYDATA.TMP", kind 5) and template files (kind 7):
// one binary format for a piece of a diagram. A file holds up to three
// independent parts: a cell block with everything attached to its cells, a
// set of drawing-layer objects with their fonts and pictures, and the
// multi-cell symbols anchored in the block.
//
// `CopyDataFile` is the whole file in memory, every list exactly as stored
// (element 0 included, so a list of upper bound n has n + 1 elements). The
// writer (copy, cut, save as template) fills one and serialises it; the
// paste reads one and places it. Both sides use these types so the byte
// layout lives in one reader and one writer.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::app {

// What a copy holds: the value of `ClipboardContent`, returned by the
// writer and by Paste.
enum ClipboardKind : int32_t {
    kClipboardNothing = 0,
    kClipboardDrawingObjects = 1,
    kClipboardCells = 2,
    kClipboardCellsAndObjects = 3,
};
// The writer's failures (never stored in `ClipboardContent`); the file
// refused, or without room for it, with the reason told, is the third.
inline constexpr int32_t kCopyWriteFailed = -1;
inline constexpr int32_t kCopyPowerSetSplit = -2;
inline constexpr int32_t kCopyRefusalTold = -3;

inline constexpr int16_t kCopyDataFileKind = 5;
inline constexpr int16_t kTemplateFileKind = 7;
inline constexpr float kCopyDataVersion = 1.4f;
inline constexpr const char* kClipboardFileName = "COPYDATA.TMP";

// Offsets of the fixed part.
inline constexpr size_t kCopyDescriptionOffset = 133;
inline constexpr size_t kCopyDescriptionSize = 50;
inline constexpr size_t kCopyCellBlockFlagOffset = 233;
inline constexpr size_t kCopyObjectCountOffset = 235;
inline constexpr size_t kCopyHorizLineOffset = 237;
inline constexpr size_t kCopyVertLineOffset = 239;
inline constexpr size_t kCopyFixedPartSize = 291;

// One picture slot of the drawing-object part: where its bitmap file's
// bytes stand in the file (1-based, 0 = slot not used) and the bytes.
struct CopyDataPicture {
    int32_t Offset = 0;
    int32_t Length = 0;
    std::vector<uint8_t> Bytes;
};

struct CopyDataFile {
    // --- fixed part
    int16_t Kind = kCopyDataFileKind;
    float Version = kCopyDataVersion;
    std::string Description;  // up to 50 characters, stored blank-padded
    int16_t CellBlockFlag = 0;
    int16_t DrawingObjectCount = 0;
    int16_t SymbolHorizLine = 0;
    int16_t SymbolVertLine = 0;

    // --- the cell block (present when CellBlockFlag is non-zero)
    HIGHLIGHTAREA Block{};
    // (Width + 1) x 2 x (Height + 1) records: column fastest, then layer,
    // then row.
    std::vector<LADINDEX_PACKED> Cells;
    std::vector<LADSYMBOL_PACKED> Symbols;
    std::vector<INDEXRANGE> DrawRanges;
    std::vector<SYMBOLDRAW_PACKED> DrawSteps;
    std::vector<std::string> CellTexts;
    // (Width + 1) x (Height + 1) crossover codes, column fastest.
    std::vector<uint8_t> Crossovers;
    std::vector<LADASSIGNMENT_PACKED> AssignmentMembers;
    std::vector<INDEXRANGE> AssignmentGroups;
    std::vector<COMMONPOINT_PACKED> CommonPointMembers;
    std::vector<INDEXRANGE> CommonPointGroups;
    std::vector<LADSWITCHGROUP> SwitchGroupMembers;
    std::vector<INDEXRANGE> SwitchGroups;
    std::vector<POWERPOINT_PACKED> PowerPoints;
    // 2 x PowerPoints.size(): first every point's top/left line value, then
    // every point's bottom/right line value.
    std::vector<int16_t> PowerPointLines;
    std::vector<XFMR_PACKED> Transformers;
    // 3 x Transformers.size(), transformer fastest.
    std::vector<int16_t> TransformerColors;

    // --- the drawing objects (present when DrawingObjectCount is non-zero)
    int16_t PictureCount = 0;
    std::vector<SYMBOLDRAWEDIT_PACKED> Objects;
    std::vector<DRAWINGOBJECTGRIDREFERENCE> ObjectReferences;
    std::vector<std::string> ObjectTexts;

    // --- the font table (present with either part above); element 0 empty
    std::vector<std::string> FontNames;

    // --- the pictures (present when PictureCount is non-zero), slots 1..9
    std::array<CopyDataPicture, 9> Pictures;

    // --- the multi-cell symbols (always present)
    std::vector<MULTICELLSYMBOL> MultiCellSymbols;  // a count, no element 0
    std::vector<SYMBOLDRAWEDIT_PACKED> MultiCellObjects;
    std::vector<MULTICELLSYMBOLOBJECTINFO> MultiCellObjectInfos;
    std::vector<std::string> MultiCellTexts;
};

}  // namespace qv::app
