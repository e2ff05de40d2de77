#pragma once

// Folders and files of the user's that this program may not write because
// another user owns them: what root's program left in the user's work
// folder (an older version made its folders and files there as root's).
// The user is told whose they are and how to have them back, instead of
// the system's bare "Permission denied".

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/save_place.h"

namespace qv::app {

// `path` itself, where it stands, else the folder it is in: the first of
// them that belongs to another user and that this program may not write.
// A link belongs to whoever made it: another user's link is theirs, the
// user's own link is never in the way. Where a save of `path` (taking
// links as `links` says, save_place.h) follows the user's own link, what
// it leads to is found instead, but only where root's program may have
// made it for the user: root's, of the link's own name, in a folder of
// the user's, with no second name; the path found is then the one it
// leads to, without links. Empty where neither is (root's program may
// write anything).
std::filesystem::path OthersInTheWay(const std::filesystem::path& path, NameLinks links = NameLinks::Follow);

// "the folder '<folder>' belongs to root, not to you" (or "the file", "the
// symbolic link"),
// for a path OthersInTheWay found; "it belongs to root, not to you" where
// that is the path `named` that the words around it name already.
std::string BelongsToAnotherText(const std::filesystem::path& found, const std::filesystem::path& named = {});

// The command that gives the paths of root's back to the user running the
// program (chown to "<you>:", or "<uid>:<gid>" for an id without a name):
// one for each, a line ("\n") each, each name made absolute
// and quoted for the shell. Root's program is the only one that can have
// made them; a path of another user's gets none. Each acts only on the
// very folder or file seen now, by its device, inode, owner and time of
// last write, whatever the user exchanges on its path before or while it
// runs, and changes nothing otherwise; however it is stopped, it leaves
// nothing of its own but what a kill -9 leaves (give_back_leftovers.h).
// The first command for a file in a folder cleans up what such kills left
// there; such a folder elsewhere gets a command that cleans it up alone.
// Empty where no path is root's.
std::string GiveBackCommand(const std::vector<std::filesystem::path>& found);

// What the user can do about the paths: "To give it back to you, run as
// root:" and GiveBackCommand ("them", for several) in a paragraph of its
// own, which a triple click in the message takes whole; empty where that
// is.
std::string GiveBackText(const std::vector<std::filesystem::path>& found);

// Why `path` cannot be written, for a refusal by the rights (errno
// `error`) of a save that takes links as `links` says: BelongsToAnotherText
// where another user's file or folder is in the way (OthersInTheWay), else
// the system's reason.
std::string WriteRefusalReason(const std::filesystem::path& path, int error, NameLinks links = NameLinks::Follow);
// For the same refusal, GiveBackText for what of root's is in the way, as
// the paragraphs that end the message; empty where none is.
std::string GiveBackParagraphs(const std::filesystem::path& path, int error, NameLinks links = NameLinks::Follow);

// A folder or file of the program's in the user's work folder, and what is
// lost while the program may not write it.
struct ProgramsPlace {
    std::filesystem::path Path;
    std::string Lost;
    // A folder whose files, below it too, may each be another user's (the
    // library copies).
    bool FilesToo = false;
    // How the program's saves there take links (the program's own files:
    // Never).
    NameLinks Links = NameLinks::Follow;
};

// One note of every place (and, for a folder, every file in it) that
// another user's is in the way of, and of every folder that a killed
// give-back command left where the places' files stand: "The Quellorvane
// cannot write some of your own folders and files, because they belong to
// another user: ...", ending with GiveBackCommand where some are root's.
// Empty where none is.
std::string OthersInTheWayNote(const std::vector<ProgramsPlace>& places);

}  // namespace qv::app
