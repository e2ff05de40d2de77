#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/symbols/library/library_file.h"
#include "app/symbols/library/library_read_refusal.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_stamp.h"
#include "platform/files/save_place.h"

namespace qv::app {

// UserFolderFailed: a library of the shipped folder whose change cannot go
// into the user's folder (user_folder_problem.h). NotWritable: a library
// the user may not write (write_rights.h), or, for root's program, reached
// through a link that another user planted (save_place.h), to be changed;
// or one whose copy for the change finds no room (a full disk, a quota,
// the file size limit).
// LockFailed: a library to be changed whose lock cannot be had for what
// stands at its lock file's name (a link, a folder; qv::FileLock).
enum class LibraryOpenStatus { Ok, Missing, InUse, Invalid, Failed, UserFolderFailed, NotWritable, LockFailed };

struct LibraryEditProblem;

// An open symbol library, checked whole before anything is read from it.
//
// Sessions hold the library's lock (qv::FileLock, on the lock file beside
// it, which a commit's rename leaves in place). Reading holds a shared
// lock, editing an exclusive one (a second editor, or a reader, is refused
// as "in use"), from before the library is read until the session ends.
// The end removes the lock file where no other session or program holds it.
// An edit works on a temporary copy in the library's folder: Commit() checks
// the copy with the library validation, flushes it and renames it over the
// library, so a failed, refused or abandoned edit leaves the library
// exactly as it was.
//
// A path into the shipped data folder is taken as the user has the library
// (library_places.h): reading opens the user's copy when there is one,
// editing works on the user's copy. The lock of the user's copy is taken
// before anything looks for the copy, so of two programs making the first
// change at once the second changes the copy the first one made; the first
// edit works on a copy of the shipped file, which its commit puts in the
// user's place. path() names the file opened (for editing, the file the
// commit writes). An edit works in the place the library's name leads to
// when it is opened (save_place.h): a link of the user's own to a library
// elsewhere stays, and the library it points to is changed.
class LibrarySession {
public:
    // `refusal` (when given) tells why a read failed where neither another
    // program holding the library nor damage is why.
    static LibraryOpenStatus OpenForReading(const std::filesystem::path& path,
                                            std::unique_ptr<LibrarySession>& session,
                                            LibraryReadRefusal* refusal = nullptr);
    // `problem` (when given) tells why, for UserFolderFailed, NotWritable
    // and LockFailed (library_edit_problem.h).
    static LibraryOpenStatus OpenForEditing(const std::filesystem::path& path,
                                            std::unique_ptr<LibrarySession>& session,
                                            LibraryEditProblem* problem = nullptr);
    // Editing exactly that file, wherever it lies: for the tools that make
    // the shipped data itself.
    static LibraryOpenStatus OpenFileForEditing(const std::filesystem::path& path,
                                                std::unique_ptr<LibrarySession>& session,
                                                LibraryEditProblem* problem = nullptr);
    ~LibrarySession();
    LibrarySession(const LibrarySession&) = delete;
    LibrarySession& operator=(const LibrarySession&) = delete;

    LibraryFile& file() { return *work_; }
    const std::filesystem::path& path() const { return path_; }

    // Editing: puts the edited copy in place of the library; 0 or a run-time
    // error number (the library is then unchanged; a copy that the library
    // validation refuses gives kErrDeviceIo; a library that another program
    // may have changed, because the lock file was removed under the
    // session's lock, gives kErrPermissionDenied, as a library in use does,
    // unless the lock could be taken again over the library as opened).
    // Reading: does nothing.
    int32_t Commit();
    // Editing: the system's error of the last write of the edit that
    // failed, on the copy or in the commit's flush and rename (no room for
    // the file among them); 0 while none has.
    int writeError() const;

private:
    LibrarySession() = default;
    static LibraryOpenStatus OpenUserPlaceForEditing(const std::filesystem::path& shipped,
                                                     const std::filesystem::path& place,
                                                     std::unique_ptr<LibrarySession>& session,
                                                     LibraryEditProblem& problem);
    // Makes the temporary copy of the opened library that the edit works on:
    // with the rights of `library` when it is the file the commit replaces,
    // else with its mode; false, with errno, when it cannot be made.
    bool StartCopy(const struct stat& library, bool replacing);
    // Whether the session still holds the library's lock, or took it again
    // over the library as it was opened.
    bool LockStands();

    std::filesystem::path path_;
    qv::SavePlace place_;   // editing: where the library is, held open
    std::string tempName_;  // the copy's name there
    qv::FileLock lock_;
    qv::FileStamp opened_;  // the file the commit replaces, as the edit began
    std::unique_ptr<LibraryFile> library_;  // the library as opened
    std::unique_ptr<LibraryFile> copy_;     // the temporary copy while editing
    LibraryFile* work_ = nullptr;
    bool committed_ = false;
    int renameError_ = 0;
};

// The lock file of a library: "." + its name + ".lock" in its folder
// (qv::lockFileOf), one of its own for every library.
std::filesystem::path LibraryLockPath(const std::filesystem::path& library);

// "The file '<path>' is either not a valid library file or the file is
// corrupted." (warning).
void ReportInvalidLibrary(const std::filesystem::path& path);

}  // namespace qv::app
