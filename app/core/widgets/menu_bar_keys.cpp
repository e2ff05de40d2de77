#include "app/core/widgets/menu_bar_keys.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace qv::app {

namespace {

bool menuOpen(const QMenuBar& bar) {
    const QAction* title = bar.activeAction();
    return title && title->menu() && title->menu()->isVisible();
}

// The bars a menu opens from: its title's.
QList<QMenuBar*> barsOf(const QMenu& menu) {
    QList<QMenuBar*> bars;
    for (QObject* object : menu.menuAction()->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(object)) bars.push_back(bar);
    return bars;
}

// Which control of each window had the keyboard last, menu bars left out:
// where a bar gives the keys back to. Qt remembers one only for a bar that
// took them in the active window, and gives them back only while that
// window is still active.
class KeyboardControls : public QObject {
public:
    explicit KeyboardControls(QObject& lifetime) : QObject(&lifetime) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && !qobject_cast<QMenuBar*>(now)) last_[now->window()] = now;
        });
    }

    QWidget* lastIn(const QWidget& window) const {
        QWidget* control = last_.value(&window);
        const bool takes = control && control->window() == &window && control->isVisible() &&
                           control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
        return takes ? control : nullptr;
    }

private:
    QHash<const QWidget*, QPointer<QWidget>> last_;
};

KeyboardControls* controls = nullptr;

void giveKeysBack(QMenuBar& bar) {
    QWidget* window = bar.window();
    if (window->focusWidget() != &bar) return;
    if (QWidget* control = controls ? controls->lastIn(*window) : nullptr) control->setFocus(Qt::MenuBarFocusReason);
    else bar.clearFocus();
}

// Settles a bar once Qt is done with the event that may have closed its
// menu or ended its walk: Qt highlights the title of a menu closed by
// Escape only after the menu has gone.
class ClosedMenuBars : public QObject {
public:
    explicit ClosedMenuBars(QObject& lifetime) : QObject(&lifetime) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Hide:
            if (auto* menu = qobject_cast<QMenu*>(watched))
                for (QMenuBar* bar : barsOf(*menu)) later(*bar, &LetMenuBarGo);
            break;
        case QEvent::KeyPress:
            if (auto* bar = qobject_cast<QMenuBar*>(watched); bar && idle(*bar))
                return handOn(*bar, *static_cast<QKeyEvent*>(event));
            [[fallthrough]];
        case QEvent::FocusOut:
            // A walk ended by Escape, or by the focus going elsewhere, keeps
            // the bar as its window's control where Qt had none to return to.
            if (auto* bar = qobject_cast<QMenuBar*>(watched))
                later(*bar, [](QMenuBar& settled) {
                    if (idle(settled)) giveKeysBack(settled);
                });
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool idle(const QMenuBar& bar) { return !bar.activeAction() && !QApplication::activePopupWidget(); }

    // A key typed while an idle bar still holds the keys goes where the bar
    // gives them back, as if it had let go before.
    static bool handOn(QMenuBar& bar, const QKeyEvent& press) {
        giveKeysBack(bar);
        QWidget* window = bar.window();
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        if (target == &bar) return false;
        const std::unique_ptr<QKeyEvent> copy(press.clone());
        QCoreApplication::sendEvent(target, copy.get());
        return true;
    }

    void later(QMenuBar& bar, void (*settle)(QMenuBar&)) {
        QTimer::singleShot(0, this, [bar = QPointer<QMenuBar>(&bar), settle] {
            if (bar) settle(*bar);
        });
    }
};

}  // namespace

void LetMenuBarGo(QMenuBar& bar) {
    if (menuOpen(bar)) return;
    if (bar.activeAction()) {
        // Qt's own way out of the bar, as Escape typed there takes it: the
        // title unhighlighted, the keyboard given back where Qt took it
        // from. Handed to the bar alone: no other window sees an Escape.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        static_cast<QObject&>(bar).event(&escape);
    }
    giveKeysBack(bar);
}

void ReturnKeysFromClosedMenuBars(QObject& lifetime) {
    if (!controls) {
        controls = new KeyboardControls(*QApplication::instance());
        QObject::connect(controls, &QObject::destroyed, [] { controls = nullptr; });
    }
    QApplication::instance()->installEventFilter(new ClosedMenuBars(lifetime));
}

}  // namespace qv::app
