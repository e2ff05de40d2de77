/*
 * Edits one FONTOPTIONS record through a group of controls and keeps the two in step. ShowFormat
 * carries the record into the controls; a user's change runs through storeFormat, which writes the
 * record, refreshes the sample and emits formatChanged. While ShowFormat runs, filling_ holds back
 * the writing, since setting a control can raise the same signal as a click. The chosen colour has
 * no control to be read from, so it is kept in colour_ between the two directions.
 */
#include "app/options/text_format_editor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/core/context/fonts.h"
#include "app/core/util/color_utils.h"
#include "app/core/util/drawing_utils.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/qb_colors.h"
#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

// Three bits of FontOptions, worth 16, 32 and 64. storeFormat changes these and leaves the others
// as they are.
constexpr int32_t kBold = 1 << 4, kItalic = 1 << 5, kUnderline = 1 << 6;
// 16 swatches of 18 pixels in two rows of 8, a pixel apart, 2 in from the corner.
constexpr SwatchLayout kSwatches{2, 2, 0, 16, 8, 2, 18, 1, 18, 1};

QString indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

// Each font entry is drawn with the TrueType mark before TrueType faces.
class FontEntryDelegate : public QStyledItemDelegate {
public:
    FontEntryDelegate(const std::vector<SystemFont>& fonts, QObject* parent)
        : QStyledItemDelegate(parent), fonts_(fonts), mark_(TrueTypeMark()) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? QBQColor(1) : option.palette.color(QPalette::Base));
        const std::string name = index.data().toString().toStdString();
        const int32_t found = FindFontIndex(fonts_, name);
        // An index of 0 counts as not found, so such a name is drawn without the mark.
        if (found > 0 && fonts_[static_cast<size_t>(found)].TrueType != 0) {
            // The mark is combined with the background bit by bit: its white pixels leave the row
            // colour unchanged and its black ones turn black. The normal mode must be back before
            // the text is drawn.
            painter->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            painter->drawImage(option.rect.left() + 5, option.rect.top() + 1, mark_);
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : QColor(Qt::black));
        // The 25 is the mark's offset of 5 plus its width of 20, so names line up with or without
        // a mark. sizeHint adds the same 25, and its least height of 22 leaves a pixel above and
        // below the mark.
        painter->drawText(option.rect.adjusted(25, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                          index.data().toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width() + 25, std::max(size.height(), 22)};
    }

private:
    // Held by reference, so the list must outlive the delegate.
    const std::vector<SystemFont>& fonts_;
    QImage mark_;
};

}  // namespace

// The 16 colour swatches, drawn by the program's palette routine.
class FontColourSwatches : public QWidget {
public:
    explicit FontColourSwatches(QWidget* parent) : QWidget(parent) {
        // For kSwatches this gives 155 by 41: a border of 2 on both sides, 8 swatches of 18 with 7
        // gaps across, and 2 swatches with 1 gap down.
        setFixedSize(2 * kSwatches.XOrigin + 8 * 18 + 7, 2 * kSwatches.YOrigin + 2 * 18 + 1);
        dc_ = gfx::createDc();
        bitmap_ = gfx::createBitmap(width(), height());
        gfx::selectBitmap(dc_, bitmap_);
        redraw();
    }
    ~FontColourSwatches() override {
        // The bitmap is taken out of the device context first, so that neither is in use by the
        // other when it is deleted.
        gfx::selectBitmap(dc_, 0);
        gfx::deleteObject(dc_);
        gfx::deleteObject(bitmap_);
    }
    // Repaints the whole picture from scratch, which also wipes out a frame drawn by frameSwatch.
    // That is how the frame disappears when the mouse button is released.
    void redraw() {
        gfx::dcImage(dc_)->fill(palette().color(QPalette::Window));
        DrawColorSwatches(dc_, kSwatches);
        update();
    }
    void frameSwatch(const RUNGCORE_RECT& r) {
        RECTANGLEABS(dc_, r.Left, r.Top, r.Right, r.Bottom, QBColor(15), 0, 1);
        update();
    }
    // Set by the owner and called with the position in the widget; while it is empty, a press does
    // nothing.
    std::function<void(QPoint)> pressed;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, *gfx::dcImage(dc_));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (pressed) pressed(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent*) override { redraw(); }

private:
    int32_t dc_ = 0;
    int32_t bitmap_ = 0;
};

QImage TrueTypeMark() {
    QImage mark(20, 20, QImage::Format_RGB32);
    // The ground has to be white, because FontEntryDelegate combines the mark with the row colour
    // and white is what leaves that colour visible.
    mark.fill(Qt::white);
    QPainter p(&mark);
    QFont font = MakeFont("Times New Roman", 9, kBold);
    p.setFont(font);
    // Two overlapping letters, the second lower and to the right.
    p.setPen(QColor(128, 128, 128));
    p.drawText(QRect(1, 1, 13, 13), Qt::AlignCenter, QStringLiteral("T"));
    p.setPen(Qt::black);
    p.drawText(QRect(6, 6, 13, 13), Qt::AlignCenter, QStringLiteral("T"));
    return mark;
}

TextFormatEditor::TextFormatEditor(int index, const QString& caption, const std::vector<SystemFont>& fonts,
                                   FONTOPTIONS& format, QWidget* parent)
    : QGroupBox(caption, parent), index_(index), fonts_(fonts), format_(format) {
    setObjectName(indexed("SSFrame13", index));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Font")), 0, 0);
    font_ = new QComboBox(this);
    font_->setObjectName(indexed("cmbTextFont", index));
    font_->setItemDelegate(new FontEntryDelegate(fonts_, font_));
    FillFontNameList(*font_, fonts_);
    font_->setMinimumWidth(180);
    grid->addWidget(font_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Size")), 0, 1);
    size_ = new QComboBox(this);
    size_->setObjectName(indexed("cmbTextSize", index));
    size_->setToolTip(QStringLiteral("Font Sizes"));
    grid->addWidget(size_, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("Options")), 0, 2);
    auto* options = new QHBoxLayout;
    options->setSpacing(1);
    const auto toggle = [&](const char* name, const char* text, const char* tip, QFont look) {
        auto* button = new QToolButton(this);
        button->setObjectName(indexed(name, index));
        button->setText(QString::fromLatin1(text));
        button->setToolTip(QString::fromLatin1(tip));
        button->setCheckable(true);
        button->setFixedSize(24, 24);
        button->setFont(look);
        options->addWidget(button);
        // The inner lambda captures this alone. The references held by the outer one end with the
        // constructor, while this connection goes on. The test of filling_ is needed because
        // toggled is also emitted when setChecked changes the state.
        connect(button, &QToolButton::toggled, this, [this] {
            if (!filling_) storeFormat();
        });
        return button;
    };
    QFont look = font();
    look.setBold(true);
    bold_ = toggle("ribTextBold", "B", "Bold", look);
    look = font();
    look.setItalic(true);
    italic_ = toggle("ribTextItalic", "I", "Italic", look);
    look = font();
    look.setUnderline(true);
    underline_ = toggle("ribTextUnderline", "U", "Underline", look);
    options->addStretch(1);
    grid->addLayout(options, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Color")), 2, 0, Qt::AlignBottom);
    auto* colours = new QHBoxLayout;
    swatches_ = new FontColourSwatches(this);
    swatches_->setObjectName(indexed("Picture2", index));
    swatches_->setToolTip(QStringLiteral("Available Text Colors"));
    swatches_->pressed = [this](QPoint at) { colourPressed(at); };
    colours->addWidget(swatches_);
    colourBox_ = new QLabel(this);
    colourBox_->setObjectName(indexed("lblDiagramTextColorBox", index));
    colourBox_->setToolTip(QStringLiteral("Selected Text Color"));
    colourBox_->setFixedSize(37, 37);
    colourBox_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    colourBox_->setAutoFillBackground(true);
    colours->addWidget(colourBox_);
    colours->addStretch(1);
    grid->addLayout(colours, 3, 0, 1, 2);

    auto* paper = new QGroupBox(QStringLiteral("Sample On Paper"), this);
    paper->setObjectName(indexed("SSFrame2", index));
    auto* paperColumn = new QVBoxLayout(paper);
    sample_ = new QLabel(paper);
    sample_->setObjectName(indexed("SSPanel3", index));
    sample_->setToolTip(QStringLiteral("Sample Text Using The Current Font Settings"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setAutoFillBackground(true);
    sample_->setMinimumSize(150, 40);
    QPalette white = sample_->palette();
    white.setColor(QPalette::Window, Qt::white);
    sample_->setPalette(white);
    paperColumn->addWidget(sample_);
    grid->addWidget(paper, 2, 2, 2, 1);
    grid->setColumnStretch(0, 1);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // selecting entries in code does not store anything.
    connect(font_, &QComboBox::activated, this, [this] { fontChosen(); });
    connect(size_, &QComboBox::activated, this, [this] {
        if (!filling_ && isVisible()) storeFormat();
    });
}

// Adding the first entry to an empty combo box selects it, so after this call the size shown is
// just the head of the list. Callers have to select the right one themselves.
void TextFormatEditor::fillSizes(const std::string& fontName) {
    std::vector<int32_t> sizes = BuildFontSizeList(fonts_, fontName);
    std::reverse(sizes.begin(), sizes.end());
    size_->clear();
    for (int32_t s : sizes) size_->addItem(QString::number(s));
}

// Leaves the sample alone: UpdateSample reads the controls, so it has to be called after this to
// show the new format.
void TextFormatEditor::ShowFormat() {
    filling_ = true;
    colour_ = format_.FontColor;
    const std::string name = FontTableName(format_.FontIndex);
    font_->setCurrentIndex(FindListItem(*font_, name));
    fillSizes(name);
    // A size that is not a whole number has no entry.
    const float size = format_.FontSize;
    // A size of 10.0 looks for the entry "10", while 9.75 selects nothing. With nothing selected
    // the text is empty, and storeFormat then keeps the old FontSize instead of rounding it.
    const bool whole = std::floor(size) == size;
    size_->setCurrentIndex(whole ? size_->findText(QString::number(static_cast<int>(size))) : -1);
    bold_->setChecked(format_.FontOptions & kBold);
    italic_->setChecked(format_.FontOptions & kItalic);
    underline_->setChecked(format_.FontOptions & kUnderline);
    QPalette palette = colourBox_->palette();
    // The mask serves the display only: a stored 18 shows as colour 2, but colour_ keeps 18 and
    // storeFormat writes it back unchanged.
    palette.setColor(QPalette::Window, QBQColor(colour_ & 15));
    colourBox_->setPalette(palette);
    filling_ = false;
}

// Writes all the controls at once, whichever of them changed. An empty font name or size leaves
// its field as it was.
void TextFormatEditor::storeFormat() {
    const std::string name = TrimBlanks(font_->currentText().toStdString());
    if (!name.empty()) format_.FontIndex = ADDFONTNAMETOFONTTABLE(name.c_str());
    format_.FontColor = colour_;
    if (!size_->currentText().isEmpty()) format_.FontSize = size_->currentText().toFloat();
    // Clears the three style bits and keeps the rest: 19, which is 16 + 3, becomes 3, and with
    // italic alone checked ends as 35.
    int32_t bits = format_.FontOptions & ~(kBold | kItalic | kUnderline);
    if (bold_->isChecked()) bits |= kBold;
    if (italic_->isChecked()) bits |= kItalic;
    if (underline_->isChecked()) bits |= kUnderline;
    format_.FontOptions = bits;
    // Must follow the lines above, since the height is measured with the new font, size and style.
    format_.CharHeight = QFontMetrics(MakeFont(FontTableName(format_.FontIndex), format_.FontSize, bits)).height();
    UpdateSample();
    emit formatChanged();
}

void TextFormatEditor::fontChosen() {
    if (filling_ || !isVisible()) return;
    // Read before fillSizes, which clears the list and with it the old size.
    const int32_t before = size_->currentText().toInt();
    fillSizes(font_->currentText().toStdString());
    // Element 0 is a filler and is not included in the count passed on, so the sizes themselves
    // start at element 1.
    std::vector<int32_t> sizes{0};
    for (int i = 0; i < size_->count(); ++i) sizes.push_back(size_->itemText(i).toInt());
    if (size_->count() > 0) {
        const int32_t closest = GETCLOSESTFONTSIZEINARRAY(sizes.data(), size_->count(), before);
        size_->setCurrentIndex(size_->findText(QString::number(closest)));
    }
    storeFormat();
}

void TextFormatEditor::colourPressed(QPoint at) {
    RUNGCORE_RECT swatch{};
    const int32_t chosen = HitTestSwatchGrid(at.x(), at.y(), kSwatches, swatch);
    // A negative result means no swatch was hit, and the colour stays as it is.
    if (chosen < 0) return;
    swatches_->frameSwatch(swatch);
    colour_ = chosen;
    // The box is recoloured before storeFormat, because UpdateSample, called from there, takes the
    // text colour from this palette.
    QPalette palette = colourBox_->palette();
    palette.setColor(QPalette::Window, QBQColor(chosen));
    colourBox_->setPalette(palette);
    storeFormat();
}

// Draws from what the controls show, not from the record, except that format_.FontSize stands in
// when no size is selected. The style passed to MakeFont is 0 because the three buttons set it
// afterwards.
void TextFormatEditor::UpdateSample() {
    QFont look = MakeFont(font_->currentText().toStdString(),
                          size_->currentText().isEmpty() ? format_.FontSize : size_->currentText().toDouble(), 0);
    look.setBold(bold_->isChecked());
    look.setItalic(italic_->isChecked());
    look.setUnderline(underline_->isChecked());
    sample_->setFont(look);
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::WindowText, colourBox_->palette().color(QPalette::Window));
    sample_->setPalette(palette);
    sample_->setText(QStringLiteral("-Sample Text-"));
}

}  // namespace qv::app
