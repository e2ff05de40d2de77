#pragma once

// Moving symbols between libraries through symbol copy files: copying
// chosen symbols out, pasting a copy file's symbols in, and deleting symbols
// after a backup. Every library is changed through one editing session, so
// an operation either changes the library whole or leaves it as it was.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_file.h"
#include "app/symbols/library/library_index.h"

namespace qv::app {

// The result of a copy, paste or delete refused because the symbol numbers
// chosen no longer name the symbols listed under them (another program
// changed the library meanwhile). Nothing was changed.
inline constexpr int32_t kChosenSymbolsChanged = -3;

// The index entries listed under the numbers chosen, element i for list[i]
// (element 0 unused). Under the library's lock each number must still name
// its entry (name, classes and record); an empty list checks nothing.
using ChosenEntries = std::vector<LibraryIndexEntry>;

// The backup of a library taken before symbols are deleted from it or
// replaced in it, in the work folder's "ModifiedLibrary".
inline constexpr char kDeleteBackupName[] = "Library Before Delete.Slb";

// Writes the library as it stands to folder/name (the folder is made when
// missing), through a temporary file and a rename; false when it failed,
// with the run-time error in `error` (when given).
bool BackUpLibrary(const LibraryFile& library, const std::filesystem::path& folder, const char* name,
                   int32_t* error = nullptr);

// "An unknown error has occured while deleting a symbol from the library
// [<description>]." (an error box); where the delete's backup in
// `backupFolder` failed, why, when a link on its way is not followed or
// the rights refuse it (SavePlaceProblem, refused_links.h). A backup that
// found no room (`backupError`), or a read-only file system, is told as
// such instead, naming the backup (library_edit_problem.h). -1.
int32_t ReportDeleteFailure(const std::string& shownDescription, const std::filesystem::path& backupFolder = {},
                            int32_t backupError = 0);

// Writes symbols list[1..k] (1-based numbers; element 0 ignored) of the
// library into a new copy file. `result` 0 ok, else -1 or the run-time error
// number. `shownDescription` (8-bit, as stored) names the library in messages.
void CopySymbolsToCopyFile(const std::filesystem::path& libraryPath,
                           const std::filesystem::path& copyPath, const std::vector<int32_t>& list,
                           int32_t progressBase, int32_t progressSpan, int32_t& result,
                           const std::string& shownDescription,
                           const ProgressReport& progress = {}, const ChosenEntries& chosen = {});

// Inserts the copy file's symbols before symbol d (after the last when d is
// 0), each with its whole record. A backup of the library is written to
// `backupFolder`/"Library Before Paste.Slb" first. `result`: 0 ok (nothing
// to paste is ok), -1 failed or refused, -2 the copy file is "DEL_DAT.TMP",
// the library has no room and the user chose to go on without it,
// kChosenSymbolsChanged when `before` (the entry listed as symbol d) is given
// and symbol d is no longer that symbol.
void PasteSymbolsFromCopyFile(const std::filesystem::path& copyPath,
                              const std::filesystem::path& libraryPath, int32_t d,
                              int32_t progressBase, int32_t progressSpan, int32_t& result,
                              const std::string& shownDescription,
                              const std::filesystem::path& backupFolder,
                              const ProgressReport& progress = {},
                              const LibraryIndexEntry* before = nullptr);

// name + "_n" for the smallest n >= 1 that `exists` does not know; the name
// is cut from the right so that the candidate has at most 25 characters.
std::string MakeUniqueSymbolName(const std::function<bool(const std::string&)>& exists,
                                 const std::string& name);
// The same against the symbol names of an open library.
std::string MakeUniqueSymbolName(const LibraryFile& file, const std::string& name);

// Deletes symbols list[1..k] (their numbers before the delete) after
// copying the library to `backupFolder`/"Library Before Delete.Slb".
// `currentSymbol` is lowered so that it keeps naming the same symbol.
// `beforeCommit`, when given, runs once the delete is ready to be put in
// place (the library held, the choice checked, the backup written, the
// symbols taken out): what must happen only where the library takes the
// delete (the symbols kept in the TRASH CAN) happens there; false leaves
// the library as it was, with -1 and no word of its own.
// 0 ok; -1, kChosenSymbolsChanged or a run-time error number when nothing
// was deleted.
int32_t DeleteSymbols(const std::filesystem::path& libraryPath, const std::vector<int32_t>& list,
                      int32_t progressBase, int32_t progressSpan, int32_t& currentSymbol,
                      const std::string& shownDescription,
                      const std::filesystem::path& backupFolder,
                      const ProgressReport& progress = {}, const ChosenEntries& chosen = {},
                      const std::function<bool()>& beforeCommit = {});

}  // namespace qv::app
