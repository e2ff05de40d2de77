#pragma once

// Lookups the copy writer makes while it collects a block: a symbol already
// in the file's symbol list, and the cells of the block that belong to one
// assignment, common-point or switch group.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

namespace qv::app {

// Index (1..n) of the record of `symbols` (element 0 unused) whose library
// and symbol names equal the given ones, right-trimmed and without regard to
// case; 0 when none does.
int32_t FindCopySymbol(const std::vector<LADSYMBOL_PACKED>& symbols, const std::string& libraryName,
                       const std::string& symbolName);

// The block's cells by the group they name, found in one walk of the block:
// a copy asks for many groups, and a walk for each would cost the block's
// size times its groups.
class BlockLinks {
public:
    explicit BlockLinks(const HIGHLIGHTAREA& block);
    // The cells of the block walk whose pointer equals `value` (not 0): the
    // switch-group pointer when `useSwitchPointer` is 1, else the assignment
    // pointer. Without the switch pointer a cell counts when (filter == 6)
    // equals (its symbol's class == 6); with it, only when filter is 2 and
    // its symbol's class type is 2. In walk order.
    const std::vector<RUNGCORE_CELL>& cells(int32_t value, int32_t filter, int32_t useSwitchPointer) const;

private:
    std::unordered_map<int64_t, std::vector<RUNGCORE_CELL>> assignments_, switches_;
    std::vector<RUNGCORE_CELL> none_;
};

}  // namespace qv::app
