#pragma once

// Saves into a file the user named, where a symbolic link on the way is one
// that the rule of links does not follow (platform/files/link_rule.h: a
// link that another user made to what is not theirs, or one in a sticky
// folder that all may write; on the way of the program's own files through
// its own folders any): told with the link's name and why, with the offer
// of another name, before anything is written.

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

// Asks `choose` for a file to save into, a file the user has just chosen,
// until it names one that meets no refused link: a refused link is told
// with the offer of another name, and `choose` is asked again. Empty where
// `choose` gave none (the user gave up there) or the user would not take
// another name.
std::string ChooseFileBesideRefusedLinks(const std::function<std::string()>& choose);

}  // namespace qv::app
