/*
 * Adds a symbol by rewriting the tail of a library in place. The old index is held in memory while
 * the record takes its position, then goes back behind it with one more entry and the new count.
 */
#include "app/symbols/library/library_append.h"

#include <vector>

#include "app/symbols/library/library_index.h"

namespace qv::app {

int32_t AppendSymbolRecord(LibraryFile& file, const std::string& name, int32_t classType,
                           int32_t symbolClass, const SymbolRecord& record) {
    int32_t error = 0;
    const int32_t count = CountLibrarySymbols(file, error);
    if (error != 0 || count < 0 || count >= 32767) return 1;
    const int64_t size = file.size();
    // The 39 bytes are the 37-byte index header line and the 2-byte count: an empty library of 222
    // bytes gives 183.
    const int64_t lineAt = size - int64_t{IndexEntrySize} * count - 39;
    if (lineAt < 0) return 1;
    std::vector<char> index(static_cast<size_t>(IndexEntrySize) * (static_cast<size_t>(count) + 1));
    // Must be read before the writes below, which start at this same offset.
    if (!file.read(lineAt, index.data(), index.size())) return 1;

    const std::vector<uint8_t> bytes = EncodeSymbolRecord(record);
    LibraryIndexEntry entry;
    entry.Name = name;
    entry.ClassType = classType;
    entry.Class = symbolClass;
    // Position counts from 1, so offset 183 is stored as 184.
    entry.Position = static_cast<int32_t>(lineAt + 1);
    entry.Length = static_cast<int32_t>(bytes.size()) - 1;
    const auto newCount = static_cast<int16_t>(count + 1);

    int64_t at = lineAt;
    if (!file.write(at, bytes.data(), bytes.size())) return 1;
    at += static_cast<int64_t>(bytes.size());
    if (!file.write(at, index.data(), index.size())) return 1;
    at += static_cast<int64_t>(index.size());
    if (WriteIndexEntry(file, at, entry) != 0) return 1;
    at += IndexEntrySize;
    return file.writeValue(at, newCount) ? 0 : 1;
}

}  // namespace qv::app
