#pragma once

// The items of the options window's font list, drawn by the window: a
// TrueType mark before each TrueType font, the name beside it, the
// selected item in the palette's blue.

#include <QStyledItemDelegate>
#include <vector>

#include "app/core/context/app_state.h"

namespace qv::app {

class FontListDelegate : public QStyledItemDelegate {
public:
    FontListDelegate(const std::vector<SystemFont>& fonts, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const std::vector<SystemFont>& fonts_;
    QPixmap mark_;
};

}  // namespace qv::app
