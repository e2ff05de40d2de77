#pragma once

// A pair of small arrow buttons beside a number box: up raises, down
// lowers; both repeat while held. A step starts from the number the box
// shows, typed or not, so the box never stands for a number other than
// the one it shows.

#include <QWidget>
#include <cstdint>

class QLineEdit;
class QToolButton;

namespace qv::app {

class SpinButton : public QWidget {
    Q_OBJECT
public:
    // Steps `box` within lowest..highest.
    SpinButton(QLineEdit& box, int32_t lowest, int32_t highest, QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    // The number the box shows after a step.
    void stepped(int32_t value);

private:
    void step(int32_t delta);

    QLineEdit& box_;
    int32_t lowest_;
    int32_t highest_;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

}  // namespace qv::app
