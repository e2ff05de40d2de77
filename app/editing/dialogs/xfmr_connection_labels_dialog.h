#pragma once

// frmXfmrConnectionLabels ("Transformer Connection Labels"): the seven
// terminal labels of a transformer, typed into boxes that stand at the
// terminals of a picture of its windings.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::app {

class XfmrConnectionLabelsDialog : public QDialog {
    Q_OBJECT
public:
    explicit XfmrConnectionLabelsDialog(QWidget* parent = nullptr);

    // labels[1..7]: slots 1 to 4 the primary terminals, 5 to 7 the
    // secondary's (6 the centre tap); element 0 is not used.
    void Setup(int32_t style, int32_t primaryWindingType, const std::array<QString, 8>& labels);

    int32_t Form_Canceled = 0;
    int32_t PRV_FormLoaded = 0;
    // The box texts when the dialog closed, PRV_Label[1..7].
    std::array<QString, 8> PRV_Label;

    QLineEdit* box(int32_t slot) const { return boxes_[static_cast<size_t>(slot)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void reject() override;

private:
    void enterPressed(int32_t slot);

    std::array<QLabel*, 2> pictures_{};
    std::array<QLineEdit*, 8> boxes_{};
    QPushButton* ok_;
};

}  // namespace qv::app
