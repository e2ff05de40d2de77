#pragma once

// Why a library could not be opened to read, where neither another program
// holding it nor damage is why: in the words every reader shares, so that
// no reader tells a file it may not read, or one whose lock file finds no
// room, as a library in use.

#include <string>

namespace qv::app {

struct LibraryReadRefusal {
    // "The file '<path>' cannot be read: you have no permission to read it."
    // (or: it is a folder, a loop of symbolic links, a link to a file that
    // does not exist, too large; read_problem.h), the refused link's words
    // (refused_links.h), no room (a full disk, the quota) that names the
    // library where its lock file found none (write_problem.h), or what
    // stands at the lock file's name (file_problems.h). Empty where none of
    // them is why.
    std::string Why;
    // Asking again can help: the rights or the room may change while the
    // file stays as it is. What stands in the library's place stays until
    // it is replaced.
    bool RetryCanHelp = false;
};

// Shows `sentence` (the reader's own words for a library it cannot read)
// with the refusal's words, in place of the reader's "in use", which it is
// not: Retry and Cancel where asking again can help, else OK alone. True
// where the user chose Retry.
bool AskAgainAfterReadRefusal(const LibraryReadRefusal& refusal, const std::string& sentence);

}  // namespace qv::app
