#include <QAction>
#include <QApplication>
#include <QImage>
#include <QToolButton>

#include <string>

#include "app/core/widgets/diagram_window.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "tests/app/shell/hand_ticked_shell_fixture.h"
#include "tests/support/gui_support.h"

// The reference boxes: the outlines of the text boxes of the cells, shown
// while editing and switched with View, "Reference &Boxes" and the tool
// bar's ribbon.

namespace {

class ReferenceBoxes : public qv::test::HandTickedShellTest {
protected:
    // Menu item, ribbon and engine all show the boxes, or all hide them.
    void expectShown(bool shown) {
        const auto* ribbon = find<QToolButton>("ribReferenceBoxes");
        EXPECT_EQ(window().action(QStringLiteral("mnuViewFrames"))->isChecked(), shown);
        EXPECT_EQ(ribbon->isChecked(), shown);
        EXPECT_EQ(ribbon->toolTip(), shown ? QStringLiteral("Reference Boxes Are ON")
                                           : QStringLiteral("Reference Boxes Are OFF"));
        EXPECT_EQ(GETGLBDISPLAYOUTLINES() != 0, shown);
    }
};

// A new diagram's power points stand side by side on the first rung, each
// with the words "Power  Point  1A", 1B, 1C in its box: the description
// box beside one stays short of the next, whose words show whole.
TEST_F(ReferenceBoxes, APowerPointsBoxLeavesTheWordsOfThePointBesideIt) {
    ASSERT_GE(GETUBPOWERPOINT(), 2);
    POWERPOINT first{}, second{};
    GETPOWERPOINTSTRUCTURE(1, &first);
    GETPOWERPOINTSTRUCTURE(2, &second);
    ASSERT_EQ(first.Layer, 0);
    ASSERT_EQ(second.Layer, 0);
    ASSERT_EQ(second.Rung, first.Rung);
    ASSERT_EQ(second.Col, first.Col + 1);
    expectShown(true);
    app->Redraw();
    QApplication::processEvents();

    const RUNGCORE_RECT a = symbolBox(first.Rung, 0, first.Col);
    const RUNGCORE_RECT b = symbolBox(second.Rung, 0, second.Col);
    FONTOPTIONS format{};
    GETDLLDESCRIPTIONSTRUCTURE(0, &format);
    RUNGCORE_RECT description{};
    GETDESCBOXXYFROMSYMXY(&format, 0, &a, &description);
    EXPECT_EQ(INTERSECTRECTSHORT(&description, &b), 0) << "1A's description box meets 1B's box";

    const QImage picture = window().diagramWindow(0)->backBufferImage()->copy();
    qv::test::saveImage(picture, "ReferenceBoxes_power_points");
    // The outline's colour, on its left edge, is nowhere inside 1B's box.
    const int32_t outline = qv::test::colourAt(picture, description.Left, description.Top + 4);
    const int32_t inside = qv::test::colourAt(picture, b.Left + 1, b.Top + 1);
    ASSERT_NE(outline, inside);
    int32_t outlined = 0;
    for (int32_t y = b.Top + 1; y < b.Bottom; ++y)
        for (int32_t x = b.Left + 1; x < b.Right; ++x)
            if (qv::test::colourAt(picture, x, y) == outline) ++outlined;
    EXPECT_EQ(outlined, 0);
}

// Opening a diagram resets the layers, the reference boxes on among them;
// an undo, which reloads the diagram too, keeps what the user chose.
TEST_F(ReferenceBoxes, AnOpenShowsThemAndAnUndoKeepsTheUsersChoice) {
    const std::string file = folder.file("Boxes.lad").string();
    int32_t error = 0;
    SAVEDIAGRAM(&error, file.c_str(), "Boxes", "", "");
    ASSERT_EQ(error, 0);

    qv::app::ViewMenuCommand(*app, 6);
    expectShown(false);
    app->editingHooks.SaveUndoSnapshot(1);
    window().action(QStringLiteral("mnuEditUndo"))->trigger();
    expectShown(false);

    ASSERT_EQ(app->files.openDiagramFile(*app, file), 0);
    expectShown(true);
    qv::app::ViewMenuCommand(*app, 6);
    expectShown(false);
}

}  // namespace
