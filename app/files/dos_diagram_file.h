#pragma once

// The diagram file of the program's DOS version: a fixed grid of 50 rungs
// by 7 cells with labels, links, panel buttons, coil-to-contact records,
// text records, crossovers and a title block. Read whole and checked here;
// the import turns it into a current diagram.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qv::app {

inline constexpr int32_t kDosRungs = 50;
inline constexpr int32_t kDosColumns = 7;
inline constexpr int32_t kDosButtons = 7;

struct DosDiagram {
    // values[k - 1][column - 1][rung - 1], k 1..5 (1 the cell code).
    std::array<std::array<std::array<int16_t, kDosRungs>, kDosColumns>, 5> values{};
    // links[boundary - 1][rung - 1], rung 1..49, boundary 1..6.
    std::array<std::array<int16_t, kDosRungs - 1>, kDosColumns - 1> links{};
    // buttonCells[0] rungs, [1] columns of buttons 1..7.
    std::array<std::array<int16_t, kDosButtons>, 2> buttonCells{};
    // labels[line - 1][column - 1][rung - 1], 5 characters.
    std::array<std::array<std::array<std::string, kDosRungs>, kDosColumns>, 2> labels;
    std::array<std::array<std::string, kDosRungs>, kDosColumns> wireLabels;
    // captions[line - 1][button - 1], 10 characters.
    std::array<std::array<std::string, kDosButtons>, 2> captions;
    // 35, 8, 32, 4, 19 and 10 characters.
    std::array<std::string, 6> title;
    // The children of each coil cell (rung, column), records of one cell
    // joined, as (child rung, child column).
    std::map<std::pair<int16_t, int16_t>, std::vector<std::pair<uint8_t, uint8_t>>> coilChildren;
    // Four lines of 12 characters each, records 1..h at [r - 1].
    std::vector<std::array<std::string, 4>> textRecords;
    // crossovers[boundary - 1][rung - 2], rung 2..49.
    std::array<std::array<int16_t, kDosRungs - 2>, kDosColumns - 1> crossovers{};
    int16_t firstRungNumber = 0;

    int16_t code(int32_t rung, int32_t column) const { return value(1, rung, column); }
    int16_t value(int32_t k, int32_t rung, int32_t column) const {
        return values[static_cast<size_t>(k - 1)][static_cast<size_t>(column - 1)][static_cast<size_t>(rung - 1)];
    }
};

// False when the bytes do not hold a whole file of this layout. Values 3 to
// 5 of the cells whose code has no use for them (5..9, 34..38, 40) are 0.
bool ParseDosDiagram(std::span<const uint8_t> bytes, DosDiagram& diagram);

// True when DOS rung r holds a selector switch (code 27 or 28).
bool HasSelectorSwitch(const DosDiagram& diagram, int32_t rung);
// The diagram rung of DOS rung r: each selector switch up to r inserts a
// rung for its head. r itself for r of 0 or less.
int32_t ConvertedRung(const DosDiagram& diagram, int32_t rung);
// The diagram column of DOS column c (column 1 holds the rung numbers).
inline int32_t ConvertedColumn(int32_t column) { return column + 1; }
// The highest DOS rung with a code, or below rung 50 a link; 0 when none.
int32_t LastUsedDosRung(const DosDiagram& diagram);

}  // namespace qv::app
