/*
 * Draws a frame in two stages: first a small picture with one pixel per unit, then that picture
 * enlarged tenfold with grid lines on top. Handles are worked out in units and turned into grid
 * pixels, where unit n covers pixels 10n to 10n + 9. Finding the object under a unit uses real
 * drawing too: ObjectProbe shifts each shape so that the unit falls on its single pixel and looks
 * whether that pixel changed.
 */
#include "app/symbol_editor/editor_pictures.h"

#include <QImage>
#include <QPainter>

#include "app/core/util/qb_colors.h"
#include "app/core/util/record_converters.h"
#include "engine/rungcore.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

constexpr int32_t kDarkGrey = QBColor(8);
constexpr int32_t kTextFrame = QBColor(6);
constexpr int32_t kCentreLines = QBColor(4);
constexpr int32_t kProbeInk = 0x0000FF;  // red, any colour but black

void fillImage(int32_t dc, int32_t colour) {
    if (QImage* img = gfx::dcImage(dc)) img->fill(BgrRgb(colour));
}

}  // namespace

void DrawFramePicture(int32_t dc, const SYMBOLDRAWEDITARRAY& objects, int32_t frame, int32_t view) {
    if (gfx::DeviceContext* context = gfx::deviceContext(dc)) context->setRasterOp(gfx::RasterOp::Copy);
    fillImage(dc, kEditorPictureBackground);
    for (int32_t i = 1; i <= objects.upperBound(); ++i) {
        const SYMBOLDRAWEDIT_PACKED& packed = *objects.at(i);
        if (packed.Group != frame || packed.Flags != view) continue;
        // The group box and dragged objects stay out of the picture, and so out of the enlarged
        // grid made from it.
        if (packed.Status == 4 || packed.Status == 8) continue;
        SYMBOLDRAWEDIT object = UnpackSymbolDrawEditRecord(packed);
        // Text boxes are handled apart, before the recolouring below: their FillColor holds
        // characters, and writing dark grey over it would change the text. Selection shows in the
        // colour of their frame instead.
        if (object.Type == 10) {
            DRAWSYMBOLTEXT(dc, object.X1, object.Y1, object.X2, object.Y2, 0, object.FontSize,
                           object.ForeColor, object.FillColor, 1.0f);
            RECTANGLEABS(dc, object.X1, object.Y1, object.X2, object.Y2,
                         object.Status != 0 ? kDarkGrey : kTextFrame, 0, 1);
            continue;
        }
        // This recolours the unpacked copy; the object in the array keeps its colours.
        if (object.Status != 0) object.ForeColor = object.FillColor = kDarkGrey;
        DRAWOBJECT(dc, &object, 0, 0, 1.0f, 1, 1, 0);
    }
}

void DrawGrid(int32_t gridDc, int32_t gridUnits) {
    const int32_t extent = 10 * gridUnits + 1;
    for (int32_t k = 0; k <= gridUnits; ++k) {
        // The last pixel of each ten-pixel cell: unit 0 covers 0 to 9 and has its line at 9.
        const int32_t at = 10 * k + 9;
        LINEABS(gridDc, at, 0, at, extent - 1, kDarkGrey, 0, 1);
        LINEABS(gridDc, 0, at, extent - 1, at, kDarkGrey, 0, 1);
    }
    // With 31 units the centre is unit 15, covering pixels 150 to 159, and the lines fall at 149
    // and 159.
    const int32_t c = gridUnits / 2;
    for (const int32_t at : {10 * c - 1, 10 * c + 9}) {
        LINEABS(gridDc, at, 0, at, extent - 1, kCentreLines, 0, 1);
        LINEABS(gridDc, 0, at, extent - 1, at, kCentreLines, 0, 1);
    }
}

void RenderGridFromPicture(int32_t pictureDc, int32_t gridDc, int32_t gridUnits) {
    const QImage* picture = gfx::dcImage(pictureDc);
    QImage* grid = gfx::dcImage(gridDc);
    if (!picture || !grid) return;
    if (gfx::DeviceContext* context = gfx::deviceContext(gridDc)) context->setRasterOp(gfx::RasterOp::Copy);
    {
        QPainter painter(grid);
        // Source mode replaces the old grid pixels outright instead of blending with them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int32_t y = 0; y < picture->height() && y < gridUnits; ++y)
            for (int32_t x = 0; x < picture->width() && x < gridUnits; ++x)
                painter.fillRect(10 * x, 10 * y, 10, 10, QColor::fromRgb(picture->pixel(x, y)));
    }
    // Called after the painter's block has closed, since the lines go onto the same image and
    // would otherwise be covered by the blocks.
    DrawGrid(gridDc, gridUnits);
}

// Each tick is a line across the whole frame that sticks out on both sides. Tick 1 lies 5 pixels
// from the frame's edge, the middle of the first unit; tick 5 lies at 45 and reaches 8 instead of
// 5.
void DrawGridRulers(int32_t dc, const QRect& frame, int32_t gridUnits, int32_t background) {
    fillImage(dc, background);
    for (int32_t i = 1; i <= gridUnits; ++i) {
        const int32_t reach = i % 5 == 0 ? 8 : 5;
        const int32_t x = frame.left() + 5 + 10 * (i - 1);
        const int32_t y = frame.top() + 5 + 10 * (i - 1);
        LINEABS(dc, x, frame.top() - reach, x, frame.bottom() + reach, 0, 0, 1);
        LINEABS(dc, frame.left() - reach, y, frame.right() + reach, y, 0, 0, 1);
    }
}

RESIZEHANDLESET EditorHandles(const SYMBOLDRAWEDIT_PACKED& object) {
    RESIZEHANDLESET handles{};
    GETRESIZEHANDLEXYS(&handles, object.Type, object.X1, object.Y1, object.X2, object.Y2, 8, 8, 0, 0);
    for (int k = 1; k <= 8; ++k) {
        if (handles.Present[k] != 1) continue;
        RUNGCORE_RECT& r = handles.Rect[k];
        // The engine's squares lie around x - 3 .. x + 4 (right and bottom
        // left out); in grid pixels they fill the unit's cell 10x + 1 .. 10x + 8.
        const int32_t left = r.Left, top = r.Top;
        // For a handle on unit 12 the engine's left is 9, which gives 121 to 129 with the right
        // edge left out, so the grid lines at 119 and 129 stay visible.
        r = {10 * left + 31, 10 * top + 31, 10 * left + 39, 10 * top + 39};
    }
    return handles;
}

void DrawEditorHandles(int32_t gridDc, const SYMBOLDRAWEDIT_PACKED& object) {
    // Taken from the object in units, not from the pixel copy below, because EditorHandles does
    // its own scaling by ten.
    const RESIZEHANDLESET handles = EditorHandles(object);
    // The outline of a box runs through the centres of its corner units.
    SYMBOLDRAWEDIT_PACKED inPixels = object;
    const RUNGCORE_POINT a = UnitCentre({object.X1, object.Y1});
    const RUNGCORE_POINT b = UnitCentre({object.X2, object.Y2});
    inPixels.X1 = static_cast<int16_t>(a.X);
    inPixels.Y1 = static_cast<int16_t>(a.Y);
    inPixels.X2 = static_cast<int16_t>(b.X);
    inPixels.Y2 = static_cast<int16_t>(b.Y);
    DRAWRESIZEHANDLES(gridDc, &inPixels, &handles, 0, 0, 0);
}

int32_t EditorHandleHotSpot(const SYMBOLDRAWEDIT_PACKED& object, RUNGCORE_POINT pixel) {
    const RESIZEHANDLESET handles = EditorHandles(object);
    const SYMBOLDRAWEDIT unpacked = UnpackSymbolDrawEditRecord(object);
    return GETRESIZEHANDLEHOTSPOT(&handles, &pixel, &unpacked, 0, 0, 0, 0);
}

ObjectProbe::ObjectProbe() {
    dc_ = gfx::createDc();
    bitmap_ = gfx::createBitmap(1, 1);
    gfx::selectBitmap(dc_, bitmap_);
}

ObjectProbe::~ObjectProbe() {
    // The bitmap is deselected first so that it is no longer in use by the context when the two
    // are deleted.
    gfx::selectBitmap(dc_, 0);
    gfx::deleteObject(dc_);
    gfx::deleteObject(bitmap_);
}

// Goes from the last object to the first, so where shapes overlap the one drawn on top is found.
// The pixel is blackened only once: an object that misses leaves it black, and the first that hits
// ends the search.
int32_t ObjectProbe::HitTestObject(const SYMBOLDRAWEDITARRAY& objects, int32_t frame, int32_t view,
                                   RUNGCORE_POINT u) {
    gfx::DeviceContext* context = gfx::deviceContext(dc_);
    if (!context) return 0;
    context->setRasterOp(gfx::RasterOp::Copy);
    context->setPixel(0, 0, 0);
    for (int32_t i = objects.upperBound(); i >= 1; --i) {
        const SYMBOLDRAWEDIT_PACKED& packed = *objects.at(i);
        if (packed.Group != frame || packed.Flags != view) continue;
        SYMBOLDRAWEDIT object = UnpackSymbolDrawEditRecord(packed);
        object.ForeColor = object.FillColor = kProbeInk;
        DRAWOBJECT(dc_, &object, u.X, u.Y, 1.0f, 1, 1, 0);
        if ((context->pixel(0, 0) & 0xFFFFFF) != 0) return i;
    }
    return 0;
}

bool ObjectProbe::OnEllipse(const RUNGCORE_POINT box[2], RUNGCORE_POINT u) {
    gfx::DeviceContext* context = gfx::deviceContext(dc_);
    if (!context) return false;
    context->setRasterOp(gfx::RasterOp::Copy);
    context->setPixel(0, 0, 0);
    // Shifts the box so that unit u falls on pixel (0, 0): for box (2, 2)-(10, 10) and u (6, 2)
    // the ellipse is drawn in (-4, 0)-(4, 8), and its top touches the pixel.
    ELLIPSEABS(dc_, box[0].X - u.X, box[0].Y - u.Y, box[1].X - u.X, box[1].Y - u.Y, 0xFFFFFF, 0, 1);
    return (context->pixel(0, 0) & 0xFFFFFF) == 0xFFFFFF;
}

}  // namespace qv::app
