/*
 * Shows a small borderless tip beside the pointer with a symbol's picture, its class and its name.
 * The picture is drawn by the engine into a bitmap behind a device context and then copied into a
 * label as a pixmap, so each new drawing needs a fresh copy. The context and bitmap live as long
 * as the tip and are reused for each frame. SetTexts decides the window's size and PlaceNear
 * relies on it, so the texts must be set before the tip is placed.
 */
#include "app/symbols/window/library_tool_tip.h"

#include <QEnterEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

#include "app/symbols/window/library_cell_picture.h"
#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {
// Both sizes follow from 15 twips to a pixel: 525 / 15 = 35 and 45 / 15 = 3.
constexpr int kPictureSize = 35;  // 525 twips
constexpr int kPictureAt = 3;     // 45 twips
}  // namespace

LibraryToolTip::LibraryToolTip(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName("frmToolTip");
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Any move of the pointer over it hides it, with or without a button
    // held: the panels let the moves through to the window itself.
    setMouseTracking(true);
    auto* frame = new QFrame(this);
    frame->setObjectName("SSPanel1(0)");
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    // Kept because SetTexts has to resize the panel along with the window. The labels are its
    // children, so their positions count from its corner.
    panel_ = frame;
    picture_ = new QLabel(frame);
    picture_->setObjectName("picDisplay");
    picture_->setGeometry(kPictureAt, kPictureAt, kPictureSize, kPictureSize);
    classLabel_ = new QLabel(frame);
    classLabel_->setObjectName("SSPanel1(1)");
    classLabel_->setAlignment(Qt::AlignCenter);
    // Without this the background colour that SetTexts puts into the palette would not be filled
    // in.
    classLabel_->setAutoFillBackground(true);
    classLabel_->setFrameShape(QFrame::Panel);
    classLabel_->setFrameShadow(QFrame::Sunken);
    nameLabel_ = new QLabel(frame);
    nameLabel_->setObjectName("SSPanel1(2)");
    nameLabel_->setAlignment(Qt::AlignCenter);
    nameLabel_->setFrameShape(QFrame::Panel);
    nameLabel_->setFrameShadow(QFrame::Sunken);
    dc_ = gfx::createDc();
    bitmap_ = gfx::createBitmap(kPictureSize, kPictureSize);
    // The context draws into whatever bitmap is selected, so this comes before any drawing.
    gfx::selectBitmap(dc_, bitmap_);
}

void LibraryToolTip::enterEvent(QEnterEvent* /*event*/) { hide(); }

void LibraryToolTip::mouseMoveEvent(QMouseEvent* /*event*/) { hide(); }

LibraryToolTip::~LibraryToolTip() {
    // Takes the bitmap out of the context first, so that neither is deleted while the other still
    // uses it.
    gfx::selectBitmap(dc_, 0);
    gfx::deleteObject(dc_);
    gfx::deleteObject(bitmap_);
}

// Colours are 0x00BBGGRR and the texts 8-bit; both are converted here. The widths follow the
// texts, with 12 pixels added to each.
void LibraryToolTip::SetTexts(const std::string& classText, int32_t foreColour,
                              int32_t backColour, const std::string& nameText) {
    classLabel_->setText(QString::fromStdString(cp1252ToUtf8(classText)));
    QPalette colours = classLabel_->palette();
    colours.setColor(QPalette::Window, QColor(PixelOfColour(backColour)));
    colours.setColor(QPalette::WindowText, QColor(PixelOfColour(foreColour)));
    classLabel_->setPalette(colours);
    nameLabel_->setText(QString::fromStdString(cp1252ToUtf8(nameText)));
    // Each text panel overlaps the one before it by one pixel.
    const QFontMetrics metrics(classLabel_->font());
    const int classWidth = metrics.horizontalAdvance(classLabel_->text()) + 12;
    const int nameWidth = metrics.horizontalAdvance(nameLabel_->text()) + 12;
    const int left = kPictureAt + kPictureSize - 1;
    classLabel_->setGeometry(left, kPictureAt, classWidth, kPictureSize);
    nameLabel_->setGeometry(left + classWidth - 1, kPictureAt, nameWidth, kPictureSize);
    // With text panels 60 and 80 wide, they start at 37 and 96 and the second ends at 176. The
    // width of 35 + 60 + 80 + 4 = 179 leaves the same 3 pixel margin as on the left.
    const int width = kPictureSize + classWidth + nameWidth + 4;
    const int height = kPictureAt * 2 + kPictureSize;
    panel_->setGeometry(0, 0, width, height);
    resize(width, height);
}

void LibraryToolTip::ClearPicture(int32_t background) {
    if (QImage* image = gfx::dcImage(dc_)) {
        image->fill(PixelOfColour(background));
        picture_->setPixmap(QPixmap::fromImage(*image));
    }
}

// A frame number out of range or a frame without items shows the plain background, so no earlier
// frame stays visible.
void LibraryToolTip::DrawFrame(const SymbolFrames& frames, int32_t frame, int32_t background) {
    QImage* image = gfx::dcImage(dc_);
    if (!image) return;
    image->fill(PixelOfColour(background));
    if (frame >= 1 && frame <= frames.frameCount()) {
        const PictureRange range = frames.Frames[static_cast<size_t>(frame)];
        if (!range.empty())
            DRAWSYMBOLFROMDATALONG(dc_, 1, frames.Items.data(), range.First, range.Last, 1, 1, 0, 1,
                                   -1, 0, 1.0f);
    }
    // The label holds a copy of the image, so drawing alone would not change what is seen.
    picture_->setPixmap(QPixmap::fromImage(*image));
}

void LibraryToolTip::PlaceNear(QPoint pointer) {
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    int left = pointer.x() - 5;
    int top = pointer.y() + 40;
    if (left <= 3) left = 3;
    else if (left + width() > area.right()) left = area.right() - width() - 2;
    // Too close to the bottom, the tip goes above the pointer instead. On a screen whose bottom is
    // 767, a tip 41 high for a pointer at 700 would end at 781, past 755, so its top becomes 700 -
    // 82 = 618.
    if (top + height() > area.bottom() - 12) top = pointer.y() - 2 * height();
    move(left, top);
}

}  // namespace qv::app
