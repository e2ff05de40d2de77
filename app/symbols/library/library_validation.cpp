/*
 * Decides whether an open file is a whole symbol library, working from both ends: the header at
 * the front, then the symbol count in the last two bytes, which fixes where the index and its
 * header line lie. Each step bounds what the next one reads. The entries are checked one by one
 * against the record area, then against each other for shared bytes.
 */
#include "app/symbols/library/library_validation.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "app/core/util/file_header.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_record.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The most the format holds: every symbol with its index entry, and every
// object the capacity allows.
constexpr uint64_t kLibraryFormatBound =
    uint64_t{kEmptyLibrarySize} + 32767 * (uint64_t{kSymbolRecordFixedSize} + IndexEntrySize) +
    uint64_t{kLibraryCapacity} * sizeof(SYMBOLDRAWEDIT_PACKED);
static_assert(kLargestLibraryFile > 2 * kLibraryFormatBound);

constexpr int32_t kMaxClassType = 20;
constexpr int32_t kMaxClass = 61;

bool entryIsSound(const LibraryFile& file, const LibraryIndexEntry& entry, int64_t recordEnd) {
    if (!IsValidEntryClass(entry)) return false;
    // Position counts from 1 and Length is one less than the record's size: Position 101 with
    // Length 49 covers bytes 100 to 149, 50 in all.
    const int64_t first = int64_t{entry.Position} - 1;
    const int64_t size = int64_t{entry.Length} + 1;
    if (first < kLibraryDataStart || size < SymbolRecordSize(0)) return false;
    if (first + size > recordEnd) return false;
    int16_t objects = 0;
    if (!file.readValue(first + 5, objects)) return false;
    return objects >= 0 && SymbolRecordSize(objects) == size;
}

}  // namespace

bool IsValidEntryClass(const LibraryIndexEntry& entry) {
    return entry.ClassType >= 1 && entry.ClassType <= kMaxClassType && entry.Class >= 1 &&
           entry.Class <= kMaxClass;
}

bool IsValidLibraryFile(const LibraryFile& file) {
    const int64_t size = file.size();
    if (size < kEmptyLibrarySize) return false;
    FileHeader header{};
    if (!file.readValue(0, header)) return false;
    if (!IsOwnFileHeader(header) || header.FileType != 3) return false;

    int16_t count = 0;
    if (!file.readValue(size - 2, count) || count < 0) return false;
    // With a count of 3, the index starts three entries and two bytes before the end. A count too
    // large for the file pushes recordEnd below the data start and is refused.
    const int64_t indexStart = size - int64_t{IndexEntrySize} * count - 2;
    const int64_t recordEnd = indexStart - IndexEntrySize;
    if (recordEnd < kLibraryDataStart) return false;

    char line[IndexEntrySize];
    if (!file.read(recordEnd, line, sizeof line)) return false;
    if (std::memcmp(line, IndexHeaderLine, sizeof line) != 0) return false;

    // Every record belongs to one entry alone: a delete moves the bytes
    // behind a record, so a second entry pointing into it would be left
    // pointing at something else.
    std::vector<std::pair<int64_t, int64_t>> records;
    records.reserve(static_cast<size_t>(count));
    for (int32_t n = 1; n <= count; ++n) {
        LibraryIndexEntry entry;
        if (ReadIndexEntry(file, indexStart + int64_t{n - 1} * IndexEntrySize, entry) != 0)
            return false;
        if (!entryIsSound(file, entry, recordEnd)) return false;
        records.emplace_back(int64_t{entry.Position} - 1, int64_t{entry.Position} + entry.Length);
    }
    // The pairs are half-open and sorted by start, so comparing neighbours finds any overlap:
    // after a record ending at 150 the next may start at 150, not at 149.
    std::sort(records.begin(), records.end());
    for (size_t i = 1; i < records.size(); ++i)
        if (records[i].first < records[i - 1].second) return false;
    return true;
}

}  // namespace qv::app
