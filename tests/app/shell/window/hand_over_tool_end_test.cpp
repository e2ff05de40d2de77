// A diagram a second start hands over replaces the open one, as File > Open
// does: the drawing tool chosen for the old one ends with it, and so does
// the tool's zoom window.

#include <QToolButton>
#include <cstdint>

#include "app/shell/panes/lens_pane.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/simulation/tool_windows.h"
#include "tests/app/shell/window/hand_over_fixture.h"

namespace {

using qv::test::runLoopUntil;
using qv::test::SecondStartHandOver;

// The Line tool chosen, its options window over the pane and the pointer
// resting on that window as the handed diagram opens: the tool ends (its
// button up, its options window gone), and no zoom window opens under the
// pointer, which now rests on the pane (one opened there, for the tool
// kept for the diagram before).
TEST_F(SecondStartHandOver, TheHandedDiagramEndsTheDrawingToolAndItsZoomWindow) {
    window().resize(1024, 700);
    window().show();
    QApplication::processEvents();
    app->settings.ZoomWindowEnabled = true;
    auto& lens = *find<qv::app::LensPane>("LensPane81");
    int64_t clock = 1000;
    QPoint pointer;
    lens.Clock = [&clock] { return clock; };
    lens.PointerPosition = [&pointer] { return pointer; };
    QWidget* pane = window().diagramWindow(0);

    qv::app::DrawMenuCommand(*app, 0);
    qv::app::ShowDrawingOptionsCommand(*app);
    QWidget* options = qv::app::FindToolWindow(*app, "frmDrawingToolOptions");
    ASSERT_TRUE(options && options->isVisible());
    pointer = pane->mapToGlobal(QPoint(300, 200));
    options->move(pointer - QPoint(options->width() / 2, options->height() / 2));
    QApplication::processEvents();
    ASSERT_NE(QApplication::widgetAt(pointer), pane) << "the options window lies under the pointer";
    lens.Poll();
    clock += 2000;
    lens.Poll();
    ASSERT_FALSE(lens.isOpen()) << "a rest on the options window";

    secondStart("first.lad");
    ASSERT_TRUE(runLoopUntil([&] { return title() == "first.lad"; }));
    for (int i = 0; i < 30; ++i) {
        clock += 100;
        lens.Poll();
    }
    EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0);
    EXPECT_FALSE(window().findChild<QToolButton*>(QStringLiteral("ribDrawingTool(1)"))->isChecked());
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(QApplication::widgetAt(pointer), pane) << "the pointer rests on the pane now";
    EXPECT_FALSE(lens.isOpen()) << "a view for a tool that is gone";
    lens.Close();
    lens.Clock = nullptr;
    lens.PointerPosition = nullptr;
}

}  // namespace
