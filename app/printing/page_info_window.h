#pragma once

// The small window that sketches the current printer's printable area, in
// proportion, with its size in whole inches ("Page Information").

#include <QDialog>
#include <QImage>
#include <cstdint>

class QLabel;
class QPushButton;

namespace qv::app {

class PageInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit PageInfoWindow(QWidget* parent = nullptr);

    // Prepares the sketch of a printable area of `pageWidth` x `pageHeight`
    // printer pixels, `widthInches` x `heightInches` inches.
    void PrinterSetup(int32_t pageWidth, int32_t pageHeight, int32_t widthInches, int32_t heightInches);

    const QImage& picture() const { return picture_; }

private:
    QLabel* picture1_ = nullptr;
    QPushButton* ok_ = nullptr;
    QImage picture_;
};

// "8.0 X 11.0 Inches".
QString PrintableSizeText(int32_t widthInches, int32_t heightInches);

}  // namespace qv::app
