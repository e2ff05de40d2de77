#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/symbols/library_file.h"

namespace qv::app {

enum class LibraryOpenStatus { Ok, Missing, InUse, Invalid, Failed };

// An open symbol library, checked whole before anything is read from it.
//
// Reading holds a shared lock on the file. Editing holds an exclusive lock
// (a second editor, or a reader, is refused as "in use") and works on a
// temporary copy in the library's folder: Commit() flushes the copy and
// renames it over the library, so a failed or abandoned edit leaves the
// library exactly as it was.
class LibrarySession {
public:
    static LibraryOpenStatus OpenForReading(const std::filesystem::path& path,
                                            std::unique_ptr<LibrarySession>& session);
    static LibraryOpenStatus OpenForEditing(const std::filesystem::path& path,
                                            std::unique_ptr<LibrarySession>& session);
    ~LibrarySession();
    LibrarySession(const LibrarySession&) = delete;
    LibrarySession& operator=(const LibrarySession&) = delete;

    LibraryFile& file() { return *work_; }
    const std::filesystem::path& path() const { return path_; }

    // Editing: puts the edited copy in place of the library; 0 or a run-time
    // error number (the library is then unchanged). Reading: does nothing.
    int32_t Commit();

private:
    LibrarySession() = default;

    std::filesystem::path path_;
    std::filesystem::path tempPath_;
    std::unique_ptr<LibraryFile> locked_;  // the library itself, holding the lock
    std::unique_ptr<LibraryFile> copy_;    // the temporary copy while editing
    LibraryFile* work_ = nullptr;
    bool committed_ = false;
};

// "The file '<path>' is either not a valid library file or the file is
// corrupted." (warning).
void ReportInvalidLibrary(const std::filesystem::path& path);

}  // namespace qv::app
