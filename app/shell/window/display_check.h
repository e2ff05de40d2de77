#pragma once

#include <string>

namespace qv::app {

// Empty when a graphical display can be reached (an X11 display that lets
// the program connect, a Wayland display, or a Qt platform chosen
// explicitly); otherwise the sentence to print. It names the program as it
// was called (`program`, its argv[0]) in the command that gives it a
// virtual display.
std::string missingDisplayReason(const std::string& program);

}  // namespace qv::app
