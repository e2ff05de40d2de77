/*
 * Turns line-based text sources into numbered rows and their fields into numbers. ReadTable builds
 * on ReadLines, so comments and blank lines are gone before a row is split at '|'. The number
 * parsers take a `where` string, as Where builds it, and put it at the front of the SourceError
 * they throw on bad input.
 */
#include "tools/datagen/text_table.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qv::datagen {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Where(const std::filesystem::path& path, int line) {
    return path.filename().string() + ":" + std::to_string(line);
}

std::vector<TableLine> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw SourceError("cannot read " + path.string());
    std::vector<TableLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Counted before blank lines are dropped, so numbers match the file as an editor shows it.
        ++number;
        // A comment starts with '#' at the start of the line or with "# ";
        // "#RRGGBB" and a '#' inside double quotes are not comments.
        bool quoted = false;
        const size_t firstChar = text.find_first_not_of(" \t");
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '"') quoted = !quoted;
            // The end-of-line test must precede the text[i + 1] reads. In `a #FF0000 # red` only
            // the second '#' cuts, leaving `a #FF0000`.
            const bool comment = i == firstChar || i + 1 == text.size() || text[i + 1] == ' ' ||
                                 text[i + 1] == '\t';
            if (text[i] == '#' && !quoted && comment) {
                text.resize(i);
                break;
            }
        }
        text = Trim(text);
        if (!text.empty()) lines.push_back({number, {text}});
    }
    return lines;
}

std::vector<TableLine> ReadTable(const std::filesystem::path& path) {
    std::vector<TableLine> rows = ReadLines(path);
    for (TableLine& row : rows) {
        const std::string text = row.fields[0];
        row.fields.clear();
        std::string field;
        std::istringstream split(text);
        while (std::getline(split, field, '|')) row.fields.push_back(Trim(field));
        // getline yields no field after a final '|', so `a|b|` needs this to give three fields,
        // the last empty.
        if (!text.empty() && text.back() == '|') row.fields.push_back({});
    }
    return rows;
}

int64_t ParseInteger(const std::string& text, const std::string& where) {
    const std::string t = Trim(text);
    if (t.empty()) throw SourceError(where + ": a number is missing");
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    const long long value = std::strtoll(t.c_str(), &end, 0);
    if (errno != 0 || end == t.c_str() || *end != '\0')
        throw SourceError(where + ": '" + t + "' is not a whole number");
    return value;
}

float ParseSingle(const std::string& text, const std::string& where) {
    const std::string t = Trim(text);
    std::istringstream in(t);
    in.imbue(std::locale::classic());
    float value = 0;
    in >> value;
    // Reaching the end proves the whole text was used: `1.5x` stops at the x and is rejected.
    if (!in || !in.eof()) throw SourceError(where + ": '" + t + "' is not a number");
    return value;
}

std::vector<int64_t> ParseIntegerList(const std::string& text, const std::string& where) {
    std::vector<int64_t> values;
    // Empty text also gives an empty list, since the loop finds no word.
    if (Trim(text) == "-") return values;
    std::istringstream in(text);
    std::string word;
    while (in >> word) values.push_back(ParseInteger(word, where));
    return values;
}

}  // namespace qv::datagen
