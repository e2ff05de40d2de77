/*
 * Finds the open document's file through the settings' recent-file entries, one for the legend and
 * one for the ladder diagram; an empty file name in the entry means that the document has no file.
 */
#include "app/core/context/document_file.h"

#include "app/core/context/app_context.h"
#include "app/core/util/path_text.h"

namespace qv::app {

namespace {

// Any kind but kLegend, also the -1 before the first document, falls to the ladder diagram's slot.
RecentFileSlot entryOf(int32_t kind) { return kind == kLegend ? kSlotLegend : kSlotLadderDiagram; }

}  // namespace

FileDialogState OpenDocumentEntry(const AppContext& app) {
    FileDialogState entry = app.settings.RecentFileUse[entryOf(app.document.File.EditMode)];
    // A name of blanks alone names a file too.
    if (entry.FileName.empty()) return {"", "", entry.Description};
    return entry;
}

std::string OpenDocumentPath(const AppContext& app) {
    const FileDialogState entry = OpenDocumentEntry(app);
    return entry.FileName.empty() ? std::string() : CombinePath(entry.Folder, entry.FileName);
}

void BeginWithoutFile(Settings& settings, int32_t kind, const std::string& description) {
    FileDialogState& entry = settings.RecentFileUse[entryOf(kind)];
    entry.FileName.clear();
    entry.Description = description;
}

}  // namespace qv::app
