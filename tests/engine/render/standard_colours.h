#pragma once

#include <cstdint>

// The standard colours (QBColor) the drawing steps are stored in. Header
// only and free of the test framework, so the benchmarks draw with them too.
namespace qv::test::colours {

constexpr int32_t kStandard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

}  // namespace qv::test::colours
