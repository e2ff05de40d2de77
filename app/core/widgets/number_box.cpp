#include "app/core/widgets/number_box.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "app/core/widgets/letter_limit.h"

namespace qv::app {

void MakeNumberBox(QLineEdit& box) {
    // Editing keys (arrows, Backspace, Delete, Enter) are no text and pass;
    // every character that would enter the text must be a digit.
    const int32_t limit = StoredLetterLimit(box);
    box.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &box));
    if (limit > 0) LimitStoredLetters(box, limit);
}

}  // namespace qv::app
