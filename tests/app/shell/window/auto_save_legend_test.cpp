// A legend brought back from the auto save, by the start's offer or by Load
// Last Auto Save, sets up the main window as opening the legend's file
// does: its page without the cell grid, the File field, the status line.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QScrollBar>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "app/shell/window/auto_save.h"
#include "app/shell/window/main_window.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/marks_outside.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

namespace mb = qv::mb;
using namespace qv::app;

// What a user sees of the main window and what its drawing goes by.
struct WindowState {
    int32_t editMode = 0, grid = 0, gridLock = 0, drawing = 0, drawingLock = 0, power = 0;
    bool fileFieldShown = false;
    QRect fileField, fileText, sizeField;
    QString status;
    int hRange = 0, vRange = 0;
    int32_t objects = 0;
    SYMBOLDRAWEDIT first{};
    QImage pane;
};

class LegendFromTheAutoSave : public qv::test::ShellTest {
protected:
    std::filesystem::path legendFile() const { return folder.file("panel.leg"); }

    // A new legend with a line in it, changed, auto saved, and the same
    // legend in a file of its own; the program then ends as at a crash.
    void autoSavedLegendThenCrash() {
        ASSERT_TRUE(start());
        app->files.saveSettings = [](Application&) {};
        app->NewLegend();
        SIZEDRAWINGOBJECTARRAY(0, 1);
        SYMBOLDRAWEDIT line{};
        line.Flags = 1;
        line.Type = DOT_LINE;
        line.DisplayBits = 3;
        line.X1 = 40, line.Y1 = 60, line.X2 = 300, line.Y2 = 60;
        line.LineStyle = 1;
        line.LineWidth = 2;
        line.ForeColor = 0x0000FF;
        SETDRAWINGOBJECTSTRUCTURE(0, 1, &line);
        SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
        qv::test::markForSetup(*app);
        ASSERT_EQ(WriteAutoSave(*app), 0);
        ASSERT_EQ(app->files.writeLegendFile(*app, legendFile().string()), 0);
        app.reset();
        host.clearRecords();
    }

    WindowState state() {
        QApplication::processEvents();
        MainWindow& w = window();
        WindowState s;
        s.editMode = app->document.File.EditMode;
        s.grid = GETGLBDISPLAYGRIDLAYER();
        s.gridLock = GETGLBDISPLAYGRIDLAYERLOCK();
        s.drawing = GETGLBDISPLAYDRAWINGLAYER();
        s.drawingLock = GETGLBDISPLAYDRAWINGLAYERLOCK();
        s.power = GETGLBPOWERSWITCH();
        QWidget* field = w.control(QStringLiteral("pnlToolBar(0)"));
        s.fileFieldShown = field->isVisible() && field->width() > 0;
        s.fileField = field->geometry();
        s.fileText = w.control(QStringLiteral("pnlToolBar(3)"))->geometry();
        s.sizeField = w.control(QStringLiteral("pnlToolBar(2)"))->geometry();
        s.status = w.findChild<QLabel*>(QStringLiteral("pnlstatus(1)"))->text();
        s.hRange = w.hScroll(0)->maximum();
        s.vRange = w.vScroll(0)->maximum();
        s.objects = GETUBDRAWINGOBJECTS(0);
        if (s.objects > 0) GETDRAWINGOBJECTSTRUCTURE(0, 1, &s.first);
        s.pane = w.diagramWindow(0)->grab().toImage();
        return s;
    }
};

TEST_F(LegendFromTheAutoSave, SetsUpTheWindowAsOpeningTheLegendsFileDoes) {
    autoSavedLegendThenCrash();
    // The legend's file opened in a program started without the auto save
    // (its offer answered No).
    host.answerNext(mb::kIdNo);
    ASSERT_TRUE(start());
    qv::test::saveWindowShot(window(), "legend_file_opened_before");
    ASSERT_EQ(app->files.openLegendFile(*app, legendFile().string()), 0);
    const WindowState opened = state();
    qv::test::saveWindowShot(window(), "legend_file_opened");
    ASSERT_EQ(opened.editMode, kLegend);
    EXPECT_EQ(opened.grid, 0);
    EXPECT_TRUE(opened.fileFieldShown);
    EXPECT_EQ(opened.status, QStringLiteral("Legend Design"));
    ASSERT_EQ(opened.objects, 1);
    EXPECT_EQ(opened.first.Type, DOT_LINE);
    app.reset();

    struct Way {
        const char* what;
        std::function<void()> restore;
    } const ways[] = {
        {"the start's offer",
         [this] {
             host.answerNext(mb::kIdYes);
             ASSERT_TRUE(start());
         }},
        {"Load Last Auto Save",
         [this] {
             host.answerNext(mb::kIdNo);
             ASSERT_TRUE(start());
             host.answerNext(mb::kIdYes);
             LoadLastAutoSave(*app);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        host.clearRecords();
        way.restore();
        const WindowState restored = state();
        qv::test::saveWindowShot(window(), std::string("legend_from_the_auto_save_") +
                                               (&way == ways ? "at_start" : "by_the_menu"));
        EXPECT_EQ(restored.editMode, opened.editMode);
        EXPECT_EQ(restored.grid, opened.grid);
        EXPECT_EQ(restored.gridLock, opened.gridLock);
        EXPECT_EQ(restored.drawing, opened.drawing);
        EXPECT_EQ(restored.drawingLock, opened.drawingLock);
        EXPECT_EQ(restored.power, opened.power);
        EXPECT_TRUE(restored.fileFieldShown);
        EXPECT_EQ(restored.fileField, opened.fileField);
        EXPECT_EQ(restored.fileText, opened.fileText);
        EXPECT_EQ(restored.sizeField, opened.sizeField);
        EXPECT_EQ(restored.status, opened.status);
        EXPECT_EQ(restored.hRange, opened.hRange);
        EXPECT_EQ(restored.vRange, opened.vRange);
        // The legend's page with its line, drawn as from its file.
        EXPECT_EQ(restored.objects, opened.objects);
        EXPECT_EQ(std::memcmp(&restored.first, &opened.first, sizeof opened.first), 0);
        EXPECT_TRUE(restored.pane == opened.pane);
        // Still its work in no file of the user's.
        EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
        app.reset();
    }
}

}  // namespace
