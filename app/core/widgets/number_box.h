#pragma once

// Text boxes for numbers: what the user puts in (typed, pasted, dropped)
// is digits, and in a box for decimals one point while the box holds no
// other; blanks around a number pasted are left out of it; the editing
// keys keep their work. A text the program shows (a stored value, a minus
// sign and all) stays as it is, and the user may type into it as into any
// other. The number a box holds is read as written (box_number.h).

#include <string>

class QLineEdit;

namespace qv::app {

enum class NumberBoxKind { Whole, Decimal };

// Makes the box a number box. A typing limit the box has (letter_limit.h)
// stays, over the digits.
void MakeNumberBox(QLineEdit& box, NumberBoxKind kind = NumberBoxKind::Whole);

// Tells the user why the number the box holds is refused (its range) and
// gives the box the keyboard back, its text as the user left it and
// selected, to be typed over.
void RefuseBoxNumber(QLineEdit& box, const std::string& refusal);

}  // namespace qv::app
