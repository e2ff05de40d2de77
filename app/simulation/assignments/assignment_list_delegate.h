#pragma once

// Draws a line of the contact assignment dialog's list in three columns under
// their headers: type or group, description, position. A motor's overload
// line is red and joined to its motor's line by a connector.

#include <QStyledItemDelegate>
#include <array>

namespace qv::app {

// Item roles of the list's lines.
enum AssignmentListRole : int {
    kFirstColumnRole = Qt::UserRole + 1,
    kDescriptionRole,
    kPositionRole,
    kOverloadRole,
};

class AssignmentListDelegate : public QStyledItemDelegate {
public:
    explicit AssignmentListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    // The widths of the first two columns; the third takes the rest.
    void setColumnWidths(int first, int second) { widths_ = {first, second}; }
    // The left edge and width of column 0..2 within a line of that width.
    std::array<QRect, 3> columns(const QRect& line) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::array<int, 2> widths_{120, 240};
};

}  // namespace qv::app
