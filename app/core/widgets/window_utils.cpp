#include "app/core/widgets/window_utils.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

}  // namespace qv::app
