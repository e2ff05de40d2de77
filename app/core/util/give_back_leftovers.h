#pragma once

// What a command that gives root's file back to the user leaves in the
// user's folder when it is killed where nothing can catch it (kill -9):
// the folder of root's that it makes there for the file's second name,
// with that second name in it or empty. The user cannot remove it, nor
// see into it; the next command given cleans it up.

#include <sys/stat.h>

#include <filesystem>
#include <vector>

namespace qv::app {

// The name mktemp gives that folder: six letters or digits in place of
// the X's.
inline constexpr char kGiveBackFolderTemplate[] = ".give-back.XXXXXX";

// Whether `path` (`entry`, its lstat) is such a folder: root's, 0700,
// named as mktemp names it, in a folder of the user's (the one running
// the program, not root). Only root can have made it, but any folder of
// root's there that the user renames so is one to every check; what is
// in it cannot be seen, so the cleaning removes nothing in it but what
// the command can have left there (others_files.cpp).
bool IsGiveBackLeftover(const std::filesystem::path& path, const struct stat& entry);

// Those in `folder`, a folder of the user's, by name.
std::vector<std::filesystem::path> GiveBackLeftoversIn(const std::filesystem::path& folder);

}  // namespace qv::app
