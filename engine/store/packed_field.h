#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/rungcore/records.h"

namespace rungcore::store {

// A 16-bit field of a packed cell named by its offset. Packed fields lie at
// any address, so they are read and written byte-wise rather than through a
// member pointer or a reference, which assume natural alignment.
class CellField16 {
public:
    constexpr explicit CellField16(size_t offset) : offset_(offset) {}

    int16_t get(const LADINDEX_PACKED& cell) const {
        int16_t value;
        std::memcpy(&value, reinterpret_cast<const char*>(&cell) + offset_, sizeof value);
        return value;
    }
    void set(LADINDEX_PACKED& cell, int16_t value) const {
        std::memcpy(reinterpret_cast<char*>(&cell) + offset_, &value, sizeof value);
    }

private:
    size_t offset_;
};

#define RUNGCORE_CELL_FIELD16(FIELD) \
    ::rungcore::store::CellField16(offsetof(LADINDEX_PACKED, FIELD))

}  // namespace rungcore::store
