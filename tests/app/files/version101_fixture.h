#pragma once

// A version-1.01 diagram laid out by hand, field by field, for the tests of
// its reader and of opening it in the program.

#include <cstdint>
#include <string>

#include "engine/rungcore/records.h"
#include "tests/support/byte_builder.h"

namespace qv::test::version101 {

inline constexpr int16_t kRungs = 2;
inline constexpr int16_t kCols = 3;
inline constexpr uint8_t kContactClass = 24;

inline std::string padded(const std::string& text, size_t width) {
    std::string out = text;
    out.resize(width, ' ');
    return out;
}

inline void addVariableText(ByteBuilder& b, const std::string& text) {
    b.addI16(static_cast<int16_t>(text.size())).addText(text);
}

// A version-1.01 diagram of 2 rungs x 3 columns, laid out field by field.
inline ByteBuilder version101File(int16_t rungs = kRungs, const DISPLAY_PACKED* display = nullptr,
                                  const SYMBOLSIZE_PACKED* symbolSize = nullptr) {
    ByteBuilder b;
    // Header: signature, end mark, kind 1, version 1.01, 50 blanks, check value.
    b.addText(padded("The Quellorvane Ladder Diagram File, by BXR Software", 70));
    b.addU8(13).addU8(10).addU8(26).addI16(1).addF32(1.01f).addText(std::string(50, ' ')).addF32(12345.543f);
    b.addText(padded("Old pump", 50)).addText(padded("second text", 50));
    // Counts: power points, transformers, draw ranges, draw items, symbols,
    // six obsolete lists, assignments, their ranges, common points, their
    // ranges, description, wire-id and terminal-id texts, drawing objects,
    // drawing texts, font names.
    const int16_t counts[21] = {1, 0, 1, 1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 1, 1, 1};
    for (int16_t count : counts) b.addI16(count);
    b.addI16(rungs).addI16(kCols);
    // Cell and symbol geometry of windows 0..2; only window 0's is used.
    const size_t displayAt = b.size();
    for (int w = 0; w < 3; ++w)
        for (int k = 0; k < 9; ++k) b.addI16(static_cast<int16_t>(w == 0 ? 100 + k : 7));
    const size_t symbolSizeAt = b.size();
    for (int w = 0; w < 3; ++w)
        for (int k = 0; k < 4; ++k) b.addI16(static_cast<int16_t>(w == 0 ? 40 + k : 3));
    if (display) b.text(displayAt, std::string(reinterpret_cast<const char*>(display), sizeof *display));
    if (symbolSize)
        b.text(symbolSizeAt, std::string(reinterpret_cast<const char*>(symbolSize), sizeof *symbolSize));
    b.addU8(1).addU8(2);  // crossover connection, no connection

    // Power points: record 0 unused, record 1.
    b.addZeros(19);
    b.addU8(1).addI16(1).addU8(1).addU8(2).addU8(1).addU8(1).addU8(0).addU8(1).addU8(3);
    b.addI16(1).addU8(0).addI16(1).addI16(1).addI16(1);
    b.addZeros(9);  // transformers: record 0 only

    // Cells: record 0, then rung by rung, column by column, vertical first.
    const size_t cellsAt = b.size();
    const size_t gridRungs = rungs > 0 ? static_cast<size_t>(rungs) : 0;
    b.addZeros(33 * (2 * gridRungs * kCols + 1));
    auto cell = [&](int rung, int layer, int col) {
        return cellsAt + 33 * (((rung - 1) * kCols + col) * 2 + layer - 1);
    };
    b.i16(cell(1, 1, 1), 4).i16(cell(1, 1, 1) + 5, 1).u8(cell(1, 1, 1) + 17, 1);  // old pointer 4, wire id 1
    b.i16(cell(1, 1, 2), 7).u8(cell(1, 1, 2) + 17, 1);                          // old pointer 7
    b.i16(cell(1, 1, 3), -1).u8(cell(1, 1, 3) + 2, 20).u8(cell(1, 1, 3) + 3, 4)  // a line cell
        .i16(cell(1, 1, 3) + 13, 2).u8(cell(1, 1, 3) + 17, 1);
    if (gridRungs > 1) b.u8(cell(2, 0, 1) + 18, 255).i16(cell(2, 0, 1) + 19, -2).f32(cell(2, 0, 1) + 25, 2.5f);

    b.addZeros(4).addI16(1).addI16(1);  // draw ranges 0 and 1
    b.addZeros(26).addU8(2).addU8(0).addI16(0).addI16(0).addI16(10).addI16(10).addZeros(8).addI32(0).addI32(0);
    // Symbols 0..7: library name, symbol name, class type, class, draw pointer,
    // properties, map value.
    for (int k = 0; k <= 7; ++k) {
        b.addText(padded("Old Library", 50)).addText(padded("Old " + std::to_string(k), 25));
        b.addU8(1).addU8(k == 7 ? kContactClass : 20).addI16(1).addZeros(106).addU8(0);
    }
    const size_t crossoversAt = b.size();
    b.addZeros(gridRungs * kCols).u8(crossoversAt + 1, 1);  // rung 1, column 2
    b.addZeros(6 * 13);                                                   // six obsolete lists
    b.addZeros(20).addZeros(4).addZeros(5).addZeros(4);                   // groups and common points
    for (int button = 0; button < 20; ++button) {
        b.addZeros(77);
        addVariableText(b, button == 0 ? std::string(70, 'L') : button == 1 ? "Start" : "");
        b.addZeros(15).addU8(button == 1 ? 1 : 0);
    }
    for (const char* text : {"", "Motor", "Line text"}) addVariableText(b, text);
    for (const char* text : {"", "W1"}) addVariableText(b, text);
    addVariableText(b, "");
    for (int k = 0; k < 3; ++k) b.addI16(0).addF32(static_cast<float>(8 + k)).addZeros(42);
    b.addZeros(36).addZeros(36);  // drawing objects 0 and 1
    for (const char* text : {"", "Note"}) addVariableText(b, text);
    for (const char* text : {"", "Arial"}) addVariableText(b, text);
    return b;
}

}  // namespace qv::test::version101
