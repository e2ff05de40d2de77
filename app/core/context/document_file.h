#pragma once

// The open document's own file: the one its Save writes, and that its
// print, its reports, its export, the auto save and Delete A File name. The
// commands' entries hold it: the legend's entry while a legend is designed,
// else the diagram's. A document that begins, new or brought back from the
// auto save, has none until a save gives it one; its entry keeps the
// folder, where the file dialogs start.

#include <cstdint>
#include <string>

#include "app/core/context/app_state.h"
#include "app/core/widgets/file_dialog_state.h"

namespace qv::app {

class AppContext;

// The open document's entry; all of it empty while it has no file.
FileDialogState OpenDocumentEntry(const AppContext& app);

// The open document's file; empty while it has none.
std::string OpenDocumentPath(const AppContext& app);

// A document of `kind` (DocumentKind) begins without a file of its own:
// its entry loses the name and the description of the one before.
void BeginWithoutFile(Settings& settings, int32_t kind);

}  // namespace qv::app
