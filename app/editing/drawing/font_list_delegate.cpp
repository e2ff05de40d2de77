/*
 * Draws the rows of a font list and gives their size. Painting looks each row's name up in the
 * shared font table to decide on the TrueType mark, then layers background, mark, name and focus
 * frame in that order. The size hint reserves the indent that painting uses for the mark.
 */
#include "app/editing/drawing/font_list_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include "app/core/context/fonts.h"
#include "app/editing/drawing/options_icons.h"

namespace qv::app {

namespace {
constexpr int kMarkLeft = 5, kMarkTop = 1, kTextLeft = 25, kItemHeight = 22;
const QColor kSelectedBack(0, 0, 128);  // standard colour 1
}  // namespace

// The font vector is held by reference, so it must outlive the delegate.
FontListDelegate::FontListDelegate(const std::vector<SystemFont>& fonts, QObject* parent)
    : QStyledItemDelegate(parent), fonts_(fonts), mark_(OptionsIconPixmap(OptionsIcon::TrueType)) {}

void FontListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.isValid() || index.row() < 0) return;
    const QString name = index.data(Qt::DisplayRole).toString();
    const int32_t found = FindFontIndex(fonts_, name.toStdString());
    // The index is tested first, so a negative result never reaches the vector.
    const bool trueType = found > 0 && fonts_[static_cast<size_t>(found)].TrueType != 0;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette& palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, selected ? kSelectedBack : palette.color(QPalette::Base));
    if (trueType) {
        // ANDed with the blue, white pixels of the mark turn blue and black ones stay black.
        if (selected) painter->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter->drawPixmap(option.rect.left() + kMarkLeft, option.rect.top() + kMarkTop, mark_);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter->setPen(selected ? palette.color(QPalette::HighlightedText) : QColor(Qt::black));
    // Indented with or without a mark, so the names line up.
    const QRect text = option.rect.adjusted(kTextLeft, 0, 0, 0);
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, name);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.rect = option.rect;
        focus.state = option.state;
        focus.backgroundColor = selected ? kSelectedBack : palette.color(QPalette::Base);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
    }
    painter->restore();
}

QSize FontListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A hint 100 wide and 16 high becomes 125 by 22.
    size.setHeight(std::max(size.height(), kItemHeight));
    size.setWidth(size.width() + kTextLeft);
    return size;
}

}  // namespace qv::app
