#pragma once

// Reading, listing and removing symbol library files, each by the rule of
// links that saves take (platform/files/link_rule.h, applied by SavePlace):
// every link on the way to a library or a library folder, and one at its
// name, is followed only where a save there would follow it, whoever runs
// the program. Root's program with a user's work folder thus reads, lists
// and removes nothing of root's through a link that user put at "Symbol
// Libraries", and tells that link as a save tells it; the user's own link to
// a folder of theirs leads every program there.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv::app {

// Opens the library file `file` to read: a regular file only, and the open
// never waits. 0 with `fd`, or the run-time error number (53 or 76 missing,
// 70 no permission, 75 not a regular file, ...), with `refusedLink` the link
// that the rule does not follow where that was why (70).
int32_t OpenLibraryToRead(const std::filesystem::path& file, int& fd,
                          std::filesystem::path* refusedLink = nullptr);

// Why the library file `file` cannot be read, before a byte of it is: the
// run-time error (as readProblemOf, read_problem.h: 7 for a file too large
// to be a library), with `why` the words every reader shares: "The file
// '<path>' cannot be read: you have no permission to read it." or the
// refused link's (refused_links.h: "The file '<link>' is a symbolic link
// that another user made: it is not followed."); `why` is empty for a file
// that can be read, or where nothing stands at the name. `retryHelps`
// (when given): the file may become readable as it stands (its rights),
// where anything else stays in the way until it is replaced.
int32_t LibraryReadProblem(const std::filesystem::path& file, std::string& why, bool* retryHelps = nullptr);

// The library file's description from its header (kind 3, as
// CheckFileHeader): -1 with `description`; 0 for a file that is no
// library, or that cannot be read, with `why` telling the latter as
// LibraryReadProblem does. Nothing is asked.
int32_t ReadLibraryHeader(const std::filesystem::path& file, std::string& description, std::string& why);

// The names in the library folder `folder`, in the order the folder gives
// them; none where it cannot be read (missing, a link to nothing), and none
// with `refusedLink` where the rule refuses a link on the way to it.
std::vector<std::string> NamesInLibraryFolder(const std::filesystem::path& folder,
                                              std::filesystem::path* refusedLink = nullptr);

// The file of that name in the folder, the name matched in any case.
std::optional<std::filesystem::path> FindInLibraryFolder(const std::filesystem::path& folder,
                                                         const std::string& name);

// Whether a regular file stands at `file`, reached by the rule.
bool LibraryFileStands(const std::filesystem::path& file);

// The size of the regular file at `file`, reached by the rule; -1 where
// there is none.
int64_t LibraryFileSize(const std::filesystem::path& file);

// Removes the library file `file` from the folder the rule leads to (a
// link at its name goes itself, never what it leads to): 0, or the errno
// value, EACCES with `refusedLink` where the rule refuses a link on the way.
int RemoveLibraryEntry(const std::filesystem::path& file, std::filesystem::path& refusedLink);

}  // namespace qv::app
