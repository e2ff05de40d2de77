/*
 * Reads and edits the index by working back from the end of the file: the last two bytes give the
 * count, and the count gives the start of the entries. CountLibrarySymbols is the base of the
 * position, reading and search functions, which therefore see the file as it stands at each call.
 * Entries cross between the packed record and the in-memory form in UnpackIndexEntry and
 * PackIndexEntry.
 */
#include "app/symbols/library/library_index.h"

#include "app/core/util/fixed_text.h"

namespace qv::app {

LibraryIndexEntry UnpackIndexEntry(const LibraryIndexEntryRecord& record) {
    LibraryIndexEntry entry;
    entry.Name = FixedText(record.Name, sizeof record.Name);
    entry.ClassType = record.ClassType;
    entry.Class = record.Class;
    entry.Position = record.Position;
    entry.Length = record.Length;
    return entry;
}

LibraryIndexEntryRecord PackIndexEntry(const LibraryIndexEntry& entry) {
    LibraryIndexEntryRecord record{};
    StoreFixedText(record.Name, sizeof record.Name, entry.Name);
    // The file holds 16 bits for this and for Class, so only values from -32768 to 32767 come back
    // unchanged.
    record.ClassType = static_cast<int16_t>(entry.ClassType);
    record.Class = static_cast<int16_t>(entry.Class);
    record.Position = entry.Position;
    record.Length = entry.Length;
    return record;
}

int32_t ReadIndexEntry(const LibraryFile& file, int64_t at, LibraryIndexEntry& entry) {
    LibraryIndexEntryRecord record{};
    if (!file.readValue(at, record)) return 1;
    entry = UnpackIndexEntry(record);
    return 0;
}

int32_t WriteIndexEntry(LibraryFile& file, int64_t at, const LibraryIndexEntry& entry) {
    return file.writeValue(at, PackIndexEntry(entry)) ? 0 : 1;
}

int32_t CountLibrarySymbols(const LibraryFile& file, int32_t& error) {
    error = 0;
    const int64_t size = file.size();
    if (size < 0) {
        error = -1;
        return 0;
    }
    // Too short for a count is not a read error: `error` stays 0, so callers have to look at the
    // sign of the result as well.
    if (size < 2) return -1;
    int16_t count = 0;
    if (!file.readValue(size - 2, count)) {
        error = -1;
        return 0;
    }
    return count;
}

int64_t IndexStartPosition(const LibraryFile& file, int32_t& error) {
    const int32_t count = CountLibrarySymbols(file, error);
    if (error != 0) return 0;
    // A library of 1000 bytes with 3 symbols has its entries from 1000 - 111 - 2 = 887; the index
    // header line takes the 37 bytes before that.
    return file.size() - int64_t{IndexEntrySize} * count - 2;
}

int64_t IndexEntryPosition(const LibraryFile& file, int32_t n, int32_t& error) {
    const int64_t start = IndexStartPosition(file, error);
    if (error != 0) return 0;
    // n is not checked against the count here; a caller must keep it within 1 to the count, as
    // DeleteSymbolEntry does before it asks.
    return start + int64_t{n - 1} * IndexEntrySize;
}

int64_t IndexSize(const LibraryFile& file) {
    int32_t error = 0;
    const int32_t count = CountLibrarySymbols(file, error);
    // A failed read is not reported: it gives 0, the same as an empty index.
    return int64_t{IndexEntrySize} * (count > 0 ? count : 0);
}

void ReadLibraryIndex(const LibraryFile& file, std::vector<LibraryIndexEntry>& entries,
                      int32_t& count, int32_t& error) {
    error = 0;
    const int32_t stored = CountLibrarySymbols(file, error);
    if (error != 0) {
        error = 1;
        count = 0;
        return;
    }
    if (stored < 0) {
        count = -1;
        return;
    }
    const int64_t start = file.size() - int64_t{IndexEntrySize} * stored - 2;
    // One element more than the count, so that entries can be addressed by their 1-based number.
    // They are gathered in a local vector and handed over only when all were read, which keeps the
    // caller's entries intact on a failure.
    std::vector<LibraryIndexEntry> read(static_cast<size_t>(stored) + 1);
    for (int32_t n = 1; n <= stored; ++n) {
        if (ReadIndexEntry(file, start + int64_t{n - 1} * IndexEntrySize, read[n]) != 0) {
            error = 1;
            count = 0;
            return;
        }
    }
    entries = std::move(read);
    count = stored;
}

std::string SymbolNameKey(const std::string& name) { return UpperAscii(TrimBlanks(name)); }

int64_t FindSymbolInLibrary(const LibraryFile& file, const std::string& name, int32_t& number,
                            int32_t& error) {
    error = 0;
    int32_t countError = 0;
    const int32_t count = CountLibrarySymbols(file, countError);
    if (countError != 0) {
        error = -1;
        return 0;
    }
    const int64_t start = file.size() - int64_t{IndexEntrySize} * (count > 0 ? count : 0) - 2;
    const std::string wanted = SymbolNameKey(name);
    for (int32_t n = 1; n <= count; ++n) {
        const int64_t at = start + int64_t{n - 1} * IndexEntrySize;
        LibraryIndexEntry entry;
        if (ReadIndexEntry(file, at, entry) != 0) {
            error = -1;
            return 0;
        }
        // The first match wins when names repeat. `number` is set only here, so it keeps the
        // caller's value when nothing is found.
        if (SymbolNameKey(entry.Name) == wanted) {
            number = n;
            return at;
        }
    }
    return 0;
}

int32_t FindSymbolNumberByName(int32_t& error, const LibraryFile& file, const std::string& name) {
    int32_t number = 0;
    if (FindSymbolInLibrary(file, name, number, error) == 0) return 0;
    return number;
}

bool SwapIndexEntries(LibraryFile& file, int32_t a, int32_t b) {
    int32_t error = 0;
    const int64_t atA = IndexEntryPosition(file, a, error);
    const int64_t atB = error == 0 ? IndexEntryPosition(file, b, error) : 0;
    if (error != 0) return false;
    // Both records are read before either is written, or the second write would copy back what the
    // first had just replaced. The entries are exchanged raw with their Position and Length, so
    // the symbols change numbers while their records stay where they are.
    LibraryIndexEntryRecord first{}, second{};
    if (!file.readValue(atA, first) || !file.readValue(atB, second)) return false;
    return file.writeValue(atA, second) && file.writeValue(atB, first);
}

}  // namespace qv::app
