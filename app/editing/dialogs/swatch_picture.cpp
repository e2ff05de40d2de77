/*
 * Paints a colour grid into an off-screen bitmap and shows a copy of it as the label's pixmap.
 * SetLayout has to come first, since it creates the bitmap that DrawGrid and the mouse handlers
 * draw on. A press reports the swatch hit and outlines it; the release repaints the whole grid,
 * which is how the outline goes away.
 */
#include "app/editing/dialogs/swatch_picture.h"

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>

#include "app/core/util/color_utils.h"
#include "app/core/util/qb_colors.h"
#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

SwatchPicture::SwatchPicture(QWidget* parent) : QLabel(parent), dc_(gfx::createDc()) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCursor(Qt::PointingHandCursor);
}

SwatchPicture::~SwatchPicture() {
    // The bitmap is taken out of the device context before either is deleted.
    gfx::selectBitmap(dc_, 0);
    gfx::deleteObject(dc_);
    if (bitmap_ != 0) gfx::deleteObject(bitmap_);
}

void SwatchPicture::SetLayout(const SwatchLayout& layout) {
    layout_ = layout;
    const int32_t perRow = std::max<int32_t>(layout.PerRow, 1);
    const int32_t columns = std::min<int32_t>(layout.ColorCount, perRow);
    const int32_t rows = std::max<int32_t>(layout.RowCount, 1);
    // The grid with the origin's margin on every side.
    const int32_t width = 2 * layout.XOrigin + columns * layout.Width + (columns - 1) * layout.HorizontalGap;
    // With 2 rows of height 20, a gap of 4 and an origin of 5 this gives 10 + 40 + 4 = 54.
    const int32_t height = 2 * layout.YOrigin + rows * layout.Height + (rows - 1) * layout.VerticalGap;
    gfx::selectBitmap(dc_, 0);
    if (bitmap_ != 0) gfx::deleteObject(bitmap_);
    bitmap_ = gfx::createBitmap(std::max(width, 1), std::max(height, 1));
    gfx::selectBitmap(dc_, bitmap_);
    setFixedSize(width, height);
    DrawGrid();
}

void SwatchPicture::DrawGrid() {
    QImage* image = gfx::dcImage(dc_);
    if (!image) return;
    image->fill(palette().color(QPalette::Window));
    DrawColorSwatches(dc_, layout_);
    outlined_ = false;
    present();
}

void SwatchPicture::present() {
    if (const QImage* image = gfx::dcImage(dc_)) setPixmap(QPixmap::fromImage(*image));
}

void SwatchPicture::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    RUNGCORE_RECT rect{};
    const int32_t index = HitTestSwatchGrid(at.x(), at.y(), layout_, rect);
    // A negative index means no swatch was hit, so nothing is reported or outlined.
    if (index < 0) return;
    emit swatchPressed(index);
    RECTANGLEABS(dc_, rect.Left, rect.Top, rect.Right, rect.Bottom, QBColor(15), 0, 1);
    outlined_ = true;
    present();
}

void SwatchPicture::mouseReleaseEvent(QMouseEvent*) {
    if (outlined_) DrawGrid();
}

}  // namespace qv::app
