#include "tests/engine/render/annotated_diagram.h"

using namespace qv::test;

namespace {

// The whole screen pass over a diagram with every kind of content: each
// layer shows in its screen colours, the editing aids with them.
class ScreenPasses : public AnnotatedDiagram {
protected:
    void SetUp() override {
        AnnotatedDiagram::SetUp();
        registerWindow(0, 600, 520);
        buildDiagram();
    }
    int32_t count(int32_t colour) { return countColour(buffer().image(), colour); }
};

TEST_F(ScreenPasses, EveryLayerWhileEditing) {
    SETGLBDISPLAYOUTLINES();
    DISPLAYSCREEN(0, 0, nullptr);
    saveImage(buffer().image(), "render_screen_every_pass");
    EXPECT_GT(count(colours::kLine), 300);             // lines, transformer lines and labels
    EXPECT_GT(count(colours::palette(4)), 30);         // crossover boxes and the description
    EXPECT_GT(count(colours::palette(2)), 5);          // the terminal id
    EXPECT_GT(count(colours::palette(12)), 50);        // symbols
    EXPECT_EQ(count(0x0000A0), 0);                     // nothing in print colours
    // The "P" and "S" marks above the transformer.
    const RUNGCORE_RECT middle = box(5, 1, 2);
    EXPECT_GT(countColour(buffer().image(), colours::kLine, middle.Left + 4, middle.Top - 41,
                          middle.Right + 1, middle.Top - 31), 0);
}

TEST_F(ScreenPasses, RunningHidesTheEditingAids) {
    SETGLBDISPLAYOUTLINES();
    DISPLAYSCREEN(0, 0, nullptr);
    const RUNGCORE_RECT middle = box(5, 1, 2);
    const RUNGCORE_RECT marks{middle.Left + 4, middle.Top - 41, middle.Right + 1, middle.Top - 31};
    const int32_t editing = countColour(buffer().image(), colours::kLine, marks.Left, marks.Top, marks.Right, marks.Bottom);
    SETGLBPOWERSWITCH(1);
    DISPLAYSCREEN(0, 0, nullptr);
    saveImage(buffer().image(), "render_screen_every_pass_running");
    EXPECT_LT(countColour(buffer().image(), colours::kLine, marks.Left, marks.Top, marks.Right, marks.Bottom),
              editing);
    EXPECT_EQ(count(colours::kEmptyBox), 0);
    EXPECT_GT(count(colours::palette(4)), 5);  // the description stays
}

}  // namespace
