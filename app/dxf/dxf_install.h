#pragma once

// Fills the editing hook through which File > Export to DXF writes its file.

namespace qv::app {

class AppContext;

void InstallDxfExport(AppContext& app);

}  // namespace qv::app
