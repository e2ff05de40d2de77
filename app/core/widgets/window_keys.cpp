#include "app/core/widgets/window_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <algorithm>
#include <utility>

namespace qv::app {

namespace {

// How far up a menu may hang below the menu bar or control it opens from.
constexpr int kDeepestMenu = 16;

// Qt's own bound of a widget and its children: the controls of its window,
// the lists they open included, but no window of their own.
bool within(const QWidget* focus, const QWidget& widget) {
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        if (w == &widget) return true;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Widget && type != Qt::Popup && type != Qt::SubWindow) return false;
    }
    return false;
}

// Whether a key of this context, held by `widget`, is the window's while
// the focus is on `focus`.
bool reaches(Qt::ShortcutContext context, const QWidget& widget, const QWidget& window, const QWidget* focus) {
    if (!widget.isVisible() || widget.window() != &window) return false;
    switch (context) {
    case Qt::WidgetShortcut: return &widget == focus;
    case Qt::WidgetWithChildrenShortcut: return within(focus, widget);
    case Qt::WindowShortcut:
    case Qt::ApplicationShortcut: return true;
    }
    return false;
}

struct Reach {
    bool held = false;
    bool enabled = false;
};

// Whether an action's key is the window's by one of the menus or controls
// the action stands in, and whether that way is open (a greyed menu shows
// the key but carries out nothing).
Reach reachOf(const QAction& action, Qt::ShortcutContext context, const QWidget& window, const QWidget* focus,
              int depth) {
    Reach reach;
    if (depth > kDeepestMenu) return reach;
    for (QObject* object : action.associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object)) {
            const QAction* title = menu->menuAction();
            if (!title->isVisible()) continue;
            const Reach up = reachOf(*title, context, window, focus, depth + 1);
            reach.held = reach.held || up.held;
            reach.enabled = reach.enabled || (up.enabled && title->isEnabled());
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            if (!reaches(context, *widget, window, focus)) continue;
            reach.held = true;
            reach.enabled = reach.enabled || widget->isEnabled();
        }
    }
    return reach;
}

std::vector<QAction*> actionsOf(const QWidget& window) {
    QSet<QAction*> seen;
    std::vector<QAction*> found;
    const auto add = [&](QAction* action) {
        if (!seen.contains(action)) seen.insert(action), found.push_back(action);
    };
    for (QAction* action : window.findChildren<QAction*>()) add(action);
    for (QAction* action : window.actions()) add(action);
    for (const QWidget* widget : window.findChildren<QWidget*>())
        for (QAction* action : widget->actions()) add(action);
    return found;
}

void addActionKeys(const QWidget& window, const QWidget* focus, std::vector<KeyHolder>& keys) {
    for (QAction* action : actionsOf(window)) {
        if (action->shortcuts().isEmpty() || !action->isVisible()) continue;
        const Reach reach = reachOf(*action, action->shortcutContext(), window, focus, 0);
        if (!reach.held) continue;
        for (const QKeySequence& key : action->shortcuts())
            keys.push_back({key, action, reach.enabled && action->isEnabled()});
    }
}

// The underlined letters of menu titles, buttons and labels that name a
// control, each held window-wide.
void addUnderlinedLetters(const QWidget& window, std::vector<KeyHolder>& keys) {
    const auto shown = [&](const QWidget& widget) { return widget.isVisible() && widget.window() == &window; };
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        if (!shown(*bar)) continue;
        for (QAction* title : bar->actions()) {
            const QKeySequence letter = QKeySequence::mnemonic(title->text());
            if (!letter.isEmpty() && title->isVisible())
                keys.push_back({letter, title, bar->isEnabled() && title->isEnabled()});
        }
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (shown(*button) && !button->shortcut().isEmpty())
            keys.push_back({button->shortcut(), button, button->isEnabled()});
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QKeySequence letter = QKeySequence::mnemonic(label->text());
        if (shown(*label) && label->buddy() && !letter.isEmpty())
            keys.push_back({letter, label, label->isEnabled() && label->buddy()->isEnabled()});
    }
}

void addShortcuts(const QWidget& window, const QWidget* focus, std::vector<KeyHolder>& keys) {
    for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        const auto* owner = qobject_cast<const QWidget*>(shortcut->parent());
        if (!owner || !reaches(shortcut->context(), *owner, window, focus)) continue;
        for (const QKeySequence& key : shortcut->keys())
            keys.push_back({key, shortcut, shortcut->isEnabled() && owner->isEnabled()});
    }
}

// The key a press stands for, as shortcuts are matched: the keypad and
// other modifiers left out.
QKeySequence pressedKey(const QKeyEvent& press) {
    const Qt::KeyboardModifiers held =
        press.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeySequence(QKeyCombination(held, static_cast<Qt::Key>(press.key())));
}

std::vector<KeyHolder> holdersOf(const QKeySequence& key, std::vector<KeyHolder> keys) {
    keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const KeyHolder& k) { return k.key != key; }),
               keys.end());
    return keys;
}

// Takes, at the window, a key that no control of the window wanted for
// itself and that the window holds as the window whose keys reach it does;
// the press that follows then carries out the window's own holder only.
class KeyOrder : public QObject {
public:
    explicit KeyOrder(QObject& lifetime) : QObject(&lifetime) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) return take(watched, *static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyPress && taken_.window)
            return carryOut(watched, *static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    struct Taken {
        QPointer<QWidget> window;
        QKeyCombination press;
        KeyHolder held;
    };

    bool take(QObject* watched, QKeyEvent& press) {
        auto* window = qobject_cast<QWidget*>(watched);
        // A control that wants the key takes it on its way up to the window.
        if (!window || !window->isWindow()) return false;
        const QWidget* outer = WindowWhoseKeysReach(*window);
        if (!outer) return false;
        const QKeySequence key = pressedKey(press);
        const QWidget* focus = QApplication::focusWidget();
        const std::vector<KeyHolder> own = holdersOf(key, KeysHeldBy(*window, focus));
        // Held twice by the window itself: no order between them to keep.
        if (own.size() != 1 || holdersOf(key, KeysHeldBy(*outer, focus)).empty()) return false;
        press.accept();
        taken_ = {window, press.keyCombination(), own.front()};
        return true;
    }

    bool carryOut(QObject* watched, const QKeyEvent& press) {
        // The press reaches the window system's window first, then the
        // control with the focus.
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (!widget) return false;
        const Taken taken = std::exchange(taken_, Taken{});
        if (widget->window() != taken.window || press.keyCombination() != taken.press) return false;
        const auto* action = qobject_cast<const QAction*>(taken.held.holder);
        if (!press.isAutoRepeat() || (action && action->autoRepeat())) CarryOutKey(taken.held);
        return true;
    }

    Taken taken_;
};

}  // namespace

std::vector<KeyHolder> KeysHeldBy(const QWidget& window, const QWidget* focus) {
    std::vector<KeyHolder> keys;
    addActionKeys(window, focus, keys);
    addUnderlinedLetters(window, keys);
    addShortcuts(window, focus, keys);
    return keys;
}

QWidget* WindowWhoseKeysReach(const QWidget& window) {
    if (!window.isWindow() || window.windowType() != Qt::Tool || !window.parentWidget()) return nullptr;
    return window.parentWidget()->window();
}

void CarryOutKey(const KeyHolder& held) {
    if (!held.enabled || !held.holder) return;
    if (auto* action = qobject_cast<QAction*>(held.holder)) {
        // A menu title opens its menu, as its letter does.
        if (action->menu())
            for (QObject* object : action->associatedObjects())
                if (auto* bar = qobject_cast<QMenuBar*>(object)) {
                    bar->setActiveAction(action);
                    return;
                }
        action->activate(QAction::Trigger);
        return;
    }
    if (auto* shortcut = qobject_cast<QShortcut*>(held.holder)) {
        emit shortcut->activated();
        return;
    }
    auto* control = qobject_cast<QWidget*>(held.holder);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        control = label->buddy();
        if (control && control->focusPolicy() != Qt::NoFocus) control->setFocus(Qt::ShortcutFocusReason);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) button->animateClick();
}

void KeepEachKeyToItsWindow(QObject& lifetime) {
    QApplication::instance()->installEventFilter(new KeyOrder(lifetime));
}

}  // namespace qv::app
