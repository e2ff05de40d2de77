#pragma once

#include <QWidget>
#include <cstdint>

class QLabel;

namespace qv::app {

// The borderless window shown while the program starts. A click or a key
// dismisses it early.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    SplashScreen(int32_t servicePack, int32_t& dismissed);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int32_t& dismissed_;
};

}  // namespace qv::app
