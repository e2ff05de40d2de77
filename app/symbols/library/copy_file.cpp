/*
 * Turns a list of copied symbols into the bytes of a copy file and back. Encoding puts the header,
 * the count and then each index entry with its record end to end. Decoding walks the same order
 * into a list of its own, which replaces the caller's only after the last symbol has passed its
 * checks, so a refused file leaves that list as it was. Saving encodes everything in memory before
 * the file is opened for writing.
 */
#include "app/symbols/library/copy_file.h"

#include <cstring>

#include "app/core/util/file_header.h"
#include "app/symbols/library/library_validation.h"
#include "app/symbols/library/symbol_record.h"
#include "platform/files/atomic_save.h"
#include "platform/files/byte_reader.h"
#include "platform/files/runtime_errors.h"

namespace qv::app {

std::vector<uint8_t> EncodeCopyFile(const std::vector<CopiedSymbol>& symbols) {
    std::vector<uint8_t> bytes(kFileHeaderSize);
    std::memcpy(bytes.data(), &SymbolCopyFileHeader, kFileHeaderSize);
    const auto count = static_cast<int16_t>(symbols.size());
    const auto* countBytes = reinterpret_cast<const uint8_t*>(&count);
    bytes.insert(bytes.end(), countBytes, countBytes + 2);
    for (const CopiedSymbol& symbol : symbols) {
        const LibraryIndexEntryRecord entry = PackIndexEntry(symbol.Entry);
        const auto* entryBytes = reinterpret_cast<const uint8_t*>(&entry);
        bytes.insert(bytes.end(), entryBytes, entryBytes + sizeof entry);
        bytes.insert(bytes.end(), symbol.Record.begin(), symbol.Record.end());
    }
    return bytes;
}

bool DecodeCopyFile(std::span<const uint8_t> bytes, std::vector<CopiedSymbol>& symbols) {
    ByteReader in(bytes);
    FileHeader header{};
    int16_t count = 0;
    if (!in.value(header) || !IsOwnFileHeader(header) || header.FileType != 4) return false;
    if (!in.i16(count) || count < 0) return false;
    // The count is 16 bits wide, so a damaged file can ask for 32767 elements at most here.
    std::vector<CopiedSymbol> read(static_cast<size_t>(count));
    for (CopiedSymbol& symbol : read) {
        LibraryIndexEntryRecord entry{};
        if (!in.value(entry)) return false;
        symbol.Entry = UnpackIndexEntry(entry);
        // A symbol a library would refuse never gets as far as a library.
        if (!IsValidEntryClass(symbol.Entry)) return false;
        // Length is widened before 1 is added, since 2147483647 + 1 would overflow 32 bits. The
        // test stands before the resize so that a false length does not claim a huge buffer.
        if (symbol.Entry.Length < 0 || !in.hasRoomFor(int64_t{symbol.Entry.Length} + 1, 1))
            return false;
        symbol.Record.resize(static_cast<size_t>(symbol.Entry.Length) + 1);
        in.bytes(symbol.Record.data(), symbol.Record.size());
        SymbolRecord record;
        if (!DecodeSymbolRecord(symbol.Record, record) ||
            SymbolRecordSize(record.objectCount()) != int64_t{symbol.Entry.Length} + 1)
            return false;
    }
    symbols = std::move(read);
    return true;
}

int32_t SumCopyFileObjects(const std::vector<CopiedSymbol>& symbols) {
    int32_t sum = 0;
    for (const CopiedSymbol& symbol : symbols) {
        int16_t objects = 0;
        // The object count lies in bytes 5 and 6 of the record, hence the minimum of 7. A shorter
        // record or a negative count adds 0 to the sum.
        if (symbol.Record.size() >= 7) std::memcpy(&objects, symbol.Record.data() + 5, 2);
        sum += objects > 0 ? objects : 0;
    }
    return sum;
}

int32_t WriteCopyFile(const std::filesystem::path& path, const std::vector<CopiedSymbol>& symbols) {
    const std::vector<uint8_t> bytes = EncodeCopyFile(symbols);
    return saveAtomically(path, [&](std::FILE* out) -> int32_t {
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0
                                                                               : kErrDeviceIo;
    });
}

}  // namespace qv::app
