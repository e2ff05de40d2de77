/*
 * Keeps two bitmaps for a diagram pane, each selected into a memory context of its own, and hands
 * their handles to the engine under the pane's index. The engine draws into the buffer and reports
 * changed parts of the screen surface; these are queued as updates, and the paint handler copies
 * them from the surface to the widget. Both bitmaps follow the client size, so they are fitted
 * again after a resize. The keyboard focus frame is painted over the copy and is not part of
 * either bitmap. Free functions work out the pane's overhang, register pictures and redraw or
 * erase the panes.
 */
#include "app/core/widgets/diagram_window.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPen>
#include <algorithm>
#include <memory>

#include "engine/rungcore.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/gfx_handles.h"
#include "platform/handles/handle_table.h"

namespace qv::app {

namespace {

// The size is held to at least 1 x 1, the same minimum fitsClient compares with; otherwise a pane
// of no width would get a new bitmap at each call. The object selected before is kept for
// releaseBitmap to put back.
BITMAPOBJECT makeBitmap(int32_t width, int32_t height) {
    BITMAPOBJECT record{};
    record.hBitmap = gfx::createBitmap(std::max(width, 1), std::max(height, 1));
    record.hDC = gfx::createDc();
    record.hOldObject = gfx::selectBitmap(record.hDC, record.hBitmap);
    return record;
}

// The bitmap is taken out of its context before either is deleted. Clearing the record lets a
// second call do nothing.
void releaseBitmap(BITMAPOBJECT& record) {
    if (record.hDC) {
        gfx::selectBitmap(record.hDC, record.hOldObject);
        gfx::deleteObject(record.hDC);
    }
    if (record.hBitmap) gfx::deleteObject(record.hBitmap);
    record = {};
}

// The extent, at no scroll, of the first cell of the given layer in rung 1
// and column 1: its symbol box, connecting lines and text boxes.
RUNGCORE_RECT firstCellExtent(int32_t window, int32_t layer) {
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, window);
    GETDLLSYMBOLSIZESTRUCTURE(&size, window);
    FONTOPTIONS description{}, wireIds{}, terminalIds{};
    GETDLLDESCRIPTIONSTRUCTURE(window, &description);
    GETDLLWIREIDSTRUCTURE(window, &wireIds);
    GETDLLTERMINALIDSTRUCTURE(window, &terminalIds);
    RUNGCORE_RECT symbol{};
    // The symbol box comes first because the line and text boxes below are all worked out from it.
    GETSYMBOLBOXXY(&display, &size, 1, layer, 1, &symbol, 0, 0);
    RUNGCORE_RECT extent = symbol;
    const auto grow = [&extent](const RUNGCORE_RECT& r) {
        // A text box of no size is not drawn.
        if (r.Right < r.Left || r.Bottom < r.Top) return;
        extent = {std::min(extent.Left, r.Left), std::min(extent.Top, r.Top), std::max(extent.Right, r.Right),
                  std::max(extent.Bottom, r.Bottom)};
    };
    RUNGCORE_RECT part{};
    for (int32_t rightBottom = 0; rightBottom <= 1; ++rightBottom) {
        GETLINEXYFROMSYMXY(&size, layer, rightBottom, &symbol, &part, 0);
        grow(part);
    }
    GETDESCBOXXYFROMSYMXY(&description, layer, &symbol, &part);
    grow(part);
    for (const FONTOPTIONS* ids : {&wireIds, &terminalIds}) {
        GETLTBOXIDXYFROMSYMXY(ids, layer, &symbol, &part);
        grow(part);
        GETRBBOXIDXYFROMSYMXY(ids, layer, &symbol, &part);
        grow(part);
    }
    return extent;
}

}  // namespace

// Gives the diagram's margin less the strip that must stay in view. With a margin of 80 and a
// first cell reaching to left 60 and top 50, the reach is 30 and the air 10, so the result is 40
// and the topmost part stands 10 inside the frame. A cell that reaches further than the margin
// allows gives 0, so the pane does not overhang at all.
int32_t HiddenPaneMargin(int32_t window) {
    const int64_t margin = std::max(GETDISPLAYOVERLAPSIZE(window), 0);
    int64_t reach = 0;
    // Both layers are measured, since either may reach further out than the other.
    for (int32_t layer = 0; layer <= 1; ++layer) {
        const RUNGCORE_RECT e = firstCellExtent(window, layer);
        reach = std::max({reach, margin - e.Left, margin - e.Top});
    }
    // A little air besides, so that nothing ends flush with the edge.
    return static_cast<int32_t>(std::clamp<int64_t>(margin - reach - margin / 8, 0, margin));
}

DiagramWindow::DiagramWindow(int32_t index, QWidget* parent) : QWidget(parent), index_(index) {
    setObjectName(QStringLiteral("picwindow(%1)").arg(index));
    // Qt does not clear the background first, so paintEvent has to cover the whole area it is
    // asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The table is given a pointer to this widget, not its ownership, so the destructor has to
    // release the handle.
    hWnd_ = HandleTable::add(HandleKind::Window, std::make_shared<QWidget*>(this));
}

DiagramWindow::~DiagramWindow() {
    releaseBuffer();
    releaseScreen();
    HandleTable::release(hWnd_);
}

QImage* DiagramWindow::backBufferImage() const { return gfx::bitmapImage(buffer_.hBitmap); }
QImage* DiagramWindow::screenImage() const { return gfx::bitmapImage(screen_.hBitmap); }

void DiagramWindow::releaseScreen() { releaseBitmap(screen_); }

// A bitmap made for this window has its client size (at least 1 x 1).
bool DiagramWindow::fitsClient(const QImage* image) const {
    return image && image->size() == QSize(std::max(width(), 1), std::max(height(), 1));
}

// The engine is told on every call, even when the surface is kept. Without `withSurface` it gets
// the present context, which is 0 until a first surface is made.
void DiagramWindow::registerWithEngine(bool withSurface) {
    if (withSurface && !fitsClient(screenImage())) {
        releaseScreen();
        screen_ = makeBitmap(width(), height());
        if (QImage* image = screenImage()) image->fill(Qt::white);
    }
    SETDLLPICTUREBOXARRAY(index_, screen_.hDC, hWnd_, width(), height());
}

void DiagramWindow::fitBuffer() {
    if (!fitsClient(backBufferImage())) {
        releaseBuffer();
        buffer_ = makeBitmap(width(), height());
        // Text drawn into the buffer leaves the background around it.
        if (gfx::DeviceContext* dc = gfx::deviceContext(buffer_.hDC))
            dc->setBackgroundMode(gfx::BackgroundMode::Transparent);
    }
    // Registering comes before the erase, which names the pane only by its index. A kept buffer is
    // erased too.
    SETDLLBITMAPARRAY(index_, &buffer_);
    ERASEDISPLAY(index_);
}

void DiagramWindow::releaseBuffer() {
    if (!buffer_.hBitmap) return;
    const BITMAPOBJECT none{};
    // An empty record replaces the engine's entry before the bitmap goes, so that the engine is
    // not left with handles to a deleted one.
    SETDLLBITMAPARRAY(index_, &none);
    releaseBitmap(buffer_);
}

void DiagramWindow::present(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // A QRect made from two corners includes both: left 0 and right 9 cover 10 pixels. The
    // painting itself follows later, in paintEvent.
    update(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void DiagramWindow::paintEvent(QPaintEvent* event) {
    if (paintSuspended_) return;
    QPainter painter(this);
    if (const QImage* image = screenImage())
        painter.drawImage(event->rect(), *image, event->rect());
    else
        painter.fillRect(event->rect(), Qt::white);
    // A line of the highlight's colour: the style's own focus frame would
    // tint the whole diagram.
    if (focusFrameShown_) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path, so moving the path in by 1 keeps the whole
        // stroke inside the shown area.
        painter.drawRect(QRectF(shownArea()).adjusted(1, 1, -1, -1));
    }
}

// Keeps how the focus came apart from whether the frame shows. After a Tab into the pane, opening
// a menu hides the frame but leaves `focusByKey_` set, so the frame returns with the focus; a
// click clears it.
void DiagramWindow::followFocus(Qt::FocusReason reason, bool gained) {
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        focusByKey_ = gained;
        break;
    // A menu, a popup or another window borrows the keys and gives them back
    // as they came.
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        break;
    default:
        focusByKey_ = false;
        break;
    }
    const bool shown = focusByKey_ && gained;
    if (shown == focusFrameShown_) return;
    focusFrameShown_ = shown;
    // Only the band the frame covers is painted again.
    constexpr int kBand = 4;
    const QRect area = shownArea();
    // The frame exists only on the widget, so copying this band from the surface again is enough
    // to remove it.
    update(QRegion(area) - QRegion(area.adjusted(kBand, kBand, -kBand, -kBand)));
}

// The pane reaches under its frame's edges (HiddenPaneMargin): what is seen
// of it is what lies within the frame.
QRect DiagramWindow::shownArea() const {
    if (!parentWidget()) return rect();
    // The parent's origin is mapped into the pane's own coordinates: a pane placed at (-40, -40)
    // is seen from (40, 40) on, for the parent's size.
    return rect() & QRect(mapFromParent(QPoint(0, 0)), parentWidget()->size());
}

void DiagramWindow::focusInEvent(QFocusEvent* event) { followFocus(event->reason(), true); }

void DiagramWindow::focusOutEvent(QFocusEvent* event) { followFocus(event->reason(), false); }

BITMAPOBJECT CreateObjectBitmapBuffer(int32_t slot, const QImage& picture) {
    BITMAPOBJECT record = makeBitmap(picture.width(), picture.height());
    if (gfx::DeviceContext* dc = gfx::deviceContext(record.hDC))
        dc->setBackgroundMode(gfx::BackgroundMode::Transparent);
    // The painter lives only in this block, so it has finished with the image before the engine is
    // given the record.
    if (QImage* image = gfx::bitmapImage(record.hBitmap)) {
        QPainter painter(image);
        painter.drawImage(0, 0, picture);
    }
    SETDLLBITMAPOBJECTARRAY(slot, &record);
    return record;
}

void RedrawDiagramWindows(int32_t splitState, const HIGHLIGHTAREA* highlight) {
    DISPLAYSCREEN(0, 1, highlight);
    // The second pane is touched only while split, with the same highlight as the first.
    if (splitState >= 1) DISPLAYSCREEN(1, 1, highlight);
}

void EraseDiagramWindows(int32_t splitState) {
    ERASEDISPLAY(0);
    if (splitState > 0) ERASEDISPLAY(1);
}

}  // namespace qv::app
