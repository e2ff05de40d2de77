#pragma once

// The page options of the print preview: page usage, clipping of drawing
// objects, legend, border and border style. The dialog works on copies of
// the five options; the preview takes back what changed.

#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace qv::app {

class AppContext;

struct PrintOptionValues {
    int32_t PageUsage = 1;
    int32_t ClipDrawing = 0;
    int32_t Legend = 0;
    int32_t Border = 0;
    int32_t BorderType = 0;
};

class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    PrintOptionsDialog(AppContext& app, QWidget* parent = nullptr);

    PrintOptionValues values;
    // True unless the dialog was left with "Ok".
    bool canceled() const { return canceled_; }

    // Shows the values on the controls and applies the enabling rules.
    void SetControls();

protected:
    void reject() override;

private:
    void applyEnablingRules();

    AppContext& app_;
    bool canceled_ = false;
    bool hasLegend_ = false;
    std::array<QRadioButton*, 2> usage_{};
    QCheckBox* clip_ = nullptr;
    QGroupBox* legendFrame_ = nullptr;
    std::array<QRadioButton*, 3> legend_{};
    std::array<QLabel*, 2> legendTexts_{};
    std::array<QWidget*, 2> legendPictures_{};
    QWidget* wholeBorderPicture_ = nullptr;
    std::array<QRadioButton*, 3> border_{};
    QLabel* wholeBorderText_ = nullptr;
    std::array<QRadioButton*, 8> style_{};
};

}  // namespace qv::app
