#pragma once

// A tab strip whose tabs stand in rows of a fixed number: the row holding the
// chosen tab lies next to the page. The dialog puts its page's controls over
// bodyRect().

#include <QStringList>
#include <QWidget>

namespace qv::app {

class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent);

    void setTabs(const QStringList& captions, int tabsPerRow);
    int count() const { return static_cast<int>(captions_.size()); }
    QString tabText(int index) const { return captions_.value(index); }
    int rows() const;
    int currentIndex() const { return current_; }
    // Chooses a tab; currentChanged follows when it changed.
    void setCurrentIndex(int index);

    QRect tabRect(int index) const;
    // The height the rows of tabs take at a width of the strip.
    int tabAreaHeight(int width) const;
    // The page under the tabs, in the strip's coordinates.
    QRect bodyRect() const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int tabHeight(int width) const;

    QStringList captions_;
    int perRow_ = 1;
    int current_ = 0;
};

}  // namespace qv::app
