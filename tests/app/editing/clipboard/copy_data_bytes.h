#pragma once

// Clipboard and template files written byte by byte from the layout
// tables, for the reader and the paste tests: a block of one rung and two
// columns holding a normally open contact (class 24, 2 frames) and a
// standard relay coil (class 7, 3 frames) that owns it, the coil described
// "CR1".

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/byte_builder.h"

namespace qv::test {

inline constexpr const char* kTestLibrary = "Paste Test Library";
inline constexpr const char* kTestContact = "Test NO Contact";
inline constexpr const char* kTestCoil = "Test Relay Coil";

// Where the block was copied from (the file keeps it).
inline constexpr int16_t kCopiedRung = 3;
inline constexpr int16_t kCopiedCol = 2;

inline std::string padded(const std::string& text, size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

inline void addHeader(ByteBuilder& b, int16_t kind, float version) {
    b.addText(padded(kind == 5 ? "The Quellorvane Diagram Copy Data, by BXR Software"
                               : "The Quellorvane Template File, by BXR Software",
                     70));
    b.addU8(13).addU8(10).addU8(26);
    b.addI16(kind).addF32(version);
    b.addText(std::string(50, ' '));
    b.addF32(12345.543f);
}

// The fixed part; 291 bytes.
inline void addFixedPart(ByteBuilder& b, int16_t kind, float version, int16_t cellFlag, int16_t objects) {
    addHeader(b, kind, version);
    b.addText(padded(kind == 5 ? "" : "Contact and coil", 50));
    b.addZeros(50);
    b.addI16(cellFlag).addI16(objects);
    b.addI16(0).addI16(0);  // line lengths of window 2
    b.addZeros(50);
}

// A 26-byte drawing step of a type (3 box, 5 ellipse) and colour.
inline void addStep(ByteBuilder& b, uint8_t type, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t color) {
    b.addU8(type).addU8(0);
    for (int16_t v : {x1, y1, x2, y2, int16_t{0}, int16_t{0}, int16_t{0}, int16_t{0}}) b.addI16(v);
    b.addI32(color).addI32(0);
}

// A 186-byte symbol record.
inline void addSymbol(ByteBuilder& b, const std::string& name, uint8_t classType, uint8_t symbolClass, int16_t drawPtr) {
    b.addText(padded(kTestLibrary, 50)).addText(padded(name, 25));
    b.addU8(classType).addU8(symbolClass).addI16(drawPtr);
    b.addText(padded("", 40)).addText(padded("", 40));  // part numbers
    b.addZeros(8 + 5 * 2 + 2 * 4);                      // cost, five Integers, two Longs
    b.addU8(0);                                         // map value
}

// A 57-byte cell record (version 1.4).
struct CellBytes {
    int16_t symbol = 0;
    uint8_t lt = 0, rb = 0, lineStyle = 0;
    int16_t description = 0, assignment = 0, switchGroup = 0;
};
inline void addCell57(ByteBuilder& b, const CellBytes& c) {
    b.addI16(c.symbol).addU8(c.lt).addU8(c.rb).addU8(c.lineStyle).addU8(0).addU8(0);
    b.addZeros(6);                                    // test points
    b.addI16(0).addI16(0).addI16(0).addI16(0);        // wire and terminal ids
    b.addI16(c.description).addI16(c.assignment).addI16(c.switchGroup);
    b.addU8(c.symbol != 0 ? 1 : 0).addU8(0);          // enabled, rotated
    b.addI32(0).addU8(0).addU8(0).addU8(0);           // status, defect, frame, highlight
    b.addI16(0).addU8(0).addI16(0);                   // group, map value, bit property
    b.addF32(0).addF32(0);                            // properties
    b.addU8(0).addU8(0).addI16(0).addI32(0);          // sound, spares
}

// A 42-byte cell record (versions above 1.0 and below 1.4).
inline void addCell42(ByteBuilder& b, const CellBytes& c) {
    b.addI16(c.symbol).addU8(c.lt).addU8(c.rb);
    b.addZeros(8);
    b.addI16(0).addI16(0).addI16(0).addI16(0);
    b.addI16(c.description).addI16(c.assignment);
    b.addU8(c.symbol != 0 ? 1 : 0).addU8(0);
    b.addI16(0).addU8(0).addU8(0).addU8(0);  // status, defect, frame, highlight
    b.addZeros(2).addU8(0);                  // unused, map value
    b.addF32(0).addF32(0);
}

// A 33-byte cell record (version 1.0).
inline void addCell33(ByteBuilder& b, const CellBytes& c) {
    b.addI16(c.symbol).addU8(c.lt).addU8(c.rb).addU8(0);
    b.addI16(0).addI16(0).addI16(0).addI16(0);
    b.addI16(c.description).addI16(c.assignment);
    b.addU8(c.symbol != 0 ? 1 : 0).addU8(0);
    b.addI16(0).addU8(0).addU8(0).addU8(0).addU8(0);  // status, defect, frame, highlight, map value
    b.addF32(0).addF32(0);
}

// The block record: rung kCopiedRung, columns kCopiedCol and kCopiedCol + 1,
// horizontal cells only; 152 bytes at 1.4, the 81-byte old form before.
inline void addBlock(ByteBuilder& b, float version) {
    if (version >= 1.4f) {
        for (int32_t v : {1, int32_t{kCopiedRung}, int32_t{kCopiedCol}, 1, 0, 2, 1, 0, 2, 1, 1, 1}) b.addI32(v);
        b.addZeros(6 * 16);  // rectangles
        b.addI32(0).addI32(0);
    } else {
        b.addI16(1).addI16(kCopiedRung).addI16(kCopiedCol).addU8(1).addU8(0);
        for (int16_t v : {2, 1, 0, 2, 1}) b.addI16(v);
        b.addU8(1).addU8(1).addU8(0);
        b.addZeros(7 * 8);
        b.addI16(0).addI16(0);
    }
}

// A 36-byte drawing object.
struct ObjectBytes {
    int16_t flags = 2, group = 0, status = 2;
    uint8_t type = 0;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t fontIndex = 0, fontSize = 0, textIndex = 0;
};
inline void addObject(ByteBuilder& b, const ObjectBytes& o) {
    b.addI16(o.flags).addI16(o.group).addI16(o.status).addU8(o.type).addU8(0);
    b.addI16(o.x1).addI16(o.y1).addI16(o.x2).addI16(o.y2);
    b.addI16(o.fontIndex).addI16(o.fontSize).addI16(0).addI16(o.textIndex).addI16(0).addI16(1);
    b.addI32(0).addI32(0xFFFFFF);
}

// The contact-and-coil file of a version (1.0 to 1.4), kind 7 or 5; with
// `line`, a line object drawn over the block as it was copied.
inline std::vector<uint8_t> contactAndCoilFile(float version = 1.4f, int16_t kind = 7,
                                               const ObjectBytes* line = nullptr) {
    ByteBuilder b;
    addFixedPart(b, kind, version, 1, line ? 1 : 0);
    addBlock(b, version);
    // A2: 3 columns x 2 layers x 2 rows; the contact at (1, 1, 1), the coil
    // at (2, 1, 1), the other ten empty.
    for (int32_t k = 0; k <= 1; ++k)
        for (int32_t layer = 0; layer <= 1; ++layer)
            for (int32_t c = 0; c <= 2; ++c) {
                CellBytes cell;
                if (k == 1 && layer == 1 && c == 1) cell = {1, 1, 1, 1, 0, -1, 0};
                if (k == 1 && layer == 1 && c == 2) cell = {2, 1, 1, 1, 1, 1, 0};
                if (version >= 1.4f) addCell57(b, cell);
                else if (version == 1.0f) addCell33(b, cell);
                else addCell42(b, cell);
            }
    // A3: two symbols; the contact's four ranges start at 1, the coil's six at 5.
    b.addI16(2);
    b.addZeros(186);
    addSymbol(b, kTestContact, 10, 24, 1);
    addSymbol(b, kTestCoil, 7, 7, 5);
    // A4, A5: one step per range, told apart by colour: a box for each
    // picture of the contact, a circle for the coil's.
    b.addI16(10).addI16(0).addI16(0);
    for (int16_t r = 1; r <= 10; ++r) b.addI16(r).addI16(r);
    b.addI16(10);
    b.addZeros(26);
    for (int32_t r = 1; r <= 10; ++r) {
        if (r <= 4) addStep(b, 3, -6, -12, 6, 12, r);
        else addStep(b, 5, -12, -12, 12, 12, r);
    }
    // A6: the coil's description.
    b.addI16(1).addI16(0).addI16(3).addText("CR1");
    // A7: 3 x 2 crossover bytes.
    b.addZeros(6);
    // A8, A9: the coil's group holds the contact (rung 1, layer 1, col 1).
    b.addI16(1).addZeros(20);
    b.addI16(1).addU8(1).addI16(1).addU8(24).addU8(0).addU8(0).addZeros(4).addF32(0).addI32(0);
    b.addI16(1).addI16(0).addI16(0).addI16(1).addI16(1);
    // A10, A11: no common points.
    b.addI16(0).addZeros(5).addI16(0).addZeros(4);
    // A12, A13: no switch groups (not in files of 1.3 and before).
    if (version > 1.3f) b.addI16(0).addZeros(16).addI16(0).addZeros(4);
    // A14, A15: no power points; A16, A17: no transformers.
    b.addI16(0).addZeros(19).addZeros(4);
    b.addI16(0).addZeros(version == 1.0f ? 9 : 24).addZeros(6);
    // B: the object bounds, the picture count (after 1.1), objects 0 and 1
    // and, after 1.3, their grid references (the line's cells left 0); then
    // one empty text.
    if (line) {
        b.addI16(1).addI16(0);
        if (version > 1.1f) b.addI16(0);
        addObject(b, {});
        addObject(b, *line);
        if (version > 1.3f) b.addZeros(2 * 80);
        b.addI16(0);
    }
    // C: an empty font table (after 1.0); E: no multi-cell symbols (from 1.3 on).
    if (version > 1.0f) b.addI16(0).addI16(0);
    if (version >= 1.3f) b.addI32(0);
    return b.bytes();
}

}  // namespace qv::test

namespace qv::test {

// An 80-byte grid reference with points 0 and 1 at the given cells.
inline void addReference(ByteBuilder& b, int32_t rung0, int32_t col0, int32_t rung1, int32_t col1) {
    for (int32_t v : {rung0, rung1, 0, 0}) b.addI32(v);
    for (int32_t v : {col0, col1, 0, 0}) b.addI32(v);
    b.addZeros(3 * 16);  // layers and offsets
}

// Drawing objects only (kind 5, 1.4): two lines of group 4 and a text box
// "Hello" in font 1 of the file, "Courier New"; `extra` is a further
// object type (13 picture, 14 page count) or 0.
inline std::vector<uint8_t> objectsOnlyFile(uint8_t extra = 0) {
    ByteBuilder b;
    const int16_t count = extra ? 4 : 3;
    addFixedPart(b, 5, 1.4f, 0, count);
    b.addI16(count).addI16(1).addI16(0);  // object and text bounds, no pictures
    addObject(b, {});
    addObject(b, {2, 4, 2, 1, 10, 10, 60, 10, 0, 0, 0});
    addObject(b, {2, 4, 2, 1, 10, 20, 60, 20, 0, 0, 0});
    addObject(b, {2, 0, 2, 10, 10, 30, 90, 45, 1, 12, 1});
    if (extra) addObject(b, {2, 0, 2, extra, 100, 10, 140, 40, 0, 0, 0});
    b.addZeros(80);
    addReference(b, 0, 0, 0, 1);
    addReference(b, 0, 0, 0, 1);
    addReference(b, 0, 0, 1, 2);
    if (extra) addReference(b, 0, 2, 1, 3);
    b.addI16(0).addI16(5).addText("Hello");
    b.addI16(1).addI16(0).addI16(11).addText("Courier New");
    b.addI32(0);
    return b.bytes();
}

}  // namespace qv::test
