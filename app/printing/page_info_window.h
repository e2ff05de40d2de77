#pragma once

// The small information window: either the sketch of the current printer's
// printable area, in proportion, with its size in whole inches ("Page
// Information"), or the picture that explains a symbol class ("Symbol
// Information").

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

    // Prepares the picture of a symbol class: 0 when ready, 1 (after saying
    // so) when the class has no picture.
    int32_t SymbolInfoSetup(int32_t symbolClass);

    const QImage& picture() const { return picture_; }

private:
    QLabel* picture1_ = nullptr;
    QPushButton* ok_ = nullptr;
    QImage picture_;
};

// Shows the symbol information of a class modally, when it has one.
void RunSymbolInformationWindow(QWidget* parent, int32_t symbolClass);

// "8.0 X 11.0 Inches".
QString PrintableSizeText(int32_t widthInches, int32_t heightInches);

}  // namespace qv::app
