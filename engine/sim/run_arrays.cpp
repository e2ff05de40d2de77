// Sorting the devices of the diagram into the circuit run arrays.

#include "engine/sim/run_arrays.h"

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_run_arrays.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/shown_status_texts.h"
#include "engine/sim/used_area.h"

namespace rungcore::sim {

namespace {

std::array<RunList, kRunArrayCount>& lists() {
    // The initialiser runs once, on the first call, and gives each list upper bound 0, so a lookup
    // made before any build finds empty lists.
    static std::array<RunList, kRunArrayCount> arrays = [] {
        std::array<RunList, kRunArrayCount> fresh;
        for (RunList& list : fresh) list.size(0);
        return fresh;
    }();
    return arrays;
}

// Index of the last element filled. It outlives a single fill, so a fill without restart goes on
// behind the previous one: after two horns at 1 and 2, the first indicator light lands at 3.
int32_t g_fillCounter = 0;

// A criterion of -1 is switched off. The two are joined by "or", so a cell that meets both still
// matches once, and -1 for both matches nothing.
bool matches(const LADINDEX_PACKED& cell, int32_t classType, int32_t symbolClass) {
    const LADSYMBOL_PACKED* symbol = symbolOf(cell);
    if (!symbol) return false;
    return (classType != -1 && symbol->ClassType == classType) ||
           (symbolClass != -1 && symbol->Class == symbolClass);
}

// One fill rule: the target array and the criteria handed to matches(), where -1 leaves a
// criterion out.
struct Family {
    int32_t array;
    int32_t classType;
    int32_t symbolClass;
};

// The fill rules in build order; array 0 takes horns and buzzers, then
// indicator lights without restarting.
constexpr Family kFamilies[] = {
    {kLoadRunArray, CLASSTYPE_HORN, -1},
    {kLoadRunArray, -1, CLASS_INDICATOR_LIGHT},
    {kMotorRunArray, CLASSTYPE_MOTOR, -1},
    {kTwoWireStandardRelayRunArray, -1, CLASS_RELAY_STANDARD},
    {kIntervalRelayRunArray, -1, CLASS_RELAY_INTERVAL},
    {kRecycleRelayRunArray, -1, CLASS_RELAY_RECYCLING},
    {kTwoWireLatchingRelayRunArray, -1, CLASS_RELAY_LATCHING},
    {kThreeWireLatchingRelayRunArray, -1, CLASS_RELAY_LATCHING_3WIRE},
    {kAlternatingRelayRunArray, -1, CLASS_RELAY_ALTERNATING},
    {kFourWireStandardRelayRunArray, -1, CLASS_RELAY_STANDARD_4WIRE},
    {kStandardCounterRunArray, -1, CLASS_COUNTER_STANDARD},
    {kUpDownCounterRunArray, -1, CLASS_COUNTER_UPDOWN},
    {kPushToTestIndicatorRunArray, -1, CLASS_PUSH_TO_TEST_LIGHT},
};

}  // namespace

RunList* runArray(int32_t array) {
    return array >= 0 && array < kRunArrayCount ? &lists()[static_cast<size_t>(array)] : nullptr;
}

// The first rule in table order decides, so the order of kFamilies matters for a cell that fits
// more than one rule.
int32_t runArrayOf(const LADINDEX_PACKED& cell) {
    for (const Family& family : kFamilies)
        if (matches(cell, family.classType, family.symbolClass)) return family.array;
    return -1;
}

void clearRunArrays() {
    for (RunList& list : lists()) list.size(0);
    forgetAllStatusTexts();
    // Without this, a following fill that does not restart would begin behind elements that are
    // gone.
    g_fillCounter = 0;
}

namespace {

// Appends the matching cells in scan order at the fill counter; an array
// without room for one more takes nothing.
void appendMatchingCells(int32_t array, int32_t classType, int32_t symbolClass, bool restart) {
    RunList* list = runArray(array);
    // The restart comes before the check of the array, so it takes effect even when the index
    // names no array.
    if (restart) g_fillCounter = 0;
    if (!list) return;
    forEachUsedCell([&](int32_t rung, int32_t layer, int32_t col, LADINDEX_PACKED& cell) {
        if (!matches(cell, classType, symbolClass)) return;
        // Elements count from 1. The counter moves only when the slot exists, so a list sized for
        // two keeps the first two matches and passes over the rest. Only the position is written;
        // the run data of the element stays as it was.
        if (CircuitRun* element = list->at(g_fillCounter + 1)) {
            ++g_fillCounter;
            element->Rung = static_cast<int16_t>(rung);
            element->Layer = static_cast<int16_t>(layer);
            element->Col = static_cast<int16_t>(col);
        }
    });
}

int32_t countMatchingCells(int32_t classType, int32_t symbolClass) {
    int32_t count = 0;
    forEachUsedCell([&](int32_t, int32_t, int32_t, LADINDEX_PACKED& cell) {
        if (matches(cell, classType, symbolClass)) ++count;
    });
    return count;
}

// Counts, sizes and fills the twelve arrays.
void buildAllRunArrays() {
    forgetAllStatusTexts();
    // Counts are summed per array because the load array has two rules: two horns and three lights
    // need one list of five. All sizes must be set before filling, since the fill does not enlarge
    // a list.
    std::array<int32_t, kRunArrayCount> counts{};
    for (const Family& family : kFamilies)
        counts[static_cast<size_t>(family.array)] +=
            countMatchingCells(family.classType, family.symbolClass);
    for (int32_t a = 0; a < kRunArrayCount; ++a) runArray(a)->size(counts[static_cast<size_t>(a)]);
    int32_t previous = -1;
    for (const Family& family : kFamilies) {
        // The counter restarts whenever the array differs from that of the rule before; -1 makes
        // the first rule restart too. Rules for the same array must therefore stay next to each
        // other in kFamilies, or the later one would start again at 1 and overwrite the earlier
        // entries.
        appendMatchingCells(family.array, family.classType, family.symbolClass,
                            family.array != previous);
        previous = family.array;
    }
}

}  // namespace

}  // namespace rungcore::sim

using namespace rungcore::sim;

RUNGCORE_API void BUILDALLCIRCUITRUNARRAYS(void) { buildAllRunArrays(); }

// Fills but does not size: right after RESETALLCIRCUITRUNARRAYS the list has no slots, and nothing
// is entered until it is given some.
RUNGCORE_API void BUILDCIRCUITRUNARRAY(int32_t array, int32_t classType, int32_t symbolClass,
                                       int32_t restart) {
    appendMatchingCells(array, classType, symbolClass, restart != 0);
}

RUNGCORE_API void RESETALLCIRCUITRUNARRAYS(void) { clearRunArrays(); }

// Searches linearly and returns the 1-based element index; 0 stands both for an unknown array and
// for a position that is not in it.
RUNGCORE_API int32_t GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(int32_t array, int32_t rung,
                                                             int32_t layer, int32_t col) {
    const RunList* list = runArray(array);
    if (!list) return 0;
    for (int32_t i = 1; i <= list->upperBound(); ++i) {
        const CircuitRun& element = *list->at(i);
        if (element.Rung == rung && element.Layer == layer && element.Col == col) return i;
    }
    return 0;
}

RUNGCORE_API int32_t GETTOTALOFCLASSTYPE(int32_t classType, int32_t symbolClass) {
    return countMatchingCells(classType, symbolClass);
}

RUNGCORE_API void RESETLOADSTATUSTOOFF(int32_t rungs, int32_t cols) {
    for (int32_t rung = 1; rung <= rungs; ++rung) {
        for (int32_t layer = 0; layer <= 1; ++layer) {
            for (int32_t col = 1; col <= cols; ++col) {
                LADINDEX_PACKED* cell = cellAt(rung, layer, col);
                // Cells without a symbol of their own, such as those covered by a multi-cell
                // symbol (-4), are passed over before the class is looked up. Only the diagram
                // cells change here; the Phase in the run arrays is left alone.
                if (!cell || cell->SymbolPtr <= 0 || !ISALOADCLASS(classTypeOf(*cell))) continue;
                cell->Frame = 0;
                cell->Status = 0;
            }
        }
    }
}
