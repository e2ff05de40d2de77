/*
 * Fetches one symbol from a library and carries its objects between the file's vector and the
 * editor's array. Both lists leave element 0 unused and count from 1. ImportObjects adds an offset
 * to the coordinates and ExportObjects subtracts it, so a symbol must go out with the offset it
 * came in with to keep its place.
 */
#include "app/symbol_editor/editor_symbol_file.h"

#include <memory>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/symbol_editor/editor_model.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/symbol_record.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// Type 1 has a single point, so its second pair is left as it came; other types move whole.
// Objects of other views are not shifted in either direction.
void offsetView0(SYMBOLDRAWEDIT_PACKED& o, int32_t offset) {
    if (offset == 0 || o.Flags != kEditorView) return;
    if (o.Type == 1) {
        o.X1 = static_cast<int16_t>(o.X1 + offset);
        o.Y1 = static_cast<int16_t>(o.Y1 + offset);
        return;
    }
    OffsetEditorObject(o, offset, offset);
}

}  // namespace

int32_t ReadEditorSymbol(const std::filesystem::path& library, const std::string& name,
                         const std::string& description, OpenedSymbol& symbol) {
    std::unique_ptr<LibrarySession> session;
    const std::string unknownError =
        "An unknown error has occured while accessing the library [" + library.filename().string() + "].";
    // Loops only while the user asks for another try; leaving by break means the session is open.
    for (;;) {
        LibraryReadRefusal refusal;
        const LibraryOpenStatus status = LibrarySession::OpenForReading(library, session, &refusal);
        if (status == LibraryOpenStatus::Ok) break;
        // A file it may not read, or whose lock finds no room, is no library
        // in use: told why.
        if (!refusal.Why.empty()) {
            if (AskAgainAfterReadRefusal(refusal, unknownError)) continue;
            return 1;
        }
        if (status != LibraryOpenStatus::InUse) {
            ShowMessage(unknownError, mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
            return 1;
        }
        if (ShowMessage("The library [" + cp1252ToUtf8(description) + "] is in use by another user or is locked.",
                        mb::kRetryCancel | mb::kIconExclamation) != mb::kIdRetry)
            return 1;
    }
    const LibraryFile& file = session->file();
    int32_t number = 0, error = 0;
    const int64_t at = FindSymbolInLibrary(file, name, number, error);
    LibraryIndexEntry entry;
    SymbolRecord record;
    // The order matters: the search gives the position of the index entry, and the entry leads to
    // the record. The caller's symbol is filled only after all three have succeeded, so a failure
    // leaves it unchanged.
    if (error != 0 || at == 0 || ReadIndexEntry(file, at, entry) != 0 || !ReadSymbolRecord(file, entry, record)) {
        ShowMessage("An unknown error has occured while accessing the library [" + library.filename().string() +
                        "].",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return 1;
    }
    symbol.Name = TrimBlanks(entry.Name);
    symbol.Class = entry.Class;
    symbol.ClassType = entry.ClassType;
    symbol.Properties = record.Properties;
    symbol.Conduction = StoredConduction(record.MapValue, record.Properties, entry.Class);
    symbol.Objects = std::move(record.Objects);
    return 0;
}

void ImportObjects(const std::vector<SYMBOLDRAWEDIT_PACKED>& from, SYMBOLDRAWEDITARRAY& to, int32_t offset) {
    // An empty vector gives -1, which is raised to 0 for the size and makes the loop do nothing.
    const auto n = static_cast<int32_t>(from.size()) - 1;
    to.size(std::max(n, 0));
    for (int32_t i = 1; i <= n; ++i) {
        SYMBOLDRAWEDIT_PACKED o = from[static_cast<size_t>(i)];
        // The statuses are the editor's own: none comes from a file.
        o.Status = kStatusNone;
        offsetView0(o, offset);
        to.set(i, o);
    }
}

std::vector<SYMBOLDRAWEDIT_PACKED> ExportObjects(const SYMBOLDRAWEDITARRAY& from, int32_t offset) {
    // Starts with one zeroed record as element 0, so object 1 lands at index 1 and an empty
    // drawing still gives a vector of one.
    std::vector<SYMBOLDRAWEDIT_PACKED> out(1);
    for (int32_t i = 1; i <= from.upperBound(); ++i) {
        SYMBOLDRAWEDIT_PACKED o = from.get(i);
        offsetView0(o, -offset);
        out.push_back(o);
    }
    return out;
}

}  // namespace qv::app
