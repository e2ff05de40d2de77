#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/util/fixed_text.h"
#include "app/symbols/library/symbol_extract.h"
#include "engine/rungcore.h"
#include "tests/data/shipped_data.h"
#include "tests/data/shipped_library.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/sim/lamp_circuits.h"
#include "tests/engine/sim/sim_fixture.h"

// The standard library's Four-Way Switch feeding its Red Pilot Light, run
// with the shipped class table at full size, in a horizontal and a vertical
// cell: while the switch carries the power, the power's colour runs from
// its leads over the dots along its lower blade, in the run's repaints and
// in a full redraw.

namespace {

using qv::test::colours::palette;

constexpr int32_t kL1 = 10, kL2 = 9;

void loadShipped() { ASSERT_TRUE(qv::test::loadShippedClassTable()); }

// The standard symbol of that name put into the diagram's symbols.
int32_t extractStandard(const std::string& name) {
    const auto symbols = qv::test::readShippedLibrary("STANDARD.SLB");
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (qv::app::TrimBlanks(symbols[i].entry.Name) != name) continue;
        int32_t slot = 0;
        EXPECT_EQ(qv::app::ExtractLibrarySymbol(qv::test::shippedData("STANDARD.SLB"),
                                                static_cast<int32_t>(i) + 1, slot, "Standard"),
                  0);
        return slot;
    }
    ADD_FAILURE() << "no standard symbol " << name;
    return 0;
}

TEST(ShippedFourWaySwitch, ItsBladeShowsThePowerItCarriesFromLeadToLead) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{3, simtest::kLampCircuitWidth, &loadShipped};
    simtest::RunWindow window{320, 260};
    const int32_t fourWay = extractStandard("Four-Way Switch");
    const int32_t lamp = extractStandard("Red Pilot Light");
    const simtest::LampCircuit circuits[] = {
        simtest::placeLampCircuit(ladder, 1, 1, fourWay, lamp),
        simtest::placeLampCircuit(ladder, 2, 0, fourWay, lamp),
    };
    SETPOWERPOINTCOLORINDEX(1, kL1);
    SETPOWERPOINTCOLORINDEX(2, kL2);
    ASSERT_EQ(ladder.switchOn(), 0);
    for (int i = 0; i < 4; ++i) TESTALL();

    const auto expectBladeInThePowersColour = [&] {
        for (const simtest::LampCircuit& c : circuits) {
            SCOPED_TRACE(c.device.layer == 1 ? "horizontal" : "vertical");
            EXPECT_EQ(simtest::frame(c.lamp), 1) << "the lamp is lit";
            EXPECT_EQ(simtest::gridCount(window, c.device, palette(kL1), 0, 15, 30, 15), 31)
                << "leads, dots and blade";
        }
    };
    {
        SCOPED_TRACE("repainted");
        expectBladeInThePowersColour();
    }
    const auto d = window.fullRedraw("ShippedFourWaySwitch");
    EXPECT_EQ(d.pixels, 0) << "first at (" << d.firstX << ", " << d.firstY << ")";
    SCOPED_TRACE("redrawn");
    expectBladeInThePowersColour();
}

}  // namespace
