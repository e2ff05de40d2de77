#pragma once

// The printed form of a report: lines laid out from the top of each page in
// printer pixels, Arial at the printer's resolution, a new page whenever the
// next line would not fit above the bottom of the printable area. A new page
// gets the font and colour of the lines before it and starts at the top
// margin.

#include <QColor>
#include <QFont>
#include <cstdint>
#include <string>

#include "app/reports/report_writer.h"

class QPainter;

namespace qv::app {

class PageTarget;
class ProgressWindow;

class ReportCanvas : public ReportWriter {
public:
    // Where lines start on a page, across and down (printer pixels).
    static constexpr int32_t kMargin = 30;

    // `failure` describes a page the target did not take.
    ReportCanvas(PageTarget& target, int32_t dotsPerInch, ProgressWindow* progress, std::string failure);

    // Opens the job and its first page; Finish ends the last page and the
    // job. Both throw ReportFailure.
    void Begin();
    void Finish();

    int32_t pageCount() const { return pages_; }
    int32_t y() const { return y_; }

    void SetFont(const ReportFont& font) override;
    void SetColour(int32_t colour) override;
    int32_t AverageCharWidth() const override { return averageWidth_; }
    int32_t TextWidth(const std::string& text) const override;
    int32_t RightEdge() const override { return right_; }
    void Line(int32_t x, const std::string& text) override;
    void Row(const std::vector<int32_t>& edges, const std::vector<std::string>& texts) override;
    void Skip(int32_t lines) override;
    void Progress(int32_t percent) override;

    // Arial of the point size as the printer draws it: the character height
    // is points x dots per inch / 72 pixels, rounded.
    static QFont MakeFont(const ReportFont& font, int32_t dotsPerInch);

private:
    void makeRoom(int32_t height);
    void applyStyle();

    PageTarget& target_;
    QPainter* painter_ = nullptr;
    int32_t dotsPerInch_;
    ProgressWindow* progress_;
    std::string failure_;
    QFont font_;
    QColor colour_ = Qt::black;
    int32_t lineHeight_ = 0, averageWidth_ = 0;
    int32_t right_ = 0, bottom_ = 0;
    int32_t y_ = kMargin;
    int32_t pages_ = 0;
    bool pageEmpty_ = true;
};

}  // namespace qv::app
