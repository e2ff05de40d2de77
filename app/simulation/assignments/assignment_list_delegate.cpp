/*
 * Paints one line of the list as three centred cells, taking the texts and the overload flag from
 * the item's roles. The column edges come from columns(), which uses the widths last given to
 * setColumnWidths. An empty first text makes the line draw its connector, while the overload role
 * only chooses the ink; the two are tested separately.
 */
#include "app/simulation/assignments/assignment_list_delegate.h"

#include <QApplication>
#include <QPainter>

#include "app/core/util/qb_colors.h"

namespace qv::app {

std::array<QRect, 3> AssignmentListDelegate::columns(const QRect& line) const {
    std::array<QRect, 3> result;
    int left = line.left();
    for (size_t i = 0; i < 3; ++i) {
        const int width = i < 2 ? widths_[i] : std::max(0, line.right() + 1 - left);
        result[i] = QRect(left, line.top(), width, line.height());
        // Each column starts one pixel after the one before it ends.
        left += width + 1;
    }
    return result;
}

void AssignmentListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const bool overload = index.data(kOverloadRole).toBool();
    const QPalette& palette = option.palette;
    // Selection wins over the overload colour for the text, so red ink appears on unselected lines
    // only.
    const QColor background = selected ? QBQColor(1) : palette.color(QPalette::Base);
    const QColor ink = selected ? palette.color(QPalette::Active, QPalette::HighlightedText)
                                : QBQColor(overload ? 4 : 1);
    painter->save();
    painter->fillRect(option.rect, background);
    const std::array<QRect, 3> cols = columns(option.rect);
    const QString texts[3] = {index.data(kFirstColumnRole).toString(), index.data(kDescriptionRole).toString(),
                              index.data(kPositionRole).toString()};
    const QFontMetrics metrics(option.font);
    painter->setFont(option.font);
    if (texts[0].isEmpty()) {
        // The overload line hangs from its motor's line above it.
        painter->setPen(QPen(QBQColor(4), 1, Qt::SolidLine));
        const int x0 = cols[0].center().x(), x2 = cols[2].center().x();
        const int top = option.rect.top(), middle = option.rect.center().y();
        // The three strokes run down under the first column, across at mid-height and up under the
        // third, so both open ends touch the line above.
        painter->drawLine(x0, top, x0, middle);
        painter->drawLine(x0, middle, x2, middle);
        painter->drawLine(x2, middle, x2, top);
    }
    painter->setPen(ink);
    for (size_t i = 0; i < 3; ++i) {
        if (texts[i].isEmpty()) continue;
        const QRect cell = cols[i].adjusted(2, 0, -2, 0);
        const QString shown = metrics.elidedText(texts[i], Qt::ElideRight, cell.width());
        if (texts[0].isEmpty()) {
            // The connector passes behind the text.
            const int width = metrics.horizontalAdvance(shown) + 8;
            // The 8 pixels added to the width leave a gap of 4 between the connector and the text
            // on either side.
            QRect behind(0, 0, width, metrics.height());
            behind.moveCenter(cell.center());
            painter->fillRect(behind, background);
        }
        painter->drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
    painter->restore();
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // The qualified call copies just the common base part, such as rectangle, state and
        // palette, since a view item option is not a focus rectangle option.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = background;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

QSize AssignmentListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), QFontMetrics(option.font).height() + 4);
}

}  // namespace qv::app
