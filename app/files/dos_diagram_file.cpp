/*
 * Parses the bytes of a DOS diagram in one forward pass and answers questions about its rungs.
 * ParseDosDiagram reads the fixed blocks in file order and leaves the tail of variable length to
 * readCoilRecordsAndRest. HasSelectorSwitch is the base of ConvertedRung, which maps DOS rungs to
 * diagram rungs.
 */
#include "app/files/dos_diagram_file.h"

#include <algorithm>

#include "platform/files/byte_reader.h"

namespace qv::app {

namespace {

constexpr size_t kGridStart = 3464;
// Stands where a coil record would have its rung.
constexpr int16_t kRecordsEnd = -111;
constexpr size_t kLabelLength = 5;
constexpr size_t kCaptionLength = 10;
constexpr size_t kTextLineLength = 12;
constexpr size_t kTitleLengths[6] = {35, 8, 32, 4, 19, 10};

// The first dimension is the outer loop, so a [column][rung] grid lies in the file column by
// column.
template <class Grid>
bool readInt16Grid(ByteReader& in, Grid& grid) {
    for (auto& row : grid)
        for (int16_t& value : row)
            if (!in.i16(value)) return false;
    return true;
}

// Codes whose timer values mean nothing.
bool hasNoTimerValues(int16_t code) {
    return (code >= 5 && code <= 9) || (code >= 34 && code <= 38) || code == 40;
}

// Reads coil records (rung, column, byte length, child pairs) up to the end marker and then the
// blocks behind it. Bytes that end between two records, without a marker, are accepted too; text
// records, crossovers and the first rung number then keep their defaults.
bool readCoilRecordsAndRest(ByteReader& in, DosDiagram& d) {
    while (!in.atEnd()) {
        int16_t rung = 0;
        if (!in.i16(rung)) return false;
        if (rung == kRecordsEnd) {
            int16_t count = 0;
            // Checked before the resize, so a bad count cannot cause a large allocation; a record
            // takes 4 * 12 = 48 bytes.
            if (!in.i16(count) || count < 0 || !in.hasRoomFor(count, 4 * kTextLineLength)) return false;
            d.textRecords.resize(static_cast<size_t>(count));
            for (auto& record : d.textRecords)
                for (std::string& line : record)
                    if (!in.text(line, kTextLineLength)) return false;
            return readInt16Grid(in, d.crossovers) && in.i16(d.firstRungNumber);
        }
        int16_t column = 0, length = 0;
        if (!in.i16(column) || !in.i16(length) || length < 0) return false;
        std::string bytes;
        if (!in.text(bytes, static_cast<size_t>(length))) return false;
        auto& children = d.coilChildren[{rung, column}];
        // An odd last byte has no partner and names no child.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            children.emplace_back(static_cast<uint8_t>(bytes[i]), static_cast<uint8_t>(bytes[i + 1]));
    }
    return true;
}

}  // namespace

bool ParseDosDiagram(std::span<const uint8_t> bytes, DosDiagram& diagram) {
    DosDiagram d;
    ByteReader in(bytes);
    if (!in.skip(kGridStart)) return false;
    for (auto& value : d.values)
        if (!readInt16Grid(in, value)) return false;
    if (!readInt16Grid(in, d.links)) return false;
    std::array<int16_t, 4> counts{};
    for (int16_t& count : counts)
        if (!in.i16(count)) return false;
    // A count of n stands for n + 1 items of 4 bytes, so 3 skips 16 bytes and -1 skips none.
    for (int16_t count : counts)
        if (count < -1 || !in.skip(4 * (static_cast<size_t>(count) + 1))) return false;
    if (!readInt16Grid(in, d.buttonCells)) return false;
    for (auto& line : d.labels)
        for (auto& column : line)
            for (std::string& label : column)
                if (!in.text(label, kLabelLength)) return false;
    for (auto& column : d.wireLabels)
        for (std::string& label : column)
            if (!in.text(label, kLabelLength)) return false;
    for (auto& line : d.captions)
        for (std::string& caption : line)
            if (!in.text(caption, kCaptionLength)) return false;
    for (size_t k = 0; k < d.title.size(); ++k)
        if (!in.text(d.title[k], kTitleLengths[k])) return false;
    if (!readCoilRecordsAndRest(in, d)) return false;

    for (size_t c = 0; c < kDosColumns; ++c)
        for (size_t r = 0; r < kDosRungs; ++r)
            if (hasNoTimerValues(d.values[0][c][r]))
                for (size_t k = 2; k < 5; ++k) d.values[k][c][r] = 0;
    // Assigned only here, so a failed parse leaves the caller's diagram as it was.
    diagram = std::move(d);
    return true;
}

bool HasSelectorSwitch(const DosDiagram& diagram, int32_t rung) {
    // code() indexes without a check, so other rungs are answered first.
    if (rung < 1 || rung > kDosRungs) return false;
    for (int32_t c = 1; c <= kDosColumns; ++c) {
        const int16_t code = diagram.code(rung, c);
        if (code == 27 || code == 28) return true;
    }
    return false;
}

// With selectors on DOS rungs 3 and 7, rung 2 stays 2, 3 becomes 4 and 8 becomes 10. Two selectors
// on one rung insert one rung. Rungs past 50 are shifted by the full count.
int32_t ConvertedRung(const DosDiagram& diagram, int32_t rung) {
    if (rung <= 0) return rung;
    int32_t inserted = 0;
    for (int32_t r = 1; r <= std::min(rung, kDosRungs); ++r)
        if (HasSelectorSwitch(diagram, r)) ++inserted;
    return rung + inserted;
}

int32_t LastUsedDosRung(const DosDiagram& diagram) {
    for (int32_t r = kDosRungs; r >= 1; --r) {
        for (int32_t c = 1; c <= kDosColumns; ++c)
            if (diagram.code(r, c) != 0) return r;
        // links has only 49 rungs, so rung 50 must not be looked up there.
        if (r < kDosRungs)
            for (const auto& boundary : diagram.links)
                if (boundary[static_cast<size_t>(r - 1)] != 0) return r;
    }
    return 0;
}

}  // namespace qv::app
