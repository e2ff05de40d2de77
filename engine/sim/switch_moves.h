#pragma once

#include <cstdint>

namespace rungcore::sim {

// One of the four ways a switch moves.
enum class SwitchMove { ActivateNc, ActivateNo, DeactivateNc, DeactivateNo };

// The switch class a move leaves alone (3 for the NC moves, 2 for the NO
// moves), the frame it sets, the centre it writes, and the multi-wire half.
struct SwitchMoveRule {
    int32_t excludedClass;
    uint8_t frame;
    uint8_t centre;
    int32_t state, half;
    bool activates;
};
SwitchMoveRule ruleOf(SwitchMove move);

// Whether the class is one the move operates.
bool movesClass(SwitchMove move, int32_t symbolClass);

// Sets the switch's frame, redraws it and writes its map (the centre, or
// the multi-wire half for a multi-contact switch).
void moveSwitch(SwitchMove move, int32_t rung, int32_t layer, int32_t col, int32_t symbolClass);

// The whole-group operation of a move: -1 when a member moved.
int32_t moveSwitchGroup(SwitchMove move, int32_t group, int32_t* flags);

// The single-switch operation over an owner's children with that key.
int32_t moveOwnerSwitches(SwitchMove move, int32_t rung, int32_t layer, int32_t col, int32_t key,
                          float now);

// The two halves of the motors' pending switch steps, both at the time
// `now` read once for the pass; 1 when a switch moved.
int32_t openMotorSwitches(float now);
int32_t closeMotorSwitches(float now, int32_t* shorted);

}  // namespace rungcore::sim
