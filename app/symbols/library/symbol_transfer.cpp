/*
 * Carries symbols between libraries by way of a copy file and deletes them, each library being
 * held by a LibrarySession for the whole operation. Copying gathers index entries and raw record
 * bytes in memory and writes them in one go. Pasting decodes that file, opens gaps in the target's
 * index and record area and fills them, while deleting takes out entries one after another. Edits
 * are made on the session's file and take effect with Commit, so a return before it abandons the
 * change. Problems are shown to the user here, and callers get a result code.
 */
#include "app/symbols/library/symbol_transfer.h"

#include <cstdio>
#include <memory>
#include <set>
#include <system_error>

#include "app/core/util/file_problems.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/refused_links.h"
#include "app/symbols/library/copy_file.h"
#include "app/symbols/library/library_edit_problem.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_reads.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/symbol_record.h"
#include "platform/files/atomic_save.h"
#include "platform/files/made_owner.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"
#include "platform/files/write_problem.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// Upper bound handed to readWholeFile, 67108864 bytes, as the copy file is held in memory whole.
constexpr size_t kMaxCopyFileBytes = size_t{64} << 20;
constexpr size_t kNameSize = 25;

void reportPasteReadError() {
    ShowMessage("An error has occured while reading symbol data. Unable to continue with pasting "
                "process.",
                mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
}

// The names the library holds, in the form they are compared in.
bool libraryNames(const LibraryFile& file, std::set<std::string>& names) {
    std::vector<LibraryIndexEntry> entries;
    int32_t count = 0, error = 0;
    ReadLibraryIndex(file, entries, count, error);
    if (error != 0 || count < 0) return false;
    // Entries are 1-based. Names with the same key fall together in the set, which is enough for
    // the one question asked of it: whether a name is taken.
    for (int32_t n = 1; n <= count; ++n) names.insert(SymbolNameKey(entries[n].Name));
    return true;
}

// Position and Length are compared along with name and classes, so a symbol whose record was moved
// or resized counts as a different one even under its old name.
bool sameEntry(const LibraryIndexEntry& a, const LibraryIndexEntry& b) {
    return a.Name == b.Name && a.ClassType == b.ClassType && a.Class == b.Class && a.Position == b.Position &&
           a.Length == b.Length;
}

// True when each number of list[1..k] still names the entry listed under it.
bool stillChosen(const LibraryFile& file, const std::vector<int32_t>& list, const ChosenEntries& chosen) {
    if (chosen.empty()) return true;
    // The two lists run in step, each with a placeholder at element 0, so differing sizes cannot
    // be matched up and count as a changed choice.
    if (chosen.size() != list.size()) return false;
    std::vector<LibraryIndexEntry> entries;
    int32_t count = 0, error = 0;
    ReadLibraryIndex(file, entries, count, error);
    if (error != 0) return false;
    for (size_t i = 1; i < list.size(); ++i) {
        const int32_t n = list[i];
        // The range is tested before indexing, because a library that shrank since the listing may
        // have fewer than n entries.
        if (n < 1 || n > count || !sameEntry(entries[static_cast<size_t>(n)], chosen[i])) return false;
    }
    return true;
}

void reportChosenSymbolsChanged(const std::string& shownDescription) {
    ShowMessage("The library [" + cp1252ToUtf8(TrimRightBlanks(shownDescription)) +
                    "] has been changed by another user since its symbols were listed. Nothing has "
                    "been changed; choose the symbols again.",
                mb::kOk | mb::kIconExclamation);
}

}  // namespace

// Writes the library as it stands before an edit to folder/name, through
// a temporary file and a rename like every save: a backup cut short by a
// crash never takes the place of the previous one. The backup is the
// program's own file: never written through a link.
bool BackUpLibrary(const LibraryFile& library, const std::filesystem::path& folder, const char* name,
                   int32_t* error) {
    int32_t result = kErrNone;
    // A folder that cannot be made ends the attempt, with its errno turned into a run-time error
    // so that both ways of failing give the same kind of number.
    if (const int made = makeFolders(folder, 0777); made != 0)
        result = runtimeErrorFromErrno(made);
    else
        result = saveAtomically(folder / name, [&](std::FILE* out) -> int32_t {
            // A short fwrite is reported back to readAll as false; when readAll itself returns
            // false, the save gets a device error instead of 0.
            return library.readAll([&](const char* bytes, size_t count) {
                       return std::fwrite(bytes, 1, count, out) == count;
                   })
                       ? 0
                       : kErrDeviceIo;
        }, nullptr, NameLinks::Never);
    // Set on success too, to 0, so the caller may read it whatever the outcome.
    if (error) *error = result;
    return result == 0;
}

// Returns -1 on each path so that callers can pass its value straight on. With no backup folder
// given, both looks at the backup are skipped and only the general message is shown.
int32_t ReportDeleteFailure(const std::string& shownDescription, const std::filesystem::path& backupFolder,
                            int32_t backupError) {
    if (!backupFolder.empty() &&
        ReportLibraryWriteProblem(backupFolder / kDeleteBackupName, backupError, shownDescription))
        return -1;
    // What else stands in the backup's way (a link, another user's folder, a
    // folder under its name) is named.
    std::string refused;
    if (!backupFolder.empty()) {
        refused = SavePlaceProblem(backupFolder / kDeleteBackupName, NameLinks::Never);
        // Asked only when the first check found nothing, so at most one reason is added to the
        // message.
        if (refused.empty()) refused = FolderInTheWayMessage(backupFolder / kDeleteBackupName);
    }
    ShowMessage("An unknown error has occured while deleting a symbol from the library [" +
                    cp1252ToUtf8(shownDescription) + "]." + (refused.empty() ? "" : "\r\r" + refused),
                mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    return -1;
}

void CopySymbolsToCopyFile(const std::filesystem::path& libraryPath,
                           const std::filesystem::path& copyPath, const std::vector<int32_t>& list,
                           int32_t progressBase, int32_t progressSpan, int32_t& result,
                           const std::string& shownDescription, const ProgressReport& progress,
                           const ChosenEntries& chosen) {
    result = 0;
    std::unique_ptr<LibrarySession> library;
    LibraryReadRefusal refusal;
    const LibraryOpenStatus status = LibrarySession::OpenForReading(libraryPath, library, &refusal);
    if (status == LibraryOpenStatus::Invalid) {
        ReportInvalidLibrary(libraryPath);
        result = -1;
        return;
    }
    if (status != LibraryOpenStatus::Ok) {
        // What keeps the read out (a link the rule of links refuses, the
        // rights, no room for its lock) is told as it is, not as a library
        // in use.
        const std::string& why = refusal.Why;
        if (why.empty())
            ShowLibraryInUse(shownDescription, mb::kOk);
        else
            ShowMessage("Error reading the library [" + cp1252ToUtf8(TrimRightBlanks(shownDescription)) + "].\r\r" + why,
                        mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        result = -1;
        return;
    }
    if (!stillChosen(library->file(), list, chosen)) {
        reportChosenSymbolsChanged(shownDescription);
        result = kChosenSymbolsChanged;
        return;
    }
    // Element 0 is a placeholder, so k symbols take a list of k + 1 elements.
    const auto k = static_cast<int32_t>(list.size()) - 1;
    // All symbols are collected before the copy file is touched, so one that cannot be read leaves
    // an existing copy file as it was.
    std::vector<CopiedSymbol> symbols;
    for (int32_t i = 1; i <= k; ++i) {
        // A negative base switches progress off even when a callback is given.
        if (progressBase >= 0 && progress) progress(ProgressPercent(progressBase, progressSpan, i, k));
        CopiedSymbol symbol;
        int32_t error = 0;
        // The record is kept as raw bytes and not decoded here; its length comes from the index
        // entry, not from the object count inside it.
        ReadSymbolData(library->file(), list[static_cast<size_t>(i)], symbol.Entry, symbol.Record,
                       error);
        if (error != 0) {
            ShowMessage("An unknown error has occured while writing symbol data. Unable to contine "
                        "with copy process.",
                        mb::kOk | mb::kIconExclamation);
            result = -1;
            return;
        }
        symbols.push_back(std::move(symbol));
    }
    const int32_t written = WriteCopyFile(copyPath, symbols);
    if (written != 0) {
        // No room for the copy, or a read-only file system, is no other
        // user's doing; what else stands in its way (another user's file or
        // folder, a link) is named.
        std::string problem = writeProblemMessageFor(copyPath, written);
        // A text from writeProblemMessageFor replaces the general message entirely; other
        // obstacles are looked for only when it has none.
        if (problem.empty()) {
            const std::string why = SavePlaceProblem(copyPath);
            problem = std::string("A data file used in the copy process cannot be opened. This may be due to "
                                  "another user accessing the same file.") +
                      (why.empty() ? "" : "\r\r" + why);
        }
        ShowMessage(problem, mb::kOk | mb::kIconExclamation);
        // The error number itself goes back instead of -1, which keeps a failed write apart from a
        // failed read.
        result = written;
    }
}

// Counts up until exists returns false for a candidate; if it never does, the loop does not end. A
// 25-character name is cut to 23 for "_1" and to 22 for "_10", so the result stays at 25. The base
// remains cut from one round to the next, which loses nothing because the suffix never gets
// shorter.
std::string MakeUniqueSymbolName(const std::function<bool(const std::string&)>& exists,
                                 const std::string& name) {
    std::string base = name;
    std::string candidate;
    int32_t n = 0;
    do {
        ++n;
        const std::string suffix = "_" + std::to_string(n);
        if (base.size() + suffix.size() > kNameSize) base.resize(kNameSize - suffix.size());
        candidate = base + suffix;
    } while (exists(candidate));
    return candidate;
}

// Asks the file itself about each candidate, whereas pasting asks a set of keys that also holds
// the names it has just given out.
std::string MakeUniqueSymbolName(const LibraryFile& file, const std::string& name) {
    return MakeUniqueSymbolName(
        [&](const std::string& candidate) {
            int32_t number = 0, error = 0;
            return FindSymbolInLibrary(file, candidate, number, error) != 0;
        },
        name);
}

void PasteSymbolsFromCopyFile(const std::filesystem::path& copyPath,
                              const std::filesystem::path& libraryPath, int32_t d,
                              int32_t progressBase, int32_t progressSpan, int32_t& result,
                              const std::string& shownDescription,
                              const std::filesystem::path& backupFolder,
                              const ProgressReport& progress, const LibraryIndexEntry* before) {
    // Preset to failure so that a plain return below means -1; the other outcomes set their own
    // value.
    result = -1;
    // The target is checked first: nothing is backed up or read for a
    // library that is not whole.
    std::unique_ptr<LibrarySession> library;
    LibraryEditProblem problem;
    const LibraryOpenStatus status = LibrarySession::OpenForEditing(libraryPath, library, &problem);
    if (ReportLibraryEditProblem(status, libraryPath, problem, shownDescription)) return;
    if (status != LibraryOpenStatus::Ok) {
        ShowLibraryInUse(shownDescription, mb::kRetryCancel);
        return;
    }
    // Wraps d and its entry as a list of one symbol, each with a placeholder at element 0, to
    // reuse the check made for copying and deleting.
    if (before && !stillChosen(library->file(), {0, d}, {LibraryIndexEntry{}, *before})) {
        reportChosenSymbolsChanged(shownDescription);
        result = kChosenSymbolsChanged;
        return;
    }
    // Taken before the first shift, so the backup shows the library without any part of the paste.
    BackUpLibrary(library->file(), backupFolder, "Library Before Paste.Slb");

    std::vector<uint8_t> copyBytes;
    if (readWholeFile(copyPath, kMaxCopyFileBytes, copyBytes) != 0) {
        ShowMessage("A data file used in the pasting process is currently in use by another user "
                    "or may be corrupted. Unable to access it at this time.",
                    mb::kRetryCancel | mb::kIconExclamation);
        return;
    }
    std::vector<CopiedSymbol> symbols;
    if (!DecodeCopyFile(copyBytes, symbols)) {
        reportPasteReadError();
        return;
    }
    LibraryFile& file = library->file();
    int32_t error = 0;
    const int32_t e = CountLibrarySymbols(file, error);
    const auto k = static_cast<int32_t>(symbols.size());
    // An empty copy file counts as success and is settled before the library is changed, so there
    // is nothing to commit.
    if (k <= 0) {
        result = 0;
        return;
    }
    int32_t percent = 0, fillError = 0;
    const int32_t fill = GetLibraryFill(file, percent, -1, 0, fillError);
    std::set<std::string> names;
    // The total is stored in 16 signed bits, which makes 32767 the limit: 32760 symbols take 7
    // more but not 8. The error from counting the symbols is also tested here, ahead of the first
    // change.
    if (error != 0 || fillError != 0 || e + k > 32767 || !libraryNames(file, names)) {
        reportPasteReadError();
        return;
    }
    // The sum is formed in 64 bits, and a library filled exactly to its capacity is still
    // accepted.
    if (int64_t{fill} + SumCopyFileObjects(symbols) > kLibraryCapacity) {
        // Only the file name decides, in any letter case; the folder plays no part.
        if (UpperAscii(copyPath.filename().string()) == "DEL_DAT.TMP") {
            const int answer = ShowMessage(
                "The TRASH CAN does not have enough free space to support the number of symbols "
                "that are being deleted.\r\n\r\nSelect OK to continue deleting the symbols without "
                "adding any of them to the TRASH CAN or select CANCEL to end before anything is "
                "deleted.",
                mb::kOkCancel | mb::kIconExclamation | mb::kDefaultButton2);
            // Any answer but OK keeps the -1 set at the top, so going on without room takes an
            // explicit choice.
            if (answer == mb::kIdOk) result = -2;
        } else {
            ShowMessage("The " + cp1252ToUtf8(TrimRightBlanks(shownDescription)) +
                            " library does not have enough free space to support the number of "
                            "symbols that you are trying to paste into it. Remove some of symbols "
                            "from the library or reduce the number of symbols that you are trying "
                            "to paste.",
                        mb::kOk | mb::kIconExclamation);
        }
        return;
    }

    // Room for the new entries at the insertion point, then for the records
    // (the copy file's size less its header, count and entries, plus 94
    // bytes that stay unused) in front of the index header line.
    const int64_t copySize = static_cast<int64_t>(copyBytes.size());
    const int64_t dataEnd = IndexStartPosition(file, error) - IndexEntrySize;
    // A d outside 1..e means appending, and the new entries then go in front of the 2-byte symbol
    // count that ends the file.
    const int64_t insertAt = d > 0 && d <= e ? IndexEntryPosition(file, d, error) : file.size() - 2;
    // The later place is shifted first. insertAt lies behind dataEnd, so opening the entry gap
    // leaves dataEnd valid, while the reverse order would push the index away from the insertAt
    // already computed. The -41 is the net of leaving out the header and count and adding the 94
    // unused bytes.
    const bool opened = error == 0 && ShiftFileTail(file, insertAt, int64_t{IndexEntrySize} * k) &&
                        ShiftFileTail(file, dataEnd, copySize - int64_t{IndexEntrySize} * k - 41);
    const auto total = static_cast<int16_t>(e + k);
    // A write that finds no room, or a read-only file system, is told as
    // such; anything else as the reading it was.
    const auto writeFailed = [&] {
        if (!ReportLibraryWriteProblem(*library, shownDescription)) reportPasteReadError();
    };
    // The old count moved along with the tail, so it is found anew from the file's present end and
    // overwritten with the new total.
    if (!opened || !file.writeValue(file.size() - 2, total)) {
        writeFailed();
        return;
    }
    if (d <= 0 || d > e) d = e + 1;
    // Looked up again because the second shift moved the whole index, which makes insertAt stale.
    // For an append, e + 1 is the first of the new slots.
    int64_t entryAt = IndexEntryPosition(file, d, error);
    int64_t dataAt = dataEnd;
    for (int32_t i = 1; i <= k; ++i) {
        if (progressBase >= 0 && progress) progress(ProgressPercent(progressBase, progressSpan, i, k));
        CopiedSymbol& symbol = symbols[static_cast<size_t>(i - 1)];
        // Stored positions are 1-based: a record written at offset 1000 gets 1001, and
        // ReadSymbolData takes the 1 off again. The position that came with the copy file is
        // replaced.
        symbol.Entry.Position = static_cast<int32_t>(dataAt + 1);
        // Padding goes first, otherwise the suffix would land behind the blanks and they would
        // count toward the 25 characters.
        const std::string trimmed = TrimBlanks(symbol.Entry.Name);
        if (names.count(SymbolNameKey(trimmed)) != 0) {
            symbol.Entry.Name = MakeUniqueSymbolName(
                [&](const std::string& candidate) { return names.count(SymbolNameKey(candidate)) != 0; },
                trimmed);
        }
        // Added at once so that equal names within the copy file are kept apart too: with COIL in
        // the library and no suffixed names yet, two pasted COILs become COIL_1 and COIL_2.
        names.insert(SymbolNameKey(symbol.Entry.Name));
        if (WriteIndexEntry(file, entryAt, symbol.Entry) != 0 ||
            !file.write(dataAt, symbol.Record.data(), symbol.Record.size())) {
            writeFailed();
            return;
        }
        entryAt += IndexEntrySize;
        // Records are laid end to end from dataEnd, so the unused bytes of the gap stay behind the
        // last one.
        dataAt += static_cast<int64_t>(symbol.Record.size());
    }
    if (library->Commit() != 0) {
        writeFailed();
        return;
    }
    result = 0;
}

int32_t DeleteSymbols(const std::filesystem::path& libraryPath, const std::vector<int32_t>& list,
                      int32_t progressBase, int32_t progressSpan, int32_t& currentSymbol,
                      const std::string& shownDescription,
                      const std::filesystem::path& backupFolder, const ProgressReport& progress,
                      const ChosenEntries& chosen, const std::function<bool()>& beforeCommit) {
    std::unique_ptr<LibrarySession> library;
    // A write of the change that finds no room, or a read-only file
    // system, is told as such.
    const auto report = [&] {
        // The session may still be null when opening failed, so it is tested before being asked
        // about a write problem.
        if (library && ReportLibraryWriteProblem(*library, shownDescription)) return -1;
        return ReportDeleteFailure(shownDescription);
    };
    LibraryEditProblem problem;
    const LibraryOpenStatus status = LibrarySession::OpenForEditing(libraryPath, library, &problem);
    if (ReportLibraryEditProblem(status, libraryPath, problem, shownDescription)) return -1;
    if (status != LibraryOpenStatus::Ok) return report();
    if (!stillChosen(library->file(), list, chosen)) {
        reportChosenSymbolsChanged(shownDescription);
        return kChosenSymbolsChanged;
    }
    // Without its backup the delete is refused, and at this point no entry has been taken out yet.
    if (int32_t backupError = 0; !BackUpLibrary(library->file(), backupFolder, kDeleteBackupName, &backupError))
        return ReportDeleteFailure(shownDescription, backupFolder, backupError);

    const auto k = static_cast<int32_t>(list.size()) - 1;
    int32_t current = currentSymbol;
    for (int32_t j = 1; j <= k; ++j) {
        if (progressBase >= 0 && progress) progress(ProgressPercent(progressBase, progressSpan, j, k));
        const int32_t wanted = list[static_cast<size_t>(j)];
        // The list holds numbers from before the delete, but each removal moves later symbols down
        // by one, so the smaller numbers already handled are subtracted. For the list {0, 2, 5, 3}
        // the numbers used are 2, 4 and 2. The numbers must be distinct: a repeated one would hit
        // the symbol that moved into the freed place.
        int32_t number = wanted;
        for (int32_t i = 1; i < j; ++i)
            if (list[static_cast<size_t>(i)] < wanted) --number;
        int32_t error = 0;
        DeleteSymbolEntry(library->file(), number, error);
        if (error != 0) return report();
        // Both numbers refer to the library after the earlier removals. With the list above, a
        // current symbol 6 becomes 5, 4 and then 3. If the current symbol itself is removed, the
        // number stays and names the one that followed it, if there is one.
        if (number < current) --current;
    }
    // Runs as late as possible because its effects outside the library are not undone here; after
    // it only Commit can still fail.
    if (beforeCommit && !beforeCommit()) return -1;
    if (library->Commit() != 0) return report();
    // Handed back only after the commit, so a failed delete leaves the caller's number matching
    // the unchanged library.
    currentSymbol = current;
    return 0;
}

}  // namespace qv::app
