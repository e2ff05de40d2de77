#pragma once

// File > Export to DXF: the open diagram as it looks at zoom 1.0, written
// as an ASCII drawing interchange file.

#include <cstdint>
#include <string>

namespace qv::app {

class AppContext;

// 0 when written; -n when the file could not be created (n the run-time
// error); n when error n stopped the writing. The file is written through
// a temporary file beside it, so a failure leaves an older file as it was.
int32_t ExportDxf(AppContext& app, const std::string& path);

// The whole file for the diagram in the engine now.
std::string DxfFileContents(int32_t maxRungs, int32_t maxCols);

}  // namespace qv::app
