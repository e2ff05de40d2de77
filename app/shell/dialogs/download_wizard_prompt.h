#pragma once

// "Internet Download Wizard": the start-up offer to run the update program.

#include <QDialog>
#include <cstdint>

class QLabel;

namespace qv::app {

class DownloadWizardPrompt : public QDialog {
    Q_OBJECT
public:
    explicit DownloadWizardPrompt(QWidget* parent = nullptr);

    // Fills the texts; `days` is the prompt interval of the third choice.
    void Setup(int32_t setupType, int32_t days);

    // The choice: 0 start now, 1 ask at the next start, 2 ask again in days.
    int32_t PRV_Button = 1;

protected:
    // The close box and Escape ask again at the next start.
    void reject() override;

private:
    QLabel* panels_[7] = {};
};

// The third choice's text for an interval of `days`.
QString WizardLaterText(int32_t days);

}  // namespace qv::app
