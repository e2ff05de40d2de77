#pragma once

// Typed texts are stored in Windows-1252, which has no place for most
// letters of other scripts (Cyrillic, Greek, Japanese): each such character
// becomes "?". Every place that stores a typed text tells the user first,
// once for the edit, which characters that happens to.

#include <string>
#include <string_view>

namespace qv::app {

// The message naming the characters of a UTF-8 text that cannot be kept;
// empty when every character can.
std::string UnkeptCharactersMessage(std::string_view text);

// Shows that message (warning icon, OK) when the text has such characters,
// after a mouse button held down was let go; true when it was shown. The
// caller stores the text as before.
bool TellUnkeptCharacters(std::string_view text);

// The same for a text that the user may offer again unchanged (Ok pressed
// again after a refusal): told once for each text, `toldFor` keeping the
// text last told of.
void TellUnkeptCharactersOnce(const std::string& text, std::string& toldFor);

}  // namespace qv::app
