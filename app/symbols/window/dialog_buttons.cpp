/*
 * Builds a row of push buttons from a list of captions and returns them in the same order, so
 * callers connect them by index.
 */
#include "app/symbols/window/dialog_buttons.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace qv::app {

std::vector<QPushButton*> AddButtonRow(QWidget* owner, QBoxLayout* layout, const QString& name,
                                       std::initializer_list<const char*> captions) {
    auto* row = new QHBoxLayout;
    std::vector<QPushButton*> buttons;
    for (const char* caption : captions) {
        auto* button = new QPushButton(caption, owner);
        button->setObjectName(QString("%1(%2)").arg(name).arg(buttons.size()));
        // Push buttons in a QDialog are auto-default unless told otherwise; a caller that wants
        // Enter to work calls setDefault.
        button->setAutoDefault(false);
        row->addWidget(button);
        buttons.push_back(button);
    }
    layout->addLayout(row);
    return buttons;
}

}  // namespace qv::app
