#include "app/shell/window/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace qv::app {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt aborts when the X display it is given does not let it connect; this
// asks first.
bool xDisplayAnswers(const char* display) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

std::string reasonText(const std::string& why) {
    return "Quellorvane is a desktop program and needs a graphical display, but none was found (" + why +
           "). Start it from a desktop session, or under a virtual X server: xvfb-run ./build/bin/quellorvane";
}

}  // namespace

std::string missingDisplayReason() {
    if (isSet("QT_QPA_PLATFORM") || isSet("WAYLAND_DISPLAY")) return {};
    if (!isSet("DISPLAY")) return reasonText("neither DISPLAY nor WAYLAND_DISPLAY is set");
    const char* display = std::getenv("DISPLAY");
    if (xDisplayAnswers(display)) return {};
    return reasonText("DISPLAY is set to " + std::string(display) + ", but no X server there accepts a connection");
}

}  // namespace qv::app
