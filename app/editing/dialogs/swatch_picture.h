#pragma once

// The grid of the sixteen standard colours the palette dialogs offer. A
// press picks the swatch under it (outlined in white while the button is
// down); the release draws the grid again.

#include <QLabel>
#include <cstdint>

#include "app/core/util/drawing_utils.h"

namespace qv::app {

class SwatchPicture : public QLabel {
    Q_OBJECT
public:
    explicit SwatchPicture(QWidget* parent = nullptr);
    ~SwatchPicture() override;
    SwatchPicture(const SwatchPicture&) = delete;
    SwatchPicture& operator=(const SwatchPicture&) = delete;

    // Takes the layout and sizes the picture to the grid with its margins.
    void SetLayout(const SwatchLayout& layout);
    const SwatchLayout& swatchLayout() const { return layout_; }
    // Draws the grid on the button-face colour.
    void DrawGrid();

signals:
    void swatchPressed(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void present();

    SwatchLayout layout_{};
    int32_t dc_ = 0;
    int32_t bitmap_ = 0;
    bool outlined_ = false;
};

}  // namespace qv::app
