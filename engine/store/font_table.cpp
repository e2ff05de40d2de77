#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/text_lists.h"
#include "engine/store/diagram_store.h"
#include "engine/store/text_array.h"
#include "engine/store/window_state.h"

using rungcore::store::diagram;
using rungcore::store::windows;

namespace {

constexpr int kFormatKinds = 3;

// Calls fn(index) for the font index of every text box of sets 0 and 1.
template <class Fn>
void forEachObjectFont(Fn fn) {
    for (auto& set : diagram().drawingObjects) {
        for (int32_t i = 1; i <= set.upperBound(); ++i) {
            SYMBOLDRAWEDIT_PACKED& object = *set.at(i);
            if (object.Type == DOT_TEXT_BOX) fn(object.FontIndex);
        }
    }
}

// The three copies of one text format; window 0's index decides for all
// where one holder is looked at or moved.
struct FormatCopies {
    FONTOPTIONS& window0;
    FONTOPTIONS& window1;
    FONTOPTIONS& unzoomed;
    void set(int32_t index) { window0.FontIndex = window1.FontIndex = unzoomed.FontIndex = index; }
    void add(int32_t delta) {
        window0.FontIndex += delta;
        window1.FontIndex += delta;
        unzoomed.FontIndex += delta;
    }
};

FormatCopies formatCopies(int kind) {
    auto& state = windows();
    auto& perWindow = state.textFormats[static_cast<size_t>(kind)];
    return {perWindow[0], perWindow[1], state.textFormats100[static_cast<size_t>(kind)]};
}

// Calls fn(index) for the font index of every copy of the text formats, as
// holders each of its own for the compaction before a save: the file stores
// the unzoomed copies, which a load replaces alone, so until the program
// sets the windows' copies from them, the copies of one format may name
// different fonts (or none). Going by window 0's, a save dropped the fonts
// the file's formats name.
template <class Fn>
void forEachFormatCopyFont(Fn fn) {
    for (int kind = 0; kind < kFormatKinds; ++kind) {
        FormatCopies copies = formatCopies(kind);
        for (FONTOPTIONS* copy : {&copies.window0, &copies.window1, &copies.unzoomed}) fn(copy->FontIndex);
    }
}

// Step 1 of the compaction: each entry equal to an earlier one (compared as
// they stand, an emptied entry being "") is emptied and its holders moved
// to the earliest equal entry. Entries are visited in order, and a holder
// moves at most once, so the map of first redirections is the whole effect.
std::vector<int32_t> mergeDuplicates(std::vector<std::string>& names) {
    const int32_t n = static_cast<int32_t>(names.size()) - 1;
    std::vector<int32_t> target(names.size());
    for (int32_t i = 0; i <= n; ++i) target[static_cast<size_t>(i)] = i;
    // Entries not yet redirected, by their current name.
    std::map<std::string, std::set<int32_t>> waiting;
    for (int32_t i = 1; i <= n; ++i) waiting[names[static_cast<size_t>(i)]].insert(i);
    for (int32_t i = 1; i <= n; ++i) {
        std::string& name = names[static_cast<size_t>(i)];
        waiting[name].erase(i);
        auto& equal = waiting[name];
        const std::vector<int32_t> later(equal.begin(), equal.end());
        equal.clear();
        for (const int32_t j : later) {
            target[static_cast<size_t>(j)] = i;
            names[static_cast<size_t>(j)].clear();
        }
    }
    return target;
}

}  // namespace

RUNGCORE_API int32_t ADDFONTNAMETOFONTTABLE(const char* name) {
    return rungcore::store::findOrAddName(diagram().fontTable, name ? name : "");
}

RUNGCORE_API int32_t ISFONTTABLEPTRVALID(int32_t index) {
    for (int kind = 0; kind < kFormatKinds; ++kind)
        if (formatCopies(kind).window0.FontIndex == index) return 1;
    bool used = false;
    forEachObjectFont([&](int16_t& font) { used = used || font == index; });
    return used ? 1 : 0;
}

RUNGCORE_API void OFFSETFONTTABLEPTRS(int32_t from, int32_t delta) {
    for (int kind = 0; kind < kFormatKinds; ++kind) {
        FormatCopies copies = formatCopies(kind);
        if (copies.window0.FontIndex >= from) copies.add(delta);
    }
    forEachObjectFont([&](int16_t& font) {
        if (font >= from) font = static_cast<int16_t>(font + delta);
    });
}

RUNGCORE_API void CHANGEFONTTABLEPTR(int32_t oldIndex, int32_t newIndex) {
    for (int kind = 0; kind < kFormatKinds; ++kind) {
        FormatCopies copies = formatCopies(kind);
        if (copies.window0.FontIndex == oldIndex) copies.set(newIndex);
    }
    forEachObjectFont([&](int16_t& font) {
        if (font == oldIndex) font = static_cast<int16_t>(newIndex);
    });
}

// Afterwards the table holds only used, distinct names without gaps, and
// every holder names what it named before. Done in a few passes over the
// holders rather than one pass per entry, so a long table saves quickly.
RUNGCORE_API void UPDATEFONTTABLE(void) {
    auto& table = diagram().fontTable;
    const int32_t n = table.upperBound();
    std::vector<std::string> names(table.items().begin(), table.items().end());
    if (names.empty()) names.resize(1);

    const std::vector<int32_t> target = mergeDuplicates(names);
    auto redirect = [&](int32_t index) {
        return index >= 1 && index <= n ? target[static_cast<size_t>(index)] : index;
    };
    forEachFormatCopyFont([&](int32_t& font) { font = redirect(font); });
    forEachObjectFont([&](int16_t& font) { font = static_cast<int16_t>(redirect(font)); });

    std::unordered_set<int32_t> used;
    forEachFormatCopyFont([&](int32_t& font) { used.insert(font); });
    forEachObjectFont([&](int16_t& font) { used.insert(font); });
    for (int32_t i = 1; i <= n; ++i)
        if (!used.count(i)) names[static_cast<size_t>(i)].clear();

    // Empty entries below the last named one go; each holder drops by the
    // number of them below its index.
    int32_t last = n;
    while (last >= 1 && names[static_cast<size_t>(last)].empty()) --last;
    std::vector<int32_t> removedBelow(static_cast<size_t>(last) + 2, 0);
    std::vector<std::string> kept(1);
    for (int32_t i = 1; i <= last; ++i) {
        const bool removed = names[static_cast<size_t>(i)].empty();
        removedBelow[static_cast<size_t>(i) + 1] = removedBelow[static_cast<size_t>(i)] + (removed ? 1 : 0);
        if (!removed) kept.push_back(names[static_cast<size_t>(i)]);
    }
    auto drop = [&](int32_t index) {
        if (index <= 1) return 0;
        return removedBelow[static_cast<size_t>(std::min(index, last + 1))];
    };
    forEachFormatCopyFont([&](int32_t& font) { font -= drop(font); });
    forEachObjectFont([&](int16_t& font) { font = static_cast<int16_t>(font - drop(font)); });

    if (!table.size(static_cast<int32_t>(kept.size()) - 1)) return;
    for (int32_t i = 1; i < static_cast<int32_t>(kept.size()); ++i) table.set(i, kept[static_cast<size_t>(i)]);
}
