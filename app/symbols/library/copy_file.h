#pragma once

// Symbol copy files: the symbol clipboard of the library window, the
// symbols on their way into the TRASH CAN and the starter symbols of new
// libraries. After the copy-data header (kind 4) and a 16-bit count, each
// symbol is its 37-byte index entry as it stood in its library (Position
// unchanged) followed by its whole record, Length + 1 bytes.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "app/symbols/library/library_index.h"

namespace qv::app {

inline constexpr int64_t kCopyFileDataStart = 135;

struct CopiedSymbol {
    LibraryIndexEntry Entry;
    std::vector<uint8_t> Record;  // Entry.Length + 1 bytes
};

std::vector<uint8_t> EncodeCopyFile(const std::vector<CopiedSymbol>& symbols);

// Reads a whole copy file; false when the header is not the copy-data
// header (kind 4, right check value), the count is negative, a symbol's
// class type or class is outside what a library may hold, or its record
// does not fit the file or disagrees with its object count.
bool DecodeCopyFile(std::span<const uint8_t> bytes, std::vector<CopiedSymbol>& symbols);

// The total of drawing objects of the symbols.
int32_t SumCopyFileObjects(const std::vector<CopiedSymbol>& symbols);

// Writes a copy file through a temporary file; 0 or a run-time error number.
int32_t WriteCopyFile(const std::filesystem::path& path, const std::vector<CopiedSymbol>& symbols);

}  // namespace qv::app
