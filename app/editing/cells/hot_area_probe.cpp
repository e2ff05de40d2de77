#include "app/editing/cells/hot_area_probe.h"

#include "engine/rungcore.h"
#include "platform/host/host_callbacks.h"

namespace qv::app {

namespace {

struct Probe {
    QvHostCallbacks outer{};
    int32_t x = 0, y = 0;
};

void probeCursor(void* context, int32_t, int32_t* x, int32_t* y) {
    const Probe* probe = static_cast<const Probe*>(context);
    if (x) *x = probe->x;
    if (y) *y = probe->y;
}

// Every other question goes to the installed host.
int32_t probeMessageBox(void* context, const char* text, const char* caption, int32_t style) {
    const Probe* probe = static_cast<const Probe*>(context);
    return probe->outer.messageBox ? probe->outer.messageBox(probe->outer.context, text, caption, style) : 0;
}

void probePresent(void* context, int32_t window, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const Probe* probe = static_cast<const Probe*>(context);
    if (probe->outer.presentRect) probe->outer.presentRect(probe->outer.context, window, left, top, right, bottom);
}

double probeClock(void* context) {
    const Probe* probe = static_cast<const Probe*>(context);
    return probe->outer.clockSeconds ? probe->outer.clockSeconds(probe->outer.context) : 0.0;
}

}  // namespace

HotAreaHit HotAreaAt(int32_t pane, int32_t x, int32_t y, int32_t scrollX, int32_t scrollY, int32_t power) {
    HotAreaHit hit;
    if (pane < 0 || pane > 1) return hit;
    Probe probe;
    qvGetHostCallbacks(&probe.outer);
    probe.x = x;
    probe.y = y;
    QvHostCallbacks wrapped = probe.outer;
    // A host function reading this context would now get the Probe instead of its own, hence the
    // forwarding functions, which pass on the saved context.
    wrapped.context = &probe;
    wrapped.cursorPosition = probeCursor;
    // A callback the host lacks stays null, so the engine finds the same ones absent as before.
    wrapped.messageBox = probe.outer.messageBox ? probeMessageBox : nullptr;
    wrapped.presentRect = probe.outer.presentRect ? probePresent : nullptr;
    wrapped.clockSeconds = probe.outer.clockSeconds ? probeClock : nullptr;
    // The log entries keep their own context; the hit test never logs.
    wrapped.logAddLine = nullptr;
    wrapped.logLineCount = nullptr;
    wrapped.logSetCaption = nullptr;
    wrapped.beep = nullptr;
    qvSetHostCallbacks(&wrapped);
    GETHOTAREA(0, pane, power, &hit.rung, &hit.layer, &hit.col, &hit.part, &hit.rect, scrollX, scrollY);
    // The Probe is a local, so the wrapped set must be gone before this function returns.
    qvSetHostCallbacks(&probe.outer);
    return hit;
}

}  // namespace qv::app
