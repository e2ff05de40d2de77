/*
 * Changes a library file in place and measures how full it is. Deleting a symbol writes the
 * lowered count, closes the gaps left by the entry and the record with ShiftFileTail, truncates,
 * and then corrects the stored positions. The description is rewritten through a LibrarySession,
 * opened anew for each attempt and committed after the write. Failures there are told to the user,
 * with a Retry/Cancel question where no more specific message was shown.
 */
#include "app/symbols/library/library_edits.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/symbols/library/library_edit_problem.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_session.h"
#include "platform/text/cp1252.h"

namespace qv::app {

bool ShiftFileTail(LibraryFile& file, int64_t start, int64_t distance) {
    const int64_t size = file.size();
    if (size < 0 || start < 0) return false;
    // A start at or past the end leaves nothing to move, which counts as success: deleting the
    // last symbol's entry still has the count behind it, but a caller need not check for an empty
    // tail.
    if (distance == 0 || start >= size) return true;
    std::vector<char> chunk(static_cast<size_t>(std::min(kShiftChunk, size - start)));
    int64_t left = size - start;
    // For a tail of 70000 bytes the chunks are 32767, 32767 and 4466 bytes.
    while (left > 0) {
        const int64_t count = std::min(kShiftChunk, left);
        // Growing: take the chunks from the end backwards, so no byte is
        // overwritten before it was read. Shrinking: from the start forwards.
        const int64_t from = distance > 0 ? start + left - count : size - left;
        if (!file.read(from, chunk.data(), static_cast<size_t>(count))) return false;
        if (!file.write(from + distance, chunk.data(), static_cast<size_t>(count))) return false;
        left -= count;
    }
    return true;
}

void DeleteSymbolEntry(LibraryFile& file, int32_t n, int32_t& error) {
    error = 0;
    const int64_t sizeBefore = file.size();
    int32_t countError = 0;
    const int32_t count = CountLibrarySymbols(file, countError);
    if (countError != 0 || n < 1 || n > count) {
        error = -1;
        return;
    }
    const int64_t entryAt = IndexEntryPosition(file, n, countError);
    LibraryIndexEntry removed;
    if (countError != 0 || ReadIndexEntry(file, entryAt, removed) != 0) {
        error = -1;
        return;
    }
    const int64_t first = int64_t{removed.Position} - 1;
    const int64_t recordSize = int64_t{removed.Length} + 1;
    const auto newCount = static_cast<int16_t>(count - 1);
    // The count is written first, at its old place, because both shifts then carry it down with
    // the tail. The entry goes before the record since it lies behind it: the other order would
    // move it away from entryAt. With two 100-byte records in a 496-byte file, deleting symbol 1
    // moves the bytes from 457 down by 37, then those from 283 down by 100, and cuts the file to
    // 359.
    const bool moved = file.writeValue(sizeBefore - 2, newCount) &&
                       ShiftFileTail(file, entryAt + IndexEntrySize, -IndexEntrySize) &&
                       ShiftFileTail(file, first + recordSize, -recordSize) &&
                       file.truncate(sizeBefore - IndexEntrySize - recordSize);
    if (!moved) {
        error = -1;
        return;
    }
    const int64_t indexStart = file.size() - int64_t{IndexEntrySize} * newCount - 2;
    for (int32_t k = 1; k <= newCount; ++k) {
        const int64_t at = indexStart + int64_t{k - 1} * IndexEntrySize;
        LibraryIndexEntry entry;
        if (ReadIndexEntry(file, at, entry) != 0) {
            error = -1;
            return;
        }
        // Index order need not be record order, so the test is on the position, not the number. In
        // the same example the second symbol's position 284 becomes 184.
        if (entry.Position > removed.Position) {
            entry.Position -= static_cast<int32_t>(recordSize);
            if (WriteIndexEntry(file, at, entry) != 0) {
                error = -1;
                return;
            }
        }
    }
}

int32_t ProgressPercent(int32_t base, int32_t span, int32_t i, int32_t count) {
    if (count <= 0) return base;
    // The cast keeps i / count from being an integer division. Base 10, span 50 and symbol 1 of 4
    // give 22.5, which rounds to 22.
    return static_cast<int32_t>(std::nearbyint(base + static_cast<double>(i) / count * span));
}

int32_t GetLibraryFill(const LibraryFile& file, int32_t& percent, int32_t progressBase,
                       int32_t progressSpan, int32_t& error, const ProgressReport& progress) {
    error = 0;
    percent = 0;
    const int32_t count = CountLibrarySymbols(file, error);
    if (error != 0) return 0;
    const int64_t indexStart = file.size() - int64_t{IndexEntrySize} * std::max(count, 0) - 2;
    int32_t sum = 0;
    for (int32_t i = 1; i <= count; ++i) {
        if (progressBase >= 0 && progress)
            progress(ProgressPercent(progressBase, progressSpan, i, count));
        LibraryIndexEntry entry;
        int16_t objects = 0;
        // Position is 1-based, hence the - 1; the object count is the 16-bit value 5 bytes into
        // the symbol's record. One unreadable entry or record voids the whole total.
        if (ReadIndexEntry(file, indexStart + int64_t{i - 1} * IndexEntrySize, entry) != 0 ||
            !file.readValue(int64_t{entry.Position} - 1 + 5, objects)) {
            error = -1;
            return 0;
        }
        sum += std::max<int16_t>(objects, 0);
    }
    const double exact = static_cast<double>(sum) / kLibraryCapacity * 100.0;
    percent = static_cast<int32_t>(std::nearbyint(exact));
    // Rounding must not hide the two ends: 32700 objects are 99.8 percent and would round to 100
    // though there is room left, and 100 objects are 0.3 percent and would round to 0.
    if (percent >= 100 && sum < kLibraryCapacity) percent = 99;
    if (percent == 0 && sum > 0) percent = 1;
    if (percent > 100) percent = 100;
    return sum;
}

int32_t ShowLibraryInUse(const std::string& description, int32_t buttons) {
    return ShowMessage("The library [" + cp1252ToUtf8(description) +
                           "] is currently in use by another user or is locked. Unable to "
                           "access it at this time.",
                       buttons | mb::kIconExclamation);
}

int32_t SetLibraryDescription(const std::string& folder, const std::string& name,
                              const std::string& description,
                              const std::string& shownDescription) {
    return SetLibraryDescriptionAt(std::filesystem::path(folder) / (TrimBlanks(name) + ".SLB"),
                                   description, shownDescription);
}

int32_t SetLibraryDescriptionAt(const std::filesystem::path& path, const std::string& description,
                                const std::string& shownDescription) {
    const std::string padded = PadText(TrimBlanks(description), kLibraryDescriptionSize);
    // Leaves with 0 after a committed write, or with -1 once a problem with its own message was
    // shown or the user did not choose Retry. The session lives inside the loop, so a retry starts
    // from a newly opened one.
    for (;;) {
        std::unique_ptr<LibrarySession> session;
        LibraryEditProblem problem;
        const LibraryOpenStatus status = LibrarySession::OpenForEditing(path, session, &problem);
        if (ReportLibraryEditProblem(status, path, problem, shownDescription)) return -1;
        if (status == LibraryOpenStatus::Ok &&
            session->file().write(kLibraryDescriptionOffset, padded.data(), padded.size()) &&
            session->Commit() == 0)
            return 0;
        if (session && ReportLibraryWriteProblem(*session, shownDescription)) return -1;
        if (ShowLibraryInUse(shownDescription, mb::kRetryCancel) != mb::kIdRetry) return -1;
    }
}

}  // namespace qv::app
