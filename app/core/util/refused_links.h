#pragma once

// Saves into a file the user named, where a symbolic link on the way is one
// that the rule of links does not follow (platform/files/link_rule.h: a
// link that another user made to what is not theirs, or one in a sticky
// folder that all may write): told with the link's name and why, with the
// offer of another name, before anything is written.

#include <filesystem>
#include <string>

namespace qv::app {

// `text` (why the file cannot be saved) and "Yes: save under another
// name. No: do not save."; true when the user takes another name.
bool OfferAnotherName(const std::string& text);

// PlantedLinkMessage (file_problems.h) for the link refused on the way to
// `path`, a file the user may reach through links of theirs; empty where
// none is.
std::string RefusedLinkMessage(const std::filesystem::path& path);

enum class RefusedLinkAnswer { NoneRefused, AnotherName, DoNotSave };

// Whether a save to `path`, a file the user has just chosen, meets a
// refused link; where it does, the link is told with the offer of another
// name, and the answer given.
RefusedLinkAnswer AskAboutRefusedLink(const std::filesystem::path& path);

}  // namespace qv::app
