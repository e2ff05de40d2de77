#include <algorithm>

#include "engine/render/render_access.h"
#include "engine/rungcore/render_geometry.h"

using namespace rungcore::render;

// How far the description and terminal-id boxes of a horizontal cell reach
// above its symbol box, plus the 15 pixels above the rung line.
RUNGCORE_API int32_t GETHORIZONTALCELLUPPERHEIGHT(int32_t window) {
    const FONTOPTIONS& d = descriptionFormat(window);
    const FONTOPTIONS& t = terminalIdFormat(window);
    return 15 + std::max({0, -d.BoxURofs[1], -t.BoxURofs[2], -t.BoxURofs[3]});
}

// How far below the rung line the wire-id boxes of a horizontal cell end
// (at least the symbol box's lower edge).
RUNGCORE_API int32_t GETHORIZONTALCELLLOWERHEIGHT(int32_t window) {
    const FONTOPTIONS& x = wireIdFormat(window);
    return std::max({31, x.BoxURofs[2] + x.BoxHeight[2], x.BoxURofs[3] + x.BoxHeight[3]}) - 16;
}
