/*
 * Turns a picture number into a small table of traces and named intervals, then paints the table
 * as step lines with labelled arrows. Times in the table run from 0 to 100 and become pixels only
 * while painting: heights are fixed by the constants, while the plot's width follows the area
 * given. The widget keeps just the picture number, so the table is built afresh for each paint and
 * each height asked. A number without a chart gives an empty table, which paints as a plain white
 * area.
 */
#include "app/simulation/assignments/timing_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <vector>

#include "app/core/util/qb_colors.h"

namespace qv::app {

namespace {

// A chart's traces run over a time of 0..100.
struct Trace {
    const char* Name;
    const char* High;
    const char* Low;
    // Times in ascending order, as the level flips at each one: {10, 52} is high from 10 to 52,
    // and an odd count leaves the trace high up to the right end.
    std::vector<double> Edges;  // where the level changes, starting low
};

// An interval named over the trace it belongs to.
struct Span {
    // Index into Traces, from 0. The name goes into the band above that trace, so the charts use 1
    // or more: above trace 0 there is only the kTop margin.
    int Trace;
    double From, To;
    const char* Text;
};

struct Chart {
    std::vector<Trace> Traces;
    std::vector<Span> Spans;
};

constexpr int kTop = 10;
constexpr int kTraceHeight = 18;
// Room between two traces for the intervals' names and arrows.
constexpr int kBandHeight = 28;
constexpr int kBottom = 8;
constexpr int kNameLeft = 8;
constexpr int kPlotLeft = 130;
constexpr int kPlotRightMargin = 14;

Chart chartOf(int32_t picture) {
    const char* input = "Input Voltage";
    const char* coil = "Relay Coil";
    switch (picture) {
    case kStandardRelayPicture:
        return {{{input, "On", "Off", {10, 52}}, {coil, "On", "Off", {33, 76}}},
                {{1, 10, 33, "Delay ON Interval"}, {1, 52, 76, "Delay OFF Interval"}}};
    case kIntervalRelayPicture:
        return {{{input, "On", "Off", {8, 90}}, {coil, "On", "Off", {32, 64}}},
                {{1, 8, 32, "Delay ON Interval"}, {1, 32, 64, "Interval"}}};
    case kRecyclingOffFirstPicture:
        // Each cycle lasts 18, and the input's single edge keeps it on to the end. The coil waits
        // one cycle after the input at 8 and first rises at 26.
        return {{{input, "On", "Off", {8}}, {coil, "On", "Off", {26, 44, 62, 80, 98}}},
                {{1, 8, 26, "Off Cycle"},
                 {1, 26, 44, "On Cycle"},
                 {1, 44, 62, "Off Cycle"},
                 {1, 62, 80, "On Cycle"},
                 {1, 80, 98, "Off Cycle"}}};
    case kRecyclingOnFirstPicture:
        // As the chart before, but the coil rises together with the input at 8, so each later edge
        // has the opposite direction.
        return {{{input, "On", "Off", {8}}, {coil, "On", "Off", {8, 26, 44, 62, 80, 98}}},
                {{1, 8, 26, "On Cycle"},
                 {1, 26, 44, "Off Cycle"},
                 {1, 44, 62, "On Cycle"},
                 {1, 62, 80, "Off Cycle"},
                 {1, 80, 98, "On Cycle"}}};
    case kLatchingRelayPicture:
        // The coil has one edge only: it stays on when the input falls at 55.
        return {{{input, "On", "Off", {10, 55}}, {coil, "On", "Off", {33}}}, {{1, 10, 33, "Delay ON Interval"}}};
    case kDryContactPicture:
        // The output rises with the contact at 22 but falls at 70, a delay of 24 after the contact
        // opens at 46.
        return {{{input, "On", "Off", {6}},
                 {"Dry Contact", "Closed", "Open", {22, 46}},
                 {"Output", "On", "Off", {22, 70}}},
                {{2, 46, 70, "Delay"}}};
    default:
        return {};
    }
}

// The y of a trace's high level, its low level being kTraceHeight below: 10, 56 and 102 for traces
// 0, 1 and 2.
int traceTop(int trace) { return kTop + trace * (kTraceHeight + kBandHeight); }

// The base lies 5 pixels behind the tip, so direction 1 points right and -1 points left. The fill
// takes the pen's colour, which must be set before.
void drawArrowHead(QPainter& painter, QPointF tip, double direction) {
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip.x() - 5 * direction, tip.y() - 3);
    head.lineTo(tip.x() - 5 * direction, tip.y() + 3);
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

}  // namespace

int TimingChartHeight(int32_t picture) {
    // Room for two traces is the least, also for a number without a chart: 56 + 18 + 8 = 82. Three
    // traces need 102 + 18 + 8 = 128.
    const size_t traces = std::max<size_t>(chartOf(picture).Traces.size(), 2);
    return traceTop(static_cast<int>(traces) - 1) + kTraceHeight + kBottom;
}

void DrawTimingChart(QPainter& painter, const QRect& area, int32_t picture) {
    painter.save();
    painter.fillRect(area, Qt::white);
    const Chart chart = chartOf(picture);
    if (chart.Traces.empty()) {
        painter.restore();
        return;
    }
    // Moved before the clip is set, so that the clip and all drawing below count from the area's
    // corner as (0, 0).
    painter.translate(area.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), area.size()));
    QFont font = painter.font();
    font.setPointSizeF(7.5);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const double plotRight = area.width() - kPlotRightMargin;
    // Maps 0..100 onto the plot between its two margins. In an area 344 wide the plot ends at 330,
    // and a time of 50 falls at 130 + 200 / 2 = 230.
    const auto x = [&](double t) { return kPlotLeft + (plotRight - kPlotLeft) * t / 100.0; };
    const QColor traceColour = QBQColor(1);
    const QColor guideColour(160, 160, 160);

    // Where an interval starts or ends, a faint line runs down through the
    // traces, so that cause and effect line up.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int chartBottom = traceTop(static_cast<int>(chart.Traces.size()) - 1) + kTraceHeight;
    painter.setPen(QPen(guideColour, 1, Qt::DotLine));
    for (const Span& span : chart.Spans)
        for (const double t : {span.From, span.To})
            painter.drawLine(QPointF(x(t), traceTop(0)), QPointF(x(t), chartBottom));

    for (size_t k = 0; k < chart.Traces.size(); ++k) {
        const Trace& trace = chart.Traces[k];
        const int high = traceTop(static_cast<int>(k)), low = high + kTraceHeight;
        painter.setPen(Qt::black);
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(QRect(kNameLeft, high - 4, kPlotLeft - kNameLeft - 36, kTraceHeight + 8),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(trace.Name));
        painter.setFont(font);
        const int levelsRight = kPlotLeft - 6;
        painter.drawText(QRect(levelsRight - 40, high - 6, 40, 12), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromLatin1(trace.High));
        painter.drawText(QRect(levelsRight - 40, low - 6, 40, 12), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromLatin1(trace.Low));
        // The level line: a step at every edge.
        QPolygonF steps;
        bool on = false;
        steps << QPointF(kPlotLeft, low);
        // Each edge adds two points at the same x, the old level and the new one, which makes the
        // vertical stroke. For {10, 52} the line is low to 10, high to 52 and low to the end.
        for (const double t : trace.Edges) {
            const double level = on ? high : low;
            steps << QPointF(x(t), level) << QPointF(x(t), on ? low : high);
            on = !on;
        }
        steps << QPointF(plotRight, on ? high : low);
        painter.setPen(QPen(traceColour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPolyline(steps);
    }

    // Each interval: its name over a line with an arrow at both ends, in the
    // band above its trace.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Span& span : chart.Spans) {
        // For trace 1 the band's bottom is 56 - 4 = 52 and the arrow lies at 48, well under the
        // low line of trace 0 at 28.
        const int bandBottom = traceTop(span.Trace) - 4;
        const double arrowY = bandBottom - 4;
        const double from = x(span.From), to = x(span.To);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(QPointF(from + 1, arrowY), QPointF(to - 1, arrowY));
        drawArrowHead(painter, QPointF(from + 1, arrowY), -1);
        drawArrowHead(painter, QPointF(to - 1, arrowY), 1);
        const QString text = QString::fromLatin1(span.Text);
        // The metrics belong to the plain font, which the loop above sets again after each bold
        // name. The label is centred on its interval, so a name wider than the interval overhangs
        // equally on both sides.
        const int width = metrics.horizontalAdvance(text) + 6;
        const QRectF label((from + to - width) / 2, arrowY - metrics.height() - 2, width, metrics.height());
        painter.drawText(label, Qt::AlignCenter, text);
    }
    painter.restore();
}

TimingChart::TimingChart(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void TimingChart::setPicture(int32_t picture) {
    picture_ = picture;
    update();
}

void TimingChart::paintEvent(QPaintEvent* event) {
    // The frame is painted first; the chart then fills contentsRect() only, so its white ground
    // leaves the border visible.
    QFrame::paintEvent(event);
    QPainter painter(this);
    DrawTimingChart(painter, contentsRect(), picture_);
}

}  // namespace qv::app
