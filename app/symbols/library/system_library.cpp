/*
 * Loads the index of the system library and accepts it only when its first seven symbols have the
 * classes the program counts on. The loader loops around opening a read session: each Retry opens
 * the file afresh, and a usable index returns 0 at once. Any other course leaves the loop and ends
 * in one stop message, extended by a reason where asking again could not help.
 */
#include "app/symbols/library/system_library.h"

#include <memory>

#include "app/core/util/messages.h"
#include "app/symbols/library/library_session.h"

namespace qv::app {

bool IsUsableSystemLibraryIndex(const std::vector<LibraryIndexEntry>& entries, int32_t count) {
    // Element 0 is unused, so reaching entry 7 takes at least eight elements, and count alone does
    // not prove that the vector has them.
    if (count < kSystemSymbolCount || entries.size() <= static_cast<size_t>(kSystemSymbolCount))
        return false;
    // Stops before symbol 7, whose class type must be the very 12 that is refused for the others.
    for (int32_t n = 1; n < kSystemSymbolCount; ++n) {
        const LibraryIndexEntry& entry = entries[static_cast<size_t>(n)];
        if (entry.Class != kSystemSymbolClasses[static_cast<size_t>(n)]) return false;
        if (entry.ClassType == 12 || entry.ClassType == 13) return false;
    }
    const LibraryIndexEntry& rungNumber = entries[kSystemSymbolCount];
    return rungNumber.Class == kSystemSymbolClasses[kSystemSymbolCount] &&
           rungNumber.ClassType == kRungNumberClassType;
}

int32_t LoadSystemLibraryIndex(const std::filesystem::path& path, std::vector<LibraryIndexEntry>& entries,
                               int32_t& count) {
    count = 0;
    // Why the file cannot be read, where asking again cannot help: told with
    // the end.
    std::string why;
    for (;;) {
        std::unique_ptr<LibrarySession> library;
        LibraryReadRefusal refusal;
        const LibraryOpenStatus status = LibrarySession::OpenForReading(path, library, &refusal);
        if (!refusal.Why.empty()) {
            // A file it may not read, or whose lock finds no room, is no
            // file in use.
            if (!refusal.RetryCanHelp)
                why = refusal.Why;
            else if (ShowMessage(refusal.Why, mb::kRetryCancel | mb::kIconExclamation) == mb::kIdRetry)
                continue;
        } else if (status == LibraryOpenStatus::InUse) {
            const int answer = ShowMessage("The file '" + path.parent_path().string() + "/" +
                                               kSystemLibraryFileName +
                                               "' is in use by another user or is locked.",
                                           mb::kRetryCancel | mb::kIconExclamation);
            if (answer == mb::kIdRetry) continue;
        } else if (status == LibraryOpenStatus::Ok) {
            int32_t error = 0;
            // entries and count may already be filled when the index is then turned down, so
            // callers must go by the return value.
            ReadLibraryIndex(library->file(), entries, count, error);
            if (error == 0 && IsUsableSystemLibraryIndex(entries, count)) return 0;
        }
        // Reached after Cancel, after a reason that retrying cannot cure, and for a file that
        // opens but cannot serve.
        break;
    }
    ShowMessage(std::string("Error loading the system library. The system library file '") +
                    kSystemLibraryFileName +
                    "' may be missing or corrupted. Unable to continue without this data." +
                    (why.empty() ? "" : "\r\r" + why),
                mb::kOk | mb::kIconStop);
    return -1;
}

}  // namespace qv::app
