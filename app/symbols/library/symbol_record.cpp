/*
 * Converts one symbol between its in-memory form and the packed bytes of a library file, and reads
 * such records through the library's index. The layout is version, map byte, 16-bit N, then N + 1
 * objects counting the empty slot, then the part data. Sizing, encoding and decoding all build on
 * this order, so they must change together. Reading goes either by the count in the record's head
 * or by the length in its index entry.
 */
#include "app/symbols/library/symbol_record.h"

#include <algorithm>
#include <cstring>

namespace qv::app {

namespace {

constexpr size_t kObjectSize = sizeof(SYMBOLDRAWEDIT_PACKED);
constexpr size_t kHeadSize = 7;  // version, map byte, N

}  // namespace

int64_t SymbolRecordSize(int64_t objectCount) {
    // The fixed part already counts the empty slot, so two objects give 149 + 72 = 221 bytes.
    return static_cast<int64_t>(kSymbolRecordFixedSize) + int64_t{kObjectSize} * objectCount;
}

std::vector<uint8_t> EncodeSymbolRecord(const SymbolRecord& record) {
    const int32_t n = record.objectCount();
    std::vector<uint8_t> bytes(static_cast<size_t>(SymbolRecordSize(n)));
    uint8_t* out = bytes.data();
    std::memcpy(out, &record.Version, 4);
    out[4] = record.MapValue;
    const auto count = static_cast<int16_t>(n);
    std::memcpy(out + 5, &count, 2);
    std::memcpy(out + kHeadSize, record.Objects.data(), record.Objects.size() * kObjectSize);
    std::memcpy(out + kHeadSize + record.Objects.size() * kObjectSize, &record.Properties,
                sizeof record.Properties);
    return bytes;
}

bool DecodeSymbolRecord(std::span<const uint8_t> bytes, SymbolRecord& record) {
    if (bytes.size() < kHeadSize) return false;
    int16_t count = 0;
    std::memcpy(&count, bytes.data() + 5, 2);
    // Checked before anything is copied, so a refusal leaves the caller's record as it was.
    // Surplus bytes behind the part data are accepted and ignored.
    if (count < 0 || static_cast<int64_t>(bytes.size()) < SymbolRecordSize(count)) return false;
    SymbolRecord read;
    std::memcpy(&read.Version, bytes.data(), 4);
    read.MapValue = bytes[4];
    read.Objects.resize(static_cast<size_t>(count) + 1);
    std::memcpy(read.Objects.data(), bytes.data() + kHeadSize, read.Objects.size() * kObjectSize);
    std::memcpy(&read.Properties, bytes.data() + kHeadSize + read.Objects.size() * kObjectSize,
                sizeof read.Properties);
    record = std::move(read);
    return true;
}

bool ReadSymbolRecord(const LibraryFile& file, const LibraryIndexEntry& entry,
                      SymbolRecord& record) {
    const int64_t at = int64_t{entry.Position} - 1;
    uint8_t head[kHeadSize];
    // The head is read alone first because N decides how many bytes belong to the record;
    // entry.Length is not consulted.
    if (!file.read(at, head, sizeof head)) return false;
    int16_t count = 0;
    std::memcpy(&count, head + 5, 2);
    if (count < 0) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(SymbolRecordSize(count)));
    if (!file.read(at, bytes.data(), bytes.size())) return false;
    return DecodeSymbolRecord(bytes, record);
}

void ReadSymbolData(const LibraryFile& file, int32_t n, LibraryIndexEntry& entry,
                    std::vector<uint8_t>& bytes, int32_t& error) {
    error = 0;
    int32_t positionError = 0;
    const int64_t at = IndexEntryPosition(file, n, positionError);
    if (positionError != 0 || ReadIndexEntry(file, at, entry) != 0 || entry.Length < 0) {
        error = 1;
        return;
    }
    // Length is one less than the record's size, so 148 stands for 149 bytes. The caller's bytes
    // change only on success, whereas entry may already be filled when error is 1.
    std::vector<uint8_t> read(static_cast<size_t>(entry.Length) + 1);
    if (!file.read(int64_t{entry.Position} - 1, read.data(), read.size())) {
        error = 1;
        return;
    }
    bytes = std::move(read);
}

void SortObjectsForStorage(std::vector<SYMBOLDRAWEDIT_PACKED>& objects) {
    // Stepping past begin() needs at least one element, and the empty slot must stay in front,
    // outside the sort.
    if (objects.size() < 2) return;
    std::stable_sort(objects.begin() + 1, objects.end(),
                     [](const SYMBOLDRAWEDIT_PACKED& a, const SYMBOLDRAWEDIT_PACKED& b) {
                         if (a.Group != b.Group) return a.Group < b.Group;
                         return a.Flags < b.Flags;
                     });
}

}  // namespace qv::app
