#pragma once

// A multi-cell component (PLC input/output module, terminal strip, drive,
// soft starter) described by its layout and points, and the data file the
// engine loads it from.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::datagen {

enum class MultiCellLayout { Inputs, Outputs, Terminals, Drive };

struct MultiCellComponent {
    int32_t symbolId = 0;  // 1 PLC module, 2 terminal strip, 3 drive, 4 soft starter
    std::string name;      // up to 48 characters
    std::string caption;   // drawn on the symbol
    MultiCellLayout layout = MultiCellLayout::Inputs;
    std::vector<std::string> leftLabels;   // one per rung, top down
    std::vector<std::string> rightLabels;  // one per rung, top down
    int32_t tag29 = 0;
};

// The bytes of the component's data file.
std::vector<uint8_t> EncodeMultiCellComponent(const MultiCellComponent& component);

}  // namespace qv::datagen
