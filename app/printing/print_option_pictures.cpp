/*
 * Paints a miniature of two or four printed pages for a print option. paintEvent derives from the
 * kind how many pages there are and whether they join, then draws each page with a piece of ladder
 * and adds the legend box or border on top. The colours come from one Style picked by the enabled
 * state, so a disabled picture turns grey.
 */
#include "app/printing/print_option_pictures.h"

#include <QPainter>

namespace qv::app {

namespace {

using Kind = PrintOptionPictureKind;

struct Style {
    QColor Page, Outline, Ink, Legend, Border;
};

Style styleFor(bool enabled) {
    if (enabled) return {Qt::white, QColor(128, 128, 128), Qt::black, QColor(0, 0, 128), Qt::black};
    const QColor grey(160, 160, 160);
    return {QColor(240, 240, 240), QColor(192, 192, 192), grey, grey, grey};
}

// A piece of ladder diagram in `r`: rails where the diagram has its edges,
// rungs running across.
void ladder(QPainter& p, QRectF r, bool leftRail, bool rightRail, const Style& s) {
    p.setPen(QPen(s.Ink, 1));
    if (leftRail) p.drawLine(QPointF(r.left() + 3, r.top() + 3), QPointF(r.left() + 3, r.bottom() - 3));
    if (rightRail) p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right() - 3, r.bottom() - 3));
    const double x1 = leftRail ? r.left() + 3 : r.left(), x2 = rightRail ? r.right() - 3 : r.right();
    // Rungs start 6 below the top and must lie more than 3 above the bottom: a box 20 high gets
    // them at 6 and 13.
    for (double y = r.top() + 6; y < r.bottom() - 3; y += 7) p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

void legendBox(QPainter& p, QRectF page, const Style& s) {
    const QRectF box(page.right() - 11, page.bottom() - 8, 9, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(s.Page);
    // Clears a patch one pixel larger than the box on each side, so the ladder drawn before does
    // not run into the frame.
    p.drawRect(box.adjusted(-1, -1, 1, 1));
    p.setPen(QPen(s.Legend, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    p.drawLine(QPointF(box.left() + 2, box.center().y()), QPointF(box.right() - 2, box.center().y()));
}

}  // namespace

PrintOptionPicture::PrintOptionPicture(PrintOptionPictureKind kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    setObjectName(QStringLiteral("picOption(%1)").arg(static_cast<int>(kind)));
    setFixedSize(sizeHint());
}

void PrintOptionPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Style s = styleFor(isEnabled());
    const bool four = kind_ != Kind::CombinedTwoPages && kind_ != Kind::IndividualTwoPages;
    // The legend kinds and BorderEachPage show four separate pages.
    const bool joined = kind_ == Kind::CombinedTwoPages || kind_ == Kind::CombinedFourPages ||
                        kind_ == Kind::BorderEntireDiagram;
    const int cols = 2, rows = four ? 2 : 1;
    const double gap = joined ? 0 : 4;
    // One pixel stays free at either side. At a width of 68, joined pages get (68 - 2 - 0) / 2 =
    // 33 each, separate ones (68 - 2 - 4) / 2 = 31.
    const double pageW = (width() - 2 - gap) / cols;
    const double pageH = four ? (height() - 2 - gap) / rows : height() - 2;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const QRectF page(1 + col * (pageW + gap), 1 + row * (pageH + gap), pageW - 1, pageH - 1);
            p.setPen(QPen(s.Outline, 1, joined ? Qt::DotLine : Qt::SolidLine));
            p.setBrush(s.Page);
            p.drawRect(page);
            // Without this the border rectangles drawn later would be filled and would hide the
            // pages.
            p.setBrush(Qt::NoBrush);
            // Joined pages share one diagram: the rails stand at its outer edges only.
            ladder(p, page.adjusted(2, 2, -2, -2), !joined || col == 0, !joined || col == cols - 1, s);
            if (kind_ == Kind::LegendEachPage || (kind_ == Kind::LegendBottomOfDiagram && row == rows - 1 && col == cols - 1))
                legendBox(p, page, s);
            if (kind_ == Kind::BorderEachPage) {
                p.setPen(QPen(s.Border, 2));
                p.drawRect(page.adjusted(1, 1, -1, -1));
            }
        }
    }
    if (kind_ == Kind::BorderEntireDiagram) {
        p.setPen(QPen(s.Border, 2));
        p.drawRect(QRectF(2, 2, width() - 4, height() - 4));
    }
}

}  // namespace qv::app
