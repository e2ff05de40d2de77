#pragma once

// Saves into a file the user named, where a symbolic link on the way is one
// that the rule of links does not follow (platform/files/link_rule.h: a
// link that another user made to what is not theirs, or one in a sticky
// folder that all may write; on the way of the program's own files through
// its own folders any), or one that leads to no file (a loop, a link to a
// file that does not exist), or the rights refuse the save: told with the
// link's or the file's name and why, in the words every writer shares,
// before anything is written; never as a file in use.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/save_place.h"

namespace qv::app {

// `text` (why the file cannot be saved) and "Yes: save under another
// name. No: do not save."; true when the user takes another name.
bool OfferAnotherName(const std::string& text);

// Why the link `link` (SavePlace::refusedLinkPath) is not followed, in
// the words of file_problems.h: PlantedLinkMessage where another user made
// it; LinkNotFolderMessage where the user running the program did, which
// is refused only on the way of the program's own files through its own
// folders.
std::string LinkRefusalMessage(const std::filesystem::path& link);

// LinkRefusalMessage for the link refused on the way to `path`, a file the
// user may reach through links of theirs, or, with NameLinks::Never, one of
// the program's own; empty where none is.
std::string RefusedLinkMessage(const std::filesystem::path& path, qv::NameLinks links = qv::NameLinks::Follow);

// "The file '<link>' cannot be written: it is a loop of symbolic links."
// (or "it is a link to a file that does not exist"): a save whose place
// could not be had (SavePlace::open gave `openError`) for a link on the
// way to `path` that leads to no file; empty where none does.
std::string BrokenLinkMessage(const std::filesystem::path& path, int openError);

// Why nothing can be saved at `path`: RefusedLinkMessage, BrokenLinkMessage,
// or, for the rights of the file or its folder, CannotWriteMessage
// (file_problems.h). Empty where the save may go ahead; a missing folder or
// a folder under the name is left to the writer's own words.
std::string SavePlaceProblem(const std::filesystem::path& path, qv::NameLinks links = qv::NameLinks::Follow);

// For a writer whose save at `path` failed before it wrote anything: shows
// SavePlaceProblem (OK alone) and gives true; false,
// with nothing shown, where it has none, for the writer's own words.
bool TellSavePlaceProblem(const std::filesystem::path& path, qv::NameLinks links = qv::NameLinks::Follow);

// Asks `choose` for a file to save into, a file the user has just chosen,
// until it names one that can be written (SavePlaceProblem): a refusal is
// told with the offer of another name, and `choose` is asked again. Empty
// where `choose` gave none (the user gave up there) or the user would not
// take another name.
std::string ChooseFileThatCanBeWritten(const std::function<std::string()>& choose);

}  // namespace qv::app
