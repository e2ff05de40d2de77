// A held gesture's pointer stands where the gesture began until it leaves
// the points of the press, and follows it from then on.

#include "app/editing/cells/held_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qv::app::HeldPointer;

TEST(HeldPointer, StandsAtTheStartUntilThePointerLeavesThePointsOfThePress) {
    const QPoint start(40, 30), pressed(42, 33), placed(40, 30), away(60, 50);
    const struct {
        const char* what;
        std::vector<QPoint> seen;
        QPoint at;
        bool left;
    } cases[] = {
        {"nothing seen", {}, start, false},
        {"seen where pressed", {pressed, pressed}, start, false},
        {"seen where the program put it", {placed, pressed}, start, false},
        {"moved away", {pressed, away}, away, true},
        // Once it left, it follows back to the press.
        {"moved away and back", {away, pressed}, pressed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeldPointer pointer(start, pressed, placed);
        for (const QPoint p : c.seen) pointer.Take(p);
        EXPECT_EQ(pointer.At(), c.at);
        EXPECT_EQ(pointer.Left(), c.left);
    }
    // A press the gesture begins at, where nothing else put the pointer.
    HeldPointer plain(pressed);
    EXPECT_FALSE(plain.Take(pressed));
    EXPECT_EQ(plain.At(), pressed);
    EXPECT_TRUE(plain.Take(pressed + QPoint(1, 0)));
    EXPECT_EQ(plain.At(), pressed + QPoint(1, 0));
}

}  // namespace
