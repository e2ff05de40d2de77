#pragma once

// A plain user's home with root's files and folders in it, a folder of the
// system's beside it, and how the user's program tells them and root runs
// the command it gives: for the tests of that command.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/core/util/others_files.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace qv::test::give_back {

namespace fs = std::filesystem;

// The plain user's home with their work folder and dotfiles, and a folder
// of the system's (root's) that holds a file and a folder of every name
// root's program or a killed give-back command may have left in them.
struct Place {
    fs::path top, home, work, dotfiles, system;
};

// The name of a folder as a give-back command's mktemp names it.
inline const std::string kLeftoverName = ".give-back.Ab12Cd";

// Root's file or folder (0700, with a file in it) at `path`.
inline bool roots(const fs::path& path, bool folder) {
    if (!folder) {
        writeBytes(path, "root's");
        return giveRights(path, {0, 0, 0644});
    }
    fs::create_directory(path);
    writeBytes(path / "Quellorvane.INI", "root's");
    return giveRights(path / "Quellorvane.INI", {0, 0, 0644}) && giveRights(path, {0, 0, 0700});
}

// What a give-back command that a kill stopped leaves in `folder`: its
// folder of root's (0700), holding the second name it took of `file`, or
// nothing where `file` is empty.
inline bool leftover(const fs::path& folder, const fs::path& file) {
    const fs::path left = folder / kLeftoverName;
    return ::mkdir(left.c_str(), 0700) == 0 && ::chmod(left.c_str(), 0700) == 0 &&
           (file.empty() || ::link(file.c_str(), (left / "f").c_str()) == 0);
}

inline bool makePlace(const fs::path& top, Place& at) {
    at.top = top;
    at.home = makePlainUsersFolder(top, "user");
    if (at.home.empty()) return false;
    at.work = at.home / "qvhome";
    at.dotfiles = at.home / "dotfiles";
    at.system = top / "system";
    for (const fs::path& folder : {at.work, at.dotfiles}) {
        fs::create_directory(folder);
        if (!giveRights(folder, {kPlainUser, kPlainGroup, 0755})) return false;
    }
    for (const fs::path& folder : {at.system, at.system / "qvhome", at.system / "dotfiles"}) {
        fs::create_directory(folder);
        if (!giveRights(folder, {0, 0, 0755})) return false;
    }
    return roots(at.system / "qvhome" / "autosave.tmp", false) && roots(at.system / "qvhome" / "config", true) &&
           roots(at.system / "dotfiles" / "Quellorvane.INI", false) &&
           leftover(at.system / "qvhome", {}) && roots(at.system / "qvhome" / kLeftoverName / "f", false);
}

// The rights of everything in `folder`, the folder too, without links.
inline std::map<fs::path, FileRights> rightsIn(const fs::path& folder) {
    std::map<fs::path, FileRights> rights{{folder, rightsOf(folder)}};
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_symlink()) rights[entry.path()] = rightsOf(entry.path());
    return rights;
}

// What the plain user's program says of `place` (the name it writes).
inline std::string toldOf(const Place& at, const fs::path& place) {
    const fs::path out = at.home / "told.txt";
    const int child = runAsUser(kPlainUser, kPlainGroup, {}, [&] {
        writeBytes(out, qv::app::OthersInTheWayNote({{place, "lost"}}));
        return 0;
    });
    EXPECT_EQ(child, 0);
    const std::string told = readBytes(out);
    fs::remove(out);
    return told;
}

// The command that ends a note: its last paragraph.
inline std::string commandOf(const std::string& note) {
    const size_t at = note.rfind("\r\r");
    return at == std::string::npos ? std::string() : note.substr(at + 2);
}

// Runs a command in root's shell, from `folder`; its exit status.
inline int runAsRoot(const std::string& command, const fs::path& folder) {
    const std::string line = "cd '" + folder.string() + "' && " + command;
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Does as the plain user; false where they cannot.
inline bool asTheUser(const std::function<bool()>& body) {
    return runAsUser(kPlainUser, kPlainGroup, {}, [&] { return body() ? 0 : 1; }) == 0;
}

// The names in `folder` that a command left there.
inline std::vector<std::string> leftIn(const fs::path& folder) {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".give-back", 0) == 0) left.push_back(entry.path().filename());
    return left;
}

}  // namespace qv::test::give_back
