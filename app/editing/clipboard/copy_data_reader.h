#pragma once

// Reads a clipboard or template file (every version from 1.0 to 1.4) into
// `CopyDataFile`. The older forms come out as the current records: old
// block records and cells converted, transformers widened. Every count,
// upper bound and length is checked against what the file still holds, so
// a damaged file is refused whole and nothing is read out of range.

#include <cstdint>
#include <span>

#include "app/editing/clipboard/copy_data_file.h"

namespace qv::app {

enum class CopyDataRead {
    Loaded,
    WrongKind,     // the header names another file kind
    NewerVersion,  // a version above 1.4
    Damaged,       // short, negative or inconsistent content
};

// The largest block a file may describe: the grid limits of a diagram.
inline constexpr int32_t kCopyMaxBlockColumns = 1000;
inline constexpr int32_t kCopyMaxBlockRungs = 10000;

// Kind and version are looked at first, before anything else of the file.
CopyDataRead ReadCopyDataFile(std::span<const uint8_t> bytes, int16_t expectedKind, CopyDataFile& file);

// The element of the cell array for column index c (0..Width), layer, row
// index k (0..Height); the caller keeps the indexes in range.
inline size_t CopyCellIndex(const HIGHLIGHTAREA& block, int32_t c, int32_t layer, int32_t k) {
    const auto width = static_cast<size_t>(block.Width) + 1;
    return static_cast<size_t>(c) + width * (static_cast<size_t>(layer) + 2 * static_cast<size_t>(k));
}

// Versions at which parts of the file appeared.
inline bool CopyHasFontTable(float version) { return version > 1.0f; }
inline bool CopyHasPictureCount(float version) { return version > 1.1f; }
inline bool CopyHasGridReferences(float version) { return version > 1.3f; }
inline bool CopyHasSwitchGroups(float version) { return version > 1.3f; }
inline bool CopyHasMultiCellSymbols(float version) { return version >= 1.3f; }
// Text boxes carry font indexes into the file's own font table.
inline bool CopyHasOwnFontIndexes(int16_t kind, float version) {
    return kind == kTemplateFileKind ? version >= 1.1f : version >= 1.01f;
}

}  // namespace qv::app
