/*
 * Totals what the job's cell block and objects would add, has the engine weigh that against the
 * file's limits, and words any refusal for the user.
 */
#include "app/editing/clipboard/paste_file_room.h"

#include <string>

#include "app/core/util/messages.h"
#include "app/editing/clipboard/paste_job.h"
#include "engine/rungcore.h"

namespace qv::app {

bool DiagramFileKeepsPaste(const PasteJob& job, bool templateWording) {
    DIAGRAMFILEGROWTH growth{};
    // Stays false when no block was placed, as in a legend, so cells that will not be pasted are
    // not counted.
    if (job.blockPlaced) AddCellBlockGrowth(job, growth);
    AddObjectGrowth(job, growth);
    std::string past(256, '\0');
    if (DIAGRAMFILEROOMFOR(&growth, past.data(), static_cast<int32_t>(past.size())) == 0) return true;
    // Drops the unused zero bytes, which would otherwise land mid-message.
    past.resize(past.find('\0'));
    ShowMessage(std::string(templateWording ? "The template cannot be inserted" : "The information cannot be pasted") +
                    ": the diagram would then hold " + past + ", which a diagram file cannot store.",
                mb::kOk | mb::kIconExclamation);
    return false;
}

}  // namespace qv::app
