/*
 * Builds a dialog of one picture label and an Ok button, and fits its fixed size to the picture.
 * One of the two setup methods has to run before the window is shown: PrinterSetup draws its
 * picture, SymbolInfoSetup fetches one by symbol class. Both keep the image in picture_ and hand a
 * pixmap of it to the label. RunSymbolInformationWindow runs the whole course for a symbol class.
 */
#include "app/printing/page_info_window.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/core/util/messages.h"
#include "app/core/widgets/window_utils.h"
#include "app/printing/printer_services.h"
#include "app/printing/symbol_info_pictures.h"

namespace qv::app {

namespace {

// The sketch's picture and the margins around it, in pixels.
constexpr int kPictureLeft = 14, kPictureTop = 16, kPictureWidth = 344, kPictureHeight = 311;
constexpr int kButtonWidth = 106, kButtonHeight = 28, kButtonGap = 20;
// Around a symbol information picture.
constexpr int kSymbolPictureMargin = 6, kSymbolButtonGap = 12;

}  // namespace

// The ".0" is plain text after each place marker, not a precision; the arguments are whole
// numbers.
QString PrintableSizeText(int32_t widthInches, int32_t heightInches) {
    return QStringLiteral("%1.0 X %2.0 Inches").arg(widthInches).arg(heightInches);
}

PageInfoWindow::PageInfoWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Page Information"));
    // The customize hint drops the default title bar buttons, so that only the title is asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    picture1_ = new QLabel(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("SSCommand1(0)"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void PageInfoWindow::PrinterSetup(int32_t pageWidth, int32_t pageHeight, int32_t widthInches,
                                  int32_t heightInches) {
    setWindowTitle(QStringLiteral("Page Information"));
    picture1_->setGeometry(kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight);
    picture_ = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture_.fill(palette().color(QPalette::Window));

    // The page may take up to 258 pixels across and about 249 down. The two reductions follow each
    // other and each scales both sides, so the proportions hold: 816 x 1056 becomes about 258 x
    // 334, then about 192 x 249. A page smaller than both limits is not enlarged.
    const int32_t maxW = RoundPixel(0.75 * kPictureWidth);
    const int32_t maxH = RoundPixel(0.8 * kPictureHeight);
    int32_t w = pageWidth, h = pageHeight;
    if (maxW < w && w > 0) {
        const float f = static_cast<float>(maxW) / static_cast<float>(w);
        w = RoundPixel(w * f);
        h = RoundPixel(h * f);
    }
    // Tests the height left by the first reduction, not the original one.
    if (maxH < h && h > 0) {
        const float f = static_cast<float>(maxH) / static_cast<float>(h);
        w = RoundPixel(w * f);
        h = RoundPixel(h * f);
    }
    const int32_t x = RoundPixel((kPictureWidth - w) / 2.0);
    const int32_t y = RoundPixel((kPictureHeight - h) / 2.0);

    QPainter p(&picture_);
    // The shadow, then the white page on it.
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    // The outline pen adds a pixel to each side, so the shadow ends two pixels beyond the page at
    // the right and bottom.
    p.drawRect(x + 5, y + 5, w - 4, h - 4);
    p.setBrush(Qt::white);
    p.drawRect(x, y, w - 1, h - 1);

    const QString title = QStringLiteral("Printable Area");
    const QString size = PrintableSizeText(widthInches, heightInches);
    QFont font = p.font();
    font.setPointSize(10);
    // The smaller font is taken when the size text would leave fewer than 15 pixels of the page's
    // width free.
    if (w - QFontMetrics(font).horizontalAdvance(size) < 15) font.setPointSize(8);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const int32_t cx = x + (w - 1) / 2, cy = y + (h - 1) / 2;
    // drawText places the baseline. The title's descent ends at the middle and the size's ascent
    // begins there, so the two lines meet without overlapping.
    p.drawText(cx - metrics.horizontalAdvance(title) / 2, cy - metrics.descent(), title);
    p.drawText(cx - metrics.horizontalAdvance(size) / 2, cy + metrics.ascent(), size);
    p.end();
    picture1_->setPixmap(QPixmap::fromImage(picture_));

    const int buttonTop = kPictureTop + kPictureHeight + kButtonGap;
    const int width = kPictureWidth + 2 * kPictureLeft + 5;
    ok_->setGeometry((width - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight);
    setFixedSize(width, buttonTop + kButtonHeight + kButtonGap);
}

// On failure the window has no usable picture or layout, so the caller must not show it when 1
// comes back.
int32_t PageInfoWindow::SymbolInfoSetup(int32_t symbolClass) {
    picture_ = SymbolInfoPicture(SymbolInfoPictureNumber(symbolClass));
    if (picture_.isNull()) {
        ShowMessage("Error loading the symbol information screen.", mb::kOk, kProgramErrorCaption);
        return 1;
    }
    setWindowTitle(QStringLiteral("Symbol Information"));
    picture1_->setPixmap(QPixmap::fromImage(picture_));
    picture1_->setGeometry(kSymbolPictureMargin, kSymbolPictureMargin, picture_.width(), picture_.height());

    const int buttonTop = kSymbolPictureMargin + picture_.height() + kSymbolButtonGap;
    const int width = picture_.width() + 2 * kSymbolPictureMargin;
    ok_->setGeometry((width - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight);
    setFixedSize(width, buttonTop + kButtonHeight + kSymbolButtonGap);
    return 0;
}

void RunSymbolInformationWindow(QWidget* parent, int32_t symbolClass) {
    PageInfoWindow window(parent);
    if (window.SymbolInfoSetup(symbolClass) != 0) return;
    CenterForm(window);
    window.exec();
}

}  // namespace qv::app
