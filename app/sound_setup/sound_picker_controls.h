#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace qv::app {

// The sunken status line under the two sound pickers' lists.
QLabel* MakeSoundStatusLine(QWidget* parent);

// Their button row: Command1(0) "Select" and Command1(1) "Cancel" on the
// right, Command1(2), which plays the chosen sound, on the left.
QHBoxLayout* MakeSoundPickerButtons(QWidget* parent, const QString& playCaption, int minimumWidth,
                                    std::array<QPushButton*, 3>& buttons);

}  // namespace qv::app
