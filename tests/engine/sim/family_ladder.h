#pragma once

// A tall ladder that holds every device family of the simulation, for the
// run benchmark and its test. Rung r runs L1 - pushbutton PB r (normally
// open) - a normally-open contact of rung r - 1's device (a line when that
// device has none) - the device of rung r - three lines - L2. Devices take
// the families in turn, so a press on one rung moves contacts on the next.

#include <string>
#include <vector>

#include "tests/engine/sim/diagram_builder.h"

namespace simtest {

struct Family {
    int32_t symbolClass;
    int32_t runArray;
    bool hasContacts;
};

inline const std::vector<Family>& deviceFamilies() {
    static const std::vector<Family> families = {
        {4, 0, false},   {5, 0, false},   {35, 1, false}, {36, 1, false}, {7, 2, true},
        {10, 3, true},   {11, 4, true},   {13, 5, true},  {15, 6, true},  {14, 7, true},
        {61, 8, true},   {55, 9, true},   {56, 10, true}, {58, 11, false},
    };
    return families;
}

class FamilyLadder : public Ladder {
public:
    static constexpr int32_t kWidth = 6;
    static constexpr int32_t kDeviceCol = 3;

    explicit FamilyLadder(int32_t rungs) : Ladder(rungs, kWidth), rungs_(rungs) {
        for (int32_t r = 1; r <= rungs; ++r) {
            device(button(r), 32, 0, "PB" + std::to_string(r));
            const Family& previous = familyOf(r - 1);
            if (r > 1 && previous.hasContacts) device({r, 1, 2}, 24);
            else line({r, 1, 2});
            const Cell at = deviceOf(r);
            device(at, familyOf(r).symbolClass, 0, "D" + std::to_string(r));
            setDelays(at, 0.5f, 0.5f);
            lines(r, kDeviceCol + 1, kWidth);
            if (familyOf(r).hasContacts && r < rungs) assign(at, {{{r + 1, 1, 2}, 24, 0}});
        }
    }

    static const Family& familyOf(int32_t rung) {
        const auto& families = deviceFamilies();
        return families[static_cast<size_t>((rung - 1 + static_cast<int32_t>(families.size())) %
                                            static_cast<int32_t>(families.size()))];
    }
    static Cell button(int32_t rung) { return {rung, 1, 1}; }
    static Cell deviceOf(int32_t rung) { return {rung, 1, kDeviceCol}; }
    int32_t rungs() const { return rungs_; }

private:
    int32_t rungs_;
};

}  // namespace simtest
