/*
 * Draws the spacing preview into an off-screen picture and lets the mouse reshape its text boxes.
 * Each draw rebuilds the scene from the geometry and the scroll bars. A press selects a box or, on
 * a handle of the selected one, starts a drag; moves then change only drag_ and the scene's entry,
 * and the release writes the box into the geometry and redraws. While drag_.Entry is above 0,
 * paintEvent shows drag_.Base instead of the picture. CenterTextBoxesInPicture reads the last
 * scene drawn, so a Redraw has to come before it.
 */
#include "app/options/spacing_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/core/context/fonts.h"
#include "app/core/util/qb_colors.h"
#include "engine/rungcore/render_cells.h"
#include "engine/rungcore/render_primitives.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

constexpr QRgb kBackground = 0xFFE4E4E4;  // RGB 228, 228, 228
// The layout is drawn at its own size and shown twice as large: at one to
// one its one-pixel boxes crowd into an unreadable tangle.
constexpr int kScale = 2;
constexpr int kPictureWidth = kSpacingPreviewWidth / kScale;
constexpr int kPictureHeight = kSpacingPreviewHeight / kScale;

void outline(int32_t dc, const RUNGCORE_RECT& r, int32_t colour) {
    RECTANGLEABS(dc, r.Left, r.Top, r.Right, r.Bottom, colour, 0, 1);
}

// The cell under a middle coloured box: (2, V, 2) and (2, H, 2).
const PreviewCell* middleCell(const SpacingScene& scene, int32_t layer) {
    for (const PreviewCell& cell : scene.Cells)
        if (cell.Rung == 2 && cell.Column == 2 && cell.Layer == layer) return &cell;
    return nullptr;
}

}  // namespace

SpacingPreview::SpacingPreview(SpacingGeometry& geometry, QScrollBar* horizontal, QScrollBar* vertical,
                               int32_t symbolBoxColour, QWidget* parent)
    : QWidget(parent),
      geometry_(geometry),
      horizontal_(horizontal),
      vertical_(vertical),
      symbolBoxColour_(symbolBoxColour) {
    setObjectName(QStringLiteral("picSpacing"));
    setFixedSize(kSpacingPreviewWidth, kSpacingPreviewHeight);
    // Qt no longer clears the widget before painting, so paintEvent has to cover every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive with no button down too, or the cursor could not change over a handle.
    setMouseTracking(true);
    dc_ = gfx::createDc();
    bitmap_ = gfx::createBitmap(kPictureWidth, kPictureHeight);
    gfx::selectBitmap(dc_, bitmap_);
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setPageStep(5);
        bar->setSingleStep(1);
        connect(bar, &QScrollBar::valueChanged, this, [this] { Redraw(); });
    }
}

SpacingPreview::~SpacingPreview() {
    gfx::selectBitmap(dc_, 0);
    gfx::deleteObject(dc_);
    gfx::deleteObject(bitmap_);
}

const QImage& SpacingPreview::picture() const { return *gfx::dcImage(dc_); }

void SpacingPreview::Redraw() { draw(true); }

void SpacingPreview::draw(bool withSelection) {
    QImage& image = *gfx::dcImage(dc_);
    image.fill(kBackground);
    const RUNGCORE_RECT clip{0, 0, kPictureWidth - 1, kPictureHeight - 1};
    // Entries keep their places from one scene to the next, so selected_ still names the same box
    // after the rebuild.
    scene_ = BuildSpacingScene(geometry_, horizontal_->value(), vertical_->value(), clip);

    // The grey boxes of the cells around first, the ten coloured boxes the
    // user picks last, over everything else.
    constexpr size_t kColoured = 10;
    for (size_t i = kColoured; i < scene_.TextBoxes.size(); ++i)
        outline(dc_, scene_.TextBoxes[i].Rect, QBColor(scene_.TextBoxes[i].Palette));
    for (const PreviewCell& cell : scene_.Cells) {
        outline(dc_, cell.SymbolBox, symbolBoxColour_);
        DRAWLTCONNECTINGLINE(dc_, &geometry_.Size, cell.Layer, &cell.SymbolBox, symbolBoxColour_, 0, 0);
        DRAWRBCONNECTINGLINE(dc_, &geometry_.Size, cell.Layer, &cell.SymbolBox, symbolBoxColour_, 0, 0);
    }
    {
        // The block ends this painter before the outlines below draw into the same image.
        QPainter painter(&image);
        painter.setFont(MakeFont("Small Fonts", 6, 0));
        painter.setPen(QBQColor(8));
        for (const PreviewCell& cell : scene_.Cells) {
            const RUNGCORE_RECT& s = cell.SymbolBox;
            const QRect room(QPoint(s.Left, s.Top + 4), QPoint(s.Right, s.Bottom - 4));
            if (room.isValid())
                painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Symbol Box"));
        }
    }
    for (const RUNGCORE_RECT& box : scene_.Crossovers) outline(dc_, box, QBColor(8));
    for (size_t i = 0; i < std::min(kColoured, scene_.TextBoxes.size()); ++i)
        outline(dc_, scene_.TextBoxes[i].Rect, QBColor(scene_.TextBoxes[i].Palette));

    if (withSelection && selected_ > 0) {
        const auto handles = BoxHandles(scene_.Listed[static_cast<size_t>(selected_)]);
        outline(dc_, handles[0], QBColor(0));
        for (int h = 1; h <= 4; ++h) {
            const RUNGCORE_RECT& r = handles[static_cast<size_t>(h)];
            // Skips a handle that reaches column 0 or beyond: for a box starting at x = 1 the left
            // handle spans -1 to 3 and is not drawn.
            if (r.Left > 0 && r.Right > 0)
                RECTANGLEFILLABS(dc_, r.Left, r.Top, r.Right, r.Bottom, QBColor(0), QBColor(15), 0, 1);
        }
    }
    update();
}

void SpacingPreview::UpdateScrollRanges() {
    const DISPLAY display = PreviewDisplayOf(geometry_.Size);
    const auto range = [](QScrollBar* bar, int32_t total, int32_t room) {
        const bool larger = total > room;
        bar->setEnabled(larger);
        // A total of 200 against 181 columns gives a maximum of 19. If the new maximum is below
        // the bar's value, Qt lowers the value, and valueChanged then redraws the preview.
        bar->setMaximum(larger ? total - room : 0);
    };
    range(horizontal_, display.TotalSizeX, kPictureWidth);
    range(vertical_, display.TotalSizeY, kPictureHeight);
}

void SpacingPreview::CenterTextBoxesInPicture() {
    if (scene_.listedCount() < 10) return;
    RUNGCORE_RECT extent = scene_.Listed[1];
    for (size_t e = 2; e <= 10; ++e) {
        const RUNGCORE_RECT& r = scene_.Listed[e];
        extent = {std::min(extent.Left, r.Left), std::min(extent.Top, r.Top), std::max(extent.Right, r.Right),
                  std::max(extent.Bottom, r.Bottom)};
    }
    const int32_t extentWidth = extent.Right - extent.Left + 1;
    const int32_t extentHeight = extent.Bottom - extent.Top + 1;
    // Entries are in picture pixels, so the scroll value is added back to get the layout position.
    // With Left 60, a value of 10 and an extent 101 wide, the new value is 60 + 10 - 40 = 30,
    // which leaves 40 columns free on either side. Setting it replaces scene_, but the extent is
    // already a local copy.
    if (horizontal_->isEnabled())
        horizontal_->setValue(std::clamp(extent.Left + horizontal_->value() - (kPictureWidth - extentWidth) / 2, 0,
                                         horizontal_->maximum()));
    if (vertical_->isEnabled())
        vertical_->setValue(std::clamp(extent.Top + vertical_->value() - (kPictureHeight - extentHeight) / 2, 0,
                                       vertical_->maximum()));
}

void SpacingPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(kBackground));
    const QImage& shown = drag_.Entry > 0 ? drag_.Base : picture();
    painter.drawImage(QRect(0, 0, shown.width() * kScale, shown.height() * kScale), shown);
}

QPoint SpacingPreview::pictureAt(const QPointF& position) {
    // floor keeps points outside the widget apart from its edge: x = -1 becomes -1, where a plain
    // cast of -0.5 would give 0.
    return {static_cast<int>(std::floor(position.x() / kScale)), static_cast<int>(std::floor(position.y() / kScale))};
}

int32_t SpacingPreview::handleUnder(QPoint point) const {
    if (selected_ <= 0 || selected_ > scene_.listedCount()) return 0;
    return HandleAt(BoxHandles(scene_.Listed[static_cast<size_t>(selected_)]), point);
}

void SpacingPreview::mousePressEvent(QMouseEvent* event) {
    const QPoint at = pictureAt(event->position());
    // A second button pressed during a drag must not restart it or change the selection.
    if (drag_.Entry > 0) return;
    // Handles come before boxes because they reach 2 pixels past the edge and may lie over another
    // box.
    if (const int32_t handle = handleUnder(at)) {
        drag_ = Drag{};
        drag_.Entry = selected_;
        drag_.Handle = handle;
        drag_.Box = scene_.Listed[static_cast<size_t>(selected_)];
        selected_ = 0;
        if (const PreviewCell* v = middleCell(scene_, 0)) drag_.VerticalSymbol = v->SymbolBox;
        if (const PreviewCell* h = middleCell(scene_, 1)) drag_.HorizontalSymbol = h->SymbolBox;
        // Base must hold the picture without handles, so it is drawn again before the copies are
        // taken. Start stays as it is here while dragTo alters scene_; later overlaps are compared
        // with it.
        draw(false);
        drag_.Start = scene_;
        drag_.Base = picture();
        // The first reading counts: a click on a handle moves the edge to it.
        dragTo(at);
        return;
    }
    selected_ = TextBoxAt(scene_, at);
    Redraw();
}

void SpacingPreview::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = pictureAt(event->position());
    if (drag_.Entry > 0) {
        dragTo(at);
        return;
    }
    const int32_t handle = handleUnder(at);
    const Qt::CursorShape shape =
        handle == 1 || handle == 2 ? Qt::SizeVerCursor : (handle == 3 || handle == 4 ? Qt::SizeHorCursor : Qt::ArrowCursor);
    if (cursor().shape() != shape) setCursor(shape);
}

void SpacingPreview::mouseReleaseEvent(QMouseEvent* event) {
    if (drag_.Entry == 0) return;
    // The release point counts as the last reading, even if no move event brought it.
    dragTo(pictureAt(event->position()));
    endDrag();
}

void SpacingPreview::dragTo(QPoint point) {
    // Last begins at (-1, -1), which is also a possible point, so First is what lets the first
    // reading through.
    if (!drag_.First && point == drag_.Last) return;
    drag_.First = false;
    drag_.Last = point;
    const RUNGCORE_RECT wanted = MoveBoxEdge(drag_.Box, drag_.Handle, point);
    // drag_.Box, the last accepted position, is the fallback for both steps: the first checks
    // against the scene as it stands, the second against the scene the changed format would give.
    const RUNGCORE_RECT placed = PlaceDraggedBox(scene_, drag_.Entry, drag_.Handle, wanted, drag_.Box);
    const RUNGCORE_RECT clip{0, 0, kPictureWidth - 1, kPictureHeight - 1};
    drag_.Box = SettleDraggedBox(geometry_, drag_.Start, drag_.Entry, drag_.Handle, placed, drag_.Box,
                                 horizontal_->value(), vertical_->value(), clip, drag_.VerticalSymbol,
                                 drag_.HorizontalSymbol);
    scene_.Listed[static_cast<size_t>(drag_.Entry)] = drag_.Box;
    showDraggedOutline();
}

void SpacingPreview::showDraggedOutline() {
    // The box's outline inverted over the preview as it stood at the start.
    QImage shown = picture();
    const RUNGCORE_RECT& b = drag_.Box;
    const auto invert = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= shown.width() || y >= shown.height()) return;
        // Flips the colour bits and leaves alpha alone: E4E4E4 turns into 1B1B1B. The write
        // detaches the copy, so the picture itself keeps its pixels.
        shown.setPixel(x, y, shown.pixel(x, y) ^ 0x00FFFFFFu);
    };
    for (int x = b.Left; x <= b.Right; ++x) {
        invert(x, b.Top);
        // Inverting a row twice would bring the old pixels back, so a box one pixel high is
        // inverted once; the sides below leave out the corners for the same reason.
        if (b.Bottom != b.Top) invert(x, b.Bottom);
    }
    for (int y = b.Top + 1; y < b.Bottom; ++y) {
        invert(b.Left, y);
        if (b.Right != b.Left) invert(b.Right, y);
    }
    drag_.Base = shown;
    update();
}

void SpacingPreview::endDrag() {
    // Everything is read from drag_ before it is reset, and it is reset before Redraw so that
    // paintEvent goes back to the picture. The signal comes last, when geometry, scene and
    // selection agree.
    const int32_t entry = drag_.Entry;
    StoreTextBox(geometry_, entry, drag_.Box, drag_.VerticalSymbol, drag_.HorizontalSymbol);
    drag_ = Drag{};
    selected_ = entry;
    Redraw();
    emit textBoxChanged();
}

}  // namespace qv::app
