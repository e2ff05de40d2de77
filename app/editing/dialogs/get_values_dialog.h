#pragma once

// frmGetValues: the general number dialog. Its set-up type decides what it
// asks: a counter's preset (1 counting down, 2 counting up), the log's
// maximum lines (3), or the offset by which the labels of the highlighted
// block are renumbered (4, with the choice of wire or terminal boxes).

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::app {

class AppContext;

enum GetValuesSetup : int32_t {
    kCounterDownValue = 1,
    kCounterUpValue = 2,
    kLogSize = 3,
    kRenumberOffset = 4,
};

// What the number box admits: 0 digits, 1 digits and a leading minus sign,
// anything else every character.
enum GetValuesEntry : int32_t { kDigitsOnly = 0, kSignedDigits = 1 };

class GetValuesDialog : public QDialog {
    Q_OBJECT
public:
    explicit GetValuesDialog(AppContext& app, QWidget* parent = nullptr);

    void Setup(int32_t rung, int32_t layer, int32_t col, int32_t setupType, int32_t entryType);

    // The number entered (0 when cancelled), 1 when the second option was
    // chosen, -1 when cancelled.
    int32_t PRV_TextBox = 0;
    int32_t PRV_OptionBoxSelected = 0;
    int32_t PRV_FormCanceled = 0;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void reject() override;

private:
    // Shows the number; at most `limit` characters may be typed, while a
    // longer number shown stays whole.
    void showNumber(const QString& text, int32_t limit);

    AppContext& app_;
    int32_t setupType_ = 0;
    int32_t typingLimit_ = 32767;
    QLabel* caption_;
    QLabel* text_;
    QLineEdit* number_;
    QRadioButton* options_[2];
};

// The text of the number box as a whole number (an empty text or a lone
// minus sign gives 0; a number past the range of the value is held at its
// end).
int32_t WholeNumberOf(const QString& text);

}  // namespace qv::app
