// qv_datagen dos-title-block <title block table> <Legend.Dat>
//
// Legend.Dat: int16 object count m, int16 text count t, m + 1 packed
// drawing objects of 36 bytes (element 0 empty), t + 1 texts (element 0
// empty), each an int16 length and its characters.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/rungcore/records.h"
#include "tools/datagen/output_file.h"
#include "tools/datagen/string_array_bytes.h"
#include "tools/datagen/text_table.h"
#include "tools/datagen/writer_registry.h"

namespace qv::datagen {
namespace {

constexpr int kPlaceholderTexts = 6;  // the title fields replace texts 1..6
constexpr int16_t kTitleFontIndex = 1;  // the diagram's first font

// The range is checked before the cast, because a larger number would not survive in an int16_t.
int16_t coordinate(const std::string& field, const std::string& where) {
    const int64_t value = ParseInteger(field, where);
    if (value < -32768 || value > 32767) throw SourceError(where + ": a coordinate out of range");
    return static_cast<int16_t>(value);
}

// The drawing objects and texts being collected. Both vectors start with one empty element, so
// real entries count from 1 and a TextIndex of 0 points at the empty text.
struct TitleBlock {
    std::vector<SYMBOLDRAWEDIT_PACKED> objects = std::vector<SYMBOLDRAWEDIT_PACKED>(1);
    std::vector<std::string> texts = std::vector<std::string>(1);
};

// Reads one drawing object per row: type, four coordinates, text size and text. Types 2 and 3 must
// have "-" in the last two fields; type 10 is a text box and needs both. Rows keep their order, so
// the first six text boxes are the ones whose texts the title fields replace.
TitleBlock readTitleBlock(const std::filesystem::path& path) {
    TitleBlock block;
    for (const TableLine& line : ReadTable(path)) {
        const std::string where = Where(path, line.lineNumber);
        if (line.fields.size() != 7) throw SourceError(where + ": seven fields expected");
        SYMBOLDRAWEDIT_PACKED o{};
        const int64_t type = ParseInteger(line.fields[0], where);
        if (type != 2 && type != 3 && type != 10) throw SourceError(where + ": type 2, 3 or 10 expected");
        o.Type = static_cast<uint8_t>(type);
        o.X1 = coordinate(line.fields[1], where);
        o.Y1 = coordinate(line.fields[2], where);
        o.X2 = coordinate(line.fields[3], where);
        o.Y2 = coordinate(line.fields[4], where);
        if (type == 10) {
            const int64_t points = ParseInteger(line.fields[5], where);
            if (points < 4 || points > 72) throw SourceError(where + ": a text size of 4..72 points expected");
            if (line.fields[6] == "-") throw SourceError(where + ": a text box needs its text");
            block.texts.push_back(line.fields[6]);
            o.FontIndex = kTitleFontIndex;
            // The size also sets the line height below: 12 points give 12 * 96 / 72 * 1.2 = 19.2
            // pixels, rounded up to 20.
            o.FontSize = static_cast<int16_t>(points);
            // The text was appended just above, so its index is the size less one; the first text
            // box gets 1.
            o.TextIndex = static_cast<int16_t>(block.texts.size() - 1);
            // A text box keeps its line height (pixels) in the line-style field.
            o.LineStyle = static_cast<int16_t>(std::ceil(points * 96.0 / 72.0 * 1.2));
        } else {
            if (line.fields[5] != "-" || line.fields[6] != "-") throw SourceError(where + ": only text boxes have text");
            o.LineWidth = 1;
        }
        block.objects.push_back(o);
    }
    // The size includes the empty element 0, so six texts need 7 entries; more are allowed.
    if (block.texts.size() < kPlaceholderTexts + 1)
        throw SourceError(path.string() + ": the six title fields need six text boxes");
    return block;
}

std::vector<uint8_t> encode(const TitleBlock& block) {
    std::vector<uint8_t> bytes;
    AppendI16(bytes, static_cast<int64_t>(block.objects.size()) - 1);
    AppendI16(bytes, static_cast<int64_t>(block.texts.size()) - 1);
    for (const SYMBOLDRAWEDIT_PACKED& o : block.objects) {
        // Copies the packed record byte for byte, so a change to the struct's layout changes the
        // file format.
        uint8_t record[sizeof o];
        std::memcpy(record, &o, sizeof o);
        bytes.insert(bytes.end(), record, record + sizeof record);
    }
    AppendStringArray(bytes, block.texts);
    return bytes;
}

// The block is read and encoded in full before WriteOutput runs, so a source error returns 1
// without touching the output. A wrong argument count returns 2.
int writeTitleBlock(const std::vector<std::string>& args) {
    if (args.size() != 2) return 2;
    try {
        return WriteOutput(args[1], encode(readTitleBlock(args[0]))) ? 0 : 1;
    } catch (const SourceError& e) {
        std::fprintf(stderr, "qv_datagen: %s\n", e.what());
        return 1;
    }
}

const RegisterWriter registration("dos-title-block", "<title block table> <output>", writeTitleBlock);

}  // namespace
}  // namespace qv::datagen
