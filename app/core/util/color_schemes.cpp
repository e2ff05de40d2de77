#include "app/core/util/color_schemes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

#include "app/core/util/file_header.h"
#include "app/core/util/fixed_text.h"
#include "platform/files/atomic_save.h"
#include "platform/files/runtime_errors.h"

namespace qv::app {

namespace {

constexpr size_t kRecordSize = sizeof(SCHEMEINFO);

// Reads a record; bytes past the end of the file read as zero. The result
// is the number of bytes that were there.
size_t readRecord(std::ifstream& in, int64_t number, SCHEMEINFO& scheme) {
    scheme = SCHEMEINFO{};
    in.clear();
    in.seekg((number - 1) * static_cast<int64_t>(kRecordSize));
    in.read(reinterpret_cast<char*>(&scheme), kRecordSize);
    return static_cast<size_t>(in.gcount());
}

}  // namespace

std::string SchemeName(const SCHEMEINFO& scheme) {
    return FixedText(scheme.Slot, kSchemeNameSize);
}

void SetSchemeName(SCHEMEINFO& scheme, const std::string& name) {
    StoreFixedText(reinterpret_cast<char*>(scheme.Slot), kSchemeNameSize, name);
}

float SchemeScale(const SCHEMEINFO& scheme) {
    return std::bit_cast<float>(scheme.Slot[kSchemeScaleWord]);
}

void SetSchemeScale(SCHEMEINFO& scheme, float scale) {
    scheme.Slot[kSchemeScaleWord] = std::bit_cast<int32_t>(scale);
}

void SetSchemeCheckValue(SCHEMEINFO& scheme) {
    scheme.Slot[kSchemeCheckWord] = std::bit_cast<int32_t>(kFileCheckValue);
}

bool IsListedScheme(const SCHEMEINFO& scheme) {
    return HasFileCheckValue(std::bit_cast<float>(scheme.Slot[kSchemeCheckWord])) &&
           !TrimBlanks(SchemeName(scheme)).empty();
}

int32_t ReadColorScheme(const std::filesystem::path& file, int32_t recordNumber, SCHEMEINFO& scheme) {
    if (recordNumber < 1) return -1;
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    SCHEMEINFO read{};
    if (readRecord(in, recordNumber, read) != kRecordSize) return -1;
    scheme = read;
    return 0;
}

std::filesystem::path SchemesFileInUse(const std::filesystem::path& workCopy, const std::filesystem::path& dataFolder) {
    std::error_code error;
    return std::filesystem::exists(workCopy, error) ? workCopy : dataFolder / "Quellorvane Schemes.dat";
}

int32_t FindColorScheme(const std::filesystem::path& file, const std::string& name) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return -1;
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    // The count rounds halves to even, so it may name one record more than
    // the file holds whole; that record is never read (nor could it be).
    const auto rounded = static_cast<int64_t>(std::nearbyint(static_cast<double>(size) / kRecordSize));
    const auto records = std::min<int64_t>(rounded, static_cast<int64_t>(size / kRecordSize));
    const std::string wanted = UpperAscii(TrimBlanks(name));
    for (int64_t n = 1; n <= records; ++n) {
        SCHEMEINFO scheme{};
        readRecord(in, n, scheme);
        if (UpperAscii(TrimBlanks(SchemeName(scheme))) == wanted) return static_cast<int32_t>(n);
    }
    return 0;
}

int32_t WriteColorSchemesFile(const std::filesystem::path& file, const std::vector<SCHEMEINFO>& schemes) {
    return saveAtomically(file, [&](std::FILE* out) -> int32_t {
        const size_t bytes = schemes.size() * kRecordSize;
        return std::fwrite(schemes.data(), 1, bytes, out) == bytes ? 0 : kErrDeviceIo;
    });
}

}  // namespace qv::app
