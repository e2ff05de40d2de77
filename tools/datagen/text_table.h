#pragma once

// The readable sources under data/ are line tables: '#' at the start of a
// line or followed by a blank starts a comment,
// blank lines are skipped, fields are separated by '|' and trimmed.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::datagen {

struct TableLine {
    int lineNumber = 0;
    std::vector<std::string> fields;
};

// A source error names the file and line.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<TableLine> ReadTable(const std::filesystem::path& path);
// The lines of a file with comments and surrounding blanks removed, blank
// lines dropped, each with its number.
std::vector<TableLine> ReadLines(const std::filesystem::path& path);

std::string Trim(const std::string& text);
// Whole numbers in decimal, or hexadecimal with 0x.
int64_t ParseInteger(const std::string& text, const std::string& where);
float ParseSingle(const std::string& text, const std::string& where);
// "name:line" for messages.
std::string Where(const std::filesystem::path& path, int line);
// Space-separated whole numbers; "-" for none.
std::vector<int64_t> ParseIntegerList(const std::string& text, const std::string& where);

}  // namespace qv::datagen
