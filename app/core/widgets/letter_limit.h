#pragma once

// A typing limit on a line box whose text is stored one byte a letter. The
// box's own maximum length counts a combining mark as a character of its
// own, so a letter pasted as "e" + U+0301 would take two places and a paste
// that fits would be cut; this limit counts the stored letters instead. What
// is typed or pasted past it is cut at its end, as the box's own would be.
// A tab pasted or dropped into the box becomes a blank (stored_letters.h).
//
// The limit is on typing only: a text the program puts in the box (a value
// as stored, whatever its length) is shown whole, so a box left as it was
// shown still shows the stored value and can keep it byte for byte. In such
// a longer text the user may type nothing more; as the user shortens it,
// the limit follows it back down to its own.

#include <QValidator>
#include <cstdint>

class QLineEdit;

namespace qv::app {

// Rules of what may be put in a box that hold its text to a length
// themselves (a number box judges the number a paste would make, where a
// cut would make another): the limit is handed to them, and nothing is cut.
class LengthHoldingRules : public QValidator {
public:
    using QValidator::QValidator;
    virtual void holdToLength(int32_t letters) = 0;
    virtual int32_t heldLength() const = 0;
};

// Holds the box to `letters` stored letters, in place of its maximum length.
// A validator the box has (its rules of what may be typed) goes on checking
// what is typed, after the cut; rules that hold the length themselves take
// the limit over.
void LimitStoredLetters(QLineEdit& box, int32_t letters);

// The box's limit; 0 when it has none.
int32_t StoredLetterLimit(const QLineEdit& box);

}  // namespace qv::app
