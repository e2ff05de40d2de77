/*
 * Passes the host's callback table straight on to qvSetHostCallbacks.
 */
#include "engine/rungcore/host.h"

RUNGCORE_API void SETHOSTCALLBACKS(const QvHostCallbacks* callbacks) {
    qvSetHostCallbacks(callbacks);
}
