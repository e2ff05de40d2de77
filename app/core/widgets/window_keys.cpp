#include "app/core/widgets/window_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStyle>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "app/core/widgets/menu_bar_keys.h"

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

// A modifier alone is no key of its own: it goes with the key it modifies.
bool isModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// The press as a tool window's controls are given it. The window system
// gives Delete, Backspace, Escape, Return, Tab and the Ctrl keys a control
// character as their text, which no control types (Tab moves the focus by
// its key); a list that searches its items for what is typed (a combo box)
// would take the key for a search that finds nothing, and keep it from the
// window it belongs to.
class TypedPress : public QKeyEvent {
public:
    explicit TypedPress(const QKeyEvent& press) : QKeyEvent(press) {
        if (m_text.size() == 1 && !m_text.front().isPrint()) m_text.clear();
    }
};

// Where a key the window hands on goes in its owner: to the control that
// has the owner's focus, as the window system would give it there.
QWidget* keyTargetIn(QWidget& owner) {
    QWidget* focus = owner.focusWidget();
    return focus && focus->window() == &owner ? focus : &owner;
}

// Whether the owner takes keys now: a modal window keeps them off it.
bool takesKeys(const QWidget& owner) {
    return owner.isVisible() && owner.isEnabled() && !QApplication::activeModalWidget();
}

// A key event delivered to `target` as the window system delivers one: up
// from the control until one takes it, with no second look for shortcuts.
bool deliver(QWidget& target, QKeyEvent& key) {
    key.setAccepted(true);
    return QCoreApplication::instance()->notify(&target, &key) && key.isAccepted();
}

// Takes, at the window, a key that no control of the window wanted for
// itself and that the window holds as the window whose keys reach it does;
// the press that follows then carries out the window's own holder only.
// Qt lets the owner's shortcuts reach a tool window, but a key the owner
// reads as typed (Delete, the arrows, Escape) would end at the tool window
// unused: a press that no control of the tool window and not the window
// itself takes is the owner's, as if typed there, and its release follows
// it.
class KeyOrder : public QObject {
public:
    explicit KeyOrder(QObject& lifetime) : QObject(&lifetime) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A key this filter delivers itself goes its way untouched.
        if (event == delivering_) return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::ShortcutOverride: return take(watched, *static_cast<QKeyEvent*>(event));
        case QEvent::KeyPress: {
            auto& press = *static_cast<QKeyEvent*>(event);
            if (taken_.window && carryOut(watched, press)) return true;
            return deliverInToolWindow(watched, press);
        }
        case QEvent::KeyRelease: return handOnRelease(watched, *static_cast<QKeyEvent*>(event));
        default: return QObject::eventFilter(watched, event);
        }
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

    // At the first control of a tool window it reaches (the one with the
    // focus), the press goes on from there as the window's controls are to
    // see it, up to the window; what none of them takes goes to the owner.
    // An open menu or list takes every key for itself, as Qt gives it.
    bool deliverInToolWindow(QObject* watched, QKeyEvent& press) {
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || isModifier(press.key()) || QApplication::activePopupWidget()) return false;
        QWidget* owner = WindowWhoseKeysReach(*control->window());
        if (!owner) return false;
        // Taken here whatever becomes of it, or Qt would go on with it to
        // the control's parents.
        press.accept();
        if (takenByControls(*control, press) || !takesKeys(*owner)) return true;
        QWidget* target = keyTargetIn(*owner);
        handed_[press.key()] = target;
        const std::unique_ptr<QKeyEvent> copy(press.clone());
        deliverOnce(*target, *copy);
        return true;
    }

    // Whether the control with the focus, or one on its way up to the
    // window, or the window takes the press.
    bool takenByControls(QWidget& control, const QKeyEvent& press) {
        TypedPress typed(press);
        return deliverOnce(control, typed);
    }

    // The release of a key handed on goes where its press went, before any
    // control of the window it was typed in sees it.
    bool handOnRelease(QObject* watched, QKeyEvent& release) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const auto handed = handed_.find(release.key());
        if (!widget || handed == handed_.end()) return false;
        const QPointer<QWidget> target = handed->second;
        if (!release.isAutoRepeat()) handed_.erase(handed);
        // Let go in the owner itself, once it became the active window.
        if (!WindowWhoseKeysReach(*widget->window())) return false;
        release.accept();
        if (!target) return true;
        const std::unique_ptr<QKeyEvent> copy(release.clone());
        deliverOnce(*target, *copy);
        return true;
    }

    bool deliverOnce(QWidget& target, QKeyEvent& key) {
        const QScopedValueRollback<const QEvent*> own(delivering_, &key);
        return deliver(target, key);
    }

    Taken taken_;
    // The keys handed on and still down, with the control each went to.
    std::map<int, QPointer<QWidget>> handed_;
    const QEvent* delivering_ = nullptr;
};

// Opens a menu bar's menu as its underlined letter does in the window Qt
// gives the letter to: shown, with its first item that may be chosen
// highlighted, so that Return carries that item out.
void openByLetter(QMenuBar& bar, QAction& title) {
    bar.setActiveAction(&title);
    QMenu* menu = title.menu();
    if (!menu || !menu->isVisible()) return;
    const bool greyedToo = menu->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, menu) != 0;
    for (QAction* item : menu->actions())
        if (item->isVisible() && !item->isSeparator() && (item->isEnabled() || greyedToo)) {
            menu->setActiveAction(item);
            return;
        }
}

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
                    openByLetter(*bar, *action);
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
    ReturnKeysFromClosedMenuBars(lifetime);
}

}  // namespace qv::app
