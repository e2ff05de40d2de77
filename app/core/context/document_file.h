#pragma once

// The open document's own file: the one its Save writes, and that its
// print, its reports, its export, the auto save and Delete A File name. The
// commands' entries hold it: the legend's entry while a legend is designed,
// else the diagram's. A document that begins, new or brought back from the
// auto save, has none until a save gives it one; its entry keeps the
// folder, where the file dialogs start, and the document's description,
// which the auto save names.

#include <cstdint>
#include <string>

#include "app/core/context/app_state.h"
#include "app/core/widgets/file_dialog_state.h"

namespace qv::app {

class AppContext;

// The open document's entry; while it has no file, only its description.
FileDialogState OpenDocumentEntry(const AppContext& app);

// The open document's file; empty while it has none.
std::string OpenDocumentPath(const AppContext& app);

// A document of `kind` (DocumentKind) begins without a file of its own,
// holding `description`: its entry loses the name of the one before and
// takes that description.
void BeginWithoutFile(Settings& settings, int32_t kind, const std::string& description);

}  // namespace qv::app
