#include <cmath>
#include <vector>

#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/store_classes.h"
#include "engine/store/array_family.h"
#include "engine/store/class_tables.h"
#include "platform/files/byte_reader.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"

using rungcore::store::classInfo;
using rungcore::store::classTables;
using rungcore::store::TestSpotOffset;

namespace {

// The data file is a few kilobytes; anything near this is not one.
constexpr size_t kMaxDataFileBytes = 16u << 20;
constexpr int32_t kExpectedCheck = 12346;

// Reads "int32 upper bound, then ub + 1 records" and hands the records over
// only when all of them were there.
template <class T>
int32_t readBoundedTable(qv::ByteReader& in, rungcore::VbArray<T>& table) {
    int32_t upperBound = 0;
    if (!in.i32(upperBound)) return qv::kErrInputPastEnd;
    if (upperBound < 0) return qv::kErrSubscriptOutOfRange;
    if (!in.hasRoomFor(int64_t{upperBound} + 1, sizeof(T))) return qv::kErrInputPastEnd;
    rungcore::VbArray<T> fresh;
    if (!fresh.size(upperBound)) return qv::kErrOutOfMemory;
    in.bytes(fresh.data(), sizeof(T) * (static_cast<size_t>(upperBound) + 1));
    table = std::move(fresh);
    return qv::kErrNone;
}

int32_t readTestSpots(qv::ByteReader& in) {
    int32_t w = 0, l = 0, s = 0;
    if (!in.i32(w) || !in.i32(l) || !in.i32(s)) return qv::kErrInputPastEnd;
    if (w < 0 || l < 0 || s < 0) return qv::kErrSubscriptOutOfRange;
    // Each dimension is checked against the bytes left before it is
    // multiplied in, so the product cannot overflow.
    const int64_t room = static_cast<int64_t>(in.remaining() / sizeof(TestSpotOffset));
    int64_t entries = 1;
    for (const int64_t factor : {int64_t{w} + 1, int64_t{l} + 1, int64_t{s}}) {
        if (factor != 0 && entries > room / factor) return qv::kErrInputPastEnd;
        entries *= factor;
    }
    std::vector<TestSpotOffset> spots(static_cast<size_t>(entries));
    in.bytes(spots.data(), spots.size() * sizeof(TestSpotOffset));
    classTables().testSpots.assign(w, l, s, std::move(spots));
    return qv::kErrNone;
}

// The check value is rounded, halves to even, and compared as a whole
// number: a value that only matches in its low 16 bits is wrong.
int32_t checkResult(float check) {
    const double rounded = std::nearbyint(static_cast<double>(check));
    return rounded == kExpectedCheck ? 1 : 2;
}

}  // namespace

RUNGCORE_API int32_t LOADDLLDATAFILE(const char* path) {
    if (!path || !*path) return qv::kErrBadFileNameOrNumber;
    std::vector<uint8_t> bytes;
    if (const int32_t err = qv::readWholeFile(path, kMaxDataFileBytes, bytes)) return err;

    qv::ByteReader in(bytes);
    float version = 0;
    if (!in.f32(version)) return qv::kErrInputPastEnd;
    if (const int32_t err = readTestSpots(in)) return err;
    auto& tables = classTables();
    if (const int32_t err = readBoundedTable(in, tables.classes)) return err;
    if (const int32_t err = readBoundedTable(in, tables.extraValues)) return err;
    if (const int32_t err = readBoundedTable(in, tables.lineCodes)) return err;
    float check = 0;
    if (!in.f32(check)) return qv::kErrInputPastEnd;
    return checkResult(check);
}

RUNGCORE_API void GETCLASSSTRUCTURE(int32_t symbolClass, SYMBOLCLASSINFO* info) {
    rungcore::store::copyOut(classTables().classes, symbolClass, info, &SHORTTOLONGSYMBOLCLASSINFO);
}

#define CLASS_FIELD(NAME, FIELD)                                      \
    RUNGCORE_API int32_t NAME(int32_t symbolClass) {                  \
        const SYMBOLCLASSINFO_PACKED* info = classInfo(symbolClass);  \
        return info ? static_cast<int32_t>(info->FIELD) : 0;          \
    }
CLASS_FIELD(GETCLASSTYPE, Type)
CLASS_FIELD(GETCLASSMAXFRAMES, MaxFrames)
CLASS_FIELD(GETCLASSMAPVALUE, MapValue)
CLASS_FIELD(GETCLASSLINESTYLE, LineStyle)
CLASS_FIELD(GETCLASSTEXTBOXUSAGE, TextBoxUsage)
CLASS_FIELD(GETCLASSMENUINFO, MenuInfo)

RUNGCORE_API void GETSYMBOLLINECODESTRUCTURE(SYMBOLLINECODE* code, int32_t lineStyle) {
    rungcore::store::copyOut(classTables().lineCodes, lineStyle, code);
}

RUNGCORE_API void SETSYMBOLLINECODESTRUCTURE(const SYMBOLLINECODE* code, int32_t lineStyle) {
    rungcore::store::copyIn(classTables().lineCodes, lineStyle, code);
}
