/*
 * Reads symbol drawings from text into SymbolSource values, and a list file that gathers several
 * such files into one library. ReadSymbolSources walks the lines with a current symbol and a
 * current frame, and hands each line that is no keyword of its own to readObject, which packs one
 * drawing object. ReadLibrarySource calls it for each file named in the list and keeps symbol
 * names unique across them. Errors are thrown as SourceError with the place in the text, and
 * nothing is returned after one.
 */
#include "tools/datagen/symbol_source.h"

#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "app/symbols/library/library_index.h"
#include "engine/rungcore/enums.h"
#include "tools/datagen/color_names.h"
#include "tools/datagen/text_table.h"

namespace qv::datagen {

namespace {

constexpr int64_t kLowest = -40;   // transformer pictures reach outside the grid
constexpr int64_t kHighest = 70;

// What an object word stands for: its drawing type and how many numbers must follow the word.
struct Shape {
    uint8_t type;
    int corners;  // number of coordinates
};

// The counts go beyond plain corners: an arc takes a box and four more numbers, a text a box and
// its font size. readObject indexes its numbers by type, so a count changed here must be matched
// there.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table{
        {"point", {DOT_POINT, 2}},
        {"line", {DOT_LINE, 4}},
        {"rect", {DOT_RECTANGLE, 4}},
        {"fillrect", {DOT_FILLED_RECTANGLE, 4}},
        {"ellipse", {DOT_ELLIPSE, 4}},
        {"fillellipse", {DOT_FILLED_ELLIPSE, 4}},
        {"arc", {DOT_ARC, 8}},
        {"roundrect", {DOT_ROUNDED_RECTANGLE, 4}},
        {"fillroundrect", {DOT_FILLED_ROUNDED_RECTANGLE, 4}},
        {"text", {DOT_TEXT_BOX, 5}},
    };
    return table;
}

bool isFilled(uint8_t type) {
    return type == DOT_FILLED_RECTANGLE || type == DOT_FILLED_ELLIPSE || type == DOT_FILLED_ROUNDED_RECTANGLE;
}

// Every number of an object passes this range check, including the font size of a text.
int16_t coordinate(const std::string& word, const std::string& where) {
    const int64_t v = ParseInteger(word, where);
    if (v < kLowest || v > kHighest) throw SourceError(where + ": coordinate " + word + " is off the grid");
    return static_cast<int16_t>(v);
}

// Reads the quoted text at the end of a text object's line.
std::string quoted(std::istringstream& in, const std::string& where) {
    std::string rest;
    std::getline(in, rest);
    const size_t open = rest.find('"'), close = rest.rfind('"');
    // Without any quote both searches give npos, and with a single quote both give the same place,
    // so comparing the two covers a missing closing quote.
    if (open == std::string::npos || close == open) throw SourceError(where + ": a text in double quotes is missing");
    const std::string text = rest.substr(open + 1, close - open - 1);
    if (text.empty() || text.size() > 4) throw SourceError(where + ": a symbol text has 1 to 4 characters");
    // getline has run the stream to its end, so its state is cleared before the remainder is put
    // back. The caller then reads the options behind the text, such as a colour, from the same
    // stream.
    in.clear();
    in.str(rest.substr(close + 1));
    return text;
}

// Builds one object from its line: the kind, its numbers, the quoted text if it is a text, then
// options in any order. Defaults are set first so that later steps can override them.
SYMBOLDRAWEDIT_PACKED readObject(const std::string& line, int16_t frame, const std::string& where) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    const auto found = shapes().find(kind);
    if (found == shapes().end()) throw SourceError(where + ": unknown object '" + kind + "'");
    const Shape shape = found->second;
    std::vector<int16_t> c;
    for (int i = 0; i < shape.corners; ++i) {
        std::string word;
        if (!(in >> word)) throw SourceError(where + ": " + kind + " needs " + std::to_string(shape.corners) + " numbers");
        c.push_back(coordinate(word, where));
    }
    SYMBOLDRAWEDIT_PACKED o{};
    o.Flags = 0;
    o.Group = frame;
    o.Type = shape.type;
    o.X1 = c[0];
    o.Y1 = c[1];
    o.ForeColor = StandardColor(0);
    o.FillColor = StandardColor(15);
    // A point has only two numbers, so c[2] and c[3] do not exist for it.
    if (shape.type != DOT_POINT) {
        o.X2 = c[2];
        o.Y2 = c[3];
    }
    // This relies on the numeric order of the DOT_ values. A line is left as written, so its first
    // end stays first.
    if (shape.type > DOT_LINE) {
        // Boxes keep their smaller corner first.
        if (o.X1 > o.X2) std::swap(o.X1, o.X2);
        if (o.Y1 > o.Y2) std::swap(o.Y1, o.Y2);
    }
    if (shape.type == DOT_ARC) {
        // An arc has no font or text, so these fields carry its last four numbers instead.
        o.FontIndex = c[4];
        o.FontSize = c[5];
        o.FontFlags = c[6];
        o.TextIndex = c[7];
    } else if (shape.type == DOT_TEXT_BOX) {
        o.FontSize = c[4];
        const std::string text = quoted(in, where);
        int32_t packed = 0;
        // The characters themselves are stored in the fill colour field, first character in the
        // lowest byte of memory. The 4 character limit in quoted() keeps the copy inside the
        // integer, and shorter texts are filled up with zero bytes.
        std::memcpy(&packed, text.data(), text.size());
        o.FillColor = packed;
    } else if (shape.type == DOT_ROUNDED_RECTANGLE || shape.type == DOT_FILLED_ROUNDED_RECTANGLE) {
        o.FontIndex = 7;
    }
    if (shape.type == DOT_POINT || shape.type == DOT_ARC || shape.type == DOT_TEXT_BOX) {
        o.LineStyle = 0;
        o.LineWidth = 0;
    } else {
        o.LineWidth = 1;
    }
    std::string word;
    while (in >> word) {
        if (word == "color" || word == "fill") {
            std::string colour;
            if (!(in >> colour)) throw SourceError(where + ": " + word + " needs a colour");
            if (word == "color") {
                o.ForeColor = ParseColor(colour, where);
            } else {
                // Besides rejecting a useless option, this protects a text object, whose FillColor
                // holds its characters.
                if (!isFilled(o.Type)) throw SourceError(where + ": only filled shapes take a fill");
                o.FillColor = ParseColor(colour, where);
            }
        } else if (word == "hide-edit") {
            // The DRAWBIT_ constants are bit positions, not masks, hence the shift; several
            // options on one line add up.
            o.DisplayBits |= 1u << DRAWBIT_HIDE_EDIT;
        } else if (word == "hide-run") {
            o.DisplayBits |= 1u << DRAWBIT_HIDE_POWER_ON;
        } else if (word == "hide-print") {
            o.DisplayBits |= 1u << DRAWBIT_HIDE_PRINT;
        } else if (word == "fixed") {
            o.DisplayBits |= 1u << DRAWBIT_NO_TURN;
        } else {
            throw SourceError(where + ": unknown option '" + word + "'");
        }
    }
    return o;
}

}  // namespace

// A symbol runs from its symbol line to its end line. The keyword symbol is tested before the open
// state, so a missing end is noticed at the next symbol, or after the loop for the last one.
std::vector<SymbolSource> ReadSymbolSources(const std::filesystem::path& path) {
    std::vector<SymbolSource> symbols;
    SymbolSource current;
    bool open = false;
    int16_t frame = 0;
    for (const TableLine& line : ReadLines(path)) {
        const std::string where = Where(path, line.lineNumber);
        const std::string& text = line.fields[0];
        std::istringstream in(text);
        std::string keyword;
        in >> keyword;
        std::string rest;
        std::getline(in, rest);
        rest = Trim(rest);
        if (keyword == "symbol") {
            if (open) throw SourceError(where + ": the symbol before has no end");
            if (rest.empty() || rest.size() > 25) throw SourceError(where + ": a name has 1 to 25 characters");
            current = SymbolSource{};
            current.name = rest;
            // Frames start anew with each symbol, and 0 means none chosen yet. A frame line then
            // holds for all objects up to the next one.
            frame = 0;
            open = true;
        } else if (!open) {
            throw SourceError(where + ": outside a symbol");
        } else if (keyword == "class") {
            current.symbolClass = static_cast<int32_t>(ParseInteger(rest, where));
            if (current.symbolClass < 1 || current.symbolClass > 61) throw SourceError(where + ": no class " + rest);
        } else if (keyword.size() == 6 && keyword.rfind("value", 0) == 0 && keyword[5] >= '1' && keyword[5] <= '5') {
            const auto v = static_cast<int16_t>(ParseInteger(rest, where));
            // The digit picks the field: value3 gives '3' - '1' = 2, the address of Value3. The
            // keyword test above limits the index to 0..4.
            int16_t* values[] = {&current.properties.Value1, &current.properties.Value2, &current.properties.Value3,
                                 &current.properties.Value4, &current.properties.Value5};
            *values[keyword[5] - '1'] = v;
        } else if (keyword == "frame") {
            const int64_t n = ParseInteger(rest, where);
            if (n < 1 || n > 8) throw SourceError(where + ": frames are 1..8");
            frame = static_cast<int16_t>(n);
        } else if (keyword == "end") {
            // A class line only admits 1..61, so 0 can only mean that no class was given.
            if (current.symbolClass == 0) throw SourceError(where + ": the symbol has no class");
            // The part number fields are filled with blanks over their full size, not with zero
            // bytes.
            std::memset(current.properties.OemPartNumber, ' ', sizeof current.properties.OemPartNumber);
            std::memset(current.properties.CompanyPartNumber, ' ', sizeof current.properties.CompanyPartNumber);
            symbols.push_back(current);
            open = false;
        } else {
            if (frame == 0) throw SourceError(where + ": an object before the first frame");
            // The whole line is passed on, not rest, because readObject reads the kind again from
            // its start.
            current.objects.push_back(readObject(text, frame, where));
        }
    }
    if (open) throw SourceError(path.string() + ": the last symbol has no end");
    return symbols;
}

// Symbols keep the order of the file lines and, within a file, their own order. If the description
// is given more than once, the last one counts.
LibrarySource ReadLibrarySource(const std::filesystem::path& list) {
    LibrarySource library;
    std::set<std::string> names;
    for (const TableLine& line : ReadLines(list)) {
        const std::string where = Where(list, line.lineNumber);
        std::istringstream in(line.fields[0]);
        std::string keyword;
        in >> keyword;
        std::string rest;
        std::getline(in, rest);
        rest = Trim(rest);
        if (keyword == "description") {
            if (rest.size() > 50) throw SourceError(where + ": a description has at most 50 characters");
            library.description = rest;
        } else if (keyword == "file") {
            // File names are taken relative to the folder of the list, not to the working
            // directory.
            for (SymbolSource& symbol : ReadSymbolSources(list.parent_path() / rest)) {
                // Names are compared by their key, over all files so far. The message points at
                // the list line that brought in the second one.
                if (!names.insert(app::SymbolNameKey(symbol.name)).second)
                    throw SourceError(where + ": the symbol name '" + symbol.name + "' is used twice");
                library.symbols.push_back(std::move(symbol));
            }
        } else {
            throw SourceError(where + ": unknown '" + keyword + "'");
        }
    }
    if (library.description.empty()) throw SourceError(list.string() + ": no description");
    return library;
}

}  // namespace qv::datagen
