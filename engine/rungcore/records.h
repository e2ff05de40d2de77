/*
 * Fixes the byte layout of the engine's data so that arrays, diagram files and callers agree on
 * where each value lies. No code runs here: the types are plain C structs, and compile-time checks
 * pin their sizes and many of their offsets. The layout tables in record_layouts.hpp name the same
 * offsets as bare numbers, and the widening and narrowing conversions walk those tables rather
 * than the member names. A field that is moved, resized or inserted therefore needs its table
 * entry and its checks changed together. Changing a packed form also changes the bytes that files
 * hold.
 */
#pragma once

// Every record of the engine in its two forms.
//
// The packed form (suffix _PACKED) is what the engine keeps in its arrays and
// writes byte for byte into diagram files: declared order, no gaps, 8- and
// 16-bit fields where values are small. The interface form (no suffix) is what
// crosses the export boundary: every number 32 bits wide and fixed texts
// widened. Records with a single form are shared by both sides.
//
// Texts are fixed 8-bit fields, blank padded, never terminated.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
// C++ has static_assert as a keyword, while C11 spells it _Static_assert, so one macro lets the
// checks compile in both languages. The structs are written as typedefs for the same reason: C
// callers can then name them without the struct keyword.
#define RUNGCORE_STATIC_ASSERT static_assert
#else
#define RUNGCORE_STATIC_ASSERT _Static_assert
#endif

// The type name is turned into text and joined to the message, so a failed build names the record.
// A size check catches an added or widened field, and also padding that a compiler puts in.
#define RUNGCORE_CHECK_SIZE(T, n) RUNGCORE_STATIC_ASSERT(sizeof(T) == (n), #T " size")
// Offsets are checked besides sizes because two fields of equal width can change places without
// changing the total. The conversion tables would then read each value from the other's slot.
#define RUNGCORE_CHECK_OFFSET(T, f, n) \
    RUNGCORE_STATIC_ASSERT(offsetof(T, f) == (n), #T "." #f " offset")

/* ---------------------------------------------------------------- cells -- */

typedef struct LADINDEX {
    // Packed to a signed 16-bit number, so values from -32768 to 32767 survive a round trip.
    // LONGTOSHORT keeps the low bits of anything else: 40000 comes back as -25536. The checked
    // narrowing refuses such a value instead.
    int32_t SymbolPtr;
    // The five numbers from here to LineShortBits are converted by one table entry with a count of
    // 5. They must stay adjacent and in the same order in both forms. Each is an unsigned byte
    // when packed, so 256 would be stored as 0.
    int32_t LtLine;
    int32_t RbLine;
    int32_t LineStyle;
    int32_t DashedLines;
    int32_t LineShortBits;
    // Numbered from 1 in the notes but indexed from 0 in C: test point 3 is TestPointPtr[2], at
    // offset 24 + 2*4 = 32 here and at 7 + 2 = 9 in the packed form.
    int32_t TestPointPtr[6]; /* TestPointPtr(1..6) */
    // First of seven pointers converted as one run, ending with Assignment2Ptr. The last lies at
    // 48 + 6*4 = 72 here and at 13 + 6*2 = 25 when packed, which the offset checks confirm.
    int32_t LtWirePtr;
    int32_t RbWirePtr;
    int32_t LtTerminalPtr;
    int32_t RbTerminalPtr;
    int32_t DescriptionPtr;
    // The sign carries meaning, since a child's cell holds its group number negated. Both forms
    // are signed, and widening extends the sign, so a packed -3 is still -3 here. An unsigned type
    // would turn it into 65533.
    int32_t AssignmentPtr;
    // Kept apart from AssignmentPtr so that one cell can belong to a switch group and be an
    // assignment child at once. SORTSWITCHGROUP depends on such cells when it picks the leader of
    // a group.
    int32_t Assignment2Ptr;
    int32_t Enabled;
    int32_t Rotated;
    int32_t Status;
    int32_t Defective;
    int32_t Frame;
    int32_t Highlight;
    int32_t GroupNumber;
    int32_t MapValue;
    int32_t BitProperty;
    // Both singles pass through the 32-bit integer path of the converters, which copies their bits
    // without numeric conversion. No rounding takes place, and the checked narrowing never refuses
    // them.
    float Property1;
    float Property2;
    /* The last four fields keep their packed widths in the interface form. */
    uint8_t SoundEffectIndex;
    // SoundEffectIndex and the three spares are copied as one block of 1 + 1 + 2 + 4 = 8 bytes,
    // from packed offset 49 to offset 120. Their order and widths must therefore match in both
    // forms.
    uint8_t Spare1;
    int16_t Spare2;
    int32_t Spare3;
} LADINDEX;

#pragma pack(push, 1)
// With 57 bytes per cell, every second element of an array starts at an odd distance from the
// first, and fields such as Status are unaligned even in the first one. Read fields through the
// struct or with memcpy; an ordinary int32_t pointer to one may be misaligned.
typedef struct LADINDEX_PACKED {
    int16_t SymbolPtr;
    uint8_t LtLine;
    uint8_t RbLine;
    uint8_t LineStyle;
    uint8_t DashedLines;
    uint8_t LineShortBits;
    uint8_t TestPointPtr[6];
    int16_t LtWirePtr;
    int16_t RbWirePtr;
    int16_t LtTerminalPtr;
    int16_t RbTerminalPtr;
    int16_t DescriptionPtr;
    int16_t AssignmentPtr;
    int16_t Assignment2Ptr;
    uint8_t Enabled;
    uint8_t Rotated;
    int32_t Status;
    uint8_t Defective;
    uint8_t Frame;
    uint8_t Highlight;
    int16_t GroupNumber;
    uint8_t MapValue;
    int16_t BitProperty;
    float Property1;
    float Property2;
    uint8_t SoundEffectIndex;
    uint8_t Spare1;
    int16_t Spare2;
    int32_t Spare3;
} LADINDEX_PACKED;

/* A cell of diagram files older than version 1.05. */
typedef struct LADINDEX_OLD_PACKED {
    // The 15 bytes between this form's 42 and the current 57 are DashedLines (1), Assignment2Ptr
    // (2), the wider Status (2), BitProperty (2) and the eight bytes after Property2. These have
    // to be supplied when an old cell is brought to the current form.
    int16_t SymbolPtr;
    uint8_t LtLine;
    uint8_t RbLine;
    uint8_t LineStyle;
    // Follows LineStyle directly because there is no DashedLines byte, so the fields from here on
    // lie earlier than in LADINDEX_PACKED. An old cell must be moved field by field, not copied as
    // a block.
    uint8_t LineShortBits;
    uint8_t TestPointPtr[6];
    int16_t LtWirePtr;
    int16_t RbWirePtr;
    int16_t LtTerminalPtr;
    int16_t RbTerminalPtr;
    int16_t DescriptionPtr;
    int16_t AssignmentPtr;
    uint8_t Enabled;
    uint8_t Rotated;
    // Sixteen bits here against 32 in the current cell, so the value has to be widened rather than
    // copied as four bytes, which would take in Defective and Frame.
    int16_t Status;
    uint8_t Defective;
    uint8_t Frame;
    uint8_t Highlight;
    int16_t GroupNumber;
    uint8_t MapValue;
    float Property1;
    float Property2;
} LADINDEX_OLD_PACKED;
#pragma pack(pop)

// Thirty 4-byte slots make 120 bytes and the narrow tail adds 8, giving 128 with no padding at the
// end.
RUNGCORE_CHECK_SIZE(LADINDEX, 128);
RUNGCORE_CHECK_OFFSET(LADINDEX, LineShortBits, 20);
RUNGCORE_CHECK_OFFSET(LADINDEX, TestPointPtr, 24);
RUNGCORE_CHECK_OFFSET(LADINDEX, LtWirePtr, 48);
RUNGCORE_CHECK_OFFSET(LADINDEX, Assignment2Ptr, 72);
RUNGCORE_CHECK_OFFSET(LADINDEX, Status, 84);
RUNGCORE_CHECK_OFFSET(LADINDEX, GroupNumber, 100);
RUNGCORE_CHECK_OFFSET(LADINDEX, Property1, 112);
RUNGCORE_CHECK_OFFSET(LADINDEX, SoundEffectIndex, 120);
RUNGCORE_CHECK_OFFSET(LADINDEX, Spare2, 122);
RUNGCORE_CHECK_OFFSET(LADINDEX, Spare3, 124);
RUNGCORE_CHECK_SIZE(LADINDEX_PACKED, 57);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, TestPointPtr, 7);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, LtWirePtr, 13);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, Assignment2Ptr, 25);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, Enabled, 27);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, Status, 29);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, Defective, 33);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, GroupNumber, 36);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, MapValue, 38);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, BitProperty, 39);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, Property1, 41);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, Property2, 45);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, SoundEffectIndex, 49);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, Spare2, 51);
RUNGCORE_CHECK_OFFSET(LADINDEX_PACKED, Spare3, 53);
RUNGCORE_CHECK_SIZE(LADINDEX_OLD_PACKED, 42);
RUNGCORE_CHECK_OFFSET(LADINDEX_OLD_PACKED, TestPointPtr, 6);
RUNGCORE_CHECK_OFFSET(LADINDEX_OLD_PACKED, LtWirePtr, 12);
RUNGCORE_CHECK_OFFSET(LADINDEX_OLD_PACKED, Enabled, 24);
RUNGCORE_CHECK_OFFSET(LADINDEX_OLD_PACKED, Status, 26);
RUNGCORE_CHECK_OFFSET(LADINDEX_OLD_PACKED, GroupNumber, 31);
RUNGCORE_CHECK_OFFSET(LADINDEX_OLD_PACKED, MapValue, 33);
RUNGCORE_CHECK_OFFSET(LADINDEX_OLD_PACKED, Property1, 34);
RUNGCORE_CHECK_OFFSET(LADINDEX_OLD_PACKED, Property2, 38);

/* -------------------------------------------------------------- symbols -- */

/* Part data of a symbol. PartCost is a fixed-point currency value (an
   int64 scaled by 10000) carried as its 8 raw bytes. */
typedef struct SYMBOLPROPERTIES {
    char OemPartNumber[40];
    char CompanyPartNumber[40];
    // A byte array keeps the struct's alignment at 4. An int64_t member could raise it to 8,
    // padding the 116 bytes to 120 and moving Properties inside LADSYMBOL. Copy the bytes into an
    // int64_t to calculate: 12.50 is held as 125000.
    uint8_t PartCost[8];
    int32_t Value1;
    int32_t Value2;
    int32_t Value3;
    int32_t Value4;
    int32_t Value5;
    int32_t Value6;
    int32_t Value7;
} SYMBOLPROPERTIES;

typedef struct LADSYMBOL {
    // Six characters wider than the packed field. Widening copies 50 and fills the other 6 with
    // blanks; narrowing drops whatever stands in those 6. Even the checked narrowing cuts
    // silently, because it tests numbers and not texts.
    char LibraryName[56];
    char SymbolName[32];
    int32_t ClassType;
    int32_t Class;
    int32_t DrawPtr;
    // The layout table for this record lists the nested fields again at shifted offsets: Value1 is
    // at 79 + 88 = 167 packed and at 100 + 88 = 188 here. A change to SYMBOLPROPERTIES therefore
    // touches two tables.
    SYMBOLPROPERTIES Properties;
    int32_t MapValue;
} LADSYMBOL;

#pragma pack(push, 1)
// Ten bytes shorter than the interface form, since Value1 to Value5 each shrink from four bytes to
// two. Value6 and Value7 keep all 32 bits.
typedef struct SYMBOLPROPERTIES_PACKED {
    char OemPartNumber[40];
    char CompanyPartNumber[40];
    uint8_t PartCost[8];
    int16_t Value1;
    int16_t Value2;
    int16_t Value3;
    int16_t Value4;
    int16_t Value5;
    int32_t Value6;
    int32_t Value7;
} SYMBOLPROPERTIES_PACKED;

typedef struct LADSYMBOL_PACKED {
    char LibraryName[50];
    char SymbolName[25];
    uint8_t ClassType;
    uint8_t Class;
    int16_t DrawPtr;
    SYMBOLPROPERTIES_PACKED Properties;
    uint8_t MapValue;
} LADSYMBOL_PACKED;
#pragma pack(pop)

RUNGCORE_CHECK_SIZE(SYMBOLPROPERTIES, 116);
RUNGCORE_CHECK_OFFSET(SYMBOLPROPERTIES, PartCost, 80);
RUNGCORE_CHECK_OFFSET(SYMBOLPROPERTIES, Value1, 88);
RUNGCORE_CHECK_OFFSET(SYMBOLPROPERTIES, Value6, 108);
RUNGCORE_CHECK_OFFSET(SYMBOLPROPERTIES, Value7, 112);
RUNGCORE_CHECK_SIZE(SYMBOLPROPERTIES_PACKED, 106);
RUNGCORE_CHECK_OFFSET(SYMBOLPROPERTIES_PACKED, Value1, 88);
RUNGCORE_CHECK_OFFSET(SYMBOLPROPERTIES_PACKED, Value5, 96);
RUNGCORE_CHECK_OFFSET(SYMBOLPROPERTIES_PACKED, Value6, 98);
RUNGCORE_CHECK_OFFSET(SYMBOLPROPERTIES_PACKED, Value7, 102);
RUNGCORE_CHECK_SIZE(LADSYMBOL, 220);
RUNGCORE_CHECK_OFFSET(LADSYMBOL, SymbolName, 56);
RUNGCORE_CHECK_OFFSET(LADSYMBOL, ClassType, 88);
RUNGCORE_CHECK_OFFSET(LADSYMBOL, DrawPtr, 96);
RUNGCORE_CHECK_OFFSET(LADSYMBOL, Properties, 100);
RUNGCORE_CHECK_OFFSET(LADSYMBOL, MapValue, 216);
RUNGCORE_CHECK_SIZE(LADSYMBOL_PACKED, 186);
RUNGCORE_CHECK_OFFSET(LADSYMBOL_PACKED, SymbolName, 50);
RUNGCORE_CHECK_OFFSET(LADSYMBOL_PACKED, ClassType, 75);
RUNGCORE_CHECK_OFFSET(LADSYMBOL_PACKED, DrawPtr, 77);
RUNGCORE_CHECK_OFFSET(LADSYMBOL_PACKED, Properties, 79);
RUNGCORE_CHECK_OFFSET(LADSYMBOL_PACKED, MapValue, 185);

/* One drawing step of a symbol (element of LADDRAW). Color2 is a fill colour
   or up to four text characters, carried as raw bytes. */
typedef struct SYMBOLDRAW {
    int32_t Type;
    int32_t DisplayBits;
    // The eight coordinates are converted as a single run of signed 16-bit numbers, so negative
    // positions survive and the alternating X, Y order must be the same in both forms.
    int32_t X1, Y1, X2, Y2, X3, Y3, X4, Y4;
    int32_t Color1;
    // Compare or print this as a number only when the step uses it as a colour. For text the bytes
    // themselves count, and the converters copy them in unchanged order.
    int32_t Color2;
} SYMBOLDRAW;

#pragma pack(push, 1)
typedef struct SYMBOLDRAW_PACKED {
    uint8_t Type;
    uint8_t DisplayBits;
    int16_t X1, Y1, X2, Y2, X3, Y3, X4, Y4;
    int32_t Color1;
    int32_t Color2;
} SYMBOLDRAW_PACKED;
#pragma pack(pop)

RUNGCORE_CHECK_SIZE(SYMBOLDRAW, 48);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAW, X1, 8);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAW, Color1, 40);
RUNGCORE_CHECK_SIZE(SYMBOLDRAW_PACKED, 26);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAW_PACKED, X1, 2);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAW_PACKED, Y4, 16);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAW_PACKED, Color1, 18);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAW_PACKED, Color2, 22);

/* An editable drawing object: drawing layer, multi-cell symbols, legend,
   symbol editor. */
typedef struct SYMBOLDRAWEDIT {
    int32_t Flags;
    int32_t Group;
    int32_t Status;
    int32_t Type;
    int32_t DisplayBits;
    int32_t X1, Y1, X2, Y2;
    int32_t FontIndex;
    // A whole number in this record, packed to 16 bits, whereas FONTOPTIONS holds its FontSize as
    // a single. Moving a size between the two needs a numeric conversion, not a copy of the bits.
    int32_t FontSize;
    int32_t FontFlags;
    int32_t TextIndex;
    int32_t LineStyle;
    int32_t LineWidth;
    int32_t ForeColor;
    int32_t FillColor;
} SYMBOLDRAWEDIT;

#pragma pack(push, 1)
typedef struct SYMBOLDRAWEDIT_PACKED {
    int16_t Flags;
    int16_t Group;
    int16_t Status;
    uint8_t Type;
    uint8_t DisplayBits;
    // First of ten 16-bit numbers up to LineWidth, converted by one entry: 8 + 10*2 = 28 is where
    // ForeColor starts, matching 20 + 10*4 = 60 in the interface form.
    int16_t X1, Y1, X2, Y2;
    int16_t FontIndex;
    int16_t FontSize;
    int16_t FontFlags;
    int16_t TextIndex;
    int16_t LineStyle;
    int16_t LineWidth;
    int32_t ForeColor;
    int32_t FillColor;
} SYMBOLDRAWEDIT_PACKED;
#pragma pack(pop)

RUNGCORE_CHECK_SIZE(SYMBOLDRAWEDIT, 68);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAWEDIT, X1, 20);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAWEDIT, FontIndex, 36);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAWEDIT, LineWidth, 56);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAWEDIT, FillColor, 64);
RUNGCORE_CHECK_SIZE(SYMBOLDRAWEDIT_PACKED, 36);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAWEDIT_PACKED, Type, 6);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAWEDIT_PACKED, X1, 8);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAWEDIT_PACKED, FontIndex, 16);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAWEDIT_PACKED, LineWidth, 26);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAWEDIT_PACKED, ForeColor, 28);
RUNGCORE_CHECK_OFFSET(SYMBOLDRAWEDIT_PACKED, FillColor, 32);

/* ------------------------------------------- power points, transformers -- */

/* The engine keeps power points in this 32-bit form; the packed form exists
   only in files. */
typedef struct POWERPOINT {
    int32_t PowerType;
    int32_t SetNumber;
    // The seven fields from here to ColorIndex shrink to single bytes in a file. The engine can
    // hold larger values in memory, but plain narrowing keeps only the low eight bits: 300 would
    // be written as 44.
    int32_t IndexInSet;
    int32_t PointsInSet;
    int32_t PointIndex;
    int32_t DisplayId;
    int32_t XfmrIndex;
    int32_t Used;
    int32_t ColorIndex;
    int32_t Rung;
    int32_t Layer;
    int32_t Col;
    int32_t MapCol;
    int32_t MapRung;
} POWERPOINT;

#pragma pack(push, 1)
typedef struct POWERPOINT_PACKED {
    uint8_t PowerType;
    int16_t SetNumber;
    uint8_t IndexInSet;
    uint8_t PointsInSet;
    uint8_t PointIndex;
    uint8_t DisplayId;
    uint8_t XfmrIndex;
    uint8_t Used;
    uint8_t ColorIndex;
    int16_t Rung;
    uint8_t Layer;
    int16_t Col;
    int16_t MapCol;
    int16_t MapRung;
} POWERPOINT_PACKED;
#pragma pack(pop)

RUNGCORE_CHECK_SIZE(POWERPOINT, 56);
RUNGCORE_CHECK_SIZE(POWERPOINT_PACKED, 19);
RUNGCORE_CHECK_OFFSET(POWERPOINT_PACKED, IndexInSet, 3);
RUNGCORE_CHECK_OFFSET(POWERPOINT_PACKED, ColorIndex, 9);
RUNGCORE_CHECK_OFFSET(POWERPOINT_PACKED, Rung, 10);
RUNGCORE_CHECK_OFFSET(POWERPOINT_PACKED, Layer, 12);
RUNGCORE_CHECK_OFFSET(POWERPOINT_PACKED, Col, 13);
RUNGCORE_CHECK_OFFSET(POWERPOINT_PACKED, MapCol, 15);
RUNGCORE_CHECK_OFFSET(POWERPOINT_PACKED, MapRung, 17);

// A transformer with the cell it stands on and its seven labels. The five settings from Style to
// PowerPointIndex are unsigned bytes when packed, so their storable range is 0 to 255.
typedef struct XFMR {
    int32_t Rung;
    int32_t Layer;
    int32_t Col;
    int32_t Style;
    int32_t PrimaryWindingType;
    int32_t Rotated;
    int32_t Enabled;
    int32_t PowerPointIndex;
    // Each label has two characters in the packed form and gains two blanks here. Label 3 is
    // Label[2], at 32 + 2*4 = 40 here and 10 + 2*2 = 14 when packed. Characters three and four are
    // lost on narrowing.
    char Label[7][4]; /* Label(1..7) */
} XFMR;

#pragma pack(push, 1)
typedef struct XFMR_PACKED {
    int16_t Rung;
    uint8_t Layer;
    int16_t Col;
    uint8_t Style;
    uint8_t PrimaryWindingType;
    uint8_t Rotated;
    uint8_t Enabled;
    uint8_t PowerPointIndex;
    char Label[7][2];
} XFMR_PACKED;
#pragma pack(pop)

RUNGCORE_CHECK_SIZE(XFMR, 60);
RUNGCORE_CHECK_OFFSET(XFMR, Label, 32);
RUNGCORE_CHECK_SIZE(XFMR_PACKED, 24);
RUNGCORE_CHECK_OFFSET(XFMR_PACKED, Col, 3);
RUNGCORE_CHECK_OFFSET(XFMR_PACKED, Style, 5);
RUNGCORE_CHECK_OFFSET(XFMR_PACKED, PowerPointIndex, 9);
RUNGCORE_CHECK_OFFSET(XFMR_PACKED, Label, 10);

/* ------------------------------------------------------- panel buttons -- */

typedef struct PBASSIGNMENT {
    // Five parallel arrays describe the entries: index i of Rung, Layer, Col, ClassType and Action
    // belongs to one entry. Moving or deleting an entry has to treat all five alike. There are 11
    // slots, 0 to 10.
    int32_t Rung[11];
    int32_t Layer[11];
    int32_t Col[11];
    int32_t ClassType[11];
    int32_t Action[11];
    char Caption[64];
    // Carried both ways by the converters along with ReservedByte, so values read from a file are
    // kept when the record is written back.
    int32_t Reserved[7];
    int32_t ReservedByte;
    int32_t Count;
} PBASSIGNMENT;

#pragma pack(push, 1)
typedef struct PBASSIGNMENT_PACKED {
    int16_t Rung[11];
    uint8_t Layer[11];
    int16_t Col[11];
    // ClassType and Action are converted together as one run of 22 bytes, from 55 to 76, so
    // nothing may be put between them.
    uint8_t ClassType[11];
    uint8_t Action[11];
    char Caption[60];
    int16_t Reserved[7];
    uint8_t ReservedByte;
    uint8_t Count;
} PBASSIGNMENT_PACKED;
#pragma pack(pop)

RUNGCORE_CHECK_SIZE(PBASSIGNMENT, 320);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT, Layer, 44);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT, Col, 88);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT, ClassType, 132);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT, Action, 176);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT, Caption, 220);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT, Reserved, 284);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT, ReservedByte, 312);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT, Count, 316);
RUNGCORE_CHECK_SIZE(PBASSIGNMENT_PACKED, 153);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT_PACKED, Layer, 22);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT_PACKED, Col, 33);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT_PACKED, ClassType, 55);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT_PACKED, Action, 66);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT_PACKED, Caption, 77);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT_PACKED, Reserved, 137);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT_PACKED, ReservedByte, 151);
RUNGCORE_CHECK_OFFSET(PBASSIGNMENT_PACKED, Count, 152);

/* --------------------------------------------------------- group lists -- */

typedef struct COMMONPOINT {
    // Holds the position alone. The group is not stored in the member: it follows from the
    // member's place in the sorted list and from AssignmentPtr in the cell, so these must be kept
    // in step.
    int32_t Rung;
    int32_t Layer;
    int32_t Col;
} COMMONPOINT;

#pragma pack(push, 1)
typedef struct COMMONPOINT_PACKED {
    int16_t Rung;
    uint8_t Layer;
    int16_t Col;
} COMMONPOINT_PACKED;
#pragma pack(pop)

RUNGCORE_CHECK_SIZE(COMMONPOINT, 12);
RUNGCORE_CHECK_SIZE(COMMONPOINT_PACKED, 5);
RUNGCORE_CHECK_OFFSET(COMMONPOINT_PACKED, Col, 3);

// Describes one child of an assignment group. The parent has no record in the child list; it is
// found through the cell that carries the positive group number.
typedef struct LADASSIGNMENT {
    int32_t Rung;
    int32_t Layer;
    int32_t Col;
    int32_t ChildClass;
    int32_t Mode;
    int32_t Positions;
    // Part of the run of seven byte-sized numbers that starts at ChildClass. They fill 12 + 7*4 =
    // 40 bytes up to RemainingShown, which is a single and is copied bit for bit.
    int32_t Reserved[4];
    float RemainingShown;
    int32_t Reserved2;
} LADASSIGNMENT;

#pragma pack(push, 1)
typedef struct LADASSIGNMENT_PACKED {
    int16_t Rung;
    uint8_t Layer;
    int16_t Col;
    uint8_t ChildClass;
    uint8_t Mode;
    uint8_t Positions;
    uint8_t Reserved[4];
    float RemainingShown;
    int32_t Reserved2;
} LADASSIGNMENT_PACKED;
#pragma pack(pop)

RUNGCORE_CHECK_SIZE(LADASSIGNMENT, 48);
RUNGCORE_CHECK_OFFSET(LADASSIGNMENT, Reserved, 24);
RUNGCORE_CHECK_OFFSET(LADASSIGNMENT, RemainingShown, 40);
RUNGCORE_CHECK_OFFSET(LADASSIGNMENT, Reserved2, 44);
RUNGCORE_CHECK_SIZE(LADASSIGNMENT_PACKED, 20);
RUNGCORE_CHECK_OFFSET(LADASSIGNMENT_PACKED, ChildClass, 5);
RUNGCORE_CHECK_OFFSET(LADASSIGNMENT_PACKED, Reserved, 8);
RUNGCORE_CHECK_OFFSET(LADASSIGNMENT_PACKED, RemainingShown, 12);
RUNGCORE_CHECK_OFFSET(LADASSIGNMENT_PACKED, Reserved2, 16);

/* An index range into another array; one form. */
typedef struct INDEXRANGE {
    // Being 16-bit, an index cannot exceed 32767. The limit of 32675 on the assignment child list
    // stays below that.
    int16_t Start;
    int16_t End;
} INDEXRANGE;
// These four names are aliases of one type, so the compiler does not object when a range of one
// list is passed where another list's range is meant.
typedef INDEXRANGE LADDRAWPTRS;
typedef INDEXRANGE COMMONPOINTPTR;
typedef INDEXRANGE LADASSIGNMENTPTRS;
typedef INDEXRANGE LADSWITCHGROUPPTRS;
RUNGCORE_CHECK_SIZE(INDEXRANGE, 4);

// ChildClass comes first here but after Col in LADASSIGNMENT, so the two records cannot be
// overlaid to read a position.
typedef struct LADSWITCHGROUP {
    int32_t ChildClass;
    int32_t Rung;
    int32_t Layer;
    int32_t Col;
} LADSWITCHGROUP;
RUNGCORE_CHECK_SIZE(LADSWITCHGROUP, 16);

/* ------------------------------------------------ class and line tables -- */

/* Point(k) bit 1 set: connection point k exists (1/2 lower/upper left,
   3/4 lower/upper right, 5 left middle, 6 right middle). */
typedef struct SYMBOLLINECODE {
    // Indexed from 0 while the points are numbered from 1: the left middle point 5 is Point[4] and
    // the right middle point 6 is Point[5].
    int32_t Point[6];
} SYMBOLLINECODE;
RUNGCORE_CHECK_SIZE(SYMBOLLINECODE, 24);

// The export boundary offers only the widening direction for this record. Name is 40 characters in
// both forms, so it gains no blanks, but it moves from offset 1 to 4.
typedef struct SYMBOLCLASSINFO {
    int32_t Type;
    char Name[40];
    int32_t MaxFrames;
    int32_t MapValue;
    int32_t LineStyle;
    int32_t TextBoxUsage;
    int32_t MenuInfo;
} SYMBOLCLASSINFO;

#pragma pack(push, 1)
typedef struct SYMBOLCLASSINFO_PACKED {
    uint8_t Type;
    char Name[40];
    uint8_t MaxFrames;
    uint8_t MapValue;
    uint8_t LineStyle;
    uint8_t TextBoxUsage;
    int32_t MenuInfo;
} SYMBOLCLASSINFO_PACKED;
#pragma pack(pop)

RUNGCORE_CHECK_SIZE(SYMBOLCLASSINFO, 64);
RUNGCORE_CHECK_OFFSET(SYMBOLCLASSINFO, MaxFrames, 44);
RUNGCORE_CHECK_OFFSET(SYMBOLCLASSINFO, MenuInfo, 60);
RUNGCORE_CHECK_SIZE(SYMBOLCLASSINFO_PACKED, 49);
RUNGCORE_CHECK_OFFSET(SYMBOLCLASSINFO_PACKED, MaxFrames, 41);
RUNGCORE_CHECK_OFFSET(SYMBOLCLASSINFO_PACKED, MenuInfo, 45);

/* ----------------------------------------------------------- crossovers -- */

/* The interface form; the engine keeps XOVER_STORE. The third selection
   byte is not passed out. */
typedef struct XOVER {
    // Filled from the first seven bytes of XOVER_STORE as one run: two box sizes, three single
    // values and two selections, 7*4 = 28 bytes. The order of members must therefore match the
    // store.
    int32_t BoxSize[2];
    int32_t MaxSelections;
    int32_t Connection;
    int32_t NoConnection;
    int32_t Selection[2];
} XOVER;

typedef struct XOVER_STORE {
    uint8_t BoxSize[2];
    uint8_t MaxSelections;
    uint8_t Connection;
    uint8_t NoConnection;
    uint8_t Selection[3];
} XOVER_STORE;

RUNGCORE_CHECK_SIZE(XOVER, 28);
RUNGCORE_CHECK_SIZE(XOVER_STORE, 8);

/* ------------------------------------------------ window and display ----- */

typedef struct DISPLAY {
    int32_t CellSizeX;
    int32_t CellSizeY;
    int32_t TotalSizeX;
    int32_t TotalSizeY;
    int32_t LeftMargin;
    int32_t UpperMargin;
    int32_t RightMargin;
    int32_t LowerMargin;
    int32_t OverlapSize;
} DISPLAY;

typedef struct DISPLAY_PACKED {
    int16_t CellSizeX;
    int16_t CellSizeY;
    int16_t TotalSizeX;
    int16_t TotalSizeY;
    int16_t LeftMargin;
    int16_t UpperMargin;
    int16_t RightMargin;
    int16_t LowerMargin;
    int16_t OverlapSize;
} DISPLAY_PACKED;

RUNGCORE_CHECK_SIZE(DISPLAY, 36);
RUNGCORE_CHECK_SIZE(DISPLAY_PACKED, 18);

typedef struct SYMBOLSIZE {
    int32_t Size;
    int32_t HorizLine;
    int32_t VertLine;
    int32_t CenterOfs;
} SYMBOLSIZE;

typedef struct SYMBOLSIZE_PACKED {
    int16_t Size;
    int16_t HorizLine;
    int16_t VertLine;
    int16_t CenterOfs;
} SYMBOLSIZE_PACKED;

RUNGCORE_CHECK_SIZE(SYMBOLSIZE, 16);
RUNGCORE_CHECK_SIZE(SYMBOLSIZE_PACKED, 8);

/* Format of one kind of cell text box (description, wire id, terminal id). */
typedef struct FONTOPTIONS {
    int32_t FontIndex;
    float FontSize;
    int32_t FontColor;
    int32_t FontOptions;
    // The four box arrays are converted with the fields around them as one run of 21 numbers: two
    // before, 16 in the boxes and three metrics after. Packed, that is 6 + 21*2 = 48, the whole
    // record.
    int32_t BoxLCofs[4];
    int32_t BoxURofs[4];
    int32_t BoxWidth[4];
    int32_t BoxHeight[4];
    int32_t AveCharWidth;
    int32_t MaxCharWidth;
    int32_t CharHeight;
} FONTOPTIONS;

#pragma pack(push, 1)
typedef struct FONTOPTIONS_PACKED {
    int16_t FontIndex;
    // Starts at offset 2, directly after FontIndex. Without packing the compiler would align it to
    // 4 and shift everything that follows.
    float FontSize;
    int16_t FontColor;
    int16_t FontOptions;
    int16_t BoxLCofs[4];
    int16_t BoxURofs[4];
    int16_t BoxWidth[4];
    int16_t BoxHeight[4];
    int16_t AveCharWidth;
    int16_t MaxCharWidth;
    int16_t CharHeight;
} FONTOPTIONS_PACKED;
#pragma pack(pop)

RUNGCORE_CHECK_SIZE(FONTOPTIONS, 92);
RUNGCORE_CHECK_OFFSET(FONTOPTIONS, BoxLCofs, 16);
RUNGCORE_CHECK_OFFSET(FONTOPTIONS, BoxHeight, 64);
RUNGCORE_CHECK_OFFSET(FONTOPTIONS, CharHeight, 88);
RUNGCORE_CHECK_SIZE(FONTOPTIONS_PACKED, 48);
RUNGCORE_CHECK_OFFSET(FONTOPTIONS_PACKED, FontColor, 6);
RUNGCORE_CHECK_OFFSET(FONTOPTIONS_PACKED, BoxLCofs, 10);
RUNGCORE_CHECK_OFFSET(FONTOPTIONS_PACKED, BoxURofs, 18);
RUNGCORE_CHECK_OFFSET(FONTOPTIONS_PACKED, BoxWidth, 26);
RUNGCORE_CHECK_OFFSET(FONTOPTIONS_PACKED, BoxHeight, 34);
RUNGCORE_CHECK_OFFSET(FONTOPTIONS_PACKED, AveCharWidth, 42);
RUNGCORE_CHECK_OFFSET(FONTOPTIONS_PACKED, CharHeight, 46);

typedef struct DIAGRAMSIZE {
    int16_t MaxRungs;
    int16_t MaxCols;
} DIAGRAMSIZE;
RUNGCORE_CHECK_SIZE(DIAGRAMSIZE, 4);

/* An off-screen bitmap selected into a memory device context; every field
   is a 32-bit handle of the platform's handle table. */
typedef struct BITMAPOBJECT {
    int32_t hBitmap;
    int32_t hDC;
    // By the Windows GDI rule a bitmap must not be deleted while selected into a device context.
    // This handle is what gets selected back before the bitmap and the context are released.
    int32_t hOldObject;
} BITMAPOBJECT;
RUNGCORE_CHECK_SIZE(BITMAPOBJECT, 12);

/* Used columns per rung; element 0 holds the used area in its fields
   [2]..[5]: top rung, leftmost column, bottom rung, rightmost column. */
typedef struct RUNGUSAGE {
    int16_t Min;
    int16_t Max;
    // Counting the record as six 16-bit fields from 0, Start is [2] and [3] and End is [4] and
    // [5]. In element 0, Start[0] is thus the top rung, Start[1] the leftmost column, End[0] the
    // bottom rung and End[1] the rightmost column.
    int16_t Start[2];
    int16_t End[2];
} RUNGUSAGE;
RUNGCORE_CHECK_SIZE(RUNGUSAGE, 12);

typedef struct DISPLAYSTARTSTOP {
    int16_t RungStart;
    int16_t RungEnd;
    // The two layer bytes sit side by side so that ColStart falls on the even offset 6 without
    // packing. Separating them would bring in padding.
    uint8_t RungStartLayer;
    uint8_t RungEndLayer;
    int16_t ColStart;
    int16_t ColEnd;
    uint8_t Reserved[2];
} DISPLAYSTARTSTOP;
RUNGCORE_CHECK_SIZE(DISPLAYSTARTSTOP, 12);
RUNGCORE_CHECK_OFFSET(DISPLAYSTARTSTOP, ColStart, 6);

/* A colour scheme: 64 colour slots by role (13..28 palette, 29 background). */
typedef struct SCHEMEINFO {
    int32_t Slot[64];
} SCHEMEINFO;
RUNGCORE_CHECK_SIZE(SCHEMEINFO, 256);

/* Window-system rectangle, inclusive where the caller says so. */
typedef struct RUNGCORE_RECT {
    // Whether Right and Bottom belong to the area changes the arithmetic: Left 10 and Right 19
    // span 10 units when inclusive and 9 when not.
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
} RUNGCORE_RECT;
RUNGCORE_CHECK_SIZE(RUNGCORE_RECT, 16);

/* ------------------------------------------------ drawing-layer anchors -- */

typedef struct DRAWINGOBJECTGRIDREFERENCE {
    // Index i across the five arrays gives one anchor: a cell plus an offset from it. The order is
    // rung, column, layer, unlike the rung, layer, column order of the cell records above.
    int32_t Rung[4];
    int32_t Col[4];
    int32_t Layer[4];
    int32_t XOffset[4];
    int32_t YOffset[4];
} DRAWINGOBJECTGRIDREFERENCE;
RUNGCORE_CHECK_SIZE(DRAWINGOBJECTGRIDREFERENCE, 80);

/* --------------------------------------------------- multi-cell symbols -- */

typedef struct MULTICELLITEM {
    int32_t First;
    int32_t Last;
} MULTICELLITEM;

typedef struct MULTICELLSYMBOL {
    char Name[48];
    int32_t ColStart;
    int32_t RungStart;
    int32_t Width;
    int32_t Height;
    // Twenty-six pairs of 8 bytes fill offsets 64 to 271. Changing the count moves everything
    // after it, which the offset checks from Reserved1 on would report.
    MULTICELLITEM Items[26];
    int32_t Reserved1;
    RUNGCORE_RECT Outline;
    RUNGCORE_RECT Outline2;
    int32_t Reserved2[4];
    int32_t Tag29Value;
    int32_t SymbolId;
    int32_t Reserved3[11];
} MULTICELLSYMBOL;
RUNGCORE_CHECK_SIZE(MULTICELLSYMBOL, 376);
RUNGCORE_CHECK_OFFSET(MULTICELLSYMBOL, Items, 64);
RUNGCORE_CHECK_OFFSET(MULTICELLSYMBOL, Reserved1, 272);
RUNGCORE_CHECK_OFFSET(MULTICELLSYMBOL, Outline, 276);
RUNGCORE_CHECK_OFFSET(MULTICELLSYMBOL, Outline2, 292);
RUNGCORE_CHECK_OFFSET(MULTICELLSYMBOL, Tag29Value, 324);
RUNGCORE_CHECK_OFFSET(MULTICELLSYMBOL, SymbolId, 328);

typedef struct MULTICELLPLACEMENT {
    int32_t Pixels;
    int32_t Cells;
    int32_t Mode;
} MULTICELLPLACEMENT;

typedef struct MULTICELLSYMBOLOBJECTINFO {
    // Each of the four coordinates has its own placement of three numbers, so the corners of an
    // object can be placed by different modes. Together they take 48 bytes, ahead of FlowColored.
    MULTICELLPLACEMENT X1;
    MULTICELLPLACEMENT Y1;
    MULTICELLPLACEMENT X2;
    MULTICELLPLACEMENT Y2;
    int32_t FlowColored;
} MULTICELLSYMBOLOBJECTINFO;
RUNGCORE_CHECK_SIZE(MULTICELLSYMBOLOBJECTINFO, 52);
RUNGCORE_CHECK_OFFSET(MULTICELLSYMBOLOBJECTINFO, FlowColored, 48);

/* --------------------------------------------------- highlighted block ---- */

typedef struct HIGHLIGHTAREA {
    int32_t Flag;
    int32_t StartRung;
    int32_t StartCol;
    int32_t StartLayer;
    int32_t ColOffset;
    int32_t Width;
    int32_t Height;
    int32_t CellsPerRow[2];
    int32_t RowCount;
    int32_t PaneFlag[2];
    // The three arrays of two rectangles take 6*16 = 96 bytes, from offset 48 to MoveRows at 144.
    RUNGCORE_RECT Rect[2];
    RUNGCORE_RECT MovedRect[2];
    RUNGCORE_RECT Delta[2];
    int32_t MoveRows;
    int32_t MoveCols;
} HIGHLIGHTAREA;
RUNGCORE_CHECK_SIZE(HIGHLIGHTAREA, 38 * 4);
RUNGCORE_CHECK_OFFSET(HIGHLIGHTAREA, Rect, 48);
RUNGCORE_CHECK_OFFSET(HIGHLIGHTAREA, MoveRows, 144);

/* The highlight record of copy-data and template files older than 1.4:
   ten values (StartLayer and ColOffset bytes), two pane-flag bytes, a third
   pane byte that the files carry, seven int16 rectangles, MoveRows, MoveCols. */
#pragma pack(push, 1)
typedef struct SHORTRECT {
    int16_t Left;
    int16_t Top;
    int16_t Right;
    int16_t Bottom;
} SHORTRECT;

typedef struct HIGHLIGHTAREA_OLD_PACKED {
    int16_t Flag;
    int16_t StartRung;
    int16_t StartCol;
    uint8_t StartLayer;
    uint8_t ColOffset;
    int16_t Width;
    int16_t Height;
    int16_t CellsPerRow[2];
    int16_t RowCount;
    uint8_t PaneFlag[3];
    // Seven rectangles against the six of HIGHLIGHTAREA, and three pane bytes against two flags.
    // The old record therefore cannot be widened as one run of numbers.
    SHORTRECT Rect[7];
    int16_t MoveRows;
    int16_t MoveCols;
} HIGHLIGHTAREA_OLD_PACKED;
#pragma pack(pop)
RUNGCORE_CHECK_SIZE(SHORTRECT, 8);
RUNGCORE_CHECK_SIZE(HIGHLIGHTAREA_OLD_PACKED, 81);
RUNGCORE_CHECK_OFFSET(HIGHLIGHTAREA_OLD_PACKED, PaneFlag, 18);
RUNGCORE_CHECK_OFFSET(HIGHLIGHTAREA_OLD_PACKED, Rect, 21);
RUNGCORE_CHECK_OFFSET(HIGHLIGHTAREA_OLD_PACKED, MoveRows, 77);

/* ------------------------------------------------------- file header ----- */

/* The 133-byte header in front of the diagram file and of every data file of
   the program: signature text padded with blanks to 70, the bytes 13 10 26,
   the file kind, the format version, 50 reserved blanks, a check value. */
#pragma pack(push, 1)
typedef struct FILEHEADER {
    char Signature[70];
    // Byte 26 is the DOS end-of-text mark, so typing the file on a console shows the signature
    // line and stops before the binary data.
    uint8_t EndMark[3];
    int16_t FileType;
    // A single cannot hold values such as 1.05 exactly, so comparing it for equality with a double
    // constant fails. Compare with a single constant or by range.
    float Version;
    char Reserved[50];
    float CheckValue;
} FILEHEADER;
#pragma pack(pop)
RUNGCORE_CHECK_SIZE(FILEHEADER, 133);
RUNGCORE_CHECK_OFFSET(FILEHEADER, EndMark, 70);
RUNGCORE_CHECK_OFFSET(FILEHEADER, FileType, 73);
RUNGCORE_CHECK_OFFSET(FILEHEADER, Version, 75);
RUNGCORE_CHECK_OFFSET(FILEHEADER, Reserved, 79);
RUNGCORE_CHECK_OFFSET(FILEHEADER, CheckValue, 129);
