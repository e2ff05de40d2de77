#pragma once

// One symbol of a library file: version, map byte, the drawing objects
// (element 0 an empty slot, 1..N the objects) and the part data.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/symbols/library/library_file.h"
#include "app/symbols/library/library_index.h"
#include "engine/rungcore/records.h"

namespace qv::app {

inline constexpr size_t kSymbolRecordFixedSize = 4 + 1 + 2 + 36 + sizeof(SYMBOLPROPERTIES_PACKED);
static_assert(kSymbolRecordFixedSize == 149);
inline constexpr float kSymbolRecordVersion = 1.0f;

struct SymbolRecord {
    float Version = kSymbolRecordVersion;
    uint8_t MapValue = 0;
    // Objects[0] is the empty slot; Objects[1..N] the drawing objects.
    std::vector<SYMBOLDRAWEDIT_PACKED> Objects = std::vector<SYMBOLDRAWEDIT_PACKED>(1);
    SYMBOLPROPERTIES_PACKED Properties{};

    int32_t objectCount() const { return static_cast<int32_t>(Objects.size()) - 1; }
};

// 149 + 36 x N.
int64_t SymbolRecordSize(int64_t objectCount);

std::vector<uint8_t> EncodeSymbolRecord(const SymbolRecord& record);
// Reads a record from its bytes; false when the bytes are too few for the
// object count they state or the count is negative.
bool DecodeSymbolRecord(std::span<const uint8_t> bytes, SymbolRecord& record);

// Reads the record an index entry points at, by its structure.
bool ReadSymbolRecord(const LibraryFile& file, const LibraryIndexEntry& entry,
                      SymbolRecord& record);

// Reads entry n and the whole record it points at (Length + 1 bytes).
// `error` is 0, or 1 when anything could not be read.
void ReadSymbolData(const LibraryFile& file, int32_t n, LibraryIndexEntry& entry,
                    std::vector<uint8_t>& bytes, int32_t& error);

// The objects stored in a library: ordered by frame (Group), then view
// (Flags) 0 before 1, otherwise in the given order.
void SortObjectsForStorage(std::vector<SYMBOLDRAWEDIT_PACKED>& objects);

}  // namespace qv::app
