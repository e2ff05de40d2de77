/*
 * Decides whether the program can reach a graphical display, and builds the sentence to print when
 * it cannot. A Qt platform or Wayland display named in the environment settles it without a test;
 * only after that is DISPLAY read and the X server tried with a short connection. An empty
 * variable counts as unset.
 */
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
    // xcb_connect hands back an object even when the connection failed, and that too has to be
    // released here.
    xcb_disconnect(connection);
    return answers;
}

// A word the shell takes as it stands, else quoted.
std::string shellWord(const std::string& word) {
    if (word.empty()) return "quellorvane";
    if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+,:@=") ==
        std::string::npos)
        return word;
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so each closes, escapes and reopens them:
    // it's becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string reasonText(const std::string& why, const std::string& program) {
    return "Quellorvane is a desktop program and needs a graphical display, but none was found (" + why +
           "). Start it from a desktop session, or under a virtual X server: xvfb-run " + shellWord(program);
}

}  // namespace

std::string missingDisplayReason(const std::string& program) {
    if (isSet("QT_QPA_PLATFORM") || isSet("WAYLAND_DISPLAY")) return {};
    if (!isSet("DISPLAY")) return reasonText("neither DISPLAY nor WAYLAND_DISPLAY is set", program);
    const char* display = std::getenv("DISPLAY");
    if (xDisplayAnswers(display)) return {};
    return reasonText("DISPLAY is set to " + std::string(display) + ", but no X server there accepts a connection",
                      program);
}

}  // namespace qv::app
