#pragma once

// The row of push buttons at the foot of the library dialogs.

#include <QString>
#include <initializer_list>
#include <vector>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace qv::app {

// Buttons named <name>(0), <name>(1), ... with the captions, added to the
// layout; none of them acts on Enter by itself.
std::vector<QPushButton*> AddButtonRow(QWidget* owner, QBoxLayout* layout, const QString& name,
                                       std::initializer_list<const char*> captions);

}  // namespace qv::app
