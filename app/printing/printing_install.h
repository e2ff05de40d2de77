#pragma once

// Fills the editing hooks through which the shell prints: File > Print (the
// print preview), Print Setup, and printing a block of cells.

#include <cstdint>
#include <functional>

namespace qv::app {

class AppContext;

void InstallPrinting(AppContext& app, std::function<void(int32_t context)> help);

}  // namespace qv::app
