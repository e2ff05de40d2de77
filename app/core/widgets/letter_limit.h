#pragma once

// A typing limit on a line box whose text is stored one byte a letter. The
// box's own maximum length counts a combining mark as a character of its
// own, so a letter pasted as "e" + U+0301 would take two places and a paste
// that fits would be cut; this limit counts the stored letters instead. What
// is typed or pasted past it is cut at its end, as the box's own would be.
// A tab pasted or dropped into the box becomes a blank (stored_letters.h).

#include <cstdint>

class QLineEdit;

namespace qv::app {

// Holds the box to `letters` stored letters, in place of its maximum length.
void LimitStoredLetters(QLineEdit& box, int32_t letters);

// The box's limit; 0 when it has none.
int32_t StoredLetterLimit(const QLineEdit& box);

}  // namespace qv::app
