#pragma once

#include <string>

namespace qv::app {

// Empty when a graphical display can be reached (an X11 display that lets
// the program connect, a Wayland display, or a Qt platform chosen
// explicitly); otherwise the sentence to print.
std::string missingDisplayReason();

}  // namespace qv::app
