/*
 * Looks up, reads and rewrites colour scheme records, which are arrays of 32-bit words with text
 * and a single laid over some of them bit for bit. FindColorScheme gives a record number counted
 * from 1, the same count ReadColorScheme takes; its results 0 and -1 are refused there, so a
 * failed search can be passed straight on. WriteColorSchemesFile does not patch single records: it
 * replaces the whole file with the list it is given.
 */
#include "app/core/util/color_schemes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

#include "app/core/util/file_header.h"
#include "app/core/util/fixed_text.h"
#include "platform/files/atomic_save.h"
#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"

namespace qv::app {

namespace {

constexpr size_t kRecordSize = sizeof(SCHEMEINFO);

// Reads a record; bytes past the end of the file read as zero. The result
// is the number of bytes that were there.
size_t readRecord(std::FILE* in, int64_t number, SCHEMEINFO& scheme) {
    // The record is cleared before the seek, so a failed seek or a short read leaves zeros and not
    // the caller's old words.
    scheme = SCHEMEINFO{};
    // Record 3 starts at (3 - 1) x 256 = 512. The product is taken in 64 bits, so a large record
    // number cannot overflow.
    if (::fseeko(in, static_cast<off_t>((number - 1) * static_cast<int64_t>(kRecordSize)), SEEK_SET) != 0) return 0;
    return std::fread(&scheme, 1, kRecordSize, in);
}

}  // namespace

std::string SchemeName(const SCHEMEINFO& scheme) {
    return FixedText(scheme.Slot, kSchemeNameSize);
}

void SetSchemeName(SCHEMEINFO& scheme, const std::string& name) {
    StoreFixedText(reinterpret_cast<char*>(scheme.Slot), kSchemeNameSize, name);
}

float SchemeScale(const SCHEMEINFO& scheme) {
    // The bits are reinterpreted, not converted: a scale of 1.0 is stored as the word 0x3F800000,
    // not as 1.
    return std::bit_cast<float>(scheme.Slot[kSchemeScaleWord]);
}

void SetSchemeScale(SCHEMEINFO& scheme, float scale) {
    scheme.Slot[kSchemeScaleWord] = std::bit_cast<int32_t>(scale);
}

void SetSchemeCheckValue(SCHEMEINFO& scheme) {
    scheme.Slot[kSchemeCheckWord] = std::bit_cast<int32_t>(kFileCheckValue);
}

bool IsListedScheme(const SCHEMEINFO& scheme) {
    // A record of zeros fails on the check value. Its name would not count as blank, since
    // TrimBlanks removes spaces and not zero bytes.
    return HasFileCheckValue(std::bit_cast<float>(scheme.Slot[kSchemeCheckWord])) &&
           !TrimBlanks(SchemeName(scheme)).empty();
}

int32_t ReadColorScheme(const std::filesystem::path& file, int32_t recordNumber, SCHEMEINFO& scheme) {
    if (recordNumber < 1) return -1;
    ReadFile in;
    if (openRegularFileToRead(file, in) != 0) return -1;
    // Reading into a local record keeps `scheme` as it was when the file ends inside the record.
    SCHEMEINFO read{};
    if (readRecord(in.get(), recordNumber, read) != kRecordSize) return -1;
    scheme = read;
    return 0;
}

std::filesystem::path SchemesFileInUse(const std::filesystem::path& workCopy, const std::filesystem::path& dataFolder) {
    std::error_code error;
    // With the error argument, a copy that cannot be examined counts as absent instead of
    // throwing, and the shipped file is used.
    return std::filesystem::exists(workCopy, error) ? workCopy : dataFolder / "Quellorvane Schemes.dat";
}

int32_t FindColorScheme(const std::filesystem::path& file, const std::string& name) {
    ReadFile in;
    struct stat info {};
    if (openRegularFileToRead(file, in) != 0 || ::fstat(::fileno(in.get()), &info) != 0) return -1;
    const auto size = static_cast<uint64_t>(info.st_size);
    // The count rounds halves to even, so it may name one record more than
    // the file holds whole; that record is never read (nor could it be).
    const auto rounded = static_cast<int64_t>(std::nearbyint(static_cast<double>(size) / kRecordSize));
    // For 896 bytes, 896 / 256 = 3.5 rounds to 4, and the whole records, 3, cap it.
    const auto records = std::min<int64_t>(rounded, static_cast<int64_t>(size / kRecordSize));
    const std::string wanted = UpperAscii(TrimBlanks(name));
    for (int64_t n = 1; n <= records; ++n) {
        SCHEMEINFO scheme{};
        readRecord(in.get(), n, scheme);
        // The check value plays no part in the match, so a record that IsListedScheme refuses can
        // still be found by its name.
        if (UpperAscii(TrimBlanks(SchemeName(scheme))) == wanted) return static_cast<int32_t>(n);
    }
    return 0;
}

int32_t WriteColorSchemesFile(const std::filesystem::path& file, const std::vector<SCHEMEINFO>& schemes) {
    return saveAtomically(file, [&](std::FILE* out) -> int32_t {
        const size_t bytes = schemes.size() * kRecordSize;
        // The element size is 1, so the result counts bytes and a partial write shows. An empty
        // list compares 0 with 0 and succeeds with an empty file.
        return std::fwrite(schemes.data(), 1, bytes, out) == bytes ? 0 : kErrDeviceIo;
    });
}

}  // namespace qv::app
