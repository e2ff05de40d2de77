#include "app/reports/report_canvas.h"

#include <algorithm>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "app/core/util/qb_colors.h"
#include "app/core/widgets/progress_window.h"
#include "app/printing/print_targets.h"

namespace qv::app {

namespace {

// The average character width as printers have long measured it: the
// advances of the lower-case letters and the blank, weighted by how often
// they occur in English text (per thousand). Column widths are counted in
// it, so they fit the page as they were laid out.
int32_t weightedAverageWidth(const QFontMetricsF& metrics) {
    static constexpr int kWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                         56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2};
    qreal sum = 166 * metrics.horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i < 26; ++i) sum += kWeights[i] * metrics.horizontalAdvance(QLatin1Char(static_cast<char>('a' + i)));
    return static_cast<int32_t>(sum / 1000 + 0.5);
}

// The lines of a text wrapped into `width` pixels: after blanks, and a word
// wider than the width where the width is full.
QStringList wrappedLines(const QString& text, const QFont& font, int32_t width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

}  // namespace

std::vector<int32_t> ColumnEdges(const ReportWriter& writer, int32_t first, const std::vector<int32_t>& widths) {
    std::vector<int32_t> edges{first};
    for (int32_t width : widths) edges.push_back(edges.back() + width * writer.AverageCharWidth());
    return edges;
}

ReportCanvas::ReportCanvas(PageTarget& target, int32_t dotsPerInch, ProgressWindow* progress, std::string failure)
    : target_(target), dotsPerInch_(dotsPerInch > 0 ? dotsPerInch : 600), progress_(progress),
      failure_(std::move(failure)) {
    SetFont(ReportFont{});
}

QFont ReportCanvas::MakeFont(const ReportFont& spec, int32_t dotsPerInch) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, (spec.Points * dotsPerInch + 36) / 72));
    font.setWeight(spec.Bold ? QFont::Bold : QFont::Normal);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    return font;
}

void ReportCanvas::Begin() {
    painter_ = target_.BeginPage();
    if (!painter_) throw ReportFailure(failure_);
    pages_ = 1;
    right_ = target_.DeviceWidth();
    bottom_ = target_.DeviceHeight();
    y_ = kMargin;
    pageEmpty_ = true;
    applyStyle();
}

void ReportCanvas::Finish() {
    if (!painter_) return;
    if (!target_.EndPage() || !target_.Finish()) throw ReportFailure(failure_);
    painter_ = nullptr;
}

void ReportCanvas::applyStyle() {
    if (!painter_) return;
    painter_->setFont(font_);
    painter_->setPen(colour_);
}

void ReportCanvas::SetFont(const ReportFont& font) {
    font_ = MakeFont(font, dotsPerInch_);
    const QFontMetrics metrics(font_);
    lineHeight_ = std::max(1, metrics.height());
    averageWidth_ = std::max(1, weightedAverageWidth(QFontMetricsF(font_)));
    applyStyle();
}

void ReportCanvas::SetColour(int32_t colour) {
    colour_ = QBQColor(colour);
    applyStyle();
}

int32_t ReportCanvas::TextWidth(const std::string& text) const {
    return QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text));
}

void ReportCanvas::makeRoom(int32_t height) {
    if (!painter_) throw ReportFailure(failure_);
    if (y_ + height <= bottom_) return;
    // A page that cannot hold one line would take pages without end.
    if (kMargin + lineHeight_ > bottom_) throw ReportFailure("page too small", true);
    // Blank lines do not carry a page over on their own.
    if (pageEmpty_) {
        y_ = kMargin;
        return;
    }
    if (!target_.EndPage()) throw ReportFailure(failure_);
    painter_ = target_.BeginPage();
    if (!painter_) throw ReportFailure(failure_);
    ++pages_;
    y_ = kMargin;
    pageEmpty_ = true;
    applyStyle();
}

void ReportCanvas::Line(int32_t x, const std::string& text) {
    makeRoom(lineHeight_);
    painter_->drawText(QRect(x, y_, std::max(0, right_ - x), lineHeight_),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(text));
    pageEmpty_ = false;
    y_ += lineHeight_;
}

void ReportCanvas::Row(const std::vector<int32_t>& edges, const std::vector<std::string>& texts) {
    // Boxes end at the printable area's right edge.
    std::vector<QStringList> boxes;
    int32_t lines = 1;
    for (size_t i = 0; i < texts.size() && i + 1 < edges.size() && edges[i] < right_; ++i) {
        boxes.push_back(wrappedLines(QString::fromStdString(texts[i]), font_, std::min(edges[i + 1], right_) - edges[i]));
        lines = std::max(lines, static_cast<int32_t>(boxes.back().size()));
    }
    // A row stays on one page, unless no page could hold it.
    makeRoom(std::min(lines * lineHeight_, bottom_ - kMargin));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const int32_t width = std::min(edges[i + 1], right_) - edges[i];
        for (int32_t k = 0; k < boxes[i].size(); ++k)
            painter_->drawText(QRect(edges[i], y_ + k * lineHeight_, width, lineHeight_),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, boxes[i][k]);
    }
    pageEmpty_ = false;
    y_ += lines * lineHeight_;
}

void ReportCanvas::Skip(int32_t lines) { y_ += lines * lineHeight_; }

void ReportCanvas::Progress(int32_t percent) {
    if (progress_) progress_->SetPercent(percent);
}

}  // namespace qv::app
