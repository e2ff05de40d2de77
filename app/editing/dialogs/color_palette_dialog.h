#pragma once

// frmColorPalette ("Color Palette"): picks the power-flow colour of one
// power point from the sixteen standard colours. The caller sets it up,
// runs it modally and reads Form_Canceled and New_Color_Index.

#include <QDialog>
#include <QString>
#include <cstdint>

#include "app/core/util/drawing_utils.h"

class QLabel;
class QPushButton;

namespace qv::app {

class SwatchPicture;

class ColorPaletteDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColorPaletteDialog(QWidget* parent = nullptr);

    void Setup(const QString& caption, const QString& label, const SwatchLayout& layout, int32_t colourIndex);
    // Draws the swatch grid.
    void SetPalette();

    // 1 when the user cancelled; the colour pressed last, -1 none.
    int32_t Form_Canceled = 0;
    int32_t Form_Loaded = 0;
    int32_t Current_Color_Index = 0;
    int32_t New_Color_Index = -1;

    SwatchPicture* picture() const { return picture_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void swatchPressed(int index);

    QLabel* label_;
    SwatchPicture* picture_;
    QLabel* currentBox_;
    QLabel* newCaption_;
    QLabel* newBox_;
};

}  // namespace qv::app
