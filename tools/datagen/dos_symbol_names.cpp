#include "tools/datagen/dos_symbol_names.h"

#include <algorithm>

namespace qv::datagen {

namespace {

// The import treats the codes by kind (relay and timer coils, contacts,
// pushbuttons, switches, selector switches, cells whose left or right line
// it removes); within a kind each code gets the standard symbol nearest to
// what the DOS cell drew. Codes the import treats alike may share a symbol.
struct DosCode {
    int code;
    const char* symbol;
};

constexpr DosCode kDosCodes[] = {
    {0, ""},                           // empty cell
    {1, "2-Position Selector"},        // head of a code-27 selector switch
    {2, "3-Position Selector"},        // head of a code-28 selector switch
    {3, "Control Relay"},              // relay coil
    {4, "Timer Relay"},                // timer coil: on- or off-delay
    {5, "Red Pilot Light"},
    {6, "Green Pilot Light"},
    {7, "Amber Pilot Light"},
    {8, "Horn"},
    {9, "Buzzer"},
    {10, "NO Toggle Switch"},          // switches: panel-button targets
    {11, "NC Contact"},                // contacts of coils
    {12, "NO Contact"},
    {13, "NO Pushbutton"},             // pushbuttons
    {14, "NC Pushbutton"},
    {15, "NC Timed Opening Contact"},  // contacts of timer coils
    {16, "NO Timed Closing Contact"},
    {17, "NC Toggle Switch"},
    {18, "NO Limit Switch"},
    {19, "NC Limit Switch"},
    {20, "NO Pressure Switch"},
    {21, "NO Float Switch"},
    {22, "NC Temperature Switch"},
    {23, "SPDT Switch, NC Top"},
    {24, "SPDT Switch, NC Bottom"},
    {25, "DPST Switch, NO"},
    {26, "DPST Switch, NC"},
    {27, "NC Contact"},                // selector-switch contacts below their head
    {28, "NC Contact"},
    {29, "NO Timed Opening Contact"},
    {30, "NO Pushbutton"},             // pushbuttons with contacts of their own
    {31, "NC Pushbutton"},
    {32, "NC Timed Closing Contact"},
    {33, "Latching Relay"},
    {34, "Motor"},
    {35, "Three-Phase Motor"},
    {36, "Motor Starter"},
    {37, "Contactor"},
    {38, "Push-To-Test Light"},
    {39, "Up Counter"},
    {40, "Contact Locations"},
    {41, "Four-Way Switch"},
    {42, "DPDT Switch, NC Bottom"},
    {43, "DPDT Switch, NC Top"},
    // Line ends: the import takes away the right (44, 46, 50..52, 56..58,
    // 62..64, 70, 73) or the left line (45, 48, 53..55, 59..61, 65..67, 71,
    // 74) of these cells.
    {44, "Terminal"},
    {45, "Terminal"},
    {46, "Terminal"},
    {47, "Fuse"},
    {48, "Terminal"},
    {49, "Circuit Breaker"},
    {50, "Terminal"},
    {51, "Terminal"},
    {52, "Terminal"},
    {53, "Terminal"},
    {54, "Terminal"},
    {55, "Terminal"},
    {56, "Terminal"},
    {57, "Terminal"},
    {58, "Terminal"},
    {59, "Terminal"},
    {60, "Terminal"},
    {61, "Terminal"},
    {62, "Terminal"},
    {63, "Terminal"},
    {64, "Terminal"},
    {65, "Terminal"},
    {66, "Terminal"},
    {67, "Terminal"},
    {68, "Overload Heater"},
    {69, "Resistor"},
    {70, "Terminal"},
    {71, "Terminal"},
    {72, "Capacitor"},
    {73, "Terminal"},
    {74, "Terminal"},
    {75, "Diode"},
};

}  // namespace

const std::vector<std::string>& DosSymbolNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> table(std::size(kDosCodes));
        for (const DosCode& entry : kDosCodes) table.at(static_cast<size_t>(entry.code)) = entry.symbol;
        return table;
    }();
    return names;
}

}  // namespace qv::datagen
