#pragma once

// frmXfmrColorPalette ("Transformer Power Flow Colors"): the power-flow
// colours of a transformer's three secondary points, each picked from its
// own swatch grid under its terminal on the picture of the windings.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "app/core/util/drawing_utils.h"

class QFrame;
class QLabel;

namespace qv::app {

class SwatchPicture;

class XfmrColorPaletteDialog : public QDialog {
    Q_OBJECT
public:
    explicit XfmrColorPaletteDialog(QWidget* parent = nullptr);

    void Setup(const QString& caption, const SwatchLayout& layout, int32_t colour0, int32_t colour1,
               int32_t colour2, int32_t style, int32_t primaryWindingType);
    // Draws swatch grid 0..2.
    void SetPalette(int32_t index);

    int32_t Form_Canceled = 0;
    int32_t Form_Loaded = 0;
    // The three colours when the dialog closed.
    int32_t Ret_ColorIndex1 = 0, Ret_ColorIndex2 = 0, Ret_ColorIndex3 = 0;

    SwatchPicture* picture(int32_t index) const { return swatches_[static_cast<size_t>(index)]; }
    QFrame* group(int32_t index) const { return groups_[static_cast<size_t>(index)]; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void reject() override;

private:
    void swatchPressed(int32_t group, int index);

    std::array<QLabel*, 2> pictures_{};
    std::array<QFrame*, 3> groups_{};
    std::array<SwatchPicture*, 3> swatches_{};
    std::array<QLabel*, 3> currentBoxes_{};
    std::array<QLabel*, 3> newCaptions_{};
    std::array<QLabel*, 3> newBoxes_{};
    std::array<int32_t, 3> colours_{};
};

}  // namespace qv::app
