#pragma once

// A pair of small arrow buttons beside a number box: up raises, down
// lowers; both repeat while held.

#include <QWidget>

class QToolButton;

namespace qv::app {

class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void stepUp();
    void stepDown();

private:
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

}  // namespace qv::app
