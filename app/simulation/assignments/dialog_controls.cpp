/*
 * Builds and places the panels and the button row that the set-up dialogs share. MakeOkCancelHelp
 * creates the buttons without a position, so PlaceOkCancelHelp must follow and can be repeated
 * whenever the form changes size.
 */
#include "app/simulation/assignments/dialog_controls.h"

#include <QLabel>
#include <QPushButton>

namespace qv::app {

QLabel* MakePanel(QWidget* parent, const QString& name, const QString& text, QFrame::Shadow shadow,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | shadow);
    label->setAlignment(alignment);
    return label;
}

std::array<QPushButton*, 3> MakeOkCancelHelp(QWidget* parent) {
    static const char* const kCaptions[3] = {"Ok", "Cancel", "Help"};
    std::array<QPushButton*, 3> buttons{};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = new QPushButton(QString::fromLatin1(kCaptions[i]), parent);
        buttons[i]->setObjectName(QStringLiteral("SSCommand1(%1)").arg(i));
        // A QDialog would otherwise let Enter press one of these buttons.
        buttons[i]->setAutoDefault(false);
    }
    return buttons;
}

void PlaceOkCancelHelp(const std::array<QPushButton*, 3>& buttons, int formWidth, int margin, int top) {
    constexpr int kGap = 8;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Counts back from the right edge: with form width 620 and margin 10, the lefts are 330,
        // 426 and 522, and the last button ends at 610.
        const int fromRight = static_cast<int>(buttons.size() - i) * (kDialogButtonWidth + kGap) - kGap;
        buttons[i]->setGeometry(formWidth - margin - fromRight, top, kDialogButtonWidth, kDialogButtonHeight);
    }
}

}  // namespace qv::app
