#pragma once

// The rows of the class-type chooser: a heading for each named class type
// (1..20 but the system types 12 and 13), followed by a row for each class
// of that type in class order, and the fixed table of class pictures that
// goes with those rows.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::app {

inline constexpr int32_t ClassTypeCount = 20;
inline constexpr int32_t ClassCount = 61;

// Three characters per row, a blank field meaning no picture.
inline constexpr char kClassPictureTable[] =
    "    13 24 25 26 33 27 28 29 31 30 32 36 38    17 20 21 41 42 43    12    14 37    22    10 10 "
    "10 10    11 11    40    15 18 39    16 19    01 02    23 03 05 06 07 08 09 04    34 35";

struct ClassChooserRow {
    std::string Text;
    int32_t Class = 0;  // 0 for a heading
};

struct ClassRecordBrief {
    int32_t Type = 0;
    std::string Name;  // 40 characters as stored
};

// The rows built from the class-type names (index 1..20) and the classes
// (index 1..61; element 0 unused).
std::vector<ClassChooserRow> BuildClassChooserRows(const std::array<std::string, 21>& classTypeNames,
                                                   const std::vector<ClassRecordBrief>& classes);
// The same with the classes of the engine's class table.
std::vector<ClassChooserRow> BuildClassChooserRows(const std::array<std::string, 21>& classTypeNames);

// A heading ends in a blank.
bool IsClassHeaderItem(const std::string& text);

// The picture number of a row (0-based), 0 for none or past the table.
int32_t ClassPictureOfRow(int32_t row);
int32_t ClassPictureTableRows();

}  // namespace qv::app
