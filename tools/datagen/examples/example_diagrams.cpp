#include "tools/datagen/examples/example_diagrams.h"

#include "tools/datagen/examples/example_builder.h"

namespace qv::datagen {

namespace {

constexpr int32_t kNormal = 0, kDelayed = 1;

// L1 over grid column 1 and L2 over `right`, with rails down to `lastRung`.
// Each rung starts with a line cell, so that no description stands under
// L1's power point.
void ladderRails(ExampleBuilder& b, int32_t right, int32_t lastRung) {
    b.supply({1, 0, 1}, {1, 0, right});
    b.rail(1, 2, lastRung);
    b.rail(right, 2, lastRung);
}

// Rung 1: STOP, START, relay CR; rung 2: CR's seal-in contact across START
// and the line after it, so that its label stands clear of the wires that
// join it to rung 1; rung 3: CR's contact runs motor M.
void motorStartStop(ExampleBuilder& b) {
    b.newDiagram(4, 6, "Motor Start Stop");
    ladderRails(b, 6, 3);
    const ExampleCell cr{1, 1, 5};
    b.line({1, 1, 1});
    b.device({1, 1, 2}, "NC Pushbutton", "STOP");
    b.device({1, 1, 3}, "NO Pushbutton", "START");
    b.line({1, 1, 4});
    b.device(cr, "Control Relay", "CR");
    b.line({2, 0, 3});
    b.line({2, 1, 3});
    b.contact(cr, {2, 1, 4}, "NO Contact");
    b.line({2, 0, 5});
    b.line({3, 1, 1});
    b.contact(cr, {3, 1, 2}, "NO Contact");
    b.wire(3, 3, 4);
    b.device({3, 1, 5}, "Motor", "M");
}

// Rung 1: power-on light, a column short of L2 so that its label keeps clear
// of L2's power point; rung 3: push button PB1 drives timer CR1 (off
// after 2.5 s); rungs 5 and 7: CR1's timed contacts light PL1 while timing
// and PL2 once it has dropped out.
void offDelayTimer(ExampleBuilder& b) {
    b.newDiagram(8, 6, "Off Delay Timer");
    ladderRails(b, 6, 7);
    b.wire(1, 1, 3);
    b.device({1, 1, 4}, "Amber Pilot Light", "POWER");
    b.line({1, 1, 5});
    const ExampleCell cr1{3, 1, 5};
    b.line({3, 1, 1});
    b.device({3, 1, 2}, "NO Pushbutton", "PB1");
    b.wire(3, 3, 4);
    b.device(cr1, "Timer Relay", "CR1");
    b.delays(cr1, 0.0f, 2.5f);
    b.line({5, 1, 1});
    b.contact(cr1, {5, 1, 2}, "NO Timed Opening Contact", kDelayed);
    b.wire(5, 3, 4);
    b.device({5, 1, 5}, "Red Pilot Light", "PL1");
    b.line({7, 1, 1});
    b.contact(cr1, {7, 1, 2}, "NC Timed Closing Contact", kDelayed);
    b.wire(7, 3, 4);
    b.device({7, 1, 5}, "Green Pilot Light", "PL2");
}

// Selector SS1 (three positions): LT1 lights in positions 1 and 3, LT2 in
// position 2.
void selectorSwitch(ExampleBuilder& b) {
    b.newDiagram(6, 6, "Selector Switch");
    ladderRails(b, 6, 5);
    const ExampleCell ss1{1, 1, 3};
    b.device(ss1, "3-Position Selector", "SS1");
    b.line({3, 1, 1});
    b.contact(ss1, {3, 1, 2}, "NO Contact", kNormal);
    b.contactPositions(ss1, {3, 1, 2}, 0b101);
    b.wire(3, 3, 4);
    b.device({3, 1, 5}, "Green Pilot Light", "LT1");
    b.line({5, 1, 1});
    b.contact(ss1, {5, 1, 2}, "NO Contact", kNormal);
    b.contactPositions(ss1, {5, 1, 2}, 0b010);
    b.wire(5, 3, 4);
    b.device({5, 1, 5}, "Red Pilot Light", "LT2");
}

// The supply feeds transformer T1's primary (H1, H2); its secondary X1
// is the left rail (grid column 4), X2 crosses it on rung 3 to the right
// rail (column 9). Rungs 5 to 9 hold a start/stop relay with its lights,
// numbered, and the relay's contact locations right of the rail. Each rung
// leaves the rail through a line cell and the seal-in spans START and the
// line after it, so that no label stands on a wire.
void controlTransformer(ExampleBuilder& b) {
    b.newDiagram(10, 10, "Control Transformer");
    b.supply({1, 1, 1}, {3, 1, 1});
    b.transformer(2, 2, "H1", "H2", "X1", "X2");
    b.wire(1, 3, 3);
    b.rail(4, 2, 9);
    b.wire(3, 3, 8);
    b.rail(9, 4, 9);
    b.crossover(3, 3);
    for (int32_t rung : {5, 7, 9}) b.rungNumber(rung, 3);

    const ExampleCell cr1{5, 1, 8};
    b.line({5, 1, 4});
    b.device({5, 1, 5}, "NC Pushbutton", "STOP");
    b.device({5, 1, 6}, "NO Pushbutton", "START");
    b.line({5, 1, 7});
    b.device(cr1, "Control Relay", "CR1");
    b.device({5, 1, 9}, "Contact Locations");
    b.line({6, 0, 6});
    b.line({6, 1, 6});
    b.contact(cr1, {6, 1, 7}, "NO Contact");
    b.line({6, 0, 8});
    b.line({7, 1, 4});
    b.contact(cr1, {7, 1, 5}, "NO Contact");
    b.wire(7, 6, 7);
    b.device({7, 1, 8}, "Green Pilot Light", "RUN");
    b.line({9, 1, 4});
    b.contact(cr1, {9, 1, 5}, "NC Contact");
    b.wire(9, 6, 7);
    b.device({9, 1, 8}, "Red Pilot Light", "STOPPED");
    b.text({5, 1, 1}, {8, 1, 3}, "Control transformer 480 V / 120 V");
}

}  // namespace

const std::vector<ExampleDiagram>& exampleDiagrams() {
    static const std::vector<ExampleDiagram> examples = {
        {"Motor_Start_Stop.lad", "Motor start/stop with a seal-in contact", motorStartStop},
        {"Off_Delay_Timer.lad", "Off-delay timer: lights follow CR1 2.5 s after PB1", offDelayTimer},
        {"Selector_Switch.lad", "Three-position selector switch and its lights", selectorSwitch},
        {"Control_Transformer.lad", "Control transformer feeding a start/stop circuit", controlTransformer},
    };
    return examples;
}

}  // namespace qv::datagen
