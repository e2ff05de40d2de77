#pragma once

// Text boxes for numbers: what the user puts in (typed, pasted, dropped)
// is digits, and in a box for decimals one point while the box holds no
// other, in a box for signed numbers a minus sign leading the number;
// blanks around a number put in are left out of it, and a text with a
// blank inside is no number; the editing keys keep their work. A text the
// program shows (a stored value, a minus sign and all) stays as it is, and
// the user may type into it as into any other. The number a box holds is
// read as written (box_number.h).
//
// A box may hold a number of at most so many characters. What is put in is
// judged as the number the box would then hold: leading zeros that would
// take it past that length go ("00012" in a box of three is 12, "0000" is
// 0), and a number still too long is refused whole, the box keeping what it
// showed; it is never cut into another number. A text the program shows is
// shown whole, longer or not; into such a text nothing more may be put, and
// as the user shortens it, the length allowed follows it back down to the
// box's own.
//
// Nothing put in goes without a word: what the box does not take, a key or
// a paste, is told at the box (box_tip.h) with the numbers it takes, the
// box keeping its text. What it takes mended (blanks left out, zeros gone)
// is one step of the box's Undo, as the change the user made.

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;

namespace qv::app {

enum class NumberBoxKind { Whole, Decimal, Signed };

// The words that tell the numbers a box takes, as the box's own refusal of
// a number has them ("Please enter a number from 1 to 99."). They are asked
// for each time they are told: a range that follows the window's choices is
// told as it stands then.
using NumberBoxRange = std::function<std::string()>;

// The range from `lowest` to `highest` in the words of NumberRangeRefusal
// (box_number.h), "rung" or "column" numbers with a kind.
NumberBoxRange NumbersFrom(int64_t lowest, int64_t highest, std::string kind = {});

// A range told in words of the window's own that do not change.
NumberBoxRange RangeInWords(std::string words);

// Makes the box a number box of at most `mostCharacters` characters that
// takes the numbers `range` tells; 0 characters keeps the typing limit the
// box has (letter_limit.h, or its maximum length), if any. The number box
// holds the length itself, a limit given later too (StoredLetterLimit tells
// it): the box's maximum length, which would cut what is put in before it
// is judged, goes.
void MakeNumberBox(QLineEdit& box, NumberBoxKind kind, int32_t mostCharacters, NumberBoxRange range);

// Tells at the box the numbers it takes: for a key that a window's own
// filter kept from a number box.
void TellNumbersTaken(QLineEdit& box);

// Tells the user why the number the box holds is refused (its range) and
// gives the box the keyboard back, its text as the user left it and
// selected, to be typed over.
void RefuseBoxNumber(QLineEdit& box, const std::string& refusal);

}  // namespace qv::app
