#include "app/shell/window/display_check.h"

#include <cstdlib>

namespace qv::app {

namespace {
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}
}  // namespace

std::string missingDisplayReason() {
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return {};
    return "Quellorvane is a desktop program and needs a graphical display, but none was found "
           "(neither DISPLAY nor WAYLAND_DISPLAY is set). Start it from a desktop session, or "
           "under a virtual X server: xvfb-run ./build/bin/quellorvane";
}

}  // namespace qv::app
