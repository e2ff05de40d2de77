#pragma once

// frmSetRungNumber ("Rung Number Options"): the number a rung-number cell
// shows (its grid number, or a number of the user's up to 98000), and the
// font size and justification of all rung numbers.

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::app {

class AppContext;

inline constexpr int32_t kMaximumRungNumber = 98000;

class SetRungNumberDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetRungNumberDialog(AppContext& app, QWidget* parent = nullptr);

    void Setup(int32_t rung, int32_t layer, int32_t col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void optionClicked(int32_t option);
    // False (after saying so) when the typed number is above the maximum.
    bool numberAllowed();
    void okClicked();

    AppContext& app_;
    int32_t rung_ = 0, layer_ = 0, col_ = 0;
    QRadioButton* auto_;
    QRadioButton* specific_;
    QLineEdit* number_;
    QComboBox* sizes_;
    QRadioButton* left_;
    QRadioButton* right_;
    QPushButton* cancel_;
};

}  // namespace qv::app
