#pragma once

// Fills the editing hook through which the Tools menu prints the technical
// (0) and the general (1) information report.

namespace qv::app {

class AppContext;

void InstallReports(AppContext& app);

}  // namespace qv::app
