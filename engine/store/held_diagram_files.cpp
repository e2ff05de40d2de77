// Diagram files composed and held in memory: what the program compares
// before and after an edit, and writes as the undo step only when the edit
// changed what the file keeps; and whether an edit's growth leaves the
// diagram one a file keeps, judged before the edit begins.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <map>
#include <utility>
#include <vector>

#include "engine/rungcore/diagram_file.h"
#include "engine/store/cell_text_removals.h"
#include "engine/store/diagram_composer.h"
#include "engine/store/diagram_file_limits.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"
#include "platform/files/runtime_errors.h"

using namespace rungcore::store;

namespace {

std::map<int32_t, ComposedDiagramFile>& heldFiles() {
    static std::map<int32_t, ComposedDiagramFile> held;
    return held;
}

// The buffers of files released, written into again by the next files held:
// an edit holds two files of the diagram's size, and fresh pages for them
// cost more than composing them.
std::vector<FileBytes>& spareBuffers() {
    static std::vector<FileBytes> spare;
    return spare;
}
constexpr size_t kSpareBuffers = 2;

FileBytes takeSpareBuffer() {
    std::vector<FileBytes>& spare = spareBuffers();
    if (spare.empty()) return {};
    FileBytes buffer = std::move(spare.back());
    spare.pop_back();
    return buffer;
}

// A problem told in a caller's buffer, cut to its size.
void giveText(const std::string& text, char* buffer, int32_t size) {
    if (!buffer || size <= 0) return;
    const size_t kept = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), kept);
    buffer[kept] = '\0';
}

const ComposedDiagramFile* heldFile(int32_t number) {
    const auto found = heldFiles().find(number);
    return found == heldFiles().end() ? nullptr : &found->second;
}

}  // namespace

namespace {

int32_t hold(ComposedDiagramFile composed) {
    static int32_t last = 0;
    // Numbers go round past the largest; one still held is skipped.
    do last = last == INT32_MAX ? 1 : last + 1;
    while (heldFile(last));
    heldFiles().emplace(last, std::move(composed));
    return last;
}

// Bytes that stand for the diagram: a save's that could be written, or an
// edit's judge's whatever it found.
bool comparable(const ComposedDiagramFile& file) { return file.error == 0 || file.judged; }

}  // namespace

RUNGCORE_API int32_t HOLDDIAGRAMFILEBYTES(const char* text1, const char* text2, const char* text3) {
    return hold(composeDiagramFileUntouched(text1, text2, text3, takeSpareBuffer()));
}

RUNGCORE_API int32_t HOLDDIAGRAMFILEBYTESFOREDIT(const char* text1, const char* text2, const char* text3) {
    return hold(composeDiagramFileForEdit(text1, text2, text3, takeSpareBuffer()));
}

RUNGCORE_API int32_t SAMEDIAGRAMFILEBYTES(int32_t first, int32_t second) {
    const ComposedDiagramFile* a = heldFile(first);
    const ComposedDiagramFile* b = heldFile(second);
    return a && b && comparable(*a) && comparable(*b) && a->judged == b->judged && a->unbounded == b->unbounded &&
                   a->bytes == b->bytes
               ? -1
               : 0;
}

RUNGCORE_API int32_t HELDDIAGRAMFILEPROBLEM(int32_t held, char* text, int32_t size) {
    const ComposedDiagramFile* file = heldFile(held);
    giveText(file ? composedFileProblem(*file) : std::string(), text, size);
    if (!file) return qv::kErrBadFileNameOrNumber;
    return file->error;
}

RUNGCORE_API void SAVEHELDDIAGRAMFILEBYTES(int32_t* errorCode, const char* fileName, int32_t held) {
    const ComposedDiagramFile* file = heldFile(held);
    const int32_t error = file ? writeComposedDiagramFile(fileName ? fileName : "", *file) : qv::kErrBadFileNameOrNumber;
    if (error != 0 && errorCode) *errorCode = error;
}

RUNGCORE_API void RELEASEDIAGRAMFILEBYTES(int32_t held) {
    const auto found = heldFiles().find(held);
    if (found == heldFiles().end()) return;
    if (spareBuffers().size() < kSpareBuffers) spareBuffers().push_back(std::move(found->second.bytes));
    heldFiles().erase(found);
}

namespace {

// What the diagram with `growth` added would hold past a file's fields; the
// counts it adds nothing to are not judged, whatever they hold.
std::string growthPastFileLimit(const DIAGRAMFILEGROWTH& growth) {
    // The file holds the texts as the removals held would leave them.
    applyHeldCellTextRemovals();
    const FileCounts counts = fileCountsOf(diagram(), pictureObjectsToSave());
    for (int c = 1; c <= FILECOUNT_SLOTS; ++c) {
        if (growth.Counts[c] <= 0) continue;
        const int64_t after = int64_t{counts[static_cast<size_t>(c)]} + growth.Counts[c];
        if (std::string past = countPastFileLimit(static_cast<DiagramFileCount>(c), after); !past.empty())
            return past;
    }
    // The grid is read only for cells brought, and where it has room for
    // more cells than a file keeps.
    const DIAGRAMSIZE& size = windows().diagramSize;
    if (growth.Cells > 0 && !cellsPastFileLimit(int64_t{size.MaxRungs} * size.MaxCols * 2).empty()) {
        const int64_t after = int64_t{storedCellCount(diagram(), size)} + growth.Cells;
        if (std::string past = cellsPastFileLimit(after); !past.empty()) return past;
    }
    return growth.LongestText > 0 ? textPastFileLimit(static_cast<size_t>(growth.LongestText)) : std::string();
}

}  // namespace

RUNGCORE_API int32_t DIAGRAMFILEROOMFOR(const DIAGRAMFILEGROWTH* growth, char* text, int32_t size) {
    const std::string past = growth ? growthPastFileLimit(*growth) : std::string();
    giveText(past, text, size);
    return past.empty() ? 0 : qv::kErrOverflow;
}
