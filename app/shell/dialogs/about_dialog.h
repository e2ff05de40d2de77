#pragma once

// The about window, for the program itself and for the tutorial player.

#include <QDialog>
#include <cstdint>

class QLabel;
class QFrame;
class QPushButton;

namespace qv::app {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    // type 0: the program (with its service pack), 1: the tutorial player.
    void Setup(int32_t type, int32_t servicePack);

private:
    QFrame* frame_ = nullptr;
    QLabel* panels_[3] = {};
    QFrame* line_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The version line of the program's about window.
QString AboutVersionLine(int32_t type, int32_t servicePack);

// A window handle kept while the window is loaded (0 otherwise).
extern QWidget* AboutWindowHandle;

}  // namespace qv::app
