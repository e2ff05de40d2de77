// Wiring patterns inside cells with more than two terminals: load bodies
// that join their terminals only while shorted, contact blocks that follow
// the symbol's picture, and the freely wired pattern of map value 254.

#include <initializer_list>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/flow_map.h"
#include "engine/sim/map_geometry.h"

namespace {

// Marks which map points inside a multi-terminal cell conduct, choosing a pattern by the cell's
// MapValue. The static call writes the points that stay live in the picture, then leaves the
// movable ones to the dynamic call: twice, with the cell's Frame, for contact blocks, or once with
// state 1 for a load body that is shorted. In the dynamic call, half tells which part of a contact
// move is due. Points go through a PatternWriter, which has each one turned for the cell's
// rotation before writing it to the shared flow map.
struct Local {
    int32_t a, b;
};

// Writes local positions of one cell, each turned by the cell's Rotated
// bits.
class PatternWriter {
public:
    // Rotation and position are copied, so a writer must be built anew once the cell is turned.
    PatternWriter(const LADINDEX_PACKED& cell, int32_t rung, int32_t layer, int32_t col)
        : rotated_(cell.Rotated), rung_(rung), layer_(layer), col_(col) {}

    void write(std::initializer_list<Local> points, uint8_t value) const {
        for (const Local& p : points) {
            const rungcore::sim::MapPoint point =
                rungcore::sim::localToMap(p.a, p.b, rung_, layer_, col_, rotated_);
            rungcore::sim::flowMaps().map.set(point.r, point.c, value);
        }
    }
    void set(std::initializer_list<Local> points) const { write(points, 1); }
    void clear(std::initializer_list<Local> points) const { write(points, 0); }
    // A nonzero on is written as 1, so a state number does not reach the map as a value of its
    // own.
    void setTo(std::initializer_list<Local> points, int32_t on) const {
        write(points, on ? 1 : 0);
    }

private:
    int32_t rotated_, rung_, layer_, col_;
};

bool shorted(const LADINDEX_PACKED& cell) { return cell.Defective == DEFECT_SHORTED; }

// The paths that join two terminals of the freely wired pattern.
void drawFreePair(const PatternWriter& w, int32_t i, int32_t k, int32_t group) {
    // Terminal n is bit n of the group: group 38 (binary 100110) holds terminals 1, 2 and 5.
    const auto has = [group](int32_t terminal) { return (group >> terminal) & 1; };
    // The key needs i < k, which drawFreeGroups ensures: terminals 2 and 5 give 25, while 52 would
    // match no case and draw nothing.
    switch (i * 10 + k) {
    case 12:
        w.set({{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}});
        // The straight path passes {3, 3}, which the paths from terminal 5 to 3, 4 and 6 also use.
        // Clearing the point beside it keeps terminal 5 off this path unless the group includes
        // it; for group 38 the point is left as it was.
        if (!has(5)) w.clear({{2, 3}});
        break;
    case 13: w.set({{3, 1}, {4, 1}, {5, 1}}); break;
    case 14: w.set({{3, 1}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {5, 5}}); break;
    case 15: w.set({{2, 2}}); break;
    case 16: w.set({{3, 1}, {4, 1}, {4, 2}, {5, 2}, {5, 3}}); break;
    case 23: w.set({{3, 5}, {4, 5}, {4, 4}, {4, 3}, {4, 2}, {4, 1}, {5, 1}}); break;
    case 24: w.set({{3, 5}, {4, 5}, {5, 5}}); break;
    case 25: w.set({{2, 4}}); break;
    case 26: w.set({{3, 5}, {4, 5}, {4, 4}, {5, 4}, {5, 3}}); break;
    case 34:
        w.set({{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}});
        // The same rule for terminal 6, whose paths to 1, 2 and 5 meet this line at {5, 3}.
        if (!has(6)) w.clear({{6, 3}});
        break;
    case 35: w.set({{5, 1}, {4, 1}, {4, 2}, {3, 2}, {3, 3}}); break;
    case 36: w.set({{6, 2}}); break;
    case 45: w.set({{5, 5}, {4, 5}, {4, 4}, {3, 4}, {3, 3}}); break;
    case 46: w.set({{6, 4}}); break;
    case 56: w.set({{3, 3}, {4, 3}, {5, 3}}); break;
    default: break;
    }
}

void drawFreeGroups(const PatternWriter& w, const rungcore::sim::PatternValues& values) {
    // Each value is a separate group of joined terminals, drawn pair by pair. Value 14 has bits 1,
    // 2 and 3 and draws pairs 12, 13 and 23; a value with fewer than two of the bits 1 to 6 draws
    // nothing.
    for (int32_t group : {values.value1, values.value2, values.value3}) {
        for (int32_t i = 1; i <= 6; ++i) {
            if (!((group >> i) & 1)) continue;
            for (int32_t k = i + 1; k <= 6; ++k)
                if ((group >> k) & 1) drawFreePair(w, i, k, group);
        }
    }
}

}  // namespace

RUNGCORE_API void SETMULTIWIRESTATICMAPVALUES(const LADINDEX_PACKED* cell, int32_t rung,
                                              int32_t layer, int32_t col) {
    if (!cell) return;
    const PatternWriter w(*cell, rung, layer, col);
    const rungcore::sim::PatternValues values = rungcore::sim::patternValuesOf(*cell);
    const int32_t frame = cell->Frame;
    // Half 0 must come first, so that the old joins are gone before the new ones are written. With
    // MapValue 10, value2 0 and Frame 1, it clears {3, 2} and {5, 2}, then half 1 sets {3, 4} and
    // {5, 4}.
    const auto followFrame = [&] {
        SETMULTIWIREDYNAMICMAPVALUES(cell, rung, layer, col, frame, 0);
        SETMULTIWIREDYNAMICMAPVALUES(cell, rung, layer, col, frame, 1);
    };
    // Patterns 2, 4, 5, 6 and 8 ignore the half, so one call is enough. A body that is not shorted
    // writes nothing to its gaps; they must already be 0 for its terminals to stay apart.
    const auto shortedJoin = [&] {
        if (shorted(*cell)) SETMULTIWIREDYNAMICMAPVALUES(cell, rung, layer, col, 1, 0);
    };
    switch (cell->MapValue) {
    case 2:
        w.set({{3, 1}, {3, 5}, {3, 3}});
        shortedJoin();
        break;
    case 3:
    case 7:
        w.set({{3, 3}, {4, 3}, {4, 2}, {5, 1}});
        followFrame();
        break;
    case 4:
    case 5:
        w.set({{3, 1}, {3, 3}, {5, 3}});
        shortedJoin();
        break;
    case 6:
        w.set({{3, 1}, {3, 3}, {3, 5}, {5, 3}});
        shortedJoin();
        break;
    case 8:
        w.set({{3, 1}, {5, 1}, {3, 3}, {5, 3}});
        shortedJoin();
        break;
    case 9:
        // The dynamic call splits pattern 9 by the same test; change both together, or the moving
        // points will no longer fit the fixed ones.
        if (values.value2 < 2) {
            w.set({{3, 3}, {3, 5}, {5, 3}, {5, 5}});
        } else {
            w.set({{2, 1}, {3, 1}, {3, 3}, {4, 1}, {4, 3}, {4, 5}, {5, 1}, {5, 5}, {6, 1}});
            w.write({{2, 3}}, rungcore::sim::kMapCrossing);
        }
        followFrame();
        break;
    case 10:
    case 11:
        w.set({{3, 1}, {3, 3}, {3, 5}, {5, 1}, {5, 3}, {5, 5}});
        followFrame();
        break;
    case MAP_SPECIAL_A: drawFreeGroups(w, values); break;
    default: break;
    }
}

RUNGCORE_API void SETMULTIWIREDYNAMICMAPVALUES(const LADINDEX_PACKED* cell, int32_t rung,
                                               int32_t layer, int32_t col, int32_t state,
                                               int32_t half) {
    if (!cell) return;
    const PatternWriter w(*cell, rung, layer, col);
    const int32_t value2 = rungcore::sim::patternValuesOf(*cell).value2;
    const int32_t v = state;
    // With value2 1, state 1 gives s 0, so the contact rests where a value2 of 0 would have it
    // operated.
    const int32_t s = value2 == 0 ? v : 1 - v;  // the inverted patterns
    switch (cell->MapValue) {
    case 2: w.setTo({{3, 2}, {3, 4}}, v); break;
    case 4:
    case 5: w.setTo({{3, 2}, {4, 3}}, v); break;
    case 6: w.setTo({{3, 2}, {3, 4}, {4, 3}}, v); break;
    case 8: w.setTo({{4, 3}}, v); break;
    case 3:
    case 7:
        // For s 1, half 0 takes away {5, 3} and half 1 adds {5, 2}; for s 0 the two points swap
        // roles.
        if (s == 1) {
            if (half == 1) w.set({{5, 2}});
            else w.clear({{5, 3}});
        } else {
            if (half == 1) w.set({{5, 3}});
            else w.clear({{5, 2}});
        }
        break;
    case 9:
        if (value2 < 2) {
            if (s == 1 && half == 1) w.set({{4, 3}, {4, 5}});
            else if (s == 0 && half == 0) w.clear({{4, 3}, {4, 5}});
        } else if (v == 1 && half == 1) {
            // This variant reads the state uninverted and swaps old and new points within one
            // half: state 1 acts only in half 1, state 0 only in half 0.
            w.clear({{3, 5}, {5, 3}});
            w.set({{2, 2}, {2, 4}, {4, 4}, {6, 2}});
        } else if (v == 0 && half == 0) {
            w.clear({{2, 2}, {2, 4}, {4, 4}, {6, 2}});
            w.set({{5, 3}, {3, 5}});
        }
        break;
    case 10:
        if (s == 1) {
            if (half == 1) w.set({{3, 4}, {5, 4}});
            else w.clear({{3, 2}, {5, 2}});
        } else {
            if (half == 1) w.set({{3, 2}, {5, 2}});
            else w.clear({{3, 4}, {5, 4}});
        }
        break;
    case 11:
        // The three joins have no counterpart to switch over to, so each direction needs one half:
        // making waits for half 1, breaking is done in half 0.
        if (s == 1 && half == 1) w.set({{4, 1}, {4, 3}, {4, 5}});
        else if (s == 0 && half == 0) w.clear({{4, 1}, {4, 3}, {4, 5}});
        break;
    default: break;
    }
}
