#pragma once

// The proportional picture of a diagram's shape in the size dialog: a white
// sheet with a drop shadow, its column count above and its rung count
// down the left side. Everything is measured in twips of the picture.

#include <QImage>
#include <cstdint>

#include "engine/rungcore.h"

class QFont;

namespace qv::app {

struct SizePreviewLayout {
    int32_t Left = 0, Top = 0;      // the sheet's top-left corner
    int32_t Width = 0, Height = 0;  // the sheet
    int32_t Shadow = 60;            // offset of the shadow
};

// Where the sheet of a diagram of columns x rungs goes in a picture of
// width x height twips, cells measured by the window's symbol size record.
SizePreviewLayout LayoutSizePreview(int32_t columns, int32_t rungs, const SYMBOLSIZE& size, int32_t width,
                                    int32_t height);

// Paints the whole preview onto `picture` (one pixel per 15 twips of a
// picture of width x height twips), cleared to `background` first.
void PaintSizePreview(QImage& picture, const QColor& background, const QFont& font, int32_t columns,
                      int32_t rungs, const SYMBOLSIZE& size, int32_t width, int32_t height);

}  // namespace qv::app
