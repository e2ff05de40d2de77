#pragma once

// Text boxes for whole numbers: they take digits and the editing keys only,
// whether typed or pasted.

class QLineEdit;

namespace qv::app {

// Makes the box a number box; its text stays empty or all digits. A typing
// limit the box has (letter_limit.h) stays, over the digits.
void MakeNumberBox(QLineEdit& box);

}  // namespace qv::app
