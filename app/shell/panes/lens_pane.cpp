#include "app/shell/panes/lens_pane.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/core/context/qt_host.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/diagram_window.h"
#include "app/shell/panes/key_state.h"
#include "app/shell/panes/reference_points.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int kPollInterval = 15;  // milliseconds
constexpr int32_t kLineType = 2;

QRgb blend(QRgb under, QColor over, int alpha) {
    const auto mix = [alpha](int a, int b) { return (a * (255 - alpha) + b * alpha) / 255; };
    return qRgb(mix(qRed(under), over.red()), mix(qGreen(under), over.green()), mix(qBlue(under), over.blue()));
}

int32_t signOf(int32_t v) { return v < 0 ? -1 : 1; }

}  // namespace

LensPane::LensPane(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      owner_(owner) {
    // The keyboard stays with the diagram: Escape is read from the input
    // state like every other key of the polling.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    timer_ = new QTimer(this);
    timer_->setInterval(kPollInterval);
    connect(timer_, &QTimer::timeout, this, &LensPane::Poll);
    hide();
}

LensPane::~LensPane() { letMouseGo(); }

bool LensPane::Busy() {
    if (escapeHeld_ && !IsEscapeKeyDown()) escapeHeld_ = false;
    return open_ || escapeHeld_;
}

void LensPane::SetDragMode(int32_t mode) {
    dragMode_ = mode;
    armedChanged();
}

void LensPane::SetPointDrag(int32_t drag) {
    pointDrag_ = drag;
    if (drag != 0) pickAwaitsDrag_ = false;
}

void LensPane::SetFirstWindow(DiagramWindow* pane) {
    panes_[0] = pane;
    armedChanged();
}

void LensPane::SetSecondWindow(DiagramWindow* pane) {
    panes_[1] = pane;
    armedChanged();
}

void LensPane::BindMagnifyEnabled(const bool* setting) {
    magnifySetting_ = setting;
    armedChanged();
}

void LensPane::SetMagnifyEnabled(bool enabled) {
    magnifySetting_ = nullptr;
    magnifyValue_ = enabled;
    armedChanged();
}

bool LensPane::MagnifyEnabled() const { return magnifySetting_ ? *magnifySetting_ : magnifyValue_; }

void LensPane::BindZoomDelay(const int32_t* milliseconds) { delaySetting_ = milliseconds; }

void LensPane::SetZoomDelay(float milliseconds) {
    delaySetting_ = nullptr;
    delayValue_ = milliseconds;
}

float LensPane::ZoomDelay() const { return delaySetting_ ? static_cast<float>(*delaySetting_) : delayValue_; }

void LensPane::SetStyle(const LensStyle& style) {
    style_ = style;
    style_.Magnification = std::max(style_.Magnification, 1);
    style_.AreaWidth = std::max(style_.AreaWidth, 1);
    style_.AreaHeight = std::max(style_.AreaHeight, 1);
    style_.FrameWidth = std::max(style_.FrameWidth, 0);
    spotCell_ = QPoint(std::min(spotCell_.x(), style_.AreaWidth - 1), std::min(spotCell_.y(), style_.AreaHeight - 1));
    if (open_) {
        render();
        update();
    }
}

bool LensPane::armed() const {
    // Before a drag the view serves the drawing tool chosen, and only while
    // it is chosen: however the tool ends (a document opened, made new or
    // handed over under it), a rest opens no view for a tool that is gone.
    // A drag (a new object's, a resize) is served until it ends.
    const bool served = pointDrag_ != 0 || (toolType_ && *toolType_ > 0);
    return dragMode_ != 0 && MagnifyEnabled() && (panes_[0] || panes_[1]) && served;
}

void LensPane::armedChanged() {
    if (!armed()) {
        Close();
        timer_->stop();
        letMouseGo();
        return;
    }
    if (!timer_->isActive()) {
        // A rest counts from the first look after arming.
        restGlobal_ = QPoint(-100000, -100000);
        restBroken_ = false;
        timer_->start();
    }
}

int64_t LensPane::now() const {
    if (Clock) return Clock();
    static QElapsedTimer steady;
    if (!steady.isValid()) steady.start();
    return steady.elapsed();
}

QPoint LensPane::pointer() const { return PointerPosition ? PointerPosition() : QCursor::pos(); }

QPoint LensPane::scrollOf(const DiagramWindow* pane) const {
    return PaneScroll && pane ? PaneScroll(pane->index()) : QPoint();
}

DiagramWindow* LensPane::paneUnder(QPoint global, QPoint& client) const {
    // The pane must be what the screen shows at the pointer. Its rectangle
    // and those of the widgets that clip it say nothing of what lies over
    // it: the program's other windows (the drawing options window, the
    // symbol library), a window manager's frame, another program's window.
    const QWidget* shown = QApplication::widgetAt(global);
    for (const QPointer<DiagramWindow>& pane : panes_) {
        if (!pane || pane != shown || !pane->isVisible()) continue;
        client = pane->mapFromGlobal(global);
        return pane;
    }
    return nullptr;
}

void LensPane::Poll() {
    if (GETMOUSEBUTTON() == 0) pressLetGo();
    if (!armed()) {
        armedChanged();
        return;
    }
    const QPoint global = pointer();
    const int32_t button = GETMOUSEBUTTON();
    if (open_) {
        if (IsEscapeKeyDown()) {
            closeOnEscape(true);
            return;
        }
        const QPoint local = mapFromGlobal(global);
        const bool inside = rect().contains(local);
        if (inside) setCrosshair(local);
        const bool pressed = button != 0 && lastButton_ == 0;
        const bool released = button == 0 && lastButton_ != 0;
        lastButton_ = button;
        // A drag's pick is the release of its button; otherwise a press.
        if (pointDrag_ != 0 && released) {
            if (inside) Pick(local);
            else Close();
        } else if (pressed) {
            if (inside && button == 1) {
                const bool firstPoint = pointDrag_ == 0;
                Pick(local);
                pickAwaitsDrag_ = firstPoint && firstPicked_ != 0;
            } else {
                Close();
            }
        }
        return;
    }
    QPoint client;
    DiagramWindow* pane = paneUnder(global, client);
    // Before a drag the pointer rests with the buttons up; during one the
    // button stays held.
    // A dialog or an open menu over the pane has the pointer, not the pane.
    const bool allowed = pane && (pointDrag_ != 0 || button == 0) && !QApplication::activeModalWidget() &&
                         !QApplication::activePopupWidget();
    // The rest is the pointer's: every move, press and release starts it
    // again (a press just before the delay ran out would otherwise open the
    // view on the drag it began).
    const uint32_t presses = PressCount();
    const bool moved = global != restGlobal_;
    if (!allowed || moved || button != restButton_ || presses != restPresses_) {
        if (moved) restBroken_ = false;
        restGlobal_ = global;
        restButton_ = button;
        restPresses_ = presses;
        restSince_ = now();
        return;
    }
    if (!restBroken_ && static_cast<double>(now() - restSince_) >= ZoomDelay()) Open(pane, client);
}

void LensPane::TakeRelease(QPoint global) {
    if (!open_ || pointDrag_ == 0) return;
    lastButton_ = 0;
    const QPoint local = mapFromGlobal(global);
    if (rect().contains(local)) Pick(local);
    else Close();
}

QPoint LensPane::viewSpot() const {
    const int32_t m = style_.Magnification;
    return {style_.FrameWidth + style_.AreaWidth / 2 * m + m / 2, style_.FrameWidth + style_.AreaHeight / 2 * m + m / 2};
}

QPoint LensPane::origin() const { return openSpot_ - spotCell_; }

QPointF LensPane::PanePointAt(QPoint viewPixel) const {
    const double m = style_.Magnification;
    const QPoint content = viewPixel - QPoint(style_.FrameWidth, style_.FrameWidth);
    return {origin().x() + (content.x() + 0.5) / m, origin().y() + (content.y() + 0.5) / m};
}

void LensPane::Open(DiagramWindow* pane, QPoint client) {
    if (open_ || !pane) return;
    open_ = true;
    openPane_ = pane;
    openSpot_ = client;
    lastButton_ = GETMOUSEBUTTON();
    const int32_t m = style_.Magnification;
    resize(style_.AreaWidth * m + 2 * style_.FrameWidth, style_.AreaHeight * m + 2 * style_.FrameWidth);
    // The rested pixel comes up under the pointer, unless that would put
    // the view past the edge of the pointer's screen (the main window may
    // reach across two).
    const QPoint rested = pane->mapToGlobal(client);
    QPoint topLeft = rested - viewSpot();
    const QScreen* screen = QGuiApplication::screenAt(rested);
    if (!screen) screen = owner_ ? owner_->screen() : pane->screen();
    if (screen) {
        const QRect room = screen->availableGeometry().adjusted(style_.EdgeMargin, style_.EdgeMargin,
                                                                 -style_.EdgeMargin, -style_.EdgeMargin);
        topLeft.setX(std::max(room.left(), std::min(topLeft.x(), room.right() + 1 - width())));
        topLeft.setY(std::max(room.top(), std::min(topLeft.y(), room.bottom() + 1 - height())));
    }
    move(topLeft);
    // Moved to stay on the screen, the view shows its area moved with it:
    // the pixel under the pointer still shows the rested pixel, so a press
    // there without a move picks what a press on the pane would.
    const QPoint under = rested - topLeft - QPoint(style_.FrameWidth, style_.FrameWidth);
    spotCell_ = QPoint(std::clamp(under.x() / m, 0, style_.AreaWidth - 1), std::clamp(under.y() / m, 0, style_.AreaHeight - 1));
    crosshair_ = QPoint(style_.FrameWidth, style_.FrameWidth) + spotCell_ * m + QPoint(m / 2, m / 2);
    render();
    // Any window the program opens meanwhile closes it first: on top of
    // every window, it would cover a dialog opened under it. It also hears
    // Escape typed into any of them.
    qApp->installEventFilter(this);
    show();
    raise();
}

void LensPane::Pick(QPoint viewPixel) {
    if (!open_ || !openPane_) return;
    const QPoint picked = ReferencePointOf(openPane_->index(), PanePointAt(viewPixel), scrollOf(openPane_));
    if (pointDrag_ != 0) {
        switch (constraint_) {
        case 1: SecondY = picked.y(); break;
        case 2: SecondX = picked.x(); break;
        case 3: {
            const int32_t dx = picked.x() - FirstX, dy = picked.y() - FirstY;
            const int32_t side = std::max(std::abs(dx), std::abs(dy));
            SecondX = FirstX + signOf(dx) * side;
            SecondY = FirstY + signOf(dy) * side;
            break;
        }
        default: SecondX = picked.x(), SecondY = picked.y(); break;
        }
        secondPicked_ = 1;
    } else {
        FirstX = picked.x();
        FirstY = picked.y();
        firstPicked_ = 1;
    }
    Close();
}

void LensPane::Close() {
    if (!open_) return;
    qApp->removeEventFilter(this);
    open_ = false;
    openPane_ = nullptr;
    hide();
    // The pointer has to move before it can rest again.
    restBroken_ = true;
    restGlobal_ = pointer();
    restSince_ = now();
}

void LensPane::setCrosshair(QPoint viewPixel) {
    if (viewPixel == crosshair_) return;
    crosshair_ = viewPixel;
    render();
    update();
}

void LensPane::render() {
    const int32_t m = style_.Magnification, f = style_.FrameWidth;
    const QSize size(style_.AreaWidth * m + 2 * f, style_.AreaHeight * m + 2 * f);
    if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    const QImage* buffer = openPane_ ? openPane_->backBufferImage() : nullptr;
    const QRect shown = buffer ? buffer->rect().intersected(openPane_->rect()) : QRect();
    const QColor grid = BgrColor(style_.PixelGridColor);
    const bool gridLines = style_.ShowPixelGrid && m >= 3;
    const QPoint from = origin();
    const bool wholeWords = buffer && buffer->depth() == 32;
    const auto sourcePixel = [&](QPoint p) -> QRgb {
        if (!shown.contains(p)) return qRgb(255, 255, 255);
        const QRgb colour = wholeWords ? reinterpret_cast<const QRgb*>(buffer->constScanLine(p.y()))[p.x()]
                                       : buffer->pixel(p);
        return colour | 0xFF000000u;
    };
    for (int y = 0; y < style_.AreaHeight * m; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y + f));
        for (int x = 0; x < style_.AreaWidth * m; ++x) {
            QRgb colour = sourcePixel(QPoint(from.x() + x / m, from.y() + y / m));
            if (gridLines && (x % m == 0 || y % m == 0)) colour = blend(colour, grid, style_.PixelGridAlpha);
            line[x + f] = colour;
        }
    }
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(QRect(f, f, style_.AreaWidth * m, style_.AreaHeight * m));
    if (style_.ShowGuide && pointDrag_ != 0) drawGuide(painter);
    // The crosshair leaves the picked pixel itself in view.
    const QColor cross = BgrColor(style_.CrosshairColor);
    const int w = std::max(style_.CrosshairWidth, 1), gap = style_.CrosshairGap;
    const int cx = crosshair_.x(), cy = crosshair_.y(), half = (w - 1) / 2;
    painter.fillRect(QRect(0, cy - half, cx - gap, w), cross);
    painter.fillRect(QRect(cx + gap + 1, cy - half, size.width() - cx, w), cross);
    painter.fillRect(QRect(cx - half, 0, w, cy - gap), cross);
    painter.fillRect(QRect(cx - half, cy + gap + 1, w, size.height() - cy), cross);
    painter.setClipping(false);
    if (f > 0) {
        const QRect outer(0, 0, size.width(), size.height());
        if (style_.FrameStyle == 1) {
            painter.fillRect(QRect(0, 0, size.width(), f), Qt::white);
            painter.fillRect(QRect(0, 0, f, size.height()), Qt::white);
            painter.fillRect(QRect(0, size.height() - f, size.width(), f), Qt::darkGray);
            painter.fillRect(QRect(size.width() - f, 0, f, size.height()), Qt::darkGray);
        } else {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            for (int i = 0; i < f; ++i) {
                painter.drawRect(outer.adjusted(i, i, -i - 1, -i - 1));
            }
        }
    }
}

void LensPane::drawGuide(QPainter& painter) {
    if (!openPane_) return;
    const double m = style_.Magnification, f = style_.FrameWidth;
    const QPointF first = PanePointOf(openPane_->index(), QPoint(FirstX, FirstY), scrollOf(openPane_));
    const QPointF inView((first.x() - origin().x()) * m + f, (first.y() - origin().y()) * m + f);
    painter.setPen(QPen(BgrColor(style_.GuideColor), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    const QPointF to(crosshair_);
    if (toolType_ && *toolType_ == kLineType) painter.drawLine(inView, to);
    else painter.drawRect(QRectF(inView, to).normalized());
    const double s = style_.MarkerSize;
    painter.setPen(BgrColor(style_.MarkerColor));
    painter.setBrush(BgrColor(style_.MarkerFillColor));
    painter.drawRect(QRectF(inView.x() - s / 2, inView.y() - s / 2, s, s));
}

void LensPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void LensPane::mouseMoveEvent(QMouseEvent* event) {
    // The crosshair follows the pointer while the view is open; once a
    // press in it began a drag, the drag's moves go to the pane.
    if (open_) setCrosshair(event->position().toPoint());
}

void LensPane::holdMouseFor(DiagramWindow* pane) {
    mouseHolder_ = pane;
    pane->installEventFilter(this);
    pane->grabMouse();
}

void LensPane::letMouseGo() {
    if (mouseHolder_) {
        mouseHolder_->removeEventFilter(this);
        if (QWidget::mouseGrabber() == mouseHolder_) mouseHolder_->releaseMouse();
    }
    mouseHolder_ = nullptr;
}

void LensPane::pressLetGo() {
    letMouseGo();
    if (pickAwaitsDrag_ && pointDrag_ == 0) firstPicked_ = 0;
    pickAwaitsDrag_ = false;
}

bool LensPane::eventFilter(QObject* watched, QEvent* event) {
    if (open_ && event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* shown = static_cast<QWidget*>(watched);
        // A tool tip is no window to work in.
        if (shown->isWindow() && shown->windowType() != Qt::ToolTip) Close();
    }
    // Escape closes it in whichever window of the program it is typed (the
    // input state holds the main window's keys alone); one typed there
    // goes on, and the tick waits for its release.
    if (open_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        closeOnEscape(true);
    if (watched == mouseHolder_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        pressLetGo();
    return QWidget::eventFilter(watched, event);
}

void LensPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return Close();
    const QPointer<DiagramWindow> pane = openPane_;
    const bool firstPoint = open_ && pointDrag_ == 0;
    // The view goes at once under the drag this press begins: the pane takes
    // the mouse over first. Left with the view, the rest of the drag, its
    // release too, would go to whatever the window system finds under the
    // pointer as the view goes (a window manager's frame of the view keeps
    // it): for the program the button would stay down and the drag go on
    // into the next one.
    if (firstPoint && pane) holdMouseFor(pane);
    Pick(event->position().toPoint());
    pickAwaitsDrag_ = firstPoint && firstPicked_ != 0;
    if (firstPoint && pane) emit dragPressPicked(pane, mapToGlobal(event->position().toPoint()));
}

void LensPane::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    closeOnEscape(IsEscapeKeyDown());
}

void LensPane::closeOnEscape(bool held) {
    // Before a drag the Escape that closed the view does nothing more: the
    // tick waits for its release. During one the tick takes it as it does
    // without the view: it gives the drag up (its release would make the
    // new object, or resize), then ends the tool or unselects the object.
    escapeHeld_ = held && pointDrag_ == 0;
    Close();
}

}  // namespace qv::app
