#pragma once

// The Print Setup of the PDF printer, the current printer where the system
// has none: the paper size and the orientation of the pages it writes.

#include <QDialog>

class QComboBox;
class QPrinter;
class QRadioButton;

namespace qv::app {

class PdfPageSetupDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the printer's paper and orientation; "Ok" gives them to it.
    PdfPageSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

    void accept() override;

private:
    QPrinter& printer_;
    QComboBox* paper_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
};

// Runs the dialog modally; true when it was left with "Ok".
bool RunPdfPageSetupDialog(QPrinter& printer, QWidget* owner);

}  // namespace qv::app
