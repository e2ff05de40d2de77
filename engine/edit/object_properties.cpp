/*
 * Reads and changes the properties of highlighted drawing objects. Most getters go through
 * commonValue, which reduces the selection to one shared value or -1, and most setters go through
 * changeAll, which returns how many objects it touched. Small predicates choose which highlighted
 * objects take part in each case. Functions without an array parameter work on the drawing layer,
 * while the others take the caller's array and count. Texts are looked up in the diagram's first
 * text set.
 */
#include <cstdlib>
#include <string>

#include "convert/rungcoreconvert.h"
#include "engine/edit/drawing_objects.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/edit_drawing_properties.h"
#include "engine/rungcore/render_primitives.h"

using namespace rungcore::edit;
using rungcore::store::diagram;

namespace {

using Object = SYMBOLDRAWEDIT_PACKED;

bool any(const Object& o) { return isHighlighted(o); }
bool text(const Object& o) { return isHighlighted(o) && isTextObject(o); }
// Narrower than the colour holders below: only objects whose type can switch between filled and
// unfilled pass.
bool convertible(const Object& o) { return isHighlighted(o) && ISDRAWINGOBJECTACONVERTABLEFILLEDTYPE(o.Type) == 1; }
// A text box's FillColor is its maximum text length, not a colour.
bool colourHolder(const Object& o) { return isHighlighted(o) && o.Type != 10; }

// The value of the first object that `source` accepts, when every object
// that `compared` accepts holds it too; -1 otherwise.
template <class Source, class Compared, class Value>
int32_t commonValue(const SYMBOLDRAWEDITARRAY* objects, int32_t count, Source source, Compared compared,
                    Value value) {
    const int32_t n = usedCount(objects, count);
    int32_t first = -1;
    // -1 doubles as "nothing found yet", so an object whose own value is -1 is passed over and the
    // next accepted one supplies the value.
    for (int32_t i = 1; i <= n && first == -1; ++i)
        if (source(*objects->at(i))) first = value(*objects->at(i));
    if (first == -1) return -1;
    // The two predicates may differ, so an object that could not supply the value can still spoil
    // the agreement. Values 4, 4, 7 give -1.
    for (int32_t i = 1; i <= n; ++i)
        if (compared(*objects->at(i)) && value(*objects->at(i)) != first) return -1;
    return first;
}

template <class Which, class Change>
int32_t changeAll(SYMBOLDRAWEDITARRAY* objects, int32_t count, Which which, Change change) {
    int32_t changed = 0;
    forEachObject(objects, count, [&](int32_t, Object& o) {
        if (!which(o)) return;
        change(o);
        // Counts each accepted object, even one that already held the new value.
        ++changed;
    });
    return changed;
}

SYMBOLDRAWEDITARRAY* layer() { return &drawingLayer(); }
int32_t layerCount() { return drawingLayer().upperBound(); }

int16_t withBit(int16_t word, int bit, int32_t on) {
    // Any nonzero flag sets the bit: word 5 with bit 1 on gives 7, and with bit 2 off gives 1. The
    // other bits are kept.
    return static_cast<int16_t>(on ? word | (1 << bit) : word & ~(1 << bit));
}

int32_t bitOf(int16_t word, int bit) { return (word >> bit) & 1; }

std::string textOf(const Object& o) {
    // An object without a text index reads as empty text, so it compares equal to one whose stored
    // text is empty.
    return o.TextIndex > 0 ? diagram().drawingTexts[0].get(o.TextIndex) : std::string();
}

bool blank(const char* t) {
    // Null, empty and all-space strings are blank; a tab or line break is not.
    for (; t && *t; ++t)
        if (*t != ' ') return false;
    return true;
}

}  // namespace

RUNGCORE_API int32_t GETHIGHLIGHTEDOBJECTSFORECOLOR(const SYMBOLDRAWEDITARRAY* objects, int32_t count) {
    return commonValue(objects, count, any, any, [](const Object& o) { return o.ForeColor; });
}

RUNGCORE_API int32_t GETHIGHLIGHTEDOBJECTSFILLCOLOR(const SYMBOLDRAWEDITARRAY* objects, int32_t count) {
    // The colour comes from the first convertible object, but every highlighted object except text
    // boxes must share it. A selection with no convertible object therefore gives -1 even if all
    // its colours agree.
    return commonValue(objects, count, convertible, colourHolder, [](const Object& o) { return o.FillColor; });
}

RUNGCORE_API int32_t GETHIGHLIGHTEDOBJECTSFONTSIZE(const SYMBOLDRAWEDITARRAY* objects, int32_t count) {
    return commonValue(objects, count, text, text, [](const Object& o) { return int32_t{o.FontSize}; });
}

RUNGCORE_API int32_t GETDOHIGHLIGHTEDOBJECTSISCONVERTABLEFILLEDTYPE(void) {
    return commonValue(layer(), layerCount(), any, any,
                       [](const Object& o) { return ISDRAWINGOBJECTACONVERTABLEFILLEDTYPE(o.Type) == 1 ? 1 : 0; });
}

RUNGCORE_API int32_t GETDOHIGHLIGHTEDOBJECTSLINESTYLE(void) {
    return commonValue(layer(), layerCount(), any, any, [](const Object& o) { return int32_t{o.LineStyle}; });
}

RUNGCORE_API int32_t GETDOHIGHLIGHTEDOBJECTSAUTORESIZE(void) {
    return commonValue(layer(), layerCount(), any, any, [](const Object& o) { return bitOf(o.Flags, 1); });
}

RUNGCORE_API int32_t ACCESSDOHIGHLIGHTEDOBJECTSFONT(int32_t op, int32_t value) {
    // Builds a reader for one bit of FontFlags; the low four bits of that word form a separate
    // number, read by 9 and written by 10.
    auto style = [](int bit) { return [bit](const Object& o) { return bitOf(o.FontFlags, bit); }; };
    // Odd operations read a common value and ignore the value argument; even ones write it and
    // return the number of objects changed. Other numbers return 0.
    switch (op) {
    case 1: return commonValue(layer(), layerCount(), text, any, [](const Object& o) { return int32_t{o.FontIndex}; });
    case 3: return commonValue(layer(), layerCount(), any, any, style(4));
    case 5: return commonValue(layer(), layerCount(), any, any, style(5));
    case 7: return commonValue(layer(), layerCount(), any, any, style(6));
    case 9: return commonValue(layer(), layerCount(), any, any, [](const Object& o) { return o.FontFlags & 15; });
    case 2:
        return changeAll(layer(), layerCount(), any, [&](Object& o) { o.FontIndex = static_cast<int16_t>(value); });
    case 4: case 6: case 8: {
        // Pairs each write with the read one below it: 4, 6 and 8 give bits 4, 5 and 6, the same
        // bits that 3, 5 and 7 read.
        const int bit = op / 2 + 2;
        return changeAll(layer(), layerCount(), any, [&](Object& o) { o.FontFlags = withBit(o.FontFlags, bit, value); });
    }
    case 10:
        return changeAll(layer(), layerCount(), any,
                         [&](Object& o) { o.FontFlags = static_cast<int16_t>((o.FontFlags & ~15) | (value & 15)); });
    default: return 0;
    }
}

RUNGCORE_API int32_t GETHIGHLIGHTEDOBJECTSFILLCOLORPROPERTY(const SYMBOLDRAWEDITARRAY* objects, int32_t count) {
    bool filled = false, unfilled = false;
    forEachObject(objects, count, [&](int32_t, const Object& o) {
        if (!any(o)) return;
        (ISDRAWINGOBJECTAFILLEDTYPE(o.Type) ? filled : unfilled) = true;
    });
    // 0 covers both an empty selection and one with only unfilled types; 1 means all filled and -1
    // a mixture.
    if (!filled) return 0;
    return unfilled ? -1 : 1;
}

RUNGCORE_API int32_t GETDOHIGHLIGHTEDOBJECTSLOCKED(void) {
    for (int32_t i = 1; i <= layerCount(); ++i)
        if (any(*layer()->at(i))) return bitOf(layer()->at(i)->Flags, 0);
    return -1;
}

RUNGCORE_API int32_t GETHIGHLIGHTEDTEXTBOXESTEXTARRAYINDEX(const SYMBOLDRAWEDITARRAY* objects, int32_t count) {
    const Object* first = nullptr;
    bool same = true;
    forEachObject(objects, count, [&](int32_t, const Object& o) {
        if (!any(o) || o.Type != 10) return;
        if (!first) first = &o;
        else same = same && textOf(o) == textOf(*first);
    });
    if (!first) return 0;
    return same ? first->TextIndex : -1;
}

RUNGCORE_API int32_t GETDOHIGHLIGHTEDOBJECTSTYPE(int32_t* total, int32_t* textBoxes, int32_t* pictures,
                                                 int32_t* pageCounts, int32_t* shapes, int32_t* shapesMixed) {
    // Slots follow the order of the output pointers: total, type 10, type 13, type 14 and
    // everything else.
    int32_t counts[5] = {};
    int32_t firstType = 0, firstShape = 0;
    bool mixed = false, shapeMixed = false;
    for (int32_t i = 1; i <= layerCount(); ++i) {
        const Object& o = *layer()->at(i);
        if (!any(o)) continue;
        if (counts[0] == 0) firstType = o.Type;
        ++counts[0];
        // These three types mix with nothing but themselves. The remaining shapes mix freely with
        // each other, so types 3 and 5 return 3 and only set shapesMixed, while 10 and 3 return
        // -1.
        const bool special = o.Type == 10 || o.Type == 13 || o.Type == 14;
        if (special) {
            ++counts[o.Type == 10 ? 1 : o.Type == 13 ? 2 : 3];
            mixed = mixed || firstType != o.Type;
            continue;
        }
        ++counts[4];
        if (firstShape == 0) firstShape = o.Type;
        else shapeMixed = shapeMixed || o.Type != firstShape;
        mixed = mixed || firstType == 10 || firstType == 13 || firstType == 14;
    }
    int32_t* outs[5] = {total, textBoxes, pictures, pageCounts, shapes};
    for (int k = 0; k < 5; ++k)
        if (outs[k]) *outs[k] = counts[k];
    // Written only when shapes differ, so the caller has to clear it beforehand.
    if (shapeMixed && shapesMixed) *shapesMixed = 1;
    return mixed ? -1 : firstType;
}

RUNGCORE_API int32_t GETTOTALHIGHLIGHTEDOBJECTTYPE(const SYMBOLDRAWEDITARRAY* objects, int32_t count,
                                                   int32_t type) {
    int32_t total = 0;
    forEachObject(objects, count, [&](int32_t, const Object& o) { total += any(o) && o.Type == type; });
    return total;
}

RUNGCORE_API int32_t GETTOTALOBJECTSINRUBBERBAND(int32_t window, RUNGCORE_POINT* corner1, RUNGCORE_POINT* corner2,
                                                 int32_t mode, int32_t* unlocked, int32_t* locked) {
    int32_t counts[2] = {0, 0};
    for (int32_t i = 1; i <= layerCount(); ++i) {
        // Has to come before the test, which reads the object's corner coordinates.
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(window, i);
        const Object& o = *layer()->at(i);
        // The first call puts the caller's corners in order, and later ones find them already
        // ordered.
        const int32_t code = ISOBJECTINRUBBERBAND(&o, corner1, corner2);
        const bool counted = (mode == 1 && code != 0) || (mode == 2 && code == 10);
        // Locked objects are counted apart, but the return value includes both groups.
        if (counted) ++counts[isLocked(o) ? 1 : 0];
    }
    if (unlocked) *unlocked = counts[0];
    if (locked) *locked = counts[1];
    return counts[0] + counts[1];
}

RUNGCORE_API int32_t GETCLOSESTFONTSIZEINARRAY(const int32_t* sizes, int32_t n, int32_t size) {
    if (!sizes) return 0;
    // Sizes are read from element 1. Differences are taken in 64 bits so they cannot overflow, and
    // one of 32000 or more is never chosen.
    int64_t bestDistance = 32000;
    int32_t best = 0;
    for (int32_t i = 1; i <= n; ++i) {
        if (sizes[i] <= 0) continue;
        const int64_t d = std::llabs(int64_t{size} - sizes[i]);
        // The strict comparison keeps the earlier entry on a tie: with sizes 10 and 12, a size of
        // 11 gives 10.
        if (d < bestDistance) bestDistance = d, best = i;
    }
    // If no entry qualifies, this returns element 0, so the array must have one and its value
    // becomes the fallback.
    return sizes[best];
}

RUNGCORE_API int32_t SETHIGHLIGHTEDOBJECTSFORECOLOR(SYMBOLDRAWEDITARRAY* objects, int32_t count, int32_t colour) {
    return changeAll(objects, count, any, [&](Object& o) { o.ForeColor = colour; });
}

RUNGCORE_API int32_t SETHIGHLIGHTEDOBJECTSFILLCOLOR(SYMBOLDRAWEDITARRAY* objects, int32_t count, int32_t colour) {
    return changeAll(objects, count, colourHolder, [&](Object& o) { o.FillColor = colour; });
}

RUNGCORE_API int32_t SETHIGHLIGHTEDOBJECTSFONTSIZE(SYMBOLDRAWEDITARRAY* objects, int32_t count, int32_t size) {
    // Limited to text objects because other types can use the field differently: in type 7 it is a
    // coordinate that dragging shifts.
    return changeAll(objects, count, text, [&](Object& o) { o.FontSize = static_cast<int16_t>(size); });
}

RUNGCORE_API int32_t SETDOHIGHLIGHTEDOBJECTSLINESTYLE(int32_t style) {
    return changeAll(layer(), layerCount(), any, [&](Object& o) { o.LineStyle = static_cast<int16_t>(style); });
}

RUNGCORE_API int32_t SETDOHIGHLIGHTEDOBJECTSAUTORESIZE(int32_t flag) {
    // Bit 1 of Flags holds the auto-resize setting and bit 0 the lock, so each setter must leave
    // the other's bit alone.
    return changeAll(layer(), layerCount(), any, [&](Object& o) { o.Flags = withBit(o.Flags, 1, flag); });
}

RUNGCORE_API int32_t SETDOHIGHLIGHTEDOBJECTSLOCKED(int32_t flag) {
    return changeAll(layer(), layerCount(), any, [&](Object& o) { o.Flags = withBit(o.Flags, 0, flag); });
}

RUNGCORE_API int32_t CONVERTDOHIGHLIGHTEDOBJECTSFILLEDTYPE(int32_t filled, int32_t fillColour) {
    int32_t changed = 0;
    for (int32_t i = 1; i <= layerCount(); ++i) {
        if (!any(*layer()->at(i))) continue;
        CONVERTDRAWINGOBJECTFILLEDTYPEBYOBJECTNUM(i, filled, fillColour);
        // Counts every highlighted object, whatever the conversion did to it.
        ++changed;
    }
    return changed;
}

RUNGCORE_API int32_t SETDOHIGHLIGHTEDTEXTBOXESTOCLOSESTFONTSIZE(const int32_t* sizes, int32_t n) {
    if (n <= 0 || !sizes) return -1;
    int32_t changed = 0;
    for (int32_t i = 1; i <= layerCount(); ++i) {
        Object& o = *layer()->at(i);
        if (!text(o)) continue;
        const int32_t closest = GETCLOSESTFONTSIZEINARRAY(sizes, n, o.FontSize);
        // A closest size of zero or less means no usable entry was found, so the box keeps its
        // size and is not counted.
        if (closest <= 0) continue;
        o.FontSize = static_cast<int16_t>(closest);
        ++changed;
    }
    return changed;
}

RUNGCORE_API int32_t SETHIGHLIGHTEDTEXTBOXESTEXT(SYMBOLDRAWEDITARRAY* objects, int32_t count, const char* newText) {
    int32_t changed = 0;
    auto& texts = diagram().drawingTexts[0];
    const int32_t n = usedCount(objects, count);
    for (int32_t i = 1; i <= n; ++i) {
        Object& o = *objects->at(i);
        if (!any(o) || o.Type != 10) continue;
        if (blank(newText)) {
            // Blank text removes the stored one; a box that has none is left alone and not counted
            // as changed.
            if (o.TextIndex <= 0) continue;
            DELETEDRAWINGTEXTINARRAY(&drawingLayer(), &texts, i);
        } else {
            // A box without text passes 0, and the index that comes back is stored so that the box
            // refers to its entry.
            o.TextIndex = static_cast<int16_t>(
                EDITELEMENTINDRAWINGTEXTSTRINGARRAY(&texts, newText, o.TextIndex > 0 ? o.TextIndex : 0));
        }
        ++changed;
    }
    return changed;
}

RUNGCORE_API void CHANGEDRAWINGOBJECTGROUPNUMBER(int32_t oldGroup, int32_t newGroup) {
    // Applies to the whole layer, highlighted or not. Since 0 stands for ungrouped, a new number
    // of 0 dissolves the group, while an old number of 0 gathers all ungrouped objects into the
    // new one.
    for (int32_t i = 1; i <= layerCount(); ++i)
        if (layer()->at(i)->Group == oldGroup) layer()->at(i)->Group = static_cast<int16_t>(newGroup);
}
