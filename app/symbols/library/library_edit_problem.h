#pragma once

// Why a library cannot be opened for a change, where the reason is neither
// another program holding it nor damage: the user's folder for the copies
// of the shipped libraries cannot be made or written (user_folder_problem.h),
// or the library file may not be written (marked read-only, in a folder the
// user may not write), which is refused as any other save is, root
// included, with the file's name and the system's reason.

#include <filesystem>
#include <string>

#include "app/symbols/library/library_session.h"
#include "app/symbols/library/user_folder_problem.h"

namespace qv::app {

struct LibraryEditProblem {
    // UserFolderFailed.
    UserFolderProblem Folder;
    // NotWritable: the file the change would replace and the system's error
    // number; PlantedLink when a link on its way is one that the rule of
    // links does not follow (platform/files/link_rule.h), which `File` then
    // names.
    std::filesystem::path File;
    int FileError = 0;
    bool PlantedLink = false;
    // LockFailed: the lock file and what stands at its name (the error of
    // qv::FileLock::tryLock).
    std::filesystem::path LockFile;
    int LockError = 0;
};

// "The file '<file>' cannot be written: <reason>. Unable to change the
// library [<description>]." (for a planted link: "The file '<file>' is a
// symbolic link that another user made: it is not followed. ...").
std::string LibraryNotWritableText(const LibraryEditProblem& problem, const std::string& description);

// "The library [<description>] cannot be changed: " + LockFileProblem
// (file_problems.h).
std::string LibraryLockFailedText(const LibraryEditProblem& problem, const std::string& description);

// Tells the user why the change of `library` cannot start, for the statuses
// that have a message of their own (Invalid, UserFolderFailed,
// NotWritable, LockFailed, and Missing or Failed where something else than
// a library file stands at its name: "The file '<path>' cannot be read: it
// is a loop of symbolic links. Unable to change the library [<description>].",
// read_problem.h), and gives true; false for the others, which each caller
// tells in its own words. InUse too, where the file may not be read ("The
// file '<path>' cannot be read: you have no permission to read it. Unable to
// change the library [<description>].").
bool ReportLibraryEditProblem(LibraryOpenStatus status, const std::filesystem::path& library,
                              const LibraryEditProblem& problem, const std::string& description);

// A change that failed on a write of its edit (LibrarySession::writeError)
// for want of room or on a read-only file system: told as every writer
// tells them (platform/files/write_problem.h), naming the file the change
// writes, with " Unable to change the library [<description>]."; true when
// told, false, with nothing shown, for the caller's own words.
bool ReportLibraryWriteProblem(const LibrarySession& session, const std::string& description);
// The same for a file written for the change (its backup) whose save gave
// run-time error `error`.
bool ReportLibraryWriteProblem(const std::filesystem::path& file, int32_t error, const std::string& description);

}  // namespace qv::app
