#pragma once

// The index at the end of a symbol library file: the index header line,
// one 37-byte entry per symbol (symbol 1 first) and a 16-bit count in the
// last two bytes. Positions are 0-based file offsets unless called 1-based.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/symbols/library/library_file.h"

namespace qv::app {

inline constexpr int32_t IndexEntrySize = 37;
inline constexpr char IndexHeaderLine[] = "~~~~~~~~~index_header_line~~~~~~~~~~~";
static_assert(sizeof IndexHeaderLine - 1 == IndexEntrySize);

// Where the parts of a library lie.
inline constexpr int64_t kLibraryDescriptionOffset = 133;
inline constexpr size_t kLibraryDescriptionSize = 50;
inline constexpr int64_t kLibraryDataStart = 183;
inline constexpr int64_t kEmptyLibrarySize = 222;

#pragma pack(push, 1)
struct LibraryIndexEntryRecord {
    char Name[25];
    int16_t ClassType;
    int16_t Class;
    int32_t Position;  // 1-based position of the record's first byte
    int32_t Length;    // the record's size minus one
};
#pragma pack(pop)
static_assert(sizeof(LibraryIndexEntryRecord) == IndexEntrySize);

// An index entry as the program holds it.
struct LibraryIndexEntry {
    std::string Name;  // 25 characters, blank-padded
    int32_t ClassType = 0;
    int32_t Class = 0;
    int32_t Position = 0;
    int32_t Length = 0;
};

LibraryIndexEntry UnpackIndexEntry(const LibraryIndexEntryRecord& record);
LibraryIndexEntryRecord PackIndexEntry(const LibraryIndexEntry& entry);

// 0 ok, 1 failure.
int32_t ReadIndexEntry(const LibraryFile& file, int64_t at, LibraryIndexEntry& entry);
int32_t WriteIndexEntry(LibraryFile& file, int64_t at, const LibraryIndexEntry& entry);

// -1 when the file is shorter than 2 bytes; else the count of the last two
// bytes. A failed read sets `error` to -1 and gives 0.
int32_t CountLibrarySymbols(const LibraryFile& file, int32_t& error);
// File size - 37 x count - 2; `error` -1 on a failed read.
int64_t IndexStartPosition(const LibraryFile& file, int32_t& error);
// Index start + (n - 1) x 37 for the 1-based symbol n; 0 when `error` is set.
int64_t IndexEntryPosition(const LibraryFile& file, int32_t n, int32_t& error);
// 37 x count.
int64_t IndexSize(const LibraryFile& file);

// All entries into entries[1..count] (element 0 unused). A failed read
// gives `error` 1 and count 0; a file shorter than 2 bytes gives count -1
// and leaves the entries untouched.
void ReadLibraryIndex(const LibraryFile& file, std::vector<LibraryIndexEntry>& entries,
                      int32_t& count, int32_t& error);

// Names are compared trimmed of blanks and in capitals. Returns the position
// of the matching entry and its 1-based number, or 0 when absent; a failed
// read sets `error` to -1 and gives 0.
int64_t FindSymbolInLibrary(const LibraryFile& file, const std::string& name, int32_t& number,
                            int32_t& error);
// The same search returning only the number (0 when absent or unreadable).
int32_t FindSymbolNumberByName(int32_t& error, const LibraryFile& file, const std::string& name);

// Exchanges the 37-byte entries of the 1-based symbols a and b; false when
// either cannot be read or written.
bool SwapIndexEntries(LibraryFile& file, int32_t a, int32_t b);

// Trimmed, capitals: the form in which two symbol names are compared.
std::string SymbolNameKey(const std::string& name);

}  // namespace qv::app
