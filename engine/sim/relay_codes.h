#pragma once

#include <cstdint>

namespace rungcore::sim {

// Status words the relay tests write (bit 0 energised, 1..4 activate and
// deactivate the instantaneous NC and NO contacts, 5..8 the same for the
// delayed contacts, 9 timing, 10 reset request or cycle done).
namespace relay_status {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kEnergized = 1;
inline constexpr int32_t kActivateInstant = 11;
inline constexpr int32_t kDeactivateInstant = 20;
inline constexpr int32_t kActivateDelayed = 161;
inline constexpr int32_t kActivateAll = 171;
inline constexpr int32_t kDeactivateDelayed = 320;
inline constexpr int32_t kDeactivateAll = 340;
inline constexpr int32_t kEnergizedDeactivateAll = 341;
inline constexpr int32_t kTiming = 512;
inline constexpr int32_t kActivateInstantTiming = 523;
inline constexpr int32_t kDeactivateInstantTiming = 532;
inline constexpr int32_t kActivateDelayedTimingOff = 672;
inline constexpr int32_t kActivateDelayedTiming = 673;
inline constexpr int32_t kActivateAllTiming = 682;
inline constexpr int32_t kDeactivateDelayedTiming = 832;
inline constexpr int32_t kDeactivateAllCycleDone = 1364;
// Operate the instantaneous NC and NO contacts again, not energised: a
// reset that did not run out leaves the relay latched.
inline constexpr int32_t kReoperateInstant = 10;
}  // namespace relay_status

// Status bit numbers.
inline constexpr int32_t kBitEnergized = 0;
inline constexpr int32_t kBitTiming = 9;
inline constexpr int32_t kBitResetRequest = 10;
inline constexpr int32_t kBitCycleDone = 10;
inline constexpr int32_t kBitForcePosition2 = 15;
inline constexpr int32_t kBitForcePosition1 = 16;

// LogEvent codes.
namespace log_event {
inline constexpr int32_t kEnergized = 1;
inline constexpr int32_t kDeEnergized = 2;
inline constexpr int32_t kClosed = 3;
inline constexpr int32_t kOpened = 4;
inline constexpr int32_t kResetEnergized = 14;
inline constexpr int32_t kResetDeEnergized = 15;
inline constexpr int32_t kCountUpEnergized = 16;
inline constexpr int32_t kCountUpDeEnergized = 17;
inline constexpr int32_t kCountDownEnergized = 18;
inline constexpr int32_t kCountDownDeEnergized = 19;
inline constexpr int32_t kCountingUp = 12;
inline constexpr int32_t kCountingDown = 13;
inline constexpr int32_t kCounterReset = 20;
inline constexpr int32_t kCounterTripped = 21;
inline constexpr int32_t kSetEnergized = 22;
inline constexpr int32_t kSetDeEnergized = 23;
inline constexpr int32_t kReset = 24;
inline constexpr int32_t kLatched = 26;
inline constexpr int32_t kTriggerEnergized = 29;
inline constexpr int32_t kTriggerDeEnergized = 30;
inline constexpr int32_t kActivated = 31;
inline constexpr int32_t kDeActivated = 32;
}  // namespace log_event

// Status-box colours of running delays.
inline constexpr int32_t kColourOnDelay = 2;
inline constexpr int32_t kColourOffDelay = 12;

}  // namespace rungcore::sim
