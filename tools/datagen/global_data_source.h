#pragma once

#include <filesystem>

#include "app/core/context/global_data_file.h"

namespace qv::datagen {

// Reads the tables of "TQXGLB.DAT" from the sources of a folder
// (data/global): class_types.txt, hot_areas.txt, line_style_defaults.txt,
// drawing_object_types.txt, display_layouts.txt, tool_windows.txt.
app::GlobalData ReadGlobalDataSources(const std::filesystem::path& folder);

}  // namespace qv::datagen
