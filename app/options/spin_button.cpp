/*
 * Steps the number in a line edit up or down by one and keeps the result within a range; the text
 * of the box is the sole store of the value.
 */
#include "app/options/spin_button.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv::app {

namespace {

QToolButton* arrow(QWidget* parent, Qt::ArrowType type, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(type);
    button->setAutoRepeat(true);
    // Clicking an arrow leaves the keyboard focus where it was, so the number box does not lose
    // it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(16);
    return button;
}

}  // namespace

SpinButton::SpinButton(QLineEdit& box, int32_t lowest, int32_t highest, QWidget* parent)
    : QWidget(parent), box_(box), lowest_(lowest), highest_(highest) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    up_ = arrow(this, Qt::UpArrow, "up");
    down_ = arrow(this, Qt::DownArrow, "down");
    column->addWidget(up_);
    column->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    // As high as the number box beside it.
    setFixedHeight(QLineEdit().sizeHint().height());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SpinButton::step(int32_t delta) {
    // A number outside the range (typed, not yet checked) steps into it.
    const int32_t value = std::clamp(box_.text().toInt() + delta, lowest_, highest_);
    box_.setText(QString::number(value));
    emit stepped(value);
}

}  // namespace qv::app
