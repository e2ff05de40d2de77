/*
 * Keeps the crossing styles in the shared window state and turns the pair of connection styles
 * into the mark kinds on offer. The style setters only store their value, so SETXOVERSELECTIONS
 * has to run after both are set for the kinds to follow.
 */
#include "engine/rungcore/render_crossovers.h"
#include "engine/store/window_state.h"

using rungcore::store::windows;

// Stored in 8 bits, so 256 would read back as 0.
RUNGCORE_API void SETXOVERCONNECTION(int32_t style) {
    windows().xover.Connection = static_cast<uint8_t>(style);
}

RUNGCORE_API int32_t GETXOVERCONNECTION(void) { return windows().xover.Connection; }

RUNGCORE_API void SETXOVERNOCONNECTION(int32_t style) {
    windows().xover.NoConnection = static_cast<uint8_t>(style);
}

RUNGCORE_API int32_t GETXOVERNOCONNECTION(void) { return windows().xover.NoConnection; }

RUNGCORE_API void SETXOVERMAXSELECTIONS(int32_t value) {
    windows().xover.MaxSelections = static_cast<uint8_t>(value);
}

RUNGCORE_API int32_t GETXOVERMAXSELECTIONS(void) { return windows().xover.MaxSelections; }

RUNGCORE_API int32_t GETXOVERBOXSIZE(int32_t window) {
    return window == 0 || window == 1 ? windows().xover.BoxSize[window] : 0;
}

RUNGCORE_API void SETXOVERSELECTIONS(void) {
    XOVER_STORE& x = windows().xover;
    struct Offer {
        uint8_t connection, noConnection, maxSelections;
        uint8_t kinds[3];
    };
    // Plain joins with a gap get their kinds too, so that no crossing is
    // ever left without one; the third kind stays as it was for two-kind
    // offers.
    static constexpr Offer kOffers[] = {
        {0, 0, 2, {0, 2, 3}},
        {1, 0, 2, {1, 2, 3}},
        {1, 1, 1, {1, 4, 0}},
        {0, 1, 1, {0, 4, 0}},
    };
    // maxSelections is the highest index, not a count, hence the inclusive loop: styles 1 and 0
    // give kinds 1, 2, 3 with a maximum of 2. A pair without an entry changes nothing.
    for (const Offer& offer : kOffers) {
        if (offer.connection != x.Connection || offer.noConnection != x.NoConnection) continue;
        x.MaxSelections = offer.maxSelections;
        for (int i = 0; i <= offer.maxSelections; ++i) x.Selection[i] = offer.kinds[i];
        return;
    }
}
