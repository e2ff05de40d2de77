#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/editing/drawing/pane_gesture.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/simulation/run_interface.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using namespace qv::test;

struct ToolCase {
    int32_t Tool;
    int32_t Type;
    const char* Name;
};
const ToolCase kTools[] = {{kLineTool, 2, "line"}, {kRectangleTool, 3, "rectangle"}, {kCircleTool, 17, "circle"}};

class DrawingToolEnd : public DrawingTest {
protected:
    QToolButton* ribbon(int32_t type) {
        return qobject_cast<QToolButton*>(
            window().control(QStringLiteral("ribDrawingTool(%1)").arg(qv::app::DrawingTypeToRibbon(type))));
    }
    QCheckBox* layerBox(int32_t n) {
        return qobject_cast<QCheckBox*>(window().control(QStringLiteral("sschkLayer(%1)").arg(n)));
    }
    // Escape as the user presses it: the next tick finds it held.
    void pressEscape(QPoint at) {
        QTest::keyPress(pane(), Qt::Key_Escape);
        QTest::mouseMove(pane(), at);
        QTest::keyRelease(pane(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    bool anyObjectOfNoKind() {
        for (int32_t n = 1; n <= objects(); ++n)
            if (object(n).Type == 0) return true;
        return false;
    }
};

// Every way a tool can end while a new object's band is dragged, and a
// diagram opened over it: the drag ends at once, its band gone, and the
// release makes nothing (it made an object of no kind, selected, the diagram
// marked changed). Where the tool goes on (the layer locked, a dialog opened
// and closed meanwhile) the release makes the tool's object. Either way no
// object of no kind is left and the next drag draws as always.
TEST_F(DrawingToolEnd, EveryEndOfTheToolDuringItsDragMakesNothing) {
    app->files.saveSettings = [](qv::app::Application&) {};
    const std::string other = savedDiagram("other.lad");
    struct Ending {
        const char* Name;
        std::function<void(int32_t type, QPoint at)> End;
        bool ToolEnds;  // false: the tool goes on and the release makes its object
        bool SamePicture;  // the panes show what they showed before the press
        std::function<void()> After = [] {};  // puts back what the ending changed
        int32_t NextTool = -1;  // the tool chosen after (its button), -1 none, 0 the same
        // The tool's button is let up (the menus put away for a modal mode
        // hide the tool bar with the button as it was).
        bool ButtonUp = true;
    };
    const auto showLayer = [this] {
        if (!layerBox(2)->isChecked()) layerBox(2)->click();
    };
    const Ending endings[] = {
        {"Escape", [this](int32_t, QPoint at) { pressEscape(at); }, true, true},
        {"its button released", [this](int32_t type, QPoint) { ribbon(type)->setChecked(false); }, true, true},
        {"another tool chosen from the Draw menu",
         [this](int32_t, QPoint) { qv::app::DrawMenuCommand(*app, kEllipseTool); }, true, true, [] {}, 3},
        {"the drawing layer hidden by its box", [this](int32_t, QPoint) { layerBox(2)->click(); }, true, true,
         showLayer},
        {"the drawing layer hidden from the View menu",
         [this](int32_t, QPoint) { window().action(QStringLiteral("mnuViewDrawingLayer"))->trigger(); }, true, true,
         showLayer},
        {"Run", [this](int32_t, QPoint) { qv::app::AttachRunInterface(*app).EnableToolbarForRun(0); }, true, true,
         [this] { qv::app::AttachRunInterface(*app).EnableToolbarForRun(-1); }},
        {"the menus put away for Save Bitmap Clip",
         [this](int32_t, QPoint) { qv::app::SaveOrRestoreUiState(*app, 0); }, true, false,
         [this] { qv::app::SaveOrRestoreUiState(*app, -1); }, -1, false},
        // The legend's save question comes first, about the diagram at rest:
        // the band ended where the pointer was and made its object there.
        // Its changes dropped, the legend takes nothing of the drag.
        {"a new legend",
         [this](int32_t, QPoint) {
             host.answerNext(qv::mb::kIdNo);
             app->NewLegend();
         },
         true, false},
        {"a new diagram",
         [this](int32_t, QPoint) {
             app->CreateDiagram(12, 8, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Fresh", "", 0);
         },
         true, false},
        // Opening a diagram ends the drag drawn on the one before, and its
        // tool with it, as a new diagram does.
        {"a diagram opened",
         [this, &other](int32_t, QPoint) { ASSERT_EQ(app->files.openDiagramFile(*app, other), 0); }, true, false},
        {"the drawing layer locked", [this](int32_t, QPoint) { layerBox(3)->click(); }, false, false,
         [this] { layerBox(3)->click(); }},
        {"a dialog opened and closed",
         [this](int32_t, QPoint) {
             QDialog dialog(&window());
             QTimer::singleShot(50, &dialog, &QDialog::accept);
             dialog.exec();
         },
         false, false},
    };
    for (const Ending& ending : endings) {
        for (const ToolCase& tool : kTools) {
            SCOPED_TRACE(testing::Message() << ending.Name << ", " << tool.Name);
            if (app->document.File.EditMode == 1)
                app->CreateDiagram(12, 8, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Again", "", 0);
            const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(4, 1, 4);
            const QPoint from(a.Left + 3, a.Top + 2), to(b.Right - 5, b.Bottom - 1);
            app->ClearDiagramModified();
            app->Redraw();
            qv::app::DrawMenuCommand(*app, tool.Tool);
            focusPane();
            const QImage before = window().diagramWindow(0)->backBufferImage()->copy();
            QTest::mousePress(pane(), Qt::LeftButton, {}, from);
            QTest::mouseMove(pane(), (from + to) / 2);
            ASSERT_TRUE(qv::app::PaneGesture::Running()) << "the band is dragged";
            ASSERT_FALSE(window().diagramWindow(0)->backBufferImage()->copy() == before) << "and shows";
            ending.End(tool.Type, (from + to) / 2);
            const int32_t objectsThen = objects();
            if (ending.ToolEnds) {
                EXPECT_FALSE(qv::app::PaneGesture::Running()) << "the drag ends with its tool";
                if (ending.SamePicture) {
                    EXPECT_TRUE(window().diagramWindow(0)->backBufferImage()->copy() == before) << "the band is gone";
                }
            }
            focusPane();
            QTest::mouseMove(pane(), to);
            QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
            QApplication::processEvents();
            EXPECT_FALSE(anyObjectOfNoKind());
            if (ending.ToolEnds) {
                EXPECT_EQ(objects(), objectsThen) << "the release makes nothing";
                EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "nothing changed";
                const int32_t chosen = ending.NextTool < 0    ? 0
                                       : ending.NextTool == 0 ? qv::app::DrawingTypeToRibbon(tool.Type)
                                                              : ending.NextTool;
                EXPECT_EQ(app->editing.CurrentDrawingTool.Type, qv::app::RibbonToDrawingType(chosen));
                for (int32_t r = 1; r <= 10 && ending.ButtonUp; ++r)
                    EXPECT_EQ(ribbon(qv::app::RibbonToDrawingType(r))->isChecked(), r == chosen) << "button " << r;
                if (ending.SamePicture) {
                    EXPECT_TRUE(window().diagramWindow(0)->backBufferImage()->copy() == before) << "no band";
                }
            } else {
                ASSERT_EQ(objects(), objectsThen + 1) << "the tool's object is made";
                EXPECT_EQ(object(objects()).Type, tool.Type);
            }
            ending.After();
            // The next drag draws as always.
            qv::app::ClearAllSelections(*app);
            const int32_t count = objects();
            draw(kRectangleTool, from, to);
            ASSERT_EQ(objects(), count + 1) << "the next drag draws";
            EXPECT_EQ(object(objects()).Type, 3);
            RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
            qv::app::ClearAllSelections(*app);
        }
    }
}

}  // namespace
