#pragma once

#include <cstdint>
#include <vector>

#include "engine/rungcore/records.h"
#include "engine/rungcore/vb_array.hpp"

namespace rungcore::store {

struct TestSpotOffset {
    int16_t x = 0;
    int16_t y = 0;
};

// Offsets of the test spots of a symbol box at zoom 1, indexed
// (window 0..W, layer 0..L, spot 1..S).
class TestSpotTable {
public:
    void assign(int32_t windows, int32_t layers, int32_t spots, std::vector<TestSpotOffset> items);
    int32_t windowBound() const { return windows_; }
    int32_t layerBound() const { return layers_; }
    int32_t spotCount() const { return spots_; }
    // (0, 0) for an index outside the table.
    TestSpotOffset get(int32_t window, int32_t layer, int32_t spot) const;

private:
    std::vector<TestSpotOffset> items_;
    int32_t windows_ = -1, layers_ = -1, spots_ = 0;
};

// The tables of the global data file; they never change while a diagram is
// worked on.
struct ClassTables {
    VbArray<SYMBOLCLASSINFO_PACKED> classes;  // 0..61 until the data file says more
    VbArray<SYMBOLLINECODE> lineCodes;
    VbArray<int16_t> extraValues;  // carried from the file, read by nothing
    TestSpotTable testSpots;
};

ClassTables& classTables();
void resetClassTables();

// The class record, or null for a class outside the table.
const SYMBOLCLASSINFO_PACKED* classInfo(int32_t symbolClass);

}  // namespace rungcore::store
