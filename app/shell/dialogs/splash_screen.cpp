/*
 * Paints the start-up picture in code, shows it in a label with the service pack text on top, and
 * reports a click or key by setting the caller's integer to 1. The window does not close itself:
 * the caller has to look at that integer, and must keep it alive as long as the window, which
 * holds a reference to it.
 */
#include "app/shell/dialogs/splash_screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace qv::app {

namespace {

QPixmap splashPicture() {
    QPixmap picture(480, 300);
    picture.fill(QColor(192, 192, 192));
    QPainter p(&picture);
    p.setPen(QColor(60, 60, 60));
    // A one-pixel outline reaches one pixel past the given width and height, so 479 by 299 just
    // fits the 480 by 300 picture.
    p.drawRect(0, 0, 479, 299);
    p.setPen(QColor(0, 0, 128));
    QFont title(QStringLiteral("Liberation Serif"));
    // Sizes in pixels keep the text in proportion to the fixed picture, whatever the font scaling
    // of the screen.
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 50, 480, 60), Qt::AlignCenter, QStringLiteral("The Quellorvane"));
    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(16);
    p.setFont(sub);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(0, 110, 480, 24), Qt::AlignCenter, QStringLiteral("Version 8.0"));
    p.drawText(QRect(0, 190, 480, 24), Qt::AlignCenter,
               QStringLiteral("Ladder diagram design and circuit simulation"));
    // A rung: two rails, a contact and a coil.
    p.setPen(QPen(QColor(0, 0, 0), 2));
    // The wire runs at y 165, halfway down the rails; it breaks between the contact's plates at x
    // 190 and 204 and at the coil from 300 to 320.
    p.drawLine(60, 150, 60, 180);
    p.drawLine(420, 150, 420, 180);
    p.drawLine(60, 165, 190, 165);
    p.drawLine(190, 155, 190, 175);
    p.drawLine(204, 155, 204, 175);
    p.drawLine(204, 165, 300, 165);
    p.drawEllipse(300, 155, 20, 20);
    p.drawLine(320, 165, 420, 165);
    return picture;
}

}  // namespace

SplashScreen::SplashScreen(int32_t servicePack, int32_t& dismissed) : dismissed_(dismissed) {
    setObjectName(QStringLiteral("frmSplashScreen"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(splashPicture());
    picture->move(0, 0);
    picture->adjustSize();
    resize(picture->size());
    auto* pack = new QLabel(this);
    pack->setObjectName(QStringLiteral("SSPanel1(0)"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    pack->setFont(font);
    pack->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);"));
    pack->setText(QStringLiteral("Service Pack %1").arg(servicePack));
    pack->adjustSize();
    // Needs the width that adjustSize() has just set: a label 100 wide lands at x 190 of 480.
    pack->move((width() - pack->width()) / 2, 240);
    pack->setVisible(servicePack > 0);
    pack->installEventFilter(this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashScreen::mousePressEvent(QMouseEvent*) { dismissed_ = 1; }
void SplashScreen::keyPressEvent(QKeyEvent*) { dismissed_ = 1; }

// Sees presses on the service pack label and passes them on unconsumed. The picture label needs no
// filter, because a plain QLabel ignores mouse presses and they reach mousePressEvent().
bool SplashScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) dismissed_ = 1;
    return QWidget::eventFilter(watched, event);
}

}  // namespace qv::app
