// qv_datagen schemes <schemes.txt> <Quellorvane Schemes.dat>
//
// A scheme is a block: "scheme <name>", "scale <single>", "palette
// standard" or "palette <16 colours>", "word <n> <colour>" for any other
// word 29..62, and "end".

#include <cstdio>
#include <sstream>

#include "app/core/util/color_schemes.h"
#include "tools/datagen/color_names.h"
#include "tools/datagen/output_file.h"
#include "tools/datagen/text_table.h"
#include "tools/datagen/writer_registry.h"

namespace qv::datagen {
namespace {

// Works as a small state machine: `open` tells whether a block is being filled, and `scheme` is
// the one record that the lines of that block change. Lines apply in file order, so a later "word"
// or "palette" line overrides an earlier one for the same slot.
std::vector<SCHEMEINFO> readSchemes(const std::filesystem::path& path) {
    std::vector<SCHEMEINFO> schemes;
    bool open = false;
    SCHEMEINFO scheme{};
    for (const TableLine& line : ReadLines(path)) {
        const std::string where = Where(path, line.lineNumber);
        std::istringstream in(line.fields[0]);
        std::string keyword;
        in >> keyword;
        std::string rest;
        std::getline(in, rest);
        rest = Trim(rest);
        if (keyword == "scheme") {
            if (open) throw SourceError(where + ": the scheme before has no end");
            if (rest.empty() || rest.size() > app::kSchemeNameSize) throw SourceError(where + ": bad name");
            // Clears whatever the previous block left in the record, so a slot that this block
            // does not mention stays zero and the scale stays 1.0 unless a "scale" line follows.
            scheme = SCHEMEINFO{};
            app::SetSchemeName(scheme, rest);
            app::SetSchemeScale(scheme, 1.0f);
            app::SetSchemeCheckValue(scheme);
            open = true;
        } else if (!open) {
            throw SourceError(where + ": outside a scheme");
        } else if (keyword == "scale") {
            app::SetSchemeScale(scheme, ParseSingle(rest, where));
        } else if (keyword == "palette") {
            std::istringstream colors(rest);
            std::string color;
            std::vector<int32_t> palette;
            while (colors >> color) {
                // "standard" expands in place to sixteen entries. Alone it meets the count below;
                // "standard" plus one more colour makes 17 and is refused.
                if (color == "standard") {
                    for (int i = 0; i < 16; ++i) palette.push_back(StandardColor(i));
                } else {
                    palette.push_back(ParseColor(color, where));
                }
            }
            if (palette.size() != 16) throw SourceError(where + ": 16 palette colours expected");
            // Copied only once the count is known to be 16, so the loop neither reads past the
            // palette nor leaves part of it unset.
            for (size_t i = 0; i < 16; ++i) scheme.Slot[app::kSchemePaletteWord + i] = palette[i];
        } else if (keyword == "word") {
            std::istringstream words(rest);
            std::string number, color;
            words >> number >> color;
            const int64_t word = ParseInteger(number, where);
            // Keeps the number within the colour slots before it is used as an index. The upper
            // bound is exclusive, so a "word" line cannot overwrite the check word.
            if (word < app::kSchemeBackgroundWord || word >= app::kSchemeCheckWord)
                throw SourceError(where + ": word " + number + " is not a colour of the scheme");
            scheme.Slot[word] = ParseColor(color, where);
        } else if (keyword == "end") {
            // Stores a copy, which lets the next "scheme" line reset the working record.
            schemes.push_back(scheme);
            open = false;
        } else {
            throw SourceError(where + ": unknown '" + keyword + "'");
        }
    }
    // Without this test an unfinished last block would be dropped silently, because only "end"
    // stores a scheme.
    if (open) throw SourceError(path.string() + ": the last scheme has no end");
    return schemes;
}

int writeSchemes(const std::vector<std::string>& args) {
    if (args.size() != 2) return 2;
    try {
        const std::vector<SCHEMEINFO> schemes = readSchemes(args[0]);
        // The output is the memory image of the records, back to back with no header, so a change
        // to the layout of SCHEMEINFO changes the file format. A source with no schemes gives zero
        // bytes.
        const auto* bytes = reinterpret_cast<const uint8_t*>(schemes.data());
        return WriteOutput(args[1], std::vector<uint8_t>(bytes, bytes + schemes.size() * sizeof(SCHEMEINFO))) ? 0 : 1;
    } catch (const SourceError& e) {
        std::fprintf(stderr, "qv_datagen: %s\n", e.what());
        return 1;
    }
}

const RegisterWriter registration("schemes", "<schemes source> <output>", writeSchemes);

}  // namespace
}  // namespace qv::datagen
