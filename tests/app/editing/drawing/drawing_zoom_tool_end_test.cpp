// The zoom window opens only for the drawing tool chosen now, whichever way
// the tool ends or goes on, also where the pointer rested on the tool's
// options window over the pane as the tool ended.

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>

#include "app/shell/window/menu_commands.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/simulation/run_interface.h"
#include "app/simulation/tool_windows.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/drawing/drawing_zoom_fixture.h"
#include "tests/app/files/widget_test_app.h"

namespace {

using namespace qv::test;
namespace mb = qv::mb;

constexpr int32_t kLineType = 2, kCircleType = 17;
constexpr int kEscape = 27;

class DrawingZoomToolEnd : public DrawingZoomTest {
protected:
    QToolButton* ribbon(int32_t r) {
        return qobject_cast<QToolButton*>(window().control(QStringLiteral("ribDrawingTool(%1)").arg(r)));
    }
    QCheckBox* layerBox(int32_t n) {
        return qobject_cast<QCheckBox*>(window().control(QStringLiteral("sschkLayer(%1)").arg(n)));
    }
    QWidget* optionsWindow() { return qv::app::FindToolWindow(*app, "frmDrawingToolOptions"); }
    bool paneUnderPointer() { return QApplication::widgetAt(pointer) == pane(); }
    // The tick that finds Escape held, as the program's timer does.
    void escapeTicked() {
        qvInputSetKeyDown(kEscape, 1);
        qv::app::PollDiagramWindowsAt(*app, pointer, QApplication::widgetAt(pointer));
        qvInputSetKeyDown(kEscape, 0);
        qv::app::PollDiagramWindowsAt(*app, pointer, QApplication::widgetAt(pointer));
    }
    // File > Open, the diagram named in its dialog.
    void fileOpen(const std::string& path) {
        whenModalOpens([path](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(path));
            pressReturnOrGiveUp(*dialog, *name);
        });
        app->FileOpenCommand();
    }
};

// The Line tool chosen, its options window shown over the pane and the
// pointer resting on it; then the tool ends, or goes on, each way there is.
// A document opened, made new or handed over by a second start ends it as
// the others do: its options window goes, the pane comes under the pointer
// that stayed where it was, and no view opens there for the tool that is
// gone (it opened, the tool kept for the old document), nor for a rest on
// the pane. Where a tool is chosen after, a rest on the pane opens the view
// for it.
TEST_F(DrawingZoomToolEnd, ARestOpensTheViewOnlyForTheToolChosenNow) {
    app->files.saveSettings = [](qv::app::Application&) {};
    const std::string other = savedDiagram("other.lad");
    const std::string missing = folder.file("missing.lad").string();
    struct Way {
        const char* Name;
        std::function<void()> End;
        int32_t ToolAfter;  // the type chosen afterwards, 0 none
        std::function<void()> After = [] {};  // puts back what the way changed
    };
    const Way ways[] = {
        {"File > Open", [&] { fileOpen(other); }, 0},
        {"a recent file opened",
         [&] {
             app->settings.RecentFiles[0] = other;
             app->OpenRecentFile(0);
         },
         0},
        {"File > New answered Yes",
         [&] {
             host.answerNext(mb::kIdYes);
             app->FileNewCommand();
         },
         0},
        {"a new legend", [&] { app->NewLegend(); }, 0},
        {"a symbol picked in the library window", [&] { editor->setLibraryPick(standardPick("NO Contact")); }, 0,
         [&] { editor->Disarm(); }},
        {"Escape", [&] { escapeTicked(); }, 0},
        {"a run", [&] { qv::app::AttachRunInterface(*app).EnableToolbarForRun(0); }, 0,
         [&] { qv::app::AttachRunInterface(*app).EnableToolbarForRun(-1); }},
        {"the menus put away for Save Bitmap Clip", [&] { qv::app::SaveOrRestoreUiState(*app, 0); }, 0,
         [&] { qv::app::SaveOrRestoreUiState(*app, -1); }},
        {"the drawing layer hidden", [&] { layerBox(2)->click(); }, 0, [&] { layerBox(2)->click(); }},
        {"its button let up", [&] { ribbon(1)->click(); }, 0},
        {"another tool chosen", [&] { qv::app::DrawMenuCommand(*app, kCircleTool); }, kCircleType},
        {"a dialog opened and closed",
         [&] {
             QDialog dialog(&window());
             QTimer::singleShot(50, &dialog, &QDialog::accept);
             dialog.exec();
         },
         kLineType},
        {"Environment Options answered Cancel",
         [&] {
             app->editingHooks.ShowEnvironmentOptions = [] {};
             qv::app::OptionsMenuCommand(*app, 2);
         },
         kLineType},
        {"a diagram that cannot be read (the one open stays)",
         [&] { EXPECT_NE(app->files.openDiagramFile(*app, missing), 0); }, kLineType},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        if (app->document.File.EditMode == 1)
            app->CreateDiagram(12, 8, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Again", "", 0);
        app->ClearDiagramModified();
        app->Redraw();
        qv::app::DrawMenuCommand(*app, kLineTool);
        qv::app::ShowDrawingOptionsCommand(*app);
        QWidget* options = optionsWindow();
        ASSERT_TRUE(options && options->isVisible());
        options->move(global(rested) - QPoint(options->width() / 2, options->height() / 2));
        options->raise();
        QApplication::processEvents();
        moveTo(rested + QPoint(3, 3));
        pointer = global(rested);
        ASSERT_FALSE(paneUnderPointer()) << "the options window lies under the pointer";
        holdStill();
        ASSERT_FALSE(lens().isOpen()) << "a rest on the options window";

        way.End();
        QApplication::processEvents();
        const int32_t tool = app->editing.CurrentDrawingTool.Type;
        EXPECT_EQ(tool, way.ToolAfter);
        // The pointer stays where it rested, over the pane where the window went.
        holdStill();
        holdStill();
        if (way.ToolAfter == 0) {
            EXPECT_FALSE(lens().isOpen()) << "a view for a tool that is gone";
        } else {
            EXPECT_EQ(lens().isOpen(), paneUnderPointer()) << "the tool still chosen";
        }
        lens().Close();

        // A rest on the pane.
        if (options->isVisible()) options->hide();
        moveTo(next);
        holdStill();
        EXPECT_EQ(lens().isOpen(), way.ToolAfter > 0) << "a rest on the pane";
        lens().Close();

        way.After();
        for (int32_t r = 1; r <= 10; ++r)
            EXPECT_EQ(ribbon(r)->isChecked(), r == qv::app::DrawingTypeToRibbon(way.ToolAfter)) << "button " << r;
        qv::app::CancelDrawingTool(*app, 0);
        qv::app::SetDrawingToolButtons(*app, 0);
        moveTo(away);
    }
}

}  // namespace
