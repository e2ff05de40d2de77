#pragma once

// picSpacing: the spacing preview of the diagram options. It draws three
// rungs by three columns of cells with the spacing and text formats being
// edited, each pixel shown twice as large; a click selects one of the ten
// coloured text boxes of the middle cells, and dragging a handle moves that
// edge of the box, never into another box, a symbol, a connecting line or a
// crossover. Points, scenes and the picture are in the layout's pixels.

#include <QImage>
#include <QWidget>
#include <cstdint>

#include "app/options/spacing_scene.h"

class QScrollBar;

namespace qv::app {

inline constexpr int kSpacingPreviewWidth = 362;
inline constexpr int kSpacingPreviewHeight = 241;

class SpacingPreview : public QWidget {
    Q_OBJECT
public:
    // `symbolBoxColour` is the screen scheme's colour of symbol boxes.
    SpacingPreview(SpacingGeometry& geometry, QScrollBar* horizontal, QScrollBar* vertical, int32_t symbolBoxColour,
                   QWidget* parent = nullptr);
    ~SpacingPreview() override;

    // Draws the preview afresh from the geometry and the scroll bars.
    void Redraw();
    // The scroll bars for the geometry: enabled only when it is larger than
    // the picture.
    void UpdateScrollRanges();
    // Scrolls so that the coloured boxes stand in the middle.
    void CenterTextBoxesInPicture();

    const SpacingScene& scene() const { return scene_; }
    int32_t selected() const { return selected_; }
    const QImage& picture() const;

signals:
    // A dragged text box was written into its format.
    void textBoxChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void draw(bool withSelection);
    // The pixel of the picture under a point of the widget.
    static QPoint pictureAt(const QPointF& position);
    int32_t handleUnder(QPoint point) const;
    void dragTo(QPoint point);
    void showDraggedOutline();
    void endDrag();

    SpacingGeometry& geometry_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    int32_t symbolBoxColour_;
    int32_t dc_ = 0;
    int32_t bitmap_ = 0;
    SpacingScene scene_;
    int32_t selected_ = 0;

    // An edge being dragged: which box and handle, where it stands, the
    // preview under it, and the middle cells' symbol boxes it is measured from.
    struct Drag {
        int32_t Entry = 0;
        int32_t Handle = 0;
        RUNGCORE_RECT Box{};
        QImage Base;
        RUNGCORE_RECT VerticalSymbol{}, HorizontalSymbol{};
        SpacingScene Start;
        QPoint Last{-1, -1};
        bool First = true;
    };
    Drag drag_;
};

}  // namespace qv::app
