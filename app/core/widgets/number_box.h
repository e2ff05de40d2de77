#pragma once

// Text boxes for numbers: what the user puts in (typed, pasted, dropped)
// is digits, and in a box for decimals one point while the box holds no
// other; the editing keys keep their work. A text the program shows (a
// stored value, a minus sign and all) stays as it is, and the user may
// type into it as into any other.

class QLineEdit;

namespace qv::app {

enum class NumberBoxKind { Whole, Decimal };

// Makes the box a number box. A typing limit the box has (letter_limit.h)
// stays, over the digits.
void MakeNumberBox(QLineEdit& box, NumberBoxKind kind = NumberBoxKind::Whole);

}  // namespace qv::app
