#include "app/core/widgets/window_utils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "engine/rungcore.h"

namespace qv::app {

void CenterForm(QWidget& form) {
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = form.frameGeometry().size();
    form.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void WaitMouseRelease() {
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (GETMOUSEBUTTON() != 0);
}

int TitleBarWidth(const QWidget& window) {
    // Window managers write titles in a bold face of about the desktop's
    // size, beside an icon and up to three buttons.
    constexpr int kIconAndButtons = 130;
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kIconAndButtons;
}

void KeepTitleWhole(QWidget& window) {
    window.setMinimumWidth(std::max(window.minimumWidth(), TitleBarWidth(window)));
}

}  // namespace qv::app
