/*
 * Works out which connection points of a symbol are joined and compares two such results. The map
 * value of the symbol's class picks the rule: 255 tests left to right, 254 looks for groups of
 * points, and other values are kept without looking at the drawing. FindSymbolConduction gets the
 * answer from the editor's objects by way of a painted mask, while StoredConduction takes it from
 * a saved record. Both give the same structure, so LostJoins can compare either kind.
 */
#include "app/symbols/library/conduction.h"

#include "app/core/util/record_converters.h"
#include "app/symbols/library/symbol_record.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Whether points p and q join: for map value 255 the two middle points of a
// drawing that conducts, for 254 two points of one group.
bool joins(const SymbolConduction& conduction, int32_t classMap, int32_t p, int32_t q) {
    // Relies on p < q, as LostJoins passes them; the pair 6, 5 would not match.
    if (classMap == 255) return p == 5 && q == 6 && conduction.MapValue == 1;
    if (classMap != 254) return false;
    // For points 2 and 5 the mask is 4 + 32 = 36. A group of 1, 2 and 5 is 38 and contains both
    // bits; a group of 1 and 2 is 6 and does not.
    const int32_t both = (1 << p) | (1 << q);
    for (const int16_t group : conduction.Groups)
        if ((group & both) == both) return true;
    return false;
}

}  // namespace

int32_t SymbolConnectsLeftToRight(std::span<const SYMBOLDRAW_PACKED> items) {
    return MaskConnectsLeftToRight(PaintConductionMask(items));
}

void FindSymbolConnectionGroups(std::span<const SYMBOLDRAW_PACKED> items, int32_t symbolClass,
                                int16_t groups[3]) {
    SYMBOLLINECODE code{};
    GETSYMBOLLINECODESTRUCTURE(&code, GETCLASSLINESTYLE(symbolClass));
    std::array<bool, 7> present{};
    // Point counts from 0 and connection points from 1, so point 1 is read from Point[0].
    for (size_t p = 1; p <= 6; ++p) present[p] = (code.Point[p - 1] & 2) != 0;
    const std::array<int16_t, 3> found = MaskConnectionGroups(PaintConductionMask(items), present);
    for (size_t g = 0; g < 3; ++g) groups[g] = found[g];
}

SymbolConduction FindSymbolConduction(std::vector<SYMBOLDRAWEDIT_PACKED> objects, int32_t symbolClass) {
    const int32_t classMap = GETCLASSMAPVALUE(symbolClass);
    SymbolConduction conduction;
    conduction.MapValue = static_cast<uint8_t>(classMap);
    if (classMap != 254 && classMap != 255) return conduction;
    if (objects.empty()) objects.resize(1);
    // The vector was passed by value, so sorting leaves the caller's order alone.
    SortObjectsForStorage(objects);
    std::vector<SYMBOLDRAW_PACKED> items(objects.size());
    for (size_t i = 1; i < objects.size(); ++i) items[i] = SymbolDrawEditToSymbolDraw(objects[i]);
    if (classMap == 255) {
        // The test's 0 or 1 replaces the 255 set above.
        conduction.MapValue = static_cast<uint8_t>(SymbolConnectsLeftToRight(items));
        return conduction;
    }
    FindSymbolConnectionGroups(items, symbolClass, conduction.Groups.data());
    return conduction;
}

SymbolConduction StoredConduction(uint8_t mapValue, const SYMBOLPROPERTIES_PACKED& properties,
                                  int32_t symbolClass) {
    SymbolConduction conduction;
    conduction.MapValue = mapValue;
    // For other classes the groups stay zero, so their property values cannot make two conductions
    // compare unequal.
    if (GETCLASSMAPVALUE(symbolClass) == 254)
        conduction.Groups = {properties.Value1, properties.Value2, properties.Value3};
    return conduction;
}

std::vector<std::pair<int32_t, int32_t>> LostJoins(const SymbolConduction& before, const SymbolConduction& after,
                                                   int32_t symbolClass) {
    const int32_t classMap = GETCLASSMAPVALUE(symbolClass);
    std::vector<std::pair<int32_t, int32_t>> lost;
    for (int32_t p = 1; p <= 6; ++p)
        for (int32_t q = p + 1; q <= 6; ++q)
            if (joins(before, classMap, p, q) && !joins(after, classMap, p, q)) lost.emplace_back(p, q);
    return lost;
}

}  // namespace qv::app
