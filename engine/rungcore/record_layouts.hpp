#pragma once

// Field tables that map each packed record onto its interface form, and the
// three conversions that walk them: widening, narrowing that keeps the low
// bits (the engine's rule) and narrowing that refuses values that do not fit
// (the program's rule for its own files). One table per record keeps the two
// directions exact inverses.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/rungcore/records.h"

namespace rungcore::layout {

enum class Kind : uint8_t {
    U8,   // unsigned byte, widened by zero extension
    I16,  // signed 16-bit, widened by sign extension
    I32,  // 32-bit integer or single, copied bit for bit
    Raw,  // bytes carried unchanged in both forms
    Text  // fixed blank-padded text; widened with blanks, narrowed by cutting
};

struct Field {
    uint16_t packedOffset;
    uint16_t ifaceOffset;
    Kind packedKind;
    Kind ifaceKind;
    uint16_t packedSize;  // of one element
    uint16_t ifaceSize;   // of one element
    uint16_t count;       // repeated elements laid out back to back
};

constexpr uint16_t sizeOf(Kind k) {
    return k == Kind::U8 ? 1 : k == Kind::I16 ? 2 : 4;
}

// A number of packed kind k widened into a 32-bit slot, count times.
constexpr Field num(uint16_t packedOffset, Kind k, uint16_t ifaceOffset, uint16_t count = 1) {
    return {packedOffset, ifaceOffset, k, Kind::I32, sizeOf(k), 4, count};
}
// Bytes that keep their width in both forms.
constexpr Field raw(uint16_t packedOffset, uint16_t ifaceOffset, uint16_t size) {
    return {packedOffset, ifaceOffset, Kind::Raw, Kind::Raw, size, size, 1};
}
constexpr Field text(uint16_t packedOffset, uint16_t packedLen, uint16_t ifaceOffset,
                     uint16_t ifaceLen, uint16_t count = 1) {
    return {packedOffset, ifaceOffset, Kind::Text, Kind::Text, packedLen, ifaceLen, count};
}

struct RecordLayout {
    std::span<const Field> fields;
    size_t packedSize;
    size_t ifaceSize;
};

// True when the fields tile the packed record exactly, in order, and every
// interface slot lies inside the interface record.
constexpr bool tilesPackedRecord(const RecordLayout& r) {
    size_t next = 0;
    for (const Field& f : r.fields) {
        if (f.packedOffset != next) return false;
        next += size_t{f.packedSize} * f.count;
        if (f.ifaceOffset + size_t{f.ifaceSize} * f.count > r.ifaceSize) return false;
    }
    return next == r.packedSize;
}

// ------------------------------------------------------------------ tables --

inline constexpr Field kLadIndexFields[] = {
    num(0, Kind::I16, 0),        // SymbolPtr
    num(2, Kind::U8, 4, 5),      // LtLine RbLine LineStyle DashedLines LineShortBits
    num(7, Kind::U8, 24, 6),     // TestPointPtr(1..6)
    num(13, Kind::I16, 48, 7),   // wire, terminal, description, assignment pointers
    num(27, Kind::U8, 76, 2),    // Enabled Rotated
    num(29, Kind::I32, 84),      // Status
    num(33, Kind::U8, 88, 3),    // Defective Frame Highlight
    num(36, Kind::I16, 100),     // GroupNumber
    num(38, Kind::U8, 104),      // MapValue
    num(39, Kind::I16, 108),     // BitProperty
    num(41, Kind::I32, 112, 2),  // Property1 Property2 (singles)
    raw(49, 120, 8),             // SoundEffectIndex Spare1 Spare2 Spare3
};
inline constexpr RecordLayout kLadIndex{kLadIndexFields, sizeof(LADINDEX_PACKED), sizeof(LADINDEX)};

inline constexpr Field kSymbolPropertiesFields[] = {
    text(0, 40, 0, 40, 2),      // OemPartNumber CompanyPartNumber
    raw(80, 80, 8),             // PartCost
    num(88, Kind::I16, 88, 5),  // Value1..Value5
    num(98, Kind::I32, 108, 2), // Value6 Value7
};
inline constexpr RecordLayout kSymbolProperties{kSymbolPropertiesFields,
                                                sizeof(SYMBOLPROPERTIES_PACKED),
                                                sizeof(SYMBOLPROPERTIES)};

inline constexpr Field kLadSymbolFields[] = {
    text(0, 50, 0, 56),          // LibraryName
    text(50, 25, 56, 32),        // SymbolName
    num(75, Kind::U8, 88, 2),    // ClassType Class
    num(77, Kind::I16, 96),      // DrawPtr
    text(79, 40, 100, 40, 2),    // Properties: part numbers
    raw(159, 180, 8),            // Properties: PartCost
    num(167, Kind::I16, 188, 5), // Properties: Value1..Value5
    num(177, Kind::I32, 208, 2), // Properties: Value6 Value7
    num(185, Kind::U8, 216),     // MapValue
};
inline constexpr RecordLayout kLadSymbol{kLadSymbolFields, sizeof(LADSYMBOL_PACKED),
                                         sizeof(LADSYMBOL)};

inline constexpr Field kSymbolDrawFields[] = {
    num(0, Kind::U8, 0, 2),     // Type DisplayBits
    num(2, Kind::I16, 8, 8),    // X1..Y4
    num(18, Kind::I32, 40, 2),  // Color1 Color2
};
inline constexpr RecordLayout kSymbolDraw{kSymbolDrawFields, sizeof(SYMBOLDRAW_PACKED),
                                          sizeof(SYMBOLDRAW)};

inline constexpr Field kSymbolDrawEditFields[] = {
    num(0, Kind::I16, 0, 3),    // Flags Group Status
    num(6, Kind::U8, 12, 2),    // Type DisplayBits
    num(8, Kind::I16, 20, 10),  // X1 Y1 X2 Y2 FontIndex FontSize FontFlags TextIndex LineStyle LineWidth
    num(28, Kind::I32, 60, 2),  // ForeColor FillColor
};
inline constexpr RecordLayout kSymbolDrawEdit{kSymbolDrawEditFields,
                                              sizeof(SYMBOLDRAWEDIT_PACKED),
                                              sizeof(SYMBOLDRAWEDIT)};

inline constexpr Field kPowerPointFields[] = {
    num(0, Kind::U8, 0),         // PowerType
    num(1, Kind::I16, 4),        // SetNumber
    num(3, Kind::U8, 8, 7),      // IndexInSet .. ColorIndex
    num(10, Kind::I16, 36),      // Rung
    num(12, Kind::U8, 40),       // Layer
    num(13, Kind::I16, 44, 3),   // Col MapCol MapRung
};
inline constexpr RecordLayout kPowerPoint{kPowerPointFields, sizeof(POWERPOINT_PACKED),
                                          sizeof(POWERPOINT)};

inline constexpr Field kXfmrFields[] = {
    num(0, Kind::I16, 0),      // Rung
    num(2, Kind::U8, 4),       // Layer
    num(3, Kind::I16, 8),      // Col
    num(5, Kind::U8, 12, 5),   // Style PrimaryWindingType Rotated Enabled PowerPointIndex
    text(10, 2, 32, 4, 7),     // Label(1..7)
};
inline constexpr RecordLayout kXfmr{kXfmrFields, sizeof(XFMR_PACKED), sizeof(XFMR)};

inline constexpr Field kPbAssignmentFields[] = {
    num(0, Kind::I16, 0, 11),     // Rung(0..10)
    num(22, Kind::U8, 44, 11),    // Layer(0..10)
    num(33, Kind::I16, 88, 11),   // Col(0..10)
    num(55, Kind::U8, 132, 22),   // ClassType(0..10) Action(0..10)
    text(77, 60, 220, 64),        // Caption
    num(137, Kind::I16, 284, 7),  // reserved values
    num(151, Kind::U8, 312, 2),   // reserved byte, Count
};
inline constexpr RecordLayout kPbAssignment{kPbAssignmentFields, sizeof(PBASSIGNMENT_PACKED),
                                            sizeof(PBASSIGNMENT)};

inline constexpr Field kCommonPointFields[] = {
    num(0, Kind::I16, 0),
    num(2, Kind::U8, 4),
    num(3, Kind::I16, 8),
};
inline constexpr RecordLayout kCommonPoint{kCommonPointFields, sizeof(COMMONPOINT_PACKED),
                                           sizeof(COMMONPOINT)};

inline constexpr Field kLadAssignmentFields[] = {
    num(0, Kind::I16, 0),        // Rung
    num(2, Kind::U8, 4),         // Layer
    num(3, Kind::I16, 8),        // Col
    num(5, Kind::U8, 12, 7),     // ChildClass Mode Positions, four reserved bytes
    num(12, Kind::I32, 40, 2),   // RemainingShown (single), reserved int32
};
inline constexpr RecordLayout kLadAssignment{kLadAssignmentFields, sizeof(LADASSIGNMENT_PACKED),
                                             sizeof(LADASSIGNMENT)};

inline constexpr Field kDisplayFields[] = {num(0, Kind::I16, 0, 9)};
inline constexpr RecordLayout kDisplay{kDisplayFields, sizeof(DISPLAY_PACKED), sizeof(DISPLAY)};

inline constexpr Field kSymbolSizeFields[] = {num(0, Kind::I16, 0, 4)};
inline constexpr RecordLayout kSymbolSize{kSymbolSizeFields, sizeof(SYMBOLSIZE_PACKED),
                                          sizeof(SYMBOLSIZE)};

inline constexpr Field kFontOptionsFields[] = {
    num(0, Kind::I16, 0),        // FontIndex
    num(2, Kind::I32, 4),        // FontSize (single)
    num(6, Kind::I16, 8, 21),    // FontColor FontOptions, four box arrays, character metrics
};
inline constexpr RecordLayout kFontOptions{kFontOptionsFields, sizeof(FONTOPTIONS_PACKED),
                                           sizeof(FONTOPTIONS)};

inline constexpr Field kSymbolClassInfoFields[] = {
    num(0, Kind::U8, 0),         // Type
    text(1, 40, 4, 40),          // Name
    num(41, Kind::U8, 44, 4),    // MaxFrames MapValue LineStyle TextBoxUsage
    num(45, Kind::I32, 60),      // MenuInfo
};
inline constexpr RecordLayout kSymbolClassInfo{kSymbolClassInfoFields,
                                               sizeof(SYMBOLCLASSINFO_PACKED),
                                               sizeof(SYMBOLCLASSINFO)};

// The engine's crossover settings widen seven of their eight bytes.
inline constexpr Field kXoverFields[] = {num(0, Kind::U8, 0, 7)};
inline constexpr RecordLayout kXover{kXoverFields, 7, sizeof(XOVER)};

static_assert(tilesPackedRecord(kLadIndex));
static_assert(tilesPackedRecord(kSymbolProperties));
static_assert(tilesPackedRecord(kLadSymbol));
static_assert(tilesPackedRecord(kSymbolDraw));
static_assert(tilesPackedRecord(kSymbolDrawEdit));
static_assert(tilesPackedRecord(kPowerPoint));
static_assert(tilesPackedRecord(kXfmr));
static_assert(tilesPackedRecord(kPbAssignment));
static_assert(tilesPackedRecord(kCommonPoint));
static_assert(tilesPackedRecord(kLadAssignment));
static_assert(tilesPackedRecord(kDisplay));
static_assert(tilesPackedRecord(kSymbolSize));
static_assert(tilesPackedRecord(kFontOptions));
static_assert(tilesPackedRecord(kSymbolClassInfo));
static_assert(tilesPackedRecord(kXover));

// ------------------------------------------------------------- conversions --

namespace detail {

inline int32_t readPacked(const uint8_t* p, Kind k) {
    switch (k) {
    case Kind::U8: return p[0];
    case Kind::I16: {
        int16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    default: {
        int32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

inline void writePacked(uint8_t* p, Kind k, int32_t v) {
    switch (k) {
    case Kind::U8: p[0] = static_cast<uint8_t>(v); break;
    case Kind::I16: {
        const auto s = static_cast<int16_t>(static_cast<uint16_t>(v));
        std::memcpy(p, &s, 2);
        break;
    }
    default: std::memcpy(p, &v, 4); break;
    }
}

inline bool fits(Kind k, int32_t v) {
    switch (k) {
    case Kind::U8: return v >= 0 && v <= 255;
    case Kind::I16: return v >= INT16_MIN && v <= INT16_MAX;
    default: return true;
    }
}

}  // namespace detail

// Packed to interface: every byte of the interface record that a field names
// is written; bytes outside every field are left as they are.
inline void widen(const RecordLayout& r, const void* packed, void* iface) {
    const auto* src = static_cast<const uint8_t*>(packed);
    auto* dst = static_cast<uint8_t*>(iface);
    for (const Field& f : r.fields) {
        for (uint16_t i = 0; i < f.count; ++i) {
            const uint8_t* s = src + f.packedOffset + i * f.packedSize;
            uint8_t* d = dst + f.ifaceOffset + i * f.ifaceSize;
            if (f.packedKind == Kind::Text) {
                std::memcpy(d, s, f.packedSize);
                std::memset(d + f.packedSize, ' ', f.ifaceSize - f.packedSize);
            } else if (f.packedKind == Kind::Raw) {
                std::memcpy(d, s, f.packedSize);
            } else {
                const int32_t v = detail::readPacked(s, f.packedKind);
                std::memcpy(d, &v, 4);
            }
        }
    }
}

// Interface to packed. With checked set, a number that does not fit its
// packed field stops the conversion and false is returned with the packed
// record untouched; otherwise the low bits are kept.
inline bool narrow(const RecordLayout& r, const void* iface, void* packed, bool checked = false) {
    const auto* src = static_cast<const uint8_t*>(iface);
    if (checked) {
        for (const Field& f : r.fields) {
            if (f.ifaceKind != Kind::I32) continue;
            for (uint16_t i = 0; i < f.count; ++i) {
                int32_t v;
                std::memcpy(&v, src + f.ifaceOffset + i * f.ifaceSize, 4);
                if (!detail::fits(f.packedKind, v)) return false;
            }
        }
    }
    auto* dst = static_cast<uint8_t*>(packed);
    for (const Field& f : r.fields) {
        for (uint16_t i = 0; i < f.count; ++i) {
            const uint8_t* s = src + f.ifaceOffset + i * f.ifaceSize;
            uint8_t* d = dst + f.packedOffset + i * f.packedSize;
            if (f.packedKind == Kind::Text || f.packedKind == Kind::Raw) {
                std::memcpy(d, s, f.packedSize);
            } else {
                int32_t v;
                std::memcpy(&v, s, 4);
                detail::writePacked(d, f.packedKind, v);
            }
        }
    }
    return true;
}

}  // namespace rungcore::layout
