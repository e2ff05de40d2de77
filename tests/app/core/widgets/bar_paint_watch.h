#pragma once

// Every picture of a progress window's bar that reaches the screen, as the
// window paints its bar: the picture (the bar as last drawn), and whether
// the window system had the window up.

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWindow>
#include <vector>

#include "app/core/widgets/progress_window.h"

namespace qv::test {

class BarPaintWatch : public QObject {
public:
    struct Paint {
        QImage bar;
        bool exposed = false;
    };

    BarPaintWatch() { QApplication::instance()->installEventFilter(this); }

    std::vector<Paint> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || watched->objectName() != QStringLiteral("Picture1")) return false;
        auto* picture = qobject_cast<QWidget*>(watched);
        auto* progress = picture ? qobject_cast<app::ProgressWindow*>(picture->window()) : nullptr;
        if (!progress) return false;
        const QWindow* handle = progress->windowHandle();
        paints.push_back({progress->bar().copy(), handle && handle->isExposed()});
        return false;
    }
};

}  // namespace qv::test
