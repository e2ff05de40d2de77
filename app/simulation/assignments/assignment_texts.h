#pragma once

// Texts the assignment dialogs show: cell positions, counts, class codes and
// descriptions tidied for one line.

#include <cstdint>
#include <string>

namespace qv::app {

// "12,3,Horizontal": rung, column and the cell's layer, without blanks.
std::string CellPositionText(int32_t rung, int32_t layer, int32_t col);

// "No Items Available", "1 Item Available", "<n> Items Available".
std::string ItemCountText(int32_t count);
// "No Contacts Assigned", "1 Contact Assigned", "<n> Contacts Assigned".
std::string ContactCountText(int32_t count);

// A class number as the tabs list it: two digits ("07").
std::string ClassCode(int32_t symbolClass);
// True when the comma-separated list ("37,38,39") names the class.
bool ClassListHas(const std::string& list, int32_t symbolClass);

// The cell's description on one line (UTF-8); `otherwise` when it has none.
std::string CellDescriptionLine(int32_t rung, int32_t layer, int32_t col, const std::string& otherwise);

}  // namespace qv::app
