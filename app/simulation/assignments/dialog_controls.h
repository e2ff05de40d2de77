#pragma once

// Controls the three set-up dialogs build alike: framed text panels and the
// "Ok", "Cancel" and "Help" buttons in the dialog's lower right corner.

#include <QFrame>
#include <array>

class QLabel;
class QPushButton;

namespace qv::app {

inline constexpr int kDialogButtonWidth = 88;
inline constexpr int kDialogButtonHeight = 28;

// A label framed as a raised or sunken panel.
QLabel* MakePanel(QWidget* parent, const QString& name, const QString& text, QFrame::Shadow shadow,
                  Qt::Alignment alignment = Qt::AlignCenter);

// "Ok", "Cancel", "Help" as SSCommand1(0..2); Enter never presses them.
std::array<QPushButton*, 3> MakeOkCancelHelp(QWidget* parent);
// Puts them in a row that ends `margin` from the right edge of a form.
void PlaceOkCancelHelp(const std::array<QPushButton*, 3>& buttons, int formWidth, int margin, int top);

}  // namespace qv::app
