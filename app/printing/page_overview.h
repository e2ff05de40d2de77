#pragma once

// The print preview's overview: every page of the layout as a thumbnail at
// 5 % of its size, the current page outlined light red, the pages chosen for
// printing inverted. Thumbnails are rendered once per layout, each only when
// it comes into view. Clicks change the current page or the selection.

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

class QScrollBar;
class QLabel;

namespace qv::app {

class AppContext;
class PageLayout;

inline constexpr float kThumbnailZoom = 0.05f;

class PageOverview : public QWidget {
    Q_OBJECT
public:
    // `frame` is picOverview(0); the overview (picOverview(1)) and its bars
    // are made inside it.
    PageOverview(AppContext& app, PageLayout& layout, QWidget* frame);

    // Draws one page into the thumbnail work picture.
    std::function<void(QImage& work, int32_t row, int32_t col)> RenderPage;
    // A click made another page current.
    std::function<void(int32_t row, int32_t col)> PageChosen;
    // The page menu's answer for a page: 0 nothing, 1 flip, 2 all, 3 none.
    std::function<int32_t(bool selected)> AskPageMenu;

    int32_t ThumbWidth = 0, ThumbHeight = 0, ThumbGap = -1;
    int32_t OverviewWidth = 0, OverviewHeight = 0;
    int32_t renderedCount() const { return rendered_; }

    // After every split: sizes and a cleared table of drawn thumbnails.
    void SetThumbnailSizes();
    void DrawOverview();
    void RenderVisibleThumbnails();
    void FrameThumbnail(int32_t row, int32_t col, bool current);
    void TogglePageSelection(int32_t row, int32_t col);
    // 0 select every page, -1 skip every page.
    void SetAllPageSelections(int16_t value);
    // 2 wholly in view, 1 partly, 0 not.
    int32_t GetThumbnailVisibility(int32_t row, int32_t col) const;
    void CenterOverviewOnPage(int32_t row, int32_t col);
    // The page under a point of the overview, 0 when none.
    int32_t GetPageAtOverviewPoint(int32_t x, int32_t y, int32_t& row, int32_t& col) const;
    QRect GetThumbnailRect(int32_t row, int32_t col) const;
    void SetOverviewScrollBars();

    QScrollBar* hbar() const { return hbar_; }
    QScrollBar* vbar() const { return vbar_; }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void invertThumbnail(int32_t row, int32_t col);
    void scrolled();
    QSize viewport() const;

    AppContext& app_;
    PageLayout& layout_;
    QWidget* frame_;
    QScrollBar* hbar_;
    QScrollBar* vbar_;
    QLabel* corner_;
    QImage image_;
    std::vector<uint8_t> drawn_;
    int32_t rendered_ = 0;
};

}  // namespace qv::app
