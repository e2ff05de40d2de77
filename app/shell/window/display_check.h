#pragma once

#include <string>

namespace qv::app {

// Empty when a graphical display can be reached (an X11 or Wayland display,
// or a Qt platform chosen explicitly); otherwise the sentence to print.
std::string missingDisplayReason();

}  // namespace qv::app
