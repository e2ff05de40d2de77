#pragma once

#include <filesystem>

#include "tools/datagen/class_table_file.h"

namespace qv::datagen {

// Reads the class table, line codes and test spots from their sources
// (data/classes); throws SourceError naming the line of any mistake.
ClassTableFile ReadClassTableSources(const std::filesystem::path& classes,
                                     const std::filesystem::path& lineCodes,
                                     const std::filesystem::path& testSpots);

}  // namespace qv::datagen
