// What a crash or an end of the system brings back is the diagram as the
// user left it: never half a gesture on a pane, never a change the user
// cancelled.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/core/context/modified_flags.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/options/diagram_options_dialog.h"
#include "app/options/legend_tab.h"
#include "app/shell/window/auto_save.h"
#include "app/shell/window/poll_tick.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/marks_outside.h"
#include "tests/app/options/legend_builder.h"
#include "tests/app/shell/window/held_gestures.h"
#include "tests/support/gui_support.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace mb = qv::mb;
using qv::test::cellAt;
using qv::test::symbolNameAt;

constexpr int32_t kStart = 10 * 3600;  // the interval starts at 10:00
constexpr int32_t kDue = kStart + 120;   // and a one-minute interval is over

class AutoSaveAtRest : public qv::test::HeldGestureTest {
protected:
    fs::path autoSave() const { return qv::app::AutoSaveFilePath(*app); }

    // A new diagram with the drawing layer shown, auto saved every minute
    // from 10:00; no copy yet.
    void freshDiagram() {
        app->CreateDiagram(12, 8, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "At rest", "", 0);
        SETGLBDISPLAYDRAWINGLAYER(1);
        SETGLBDISPLAYDRAWINGLAYERLOCK(0);
        SETSNAPGRIDENABLED(0);
        app->Redraw();
        app->settings.AutoSaveEnabled = 1;
        app->settings.AutoSaveDelay = 1;
        host.setClock(kStart);
        app->document.File.AutoSaveReferenceTime = kStart;
        fs::remove(autoSave());
    }

    // One round of the program's polling timer with the pointer at `at`,
    // and the auto save it ends with.
    void tick(QPoint at) {
        qv::app::PollDiagramWindowsAt(*app, pane()->mapToGlobal(at), pane());
        qv::app::AutoSaveTick(*app);
    }
};

// A gesture changes the diagram step by step (a cell dragged is lifted out
// of the drawing, a transformer's power points follow at the drop, a drawing
// object is held out of the drawing): an auto save that falls due while the
// button is held waits for the drop, and the first tick after it writes the
// diagram as dropped.
TEST_F(AutoSaveAtRest, AnAutoSaveDueDuringAGestureOnAPaneWaitsForTheDrop) {
    for (const qv::test::HeldGesture& g : gestures()) {
        SCOPED_TRACE(g.what);
        freshDiagram();
        const qv::test::GesturePath path = g.setUp();
        ASSERT_FALSE(fs::exists(autoSave())) << "written before the interval was over";
        qv::test::markForSetup(*app);  // work not auto saved yet

        focusPane();
        QTest::mousePress(pane(), Qt::LeftButton, {}, path.From);
        QTest::mouseMove(pane(), path.Via);
        QTest::mouseMove(pane(), path.To);
        ASSERT_TRUE(app->editingHooks.PaneGestureUnderWay());
        ASSERT_FALSE(fs::exists(autoSave()));
        host.setClock(kDue);  // the interval is over while the button is held
        tick(path.To);
        QTest::qWait(60);  // the gesture's own timers run meanwhile
        tick(path.To);
        EXPECT_FALSE(fs::exists(autoSave())) << "written while the button was held";

        QTest::mouseRelease(pane(), Qt::LeftButton, {}, path.To);
        QApplication::processEvents();
        ASSERT_FALSE(app->editingHooks.PaneGestureUnderWay());
        g.dropped();
        tick(path.To);
        ASSERT_TRUE(fs::exists(autoSave())) << "not written at the first tick after the drop";
        const std::string copy = qv::test::readBytes(autoSave());
        ASSERT_EQ(qv::app::WriteAutoSave(*app), 0);
        EXPECT_TRUE(qv::test::readBytes(autoSave()) == copy) << "the copy is not the diagram as dropped";

        // A crash now brings back the diagram as dropped.
        ASSERT_TRUE(qv::app::OpenAutoSaveFile(*app));
        g.dropped();
        qv::app::ClearAllSelections(*app);
    }
}

// Ended by the system while the user is in the middle of something, the
// program keeps the diagram as the end leaves it: a gesture on a pane ends
// where the pointer left it, as a release that never reaches it ends it,
// and the Diagram Options, whose legend changes are the document's at once,
// end as cancelled. The work done before stays.
TEST_F(AutoSaveAtRest, AnEndOfTheSystemKeepsNoHalfGestureNorAnUnansweredDialogsChange) {
    qv::test::writeBytes(folder.file("t.leg"), qv::test::legendFileBytes(qv::test::titleBlock()));
    std::vector<qv::test::HeldGesture> held;
    for (const qv::test::HeldGesture& g : gestures())
        if (std::string(g.what) != "a rubber band") held.push_back(g);
    for (size_t k = 0; k <= held.size(); ++k) {
        const bool dialog = k == held.size();
        SCOPED_TRACE(dialog ? "the Diagram Options with a legend added" : held[k].what);
        if (k > 0) {
            app.reset();
            fs::remove(folder.path() / "autosave.tmp");
            ASSERT_TRUE(startWithDiagram(12, 8));
            app->settings.ZoomWindowEnabled = false;
            window().show();
        }
        freshDiagram();
        ASSERT_GT(place("Control Relay", 10, 6), 0);  // work done before
        if (dialog) {
            qv::test::whenModalOpens([this](QWidget& modal) {
                auto* options = qobject_cast<qv::app::DiagramOptionsDialog*>(&modal);
                ASSERT_NE(options, nullptr);
                options->legendTab()->LoadLegendInDiagramProcedure(folder.path().string() + "/", "t.leg");
                ASSERT_EQ(GETUBLEGENDOBJECTS(), 4);
                std::raise(SIGTERM);
            });
            qv::app::ShowDiagramOptions(*app, 2);
        } else {
            const qv::test::GesturePath path = held[k].setUp();
            focusPane();
            QTest::mousePress(pane(), Qt::LeftButton, {}, path.From);
            QTest::mouseMove(pane(), path.Via);
            QTest::mouseMove(pane(), path.To);
            ASSERT_TRUE(app->editingHooks.PaneGestureUnderWay());
            std::raise(SIGTERM);
            QTimer limit;
            limit.setSingleShot(true);
            QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
            limit.start(10000);
            EXPECT_EQ(QCoreApplication::exec(), 0);
            EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay());
        }
        ASSERT_TRUE(fs::exists(folder.path() / "autosave.end"));
        qv::test::letEventLoopsRunAgain();
        qvInputReset();
        qv::test::releaseTestMouseButtons();

        // The next start offers the copy.
        app.reset();
        host.clearRecords();
        host.answerNext(mb::kIdYes);
        ASSERT_TRUE(start());
        EXPECT_EQ(symbolNameAt(10, 1, 6), "Control Relay");
        if (dialog) {
            EXPECT_EQ(GETUBLEGENDOBJECTS(), 0) << "the legend of a dialog never answered";
            EXPECT_NE(app->document.File.LegendFlag, "1");
        } else {
            held[k].dropped();
        }
    }
}

// The Diagram Options change the legend at once: an auto save due while
// the dialog is up waits for its answer (its writer's tidying would also
// move the fonts the dialog holds). A copy written all the same before the
// Cancel is written again at the next tick, without waiting for a new
// interval: a crash never brings back the cancelled legend, and brings back
// the work done before it.
TEST_F(AutoSaveAtRest, ALegendCancelledAfterItWasAutoSavedIsAutoSavedAwayAtOnce) {
    qv::test::writeBytes(folder.file("t.leg"), qv::test::legendFileBytes(qv::test::titleBlock()));
    struct Case {
        const char* what;
        bool workBefore;
        bool autoSavedBefore;
    } const cases[] = {
        {"opened on a saved diagram", false, false},
        {"opened with work not auto saved yet", true, false},
        {"opened with work auto saved already", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshDiagram();
        if (c.workBefore) {
            ASSERT_GT(place("Control Relay", 10, 6), 0);
        }
        if (c.autoSavedBefore) {
            host.setClock(kStart + 60);
            qv::app::AutoSaveTick(*app);
            ASSERT_TRUE(fs::exists(autoSave()));
            ASSERT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
        }
        const qv::app::ModifiedFlags opening = qv::app::CurrentModifiedFlags();
        qv::test::whenModalOpens([this](QWidget& modal) {
            auto* options = qobject_cast<qv::app::DiagramOptionsDialog*>(&modal);
            ASSERT_NE(options, nullptr);
            options->legendTab()->LoadLegendInDiagramProcedure(folder.path().string() + "/", "t.leg");
            ASSERT_EQ(GETUBLEGENDOBJECTS(), 4);
            // The polling timer runs under the dialog: the auto save that
            // falls due waits for the answer.
            host.setClock(kDue + 60);
            const bool copyBefore = fs::exists(autoSave());
            qv::app::AutoSaveTick(*app);
            EXPECT_EQ(fs::exists(autoSave()), copyBefore);
            if (copyBefore) {
                EXPECT_EQ(qv::test::readBytes(autoSave()).find("Pump Station"), std::string::npos);
            }
            // A copy written meanwhile by another way holds the legend.
            ASSERT_EQ(qv::app::WriteAutoSave(*app), 0);
            EXPECT_NE(qv::test::readBytes(autoSave()).find("Pump Station"), std::string::npos);
            options->findChild<QPushButton*>(QStringLiteral("SSCommand2(1)"))->click();
        });
        qv::app::ShowDiagramOptions(*app, 2);
        ASSERT_EQ(GETUBLEGENDOBJECTS(), 0) << "Cancel put the legend back";
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2) != 0, opening.Diagram) << "the save question's flag as at the opening";

        qv::app::AutoSaveTick(*app);  // the next tick, the interval begun at the write not over
        const std::string copy = qv::test::readBytes(autoSave());
        EXPECT_EQ(copy.find("Pump Station"), std::string::npos) << "the copy still holds the cancelled legend";

        // Nothing more is owed: the next change waits for the interval.
        fs::remove(autoSave());
        qv::test::markForSetup(*app);
        qv::app::AutoSaveTick(*app);
        EXPECT_FALSE(fs::exists(autoSave()));

        // A crash now brings back the diagram as the user left it.
        qv::test::writeBytes(autoSave(), copy);
        ASSERT_TRUE(qv::app::OpenAutoSaveFile(*app));
        EXPECT_EQ(GETUBLEGENDOBJECTS(), 0);
        EXPECT_NE(app->document.File.LegendFlag, "1");
        if (c.workBefore) {
            EXPECT_EQ(symbolNameAt(10, 1, 6), "Control Relay") << "the work before the dialog";
        }
    }
}

}  // namespace

namespace {

// A font chosen in the Diagram Options is held by its place in the font
// table until Ok; an auto save falling due meanwhile, whose writer drops
// the fonts nothing in the diagram uses yet, left that place naming
// another font (or none), and Ok then gave the wire ids Arial.
TEST_F(AutoSaveAtRest, AFontChosenInTheDiagramOptionsOutlastsAnAutoSaveDueMeanwhile) {
    freshDiagram();
    ASSERT_GT(place("Control Relay", 10, 6), 0);
    qv::test::whenModalOpens([this](QWidget& modal) {
        auto* options = qobject_cast<qv::app::DiagramOptionsDialog*>(&modal);
        ASSERT_NE(options, nullptr);
        options->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        auto* font = options->findChild<QComboBox*>(QStringLiteral("cmbTextFont(1)"));
        ASSERT_NE(font, nullptr);
        const int times = font->findText(QStringLiteral("Times New Roman"));
        ASSERT_GE(times, 0);
        font->setCurrentIndex(times);
        emit font->activated(times);
        host.setClock(kDue + 60);
        qv::app::AutoSaveTick(*app);
        host.answerNext(mb::kIdYes);  // the boxes may now be lower than the text
        options->findChild<QPushButton*>(QStringLiteral("SSCommand2(0)"))->click();
    });
    qv::app::ShowDiagramOptions(*app, 1);
    FONTOPTIONS wire{};
    GETDLLWIREIDZOOM100STRUCTURE(&wire);
    char name[64] = {};
    GETFONTNAME(wire.FontIndex, name, sizeof name);
    EXPECT_EQ(std::string(name).substr(0, 15), "Times New Roman");
    // Answered, the change is the document's and the next tick writes it.
    qv::app::AutoSaveTick(*app);
    EXPECT_NE(qv::test::readBytes(autoSave()).find("Times New Roman"), std::string::npos);
}

}  // namespace
