#include "app/core/widgets/number_box.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace qv::app {

void MakeNumberBox(QLineEdit& box) {
    // Editing keys (arrows, Backspace, Delete, Enter) are no text and pass;
    // every character that would enter the text must be a digit.
    box.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &box));
}

}  // namespace qv::app
