#pragma once

// The value dialog in its log-size form: the maximum number of lines of the
// simulation log.

#include <QDialog>
#include <cstdint>

class QLineEdit;

namespace qv::app {

class LogSizeDialog : public QDialog {
    Q_OBJECT
public:
    LogSizeDialog(QWidget* parent, int32_t current);
    QLineEdit* entry() const { return entry_; }
    // The number entered, 0 when empty.
    int32_t value() const;

    void accept() override;

private:
    QLineEdit* entry_;
};

// Runs the dialog: the number entered (1..99999), or -1 when cancelled.
int32_t AskLogSize(QWidget* parent, int32_t current);

}  // namespace qv::app
