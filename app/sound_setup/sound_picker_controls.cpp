/*
 * Builds the status line and button row that the sound pickers share; the caller connects the
 * buttons and places the row in its own layout.
 */
#include "app/sound_setup/sound_picker_controls.h"

namespace qv::app {

QLabel* MakeSoundStatusLine(QWidget* parent) {
    auto* status = new QLabel(parent);
    status->setObjectName(QStringLiteral("lblStatus"));
    status->setFrameShape(QFrame::Panel);
    status->setFrameShadow(QFrame::Sunken);
    status->setMinimumHeight(22);
    return status;
}

QHBoxLayout* MakeSoundPickerButtons(QWidget* parent, const QString& playCaption, int minimumWidth,
                                    std::array<QPushButton*, 3>& buttons) {
    const QString captions[3] = {QStringLiteral("Select"), QStringLiteral("Cancel"), playCaption};
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* b = new QPushButton(captions[i], parent);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        // Keeps Enter from pressing whichever of these buttons has the focus.
        b->setAutoDefault(false);
        b->setMinimumWidth(minimumWidth);
        buttons[i] = b;
    }
    // Array order and screen order differ: button 2 stands left of the stretch, 0 and 1 right of
    // it.
    auto* row = new QHBoxLayout;
    row->addWidget(buttons[2]);
    row->addStretch(1);
    row->addWidget(buttons[0]);
    row->addWidget(buttons[1]);
    return row;
}

}  // namespace qv::app
