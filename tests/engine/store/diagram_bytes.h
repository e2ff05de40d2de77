#pragma once

// Diagram files laid out by hand, field by field as the file's layout table
// gives them, so the reader is tested against bytes the writer never made.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/rungcore.h"
#include "tests/support/byte_builder.h"

namespace qv::test::diagram {

inline constexpr char kSignature[] = "The Quellorvane Ladder Diagram File, by BXR Software";
inline constexpr float kCheckValue = 12345.54321f;

// Counts by their number 1..24 (element 0 unused).
using Counts = std::array<int16_t, 25>;

struct Fixed {
    float version = 1.06f;
    int16_t fileType = 1;
    float checkValue = kCheckValue;
    std::string signature = kSignature;
    std::array<std::string, 3> texts{};
    Counts counts{};
    std::array<FONTOPTIONS_PACKED, 3> formats{};
    int16_t rungs = 2, cols = 2;
    std::array<DISPLAY_PACKED, 3> display{};
    std::array<SYMBOLSIZE_PACKED, 3> symbolSize{};
    uint8_t connection = 0, noConnection = 0;
};

inline bool hasSwitchGroups(float version) { return version >= 1.05f; }
inline bool hasMultiCell(float version) { return version >= 1.04f; }

// The count numbers a file of this version holds, in file order.
inline std::vector<int> countOrder(float version) {
    std::vector<int> order;
    for (int c = 1; c <= 24; ++c) {
        if ((c == 10 || c == 11) && !hasSwitchGroups(version)) continue;
        if (c >= 18 && c <= 20 && !hasMultiCell(version)) continue;
        order.push_back(c);
    }
    return order;
}

inline std::string padded(const std::string& text, size_t length) {
    std::string out = text.substr(0, length);
    out.resize(length, ' ');
    return out;
}

template <class T>
void addRecord(ByteBuilder& b, const T& record) {
    b.addText(std::string(reinterpret_cast<const char*>(&record), sizeof record));
}

// Header (133 bytes) and the fixed part up to the first power point.
inline ByteBuilder fixedPart(const Fixed& f) {
    ByteBuilder b;
    b.addText(padded(f.signature, 70));
    b.addU8(13).addU8(10).addU8(26);
    b.addI16(f.fileType);
    b.addF32(f.version);
    b.addText(std::string(50, ' '));
    b.addF32(f.checkValue);
    for (const std::string& t : f.texts) b.addText(padded(t, 50));
    for (const int c : countOrder(f.version)) b.addI16(f.counts[static_cast<size_t>(c)]);
    b.addZeros(14);
    for (const auto& format : f.formats) addRecord(b, format);
    b.addI16(f.rungs).addI16(f.cols);
    b.addI32(0).addI32(0);  // block positions, which a reader does not need
    for (const auto& d : f.display) addRecord(b, d);
    for (const auto& s : f.symbolSize) addRecord(b, s);
    b.addU8(f.connection).addU8(f.noConnection);
    return b;
}

inline void addTextElement(ByteBuilder& b, const std::string& text) {
    b.addI16(static_cast<int16_t>(text.size()));
    b.addText(text);
}

inline void addPanelButtons(ByteBuilder& b) {
    for (int i = 0; i < 20; ++i) {
        PBASSIGNMENT_PACKED button{};
        std::memset(button.Caption, ' ', sizeof button.Caption);
        addRecord(b, button);
    }
}

// The 372-byte channel record: Loaded, Volume, LibraryName, SoundIndex, and
// a recognisable filler for the bytes the engine carries unread.
inline std::string channelRecord(int32_t loaded, int32_t volume, const std::string& library,
                                 int32_t soundIndex, uint8_t filler = 0) {
    ByteBuilder b(372);
    b.fill(64, 372 - 64, filler);
    b.i32(0, loaded).i32(4, volume).text(8, padded(library, 52)).i32(60, soundIndex);
    return b.str();
}

// The variable part of a diagram without content of this version and size.
inline void addEmptyBody(ByteBuilder& b, const Fixed& f) {
    b.addI16(0);                                                       // cell index
    if (f.rungs > 0 && f.cols > 0)  // crossover marks
        b.addZeros(static_cast<size_t>(f.rungs) * static_cast<size_t>(f.cols));
    addPanelButtons(b);
    b.addZeros(8);  // legend width, height, x and y offsets
    if (f.version >= 1.06f)
        for (int i = 0; i < 20; ++i) b.addText(std::string(372, '\0'));
}

}  // namespace qv::test::diagram
