#pragma once

// The program registers the callbacks through which the engine asks it for
// message boxes, the clock, log lines and screen updates.

#include "engine/rungcore/api.h"
#include "platform/host/host_callbacks.h"

RUNGCORE_API void SETHOSTCALLBACKS(const QvHostCallbacks* callbacks);
