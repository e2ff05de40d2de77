#include "app/core/widgets/window_buttons.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qv::app {

namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> owned(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window's property of that type, read as 32-bit items, at most `most`.
std::vector<uint32_t> items32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                              xcb_atom_t type, uint32_t most) {
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, most), nullptr));
    if (!reply || reply->type != type || reply->format != 32) return {};
    const int length = xcb_get_property_value_length(reply.get());
    const auto count = std::min<size_t>(length > 0 ? static_cast<size_t>(length) / 4 : 0, most);
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + count);
}

// The name the running window manager gives itself, empty where none does.
std::string windowManagerName(xcb_connection_t* connection, xcb_window_t window) {
    const auto tree = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree) return {};
    const std::vector<uint32_t> check =
        items32(connection, tree->root, atomNamed(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
    if (check.empty()) return {};
    const xcb_atom_t utf8 = atomNamed(connection, "UTF8_STRING");
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, check.front(), atomNamed(connection, "_NET_WM_NAME"), utf8, 0, 64),
        nullptr));
    if (!reply || reply->type != utf8 || reply->format != 8) return {};
    const int length = xcb_get_property_value_length(reply.get());
    if (length <= 0) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())), static_cast<size_t>(length));
}

// Puts the tool bar type first among the types the window holds (Qt's own
// stay behind it), before the window manager sees the window.
void typeAsToolBar(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t property = atomNamed(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t toolBar = atomNamed(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR");
    if (property == xcb_atom_t{XCB_ATOM_NONE} || toolBar == xcb_atom_t{XCB_ATOM_NONE}) return;
    std::vector<uint32_t> types = items32(connection, window, property, XCB_ATOM_ATOM, 32);
    if (!types.empty() && types.front() == toolBar) return;
    types.erase(std::remove(types.begin(), types.end(), toolBar), types.end());
    types.insert(types.begin(), toolBar);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(types.size()), types.data());
    xcb_flush(connection);
}

void tellButtons(QWidget& window, bool byTheWindowSystem) {
    if (!AsksNoMinimiseOrMaximise(window.windowFlags()) || !window.windowHandle()) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    if (!ButtonsByTypeAlone(windowManagerName(connection, id))) return;
    typeAsToolBar(connection, id);
    // Openbox gives a new tool bar no keyboard: a modal window asks for it
    // itself, as soon as it is mapped (Qt holds the request until then).
    // Brought back by the window system with its owner (restored from
    // minimised), it leaves the keyboard to the window the user restored.
    if (!byTheWindowSystem && TakesTheKeyboardAsItAppears(window)) window.activateWindow();
}

// A window is shown before it is mapped: the type is in place when the
// window manager takes the window, each time it is shown again too (Qt
// writes its own types again when a window's flags change).
class WindowButtonsTeller : public QObject {
public:
    explicit WindowButtonsTeller(QObject& lifetime) : QObject(&lifetime) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) tellButtons(*widget, event->spontaneous());
        }
        return false;
    }
};

}  // namespace

bool AsksNoMinimiseOrMaximise(Qt::WindowFlags flags) {
    if (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::BypassWindowManagerHint))
        return false;
    switch (static_cast<Qt::WindowType>(int(flags & Qt::WindowType_Mask))) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Drawer:
        case Qt::Tool:
            return true;
        default:
            return false;
    }
}

bool TakesTheKeyboardAsItAppears(const QWidget& window) {
    if (window.testAttribute(Qt::WA_ShowWithoutActivating) || (window.windowFlags() & Qt::WindowDoesNotAcceptFocus))
        return false;
    switch (window.windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
        case Qt::Drawer:
            return window.isModal();
        default:
            return false;
    }
}

void ShowAskedFor(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

bool ButtonsByTypeAlone(std::string_view windowManagerName) { return windowManagerName == "Openbox"; }

void TellEachWindowsButtons(QObject& lifetime) {
    QApplication::instance()->installEventFilter(new WindowButtonsTeller(lifetime));
}

}  // namespace qv::app
