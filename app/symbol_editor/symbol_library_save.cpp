/*
 * Saves one drawn symbol into a library through an editing session. The checks come first: the
 * session must open, the name is looked up, and the object total must stay within the capacity.
 * The record is then appended at the end; if the name was already there, the new record swaps
 * numbers with the old one, which is deleted. The symbol counts as saved only once the session's
 * Commit returns 0, and every earlier return leaves Result nonzero after a message.
 */
#include "app/symbol_editor/symbol_library_save.h"

#include <memory>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/symbols/library/library_edit_problem.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/symbol_append.h"
#include "app/symbols/library/symbol_record.h"
#include "app/symbols/library/symbol_transfer.h"
#include "platform/files/runtime_errors.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// A write that found no room, or a read-only file system, is told as
// such; anything else is unknown here.
int32_t reportAccessError(const LibrarySession& session, const std::string& description) {
    // The general message is shown only when the write problem was not reported, so one failure
    // does not bring up two boxes.
    if (!ReportLibraryWriteProblem(session, description))
        ShowMessage("An unknown error has occured while accessing the library [" + cp1252ToUtf8(description) + "].",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    return -1;
}

// The objects a library already holds for the symbol that is replaced.
int32_t storedObjects(const LibraryFile& file, int32_t number) {
    std::vector<LibraryIndexEntry> entries;
    int32_t count = 0, error = 0;
    ReadLibraryIndex(file, entries, count, error);
    // Entries count from 1, so number == count is still valid and 0 means no such symbol. An
    // unreadable index or record gives 0, which credits no space to the replacement and makes the
    // capacity check stricter.
    if (error != 0 || number < 1 || number > count) return 0;
    SymbolRecord record;
    return ReadSymbolRecord(file, entries[static_cast<size_t>(number)], record) ? record.objectCount() : 0;
}

}  // namespace

SymbolSaveOutcome WriteSymbolToLibrary(const std::filesystem::path& library, const SymbolToSave& symbol,
                                       const std::string& shownDescription,
                                       const std::filesystem::path& backupFolder) {
    SymbolSaveOutcome outcome;
    const std::string name = TrimRightBlanks(symbol.Name);
    std::unique_ptr<LibrarySession> session;
    LibraryEditProblem problem;
    const LibraryOpenStatus status = LibrarySession::OpenForEditing(library, session, &problem);
    if (ReportLibraryEditProblem(status, library, problem, shownDescription)) return outcome;
    if (status != LibraryOpenStatus::Ok) {
        ShowLibraryInUse(shownDescription, mb::kRetryCancel);
        return outcome;
    }
    LibraryFile& file = session->file();
    int32_t k = 0, error = 0;
    // k stays 0 when the name is new. The error checks that follow skip the later steps after a
    // failure, so the first error is the one acted on.
    FindSymbolInLibrary(file, name, k, error);
    const int32_t c = error == 0 ? CountLibrarySymbols(file, error) : 0;
    int32_t percent = 0, fillError = 0;
    const int32_t fill = error == 0 ? GetLibraryFill(file, percent, -1, 0, fillError) : 0;
    if (error != 0 || fillError != 0 || c < 0) {
        outcome.Result = reportAccessError(*session, shownDescription);
        return outcome;
    }
    // The library holds at most 32767 objects; a symbol that would pass
    // them is refused rather than leave a library nothing can sum.
    const auto objects = static_cast<int32_t>(symbol.Objects.size()) - 1;
    // A replaced symbol's objects are credited back. With a fill of 32760, an old record of 10 and
    // a new one of 15, the total is 32765 and fits; under a new name it would be 32775 and is
    // refused.
    if (int64_t{fill} - (k != 0 ? storedObjects(file, k) : 0) + objects > kLibraryCapacity) {
        ShowMessage("The " + cp1252ToUtf8(TrimRightBlanks(shownDescription)) +
                        " library does not have enough free space to support the symbol that you are "
                        "trying to save into it. Remove some of symbols from the library or reduce the "
                        "number of objects of the symbol.",
                    mb::kOk | mb::kIconExclamation);
        return outcome;
    }
    // This must run before the append, so that the backup holds the library as it was. A new name
    // removes nothing and needs no backup.
    if (int32_t backupError = 0; k != 0 && !BackUpLibrary(file, backupFolder, kDeleteBackupName, &backupError)) {
        ReportDeleteFailure(shownDescription, backupFolder, backupError);
        return outcome;
    }
    if (AppendSymbolToLibrary(file, name, symbol.Objects, symbol.Class, symbol.ClassType, symbol.Properties,
                              symbol.Version, symbol.Conduction) != 0) {
        outcome.Result = reportAccessError(*session, shownDescription);
        return outcome;
    }
    if (k != 0) {
        // The new record takes the old one's number; the old one goes.
        int32_t deleteError = 0;
        // With k = 3 and c = 8 the new record was appended as 9. The swap makes it 3 and the old
        // one 9, so the entry deleted is the last.
        if (!SwapIndexEntries(file, k, c + 1)) deleteError = -1;
        if (deleteError == 0) DeleteSymbolEntry(file, c + 1, deleteError);
        if (deleteError != 0) {
            outcome.Result = reportAccessError(*session, shownDescription);
            return outcome;
        }
    }
    if (const int32_t committed = session->Commit(); committed != 0) {
        // Result keeps Commit's own error number; the -1 from reportAccessError is not used here.
        outcome.Result = committed;
        if (ReportLibraryWriteProblem(*session, shownDescription)) return outcome;
        // Another program came in while the lock file was gone.
        if (committed == kErrPermissionDenied)
            ShowLibraryInUse(shownDescription, mb::kRetryCancel);
        else
            reportAccessError(*session, shownDescription);
        return outcome;
    }
    outcome.Result = 0;
    outcome.Number = k != 0 ? k : c + 1;
    outcome.Replaced = k != 0;
    return outcome;
}

}  // namespace qv::app
