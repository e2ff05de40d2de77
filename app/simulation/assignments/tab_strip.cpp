/*
 * Draws a row or several rows of tabs above a page frame and keeps track of the chosen one.
 * tabRect is the one source of tab positions, for painting and for mouse hits alike, and it moves
 * the chosen tab's row next to the page. Clicks and arrow keys go through setCurrentIndex, which
 * repaints and emits currentChanged. The strip does not manage pages; bodyRect tells where their
 * area lies.
 */
#include "app/simulation/assignments/tab_strip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

namespace qv::app {

namespace {

constexpr int kTabPadding = 8;

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) {
    // The Tab key can give the strip the focus, a click does not.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_MouseNoMask);
}

void TabStrip::setTabs(const QStringList& captions, int tabsPerRow) {
    captions_ = captions;
    // At least one tab per row, because the layout divides by this number.
    perRow_ = std::max(1, tabsPerRow);
    // Keeps the choice within the new list: index 5 with three captions becomes 2. currentChanged
    // is not emitted here, so the caller has to update its page itself.
    current_ = captions_.isEmpty() ? -1 : std::clamp(current_, 0, count() - 1);
    update();
}

// Rounds up, so 7 tabs at 3 per row take 3 rows. An empty strip still counts as one row and keeps
// its height.
int TabStrip::rows() const { return count() == 0 ? 1 : (count() + perRow_ - 1) / perRow_; }

// One long caption makes all tabs taller, which keeps the rows equal. The width is a parameter so
// that the height can be asked for before the strip has that size.
int TabStrip::tabHeight(int width) const {
    // A caption too long for its tab is written on two lines.
    const int room = width / perRow_ - 2 * kTabPadding;
    bool wraps = false;
    for (const QString& caption : captions_) wraps = wraps || fontMetrics().horizontalAdvance(caption) > room;
    return fontMetrics().height() * (wraps ? 2 : 1) + 10;
}

// An index out of range or already chosen is ignored, so the signal means a real change, and
// current_ is up to date when it is emitted.
void TabStrip::setCurrentIndex(int index) {
    if (index < 0 || index >= count() || index == current_) return;
    current_ = index;
    update();
    emit currentChanged(index);
}

QRect TabStrip::tabRect(int index) const {
    if (index < 0 || index >= count()) return {};
    const int row = index / perRow_;
    const int currentRow = current_ >= 0 ? current_ / perRow_ : 0;
    // Rows keep their order, but the chosen tab's row comes down to the page.
    const int rowsShown = rows();
    // With three rows and the choice in row 0, row 0 goes to place 2, row 1 to place 0 and row 2
    // to place 1. Rows above the chosen one stay where they are.
    int place = row;
    if (row == currentRow) place = rowsShown - 1;
    else if (row > currentRow) place = row - 1;
    const int tabWidth = width() / perRow_;
    const int height = tabHeight(width());
    return QRect((index % perRow_) * tabWidth, place * height, tabWidth, height);
}

int TabStrip::tabAreaHeight(int width) const { return rows() * tabHeight(width); }

QRect TabStrip::bodyRect() const {
    const int top = rows() * tabHeight(width());
    return QRect(0, top, width(), height() - top);
}

void TabStrip::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = bodyRect();
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    // The chosen tab last, so that it overlaps the page's edge.
    QList<int> order;
    for (int i = 0; i < count(); ++i)
        if (i != current_) order.append(i);
    if (current_ >= 0) order.append(current_);
    for (int i : order) {
        QStyleOptionTab tab;
        tab.initFrom(this);
        tab.rect = tabRect(i);
        tab.text = captions_[i];
        tab.shape = QTabBar::RoundedNorth;
        const int column = i % perRow_;
        // The last row may be shorter: tab 6 of 7 at 3 per row has 7 - 6 = 1 tab in its row and is
        // drawn as a single tab.
        const int inRow = std::min(perRow_, count() - (i / perRow_) * perRow_);
        tab.position = inRow == 1       ? QStyleOptionTab::OnlyOneTab
                       : column == 0    ? QStyleOptionTab::Beginning
                       : column == inRow - 1 ? QStyleOptionTab::End
                                             : QStyleOptionTab::Middle;
        // initFrom copies the strip's own focus state into each tab, so it is cleared here and
        // given back to the chosen tab alone.
        tab.state &= ~QStyle::State_HasFocus;
        if (i == current_) {
            tab.state |= QStyle::State_Selected;
            if (hasFocus()) tab.state |= QStyle::State_HasFocus;
        }
        // A style may paint a chosen tab's shape well into the page: each
        // tab keeps to its own place, the chosen one joining the page's edge.
        painter.save();
        painter.setClipRect(tab.rect.adjusted(-2, -2, 2, i == current_ ? 2 : 0));
        painter.drawControl(QStyle::CE_TabBarTabShape, tab);
        painter.restore();
        // The captions of the other tabs sit slightly lower, which makes the chosen one look
        // raised.
        const QRect label = tab.rect.adjusted(kTabPadding / 2, i == current_ ? 0 : 2, -kTabPadding / 2, 0);
        painter.drawItemText(label, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), tab.text,
                             QPalette::WindowText);
        if (tab.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = label.adjusted(2, 3, -2, -3);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
}

void TabStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).contains(event->position().toPoint())) setCurrentIndex(i);
}

// The arrows step by index and so cross from row to row. At either end the key goes to the base
// class, which leaves it for the parent widget.
void TabStrip::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left && current_ > 0) setCurrentIndex(current_ - 1);
    else if (event->key() == Qt::Key_Right && current_ + 1 < count()) setCurrentIndex(current_ + 1);
    else QWidget::keyPressEvent(event);
}

}  // namespace qv::app
