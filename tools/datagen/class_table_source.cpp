/*
 * Turns three text tables into one checked ClassTableFile: line styles, symbol classes and test
 * spots. The line styles are read first because a class refers to one by number and is checked
 * against how many there are; the spots take their bounds from the ClassTableFile being filled.
 * Each reader goes row by row, checks the field count before using a field, and at the end refuses
 * a table with gaps. A mistake it finds throws SourceError, so the caller gets a complete table or
 * none.
 */
#include "tools/datagen/class_table_source.h"

#include <cstring>
#include <set>

#include "tools/datagen/text_table.h"

namespace qv::datagen {

namespace {

// Highest class number, not a count: classes run 0..61, so the table has 62 entries.
constexpr int32_t kClassBound = 61;
constexpr int32_t kPointPresent = 3;  // a stub or line end, drawn dashed when asked

void expectFields(const TableLine& row, size_t count, const std::string& where) {
    if (row.fields.size() != count)
        throw SourceError(where + ": " + std::to_string(count) + " fields expected");
}

// Returns the value unchanged so that the check can sit inside the expression using it; both ends
// are allowed. Callers narrow the result only afterwards, so an oversized number is reported and
// not cut.
int64_t inRange(int64_t value, int64_t low, int64_t high, const std::string& where, const char* what) {
    if (value < low || value > high)
        throw SourceError(where + ": " + what + " " + std::to_string(value) + " is outside " +
                          std::to_string(low) + ".." + std::to_string(high));
    return value;
}

std::vector<SYMBOLLINECODE> readLineCodes(const std::filesystem::path& path) {
    std::vector<SYMBOLLINECODE> codes;
    for (const TableLine& row : ReadTable(path)) {
        const std::string where = Where(path, row.lineNumber);
        expectFields(row, 2, where);
        const auto style = ParseInteger(row.fields[0], where);
        // A style's number is its index in the vector. Comparing with the current size refuses
        // gaps, repeats and a table that does not start at 0.
        if (style != static_cast<int64_t>(codes.size()))
            throw SourceError(where + ": line styles must be listed 0, 1, 2, ... in order");
        SYMBOLLINECODE code{};
        // Points count from 1 in the table and from 0 in the array: points 1 and 4 set Point[0]
        // and Point[3]. The others stay zero, and a repeated point changes nothing.
        for (int64_t point : ParseIntegerList(row.fields[1], where))
            code.Point[inRange(point, 1, 6, where, "point") - 1] = kPointPresent;
        codes.push_back(code);
    }
    if (codes.empty()) throw SourceError(path.string() + ": no line styles");
    return codes;
}

std::vector<TestSpot> readTestSpots(const std::filesystem::path& path, const ClassTableFile& file) {
    // Every window has the same spots; the table lists them per layer.
    std::vector<std::vector<TestSpot>> byLayer(static_cast<size_t>(file.LayerBound + 1),
                                               std::vector<TestSpot>(static_cast<size_t>(file.SpotCount)));
    std::set<std::pair<int64_t, int64_t>> seen;
    for (const TableLine& row : ReadTable(path)) {
        const std::string where = Where(path, row.lineNumber);
        expectFields(row, 4, where);
        const int64_t layer = inRange(ParseInteger(row.fields[0], where), 0, file.LayerBound, where, "layer");
        const int64_t spot = inRange(ParseInteger(row.fields[1], where), 1, file.SpotCount, where, "spot");
        if (!seen.insert({layer, spot}).second) throw SourceError(where + ": spot listed twice");
        byLayer[static_cast<size_t>(layer)][static_cast<size_t>(spot - 1)] = {
            static_cast<int16_t>(inRange(ParseInteger(row.fields[2], where), 0, 30, where, "x")),
            static_cast<int16_t>(inRange(ParseInteger(row.fields[3], where), 0, 30, where, "y"))};
    }
    // The rows are already in range and unique, so reaching the full count proves that no spot was
    // left out.
    if (seen.size() != static_cast<size_t>((file.LayerBound + 1) * file.SpotCount))
        throw SourceError(path.string() + ": every spot of every layer must be listed");
    std::vector<TestSpot> spots;
    // The flat order is window, layer, spot: spot s of layer n in window w is at index (w *
    // (LayerBound + 1) + n) * SpotCount + s - 1.
    for (int32_t w = 0; w <= file.WindowBound; ++w)
        for (const auto& layer : byLayer) spots.insert(spots.end(), layer.begin(), layer.end());
    return spots;
}

std::vector<SYMBOLCLASSINFO_PACKED> readClasses(const std::filesystem::path& path, size_t lineStyles) {
    std::vector<SYMBOLCLASSINFO_PACKED> classes(kClassBound + 1);
    std::vector<bool> seen(kClassBound + 1, false);
    for (const TableLine& row : ReadTable(path)) {
        const std::string where = Where(path, row.lineNumber);
        expectFields(row, 8, where);
        const int64_t c = inRange(ParseInteger(row.fields[0], where), 0, kClassBound, where, "class");
        if (seen[static_cast<size_t>(c)]) throw SourceError(where + ": class listed twice");
        seen[static_cast<size_t>(c)] = true;
        SYMBOLCLASSINFO_PACKED& info = classes[static_cast<size_t>(c)];
        info.Type = static_cast<uint8_t>(inRange(ParseInteger(row.fields[1], where), 0, 20, where, "class type"));
        info.MaxFrames = static_cast<uint8_t>(inRange(ParseInteger(row.fields[2], where), 1, 8, where, "frames"));
        info.MapValue = static_cast<uint8_t>(inRange(ParseInteger(row.fields[3], where), 0, 255, where, "map value"));
        info.LineStyle = static_cast<uint8_t>(inRange(ParseInteger(row.fields[4], where), 0,
                                                      static_cast<int64_t>(lineStyles) - 1, where, "line style"));
        info.TextBoxUsage = static_cast<uint8_t>(inRange(ParseInteger(row.fields[5], where), 0, 31, where, "text boxes"));
        int32_t menu = 0;
        // Menu bit n is bit n of the mask, without a shift down: bits 1 and 3 give 2 | 8 = 10.
        for (int64_t bit : ParseIntegerList(row.fields[6], where))
            menu |= int32_t{1} << inRange(bit, 1, 25, where, "menu bit");
        info.MenuInfo = menu;
        const std::string& name = row.fields[7];
        if (name.size() > sizeof info.Name) throw SourceError(where + ": the name has more than 40 characters");
        // The name field is padded with blanks. A name that fills it leaves no terminator, so its
        // length must come from the field's size.
        std::memset(info.Name, ' ', sizeof info.Name);
        std::memcpy(info.Name, name.data(), name.size());
    }
    for (int32_t c = 0; c <= kClassBound; ++c)
        if (!seen[static_cast<size_t>(c)]) throw SourceError(path.string() + ": class " + std::to_string(c) + " is missing");
    return classes;
}

}  // namespace

ClassTableFile ReadClassTableSources(const std::filesystem::path& classes,
                                     const std::filesystem::path& lineCodes,
                                     const std::filesystem::path& testSpots) {
    ClassTableFile file;
    file.LineCodes = readLineCodes(lineCodes);
    file.Classes = readClasses(classes, file.LineCodes.size());
    file.Spots = readTestSpots(testSpots, file);
    return file;
}

}  // namespace qv::datagen
