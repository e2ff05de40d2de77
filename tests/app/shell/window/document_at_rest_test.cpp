// The user's own writes and every way the document is replaced act on the
// document at rest: a gesture held on a pane ends first where the pointer
// left it, and its release later finds nothing to end.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/widgets/diagram_window.h"
#include "app/shell/window/poll_tick.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/marks_outside.h"
#include "tests/app/shell/window/held_gestures.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace mb = qv::mb;
using qv::test::GesturePath;
using qv::test::HeldGesture;

// How many bytes two files' contents differ in (every byte of the longer's
// tail among them): 0 for the same file.
size_t differingBytes(const std::string& a, const std::string& b) {
    size_t differ = std::max(a.size(), b.size()) - std::min(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) differ += a[i] != b[i] ? 1 : 0;
    return differ;
}

class DocumentAtRest : public qv::test::HeldGestureTest {
protected:
    void SetUp() override {
        HeldGestureTest::SetUp();
        if (IsSkipped()) return;
        app->files.saveSettings = [](qv::app::Application&) {};
    }

    // A new diagram (or legend) with its drawing layer shown, nothing
    // selected, no tool chosen, nothing changed.
    void newDocument(bool legend, int32_t rungs = 12, int32_t columns = 8) {
        app->ClearDiagramModified();
        if (legend) {
            app->NewLegend();
        } else {
            app->CreateDiagram(rungs, columns, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "At rest", "", 0);
            SETGLBDISPLAYDRAWINGLAYER(1);
            SETGLBDISPLAYDRAWINGLAYERLOCK(0);
        }
        SETSNAPGRIDENABLED(0);
        app->Redraw();
        ASSERT_EQ(app->document.File.EditMode, legend ? 1 : 0);
    }

    // The open document's file becomes `file` in the test's folder, in
    // place of a file of another document there.
    void name(const std::string& file) {
        const bool legend = app->document.File.EditMode == 1;
        fs::remove(folder.file(file));
        app->settings.RecentFileUse[legend ? qv::app::kSlotLegend : qv::app::kSlotLadderDiagram] = {
            file, folder.path().string() + "/", ""};
    }

    // The open document saved under its name; the file's bytes. (A save
    // ends every selection.)
    std::string save() {
        const bool legend = app->document.File.EditMode == 1;
        const qv::app::FileDialogState& entry =
            app->settings.RecentFileUse[legend ? qv::app::kSlotLegend : qv::app::kSlotLadderDiagram];
        EXPECT_EQ(legend ? app->files.saveLegendFile(*app) : app->files.saveDiagram(*app), 0);
        return qv::test::readBytes(fs::path(entry.Folder) / entry.FileName);
    }

    std::string saveAs(const std::string& file) {
        name(file);
        return save();
    }

    // One round of the program's polling timer with the pointer at `at`.
    void tick(QPoint at) { qv::app::PollDiagramWindowsAt(*app, pane()->mapToGlobal(at), pane()); }

    void trigger(const char* item) { window().action(QString::fromLatin1(item))->trigger(); }

    // Save As's dialog answered with `path`.
    void whenSaveAsAsks(const fs::path& path) {
        qv::test::whenModalOpens([path](QWidget& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) return static_cast<QDialog&>(dialog).reject();
            name->setText(QString::fromStdString(path.string()));
            qv::test::pressReturnOrGiveUp(dialog, *name);
        });
    }

    // The gestures a document of the kind holds.
    std::vector<HeldGesture> gesturesOn(bool legend) {
        std::vector<HeldGesture> all = gestures(), kept;
        for (const HeldGesture& g : all)
            if (!legend || g.drawingLayer) kept.push_back(g);
        return kept;
    }

    // After the release: no gesture goes on, the document holds no change
    // and the save question asks nothing.
    void expectAtRestAndUnchanged() {
        EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay());
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "marked changed";
        host.clearRecords();
        EXPECT_EQ(app->AskSaveChanges(), 0);
        EXPECT_TRUE(host.messageBoxes().empty()) << "the save question came";
    }
};

// Each way the user writes the document, with each gesture held on a pane
// and the pointer moved on: the file holds the document as dropped where
// the pointer was, as a save after the drop writes it, byte for byte; the
// release that follows changes nothing more, the document stays saved and
// a later save question offers nothing (it neither holds a change the file
// lacks nor lost one). Before, the file held the gesture half-way (a cell
// dragged stored as not enabled, a drawing object left out of the drawing)
// and the release marked nothing changed.
TEST_F(DocumentAtRest, EveryWriteWhileAGestureIsHeldWritesTheDocumentAtRest) {
    const std::string held = "held", other = folder.file("other.lad").string();
    struct Write {
        const char* what;
        const char* target;  // the file written, beside `held`
        std::function<void()> write;
        bool documentStays;
        bool legendToo;
    };
    const std::vector<Write> writes = {
        {"Save", "held", [this] { trigger("mnuFileSave"); }, true, true},
        {"Save As",
         "as",
         [this] {
             const bool legend = app->document.File.EditMode == 1;
             whenSaveAsAsks(folder.file(legend ? "as.leg" : "as.lad"));
             trigger("mnuFileSaveAs");
         },
         true, true},
        {"the save question of New answered Yes", "held",
         [this] {
             host.answerNext(mb::kIdYes);  // a new diagram
             host.answerNext(mb::kIdYes);  // the changes saved
             trigger("mnuFileNew");
         },
         false, true},
        {"the save question of a recent file answered Yes", "held",
         [this, other] {
             app->settings.RecentFiles[0] = other;
             host.answerNext(mb::kIdYes);
             app->OpenRecentFile(0);
         },
         false, false},
        {"the save question of Exit answered Yes", "held",
         [this] {
             host.answerNext(mb::kIdYes);
             EXPECT_TRUE(app->QueryUnload());
         },
         true, true},
    };
    newDocument(false);
    saveAs("other.lad");
    for (const bool legend : {false, true}) {
        const std::string extension = legend ? ".leg" : ".lad";
        for (const Write& w : writes) {
            if (legend && !w.legendToo) continue;
            const fs::path target = folder.file(w.target + extension);
            for (const HeldGesture& g : gesturesOn(legend)) {
                SCOPED_TRACE(testing::Message() << (legend ? "a legend, " : "") << w.what << ", " << g.what);
                // The document named, with work not saved yet (every question
                // comes), and the gesture's button pressed.
                const auto holdOn = [&] {
                    newDocument(legend);
                    const GesturePath path = g.setUp();
                    name(held + extension);
                    fs::remove(folder.file("as" + extension));
                    qv::test::markForSetup(*app);
                    hold(path);
                    return path;
                };
                // The file as the same write after the drop writes it.
                GesturePath path = holdOn();
                letGo(path.To);
                w.write();
                host.forgetAnswers();
                const std::string dropped = qv::test::readBytes(target);
                qv::app::ClearAllSelections(*app);

                path = holdOn();
                ASSERT_TRUE(app->editingHooks.PaneGestureUnderWay());
                w.write();
                host.forgetAnswers();
                EXPECT_EQ(differingBytes(qv::test::readBytes(target), dropped), 0u)
                    << "the file is not the document as dropped";
                // The button still held starts nothing at the next tick.
                tick(path.To);
                EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay()) << "a gesture under way after the write";
                letGo(path.To);
                tick(path.To);
                if (w.documentStays) {
                    g.dropped();
                    expectAtRestAndUnchanged();
                    EXPECT_EQ(differingBytes(save(), dropped), 0u) << "the document is not the file written";
                }
                qv::app::ClearAllSelections(*app);
            }
        }
    }
}

// Each gesture's button pressed on a scrolled pane and held still, ended
// by its release where it went down (after Escape or not) or by what writes
// or asks about the document first: the pane stays where it was under the
// still pointer, and the document and every file written are what the same
// end leaves after a press not held (for all but a new line, the document
// as it was: not marked, no question comes). Before, a held cell, power point or transformer stood at the
// pane's corner until the pointer moved: the pane scrolled by itself
// towards it, a release where the button went down dropped the symbol in
// the cell then under the pointer, and a write dropped it under the corner,
// marked the diagram and had the save question ask about it.
TEST_F(DocumentAtRest, APressHeldStillOnAScrolledPaneMovesNothingWhateverEndsIt) {
    const fs::path dxf = folder.file("held.dxf");
    struct End {
        const char* what;
        std::function<void(QPoint pressed)> end;
        const char* written;  // the file it writes, if any
        bool documentStays;
        bool letsGo = false;  // the user lets the button go, else it is still held
    };
    const std::vector<End> ends = {
        {"its release", [this](QPoint pressed) { letGo(pressed); }, nullptr, true, true},
        // Escape ends a tool's new object with its drag.
        {"Escape, then its release",
         [this](QPoint pressed) {
             qvInputSetKeyDown(27, 1);
             tick(pressed);
             qvInputSetKeyDown(27, 0);
             tick(pressed);
             letGo(pressed);
         },
         nullptr, true, true},
        {"Save", [this](QPoint) { trigger("mnuFileSave"); }, "held.lad", true},
        {"Save As",
         [this](QPoint) {
             whenSaveAsAsks(folder.file("as.lad"));
             trigger("mnuFileSaveAs");
         },
         "as.lad", true},
        {"Export To DXF File",
         [this, dxf](QPoint) {
             window().action(QStringLiteral("mnuFileExportDXF"))->setEnabled(true);
             whenSaveAsAsks(dxf);
             trigger("mnuFileExportDXF");
         },
         "held.dxf", true},
        {"the save question answered Cancel (Open, a recent file, Exit, Open Legend)",
         [this](QPoint) {
             host.answerNext(mb::kIdCancel);
             app->AskSaveChanges();
         },
         nullptr, true},
        {"New Ladder Diagram, its save question answered Cancel",
         [this](QPoint) {
             host.answerNext(mb::kIdYes);  // a new diagram
             host.answerNext(mb::kIdCancel);
             trigger("mnuFileNew");
         },
         nullptr, false},
    };
    const auto saveQuestions = [this] {
        return std::count_if(host.messageBoxes().begin(), host.messageBoxes().end(), [](const auto& box) {
            return box.text.find("has changed") != std::string::npos;
        });
    };
    for (const End& e : ends) {
        for (const HeldGesture& g : gesturesOn(false)) {
            SCOPED_TRACE(testing::Message() << e.what << ", " << g.what);
            // A diagram with nothing to save, its pane scrolled past the
            // margin, the gesture's point in view.
            const auto setUp = [&] {
                newDocument(false, 40, 30);
                // Where the gesture's point lies in the diagram, whatever
                // its set-up scrolled.
                const RUNGCORE_POINT setUpAt = qv::app::PaneScroll(*app, 0);
                const QPoint inDiagram = g.setUp().From + QPoint(setUpAt.X, setUpAt.Y);
                // The first cell's middle at the pane's corner, or as near
                // as keeps the point in view.
                const int32_t hidden = window().diagramWindow(0)->hiddenMargin();
                const QPoint past = cellCentre(1, 1, 1) + QPoint(setUpAt.X, setUpAt.Y);
                const QPoint by(std::min(past.x(), inDiagram.x() - hidden - 4),
                                std::min(past.y(), inDiagram.y() - hidden - 4));
                EXPECT_GE(std::min(by.x(), by.y()), 6) << "too near the diagram's corner to scroll";
                window().hScroll(0)->setValue(by.x());
                window().vScroll(0)->setValue(by.y());
                EXPECT_EQ(qv::app::PaneScroll(*app, 0).X, by.x());
                EXPECT_EQ(qv::app::PaneScroll(*app, 0).Y, by.y());
                const QPoint pressed = inDiagram - by;
                EXPECT_TRUE(QRect(QPoint(hidden, hidden), pane()->size() - 2 * QSize(hidden, hidden)).contains(pressed))
                    << "pressed out of view";
                // Unmarked, as a save leaves it (a save would end the
                // selection the gesture starts from).
                name("held.lad");
                app->ClearDiagramModified();
                fs::remove(folder.file("as.lad"));
                fs::remove(dxf);
                return pressed;
            };
            // The same end after a press not held: a click (then the write)
            // changes nothing but makes a new object.
            QPoint pressed = setUp();
            const int32_t objects = GETUBDRAWINGOBJECTS(0);
            focusPane();
            QTest::mousePress(pane(), Qt::LeftButton, {}, pressed);
            if (e.letsGo) e.end(pressed);
            else letGo(pressed);
            if (GETUBDRAWINGOBJECTS(0) == objects) {
                EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "a click marked";
            }
            if (!e.letsGo) {
                host.clearRecords();
                e.end(pressed);
                host.forgetAnswers();
            }
            const std::string clicked = e.written ? qv::test::readBytes(folder.file(e.written)) : std::string();
            const bool clickMarked = ACCESSDIAGRAMMODIFIEDFLAG(2) != 0;
            const std::string clickedSaved = e.documentStays ? save() : std::string();
            qv::app::ClearAllSelections(*app);

            pressed = setUp();
            const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
            focusPane();
            QTest::mousePress(pane(), Qt::LeftButton, {}, pressed);
            ASSERT_TRUE(app->editingHooks.PaneGestureUnderWay());
            QTest::qWait(200);  // the gesture's timers tick meanwhile
            EXPECT_EQ(qv::app::PaneScroll(*app, 0).X, scroll.X) << "the pane scrolled under the still pointer";
            EXPECT_EQ(qv::app::PaneScroll(*app, 0).Y, scroll.Y) << "the pane scrolled under the still pointer";
            host.clearRecords();
            e.end(pressed);
            host.forgetAnswers();
            EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay());
            if (!clickMarked) {
                EXPECT_EQ(saveQuestions(), 0) << "the save question asked about no change";
            }
            if (e.written) {
                EXPECT_EQ(differingBytes(qv::test::readBytes(folder.file(e.written)), clicked), 0u)
                    << "the file written is not what a click leaves";
            }
            tick(pressed);
            letGo(pressed);
            tick(pressed);
            if (e.documentStays) {
                EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2) != 0, clickMarked) << "marked, or not, unlike a click";
                EXPECT_EQ(differingBytes(save(), clickedSaved), 0u) << "the diagram is not what a click leaves";
            }
            qv::app::ClearAllSelections(*app);
        }
    }
}

// Each way that replaces the document, taken with each gesture held on a
// pane (the save question answered No): the gesture ends with the document
// it was made on, and its release changes nothing of the one opened, which
// stays unchanged and unmarked, as it was saved; the button still held
// starts nothing on it. Before, the release dropped the old document's
// gesture on the new one: the diagram just opened was marked changed and
// its records moved.
TEST_F(DocumentAtRest, ADocumentTakenWhileAGestureIsHeldTakesNothingOfIt) {
    // The diagram the gestures are made on, saved at rest before each, is
    // the one opened again; a new diagram and a new legend as they come.
    newDocument(true);
    const std::string legendAtRest = saveAs("plain.leg");
    newDocument(true);
    const std::string newLegendAtRest = saveAs("new.leg");
    app->NewDiagramFromDefaults(0, 1);
    const std::string newAtRest = saveAs("new.lad");
    struct Replacement {
        const char* what;
        std::function<void(const fs::path& saved)> replace;
        const char* file;  // the new document saved as; nullptr: the file opened, saved again
        const std::string* expected;  // its bytes; nullptr: the file saved at rest
    };
    const std::vector<Replacement> replacements = {
        {"New",
         [this](const fs::path&) {
             host.answerNext(mb::kIdYes);  // a new diagram
             host.answerNext(mb::kIdNo);   // the changes dropped
             trigger("mnuFileNew");
         },
         "new.lad", &newAtRest},
        {"Open",
         [this](const fs::path& saved) {
             host.answerNext(mb::kIdNo);
             whenSaveAsAsks(saved);
             trigger("mnuFileOpen");
         },
         nullptr, nullptr},
        {"a recent file",
         [this](const fs::path& saved) {
             app->settings.RecentFiles[0] = saved.string();
             host.answerNext(mb::kIdNo);
             app->OpenRecentFile(0);
         },
         nullptr, nullptr},
        {"a legend from the recent files",
         [this](const fs::path&) {
             app->settings.RecentFiles[0] = folder.file("plain.leg").string();
             host.answerNext(mb::kIdNo);
             app->OpenRecentFile(0);
         },
         nullptr, &legendAtRest},
        {"New Legend",
         [this](const fs::path&) {
             host.answerNext(mb::kIdYes);  // a new legend
             host.answerNext(mb::kIdNo);   // the changes dropped
             trigger("mnuFileNewLegend");
         },
         "new.leg", &newLegendAtRest},
    };
    for (const Replacement& r : replacements) {
        for (const HeldGesture& g : gestures()) {
            SCOPED_TRACE(testing::Message() << r.what << ", " << g.what);
            // The file opened: the same diagram saved at rest (a save ends
            // the selection a gesture may start from).
            newDocument(false);
            g.setUp();
            const std::string atRest = saveAs("held.lad");
            qv::app::ClearAllSelections(*app);
            newDocument(false);
            const GesturePath path = g.setUp();
            qv::test::markForSetup(*app);  // work not saved yet: every question comes
            hold(path);
            ASSERT_TRUE(app->editingHooks.PaneGestureUnderWay());
            r.replace(folder.file("held.lad"));
            host.forgetAnswers();
            ASSERT_EQ(app->document.File.EditMode, std::string(r.what).find("egend") != std::string::npos ? 1 : 0)
                << "not replaced";
            tick(path.To);
            EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay()) << "the held button started a gesture";
            letGo(path.To);
            tick(path.To);
            expectAtRestAndUnchanged();
            EXPECT_EQ(differingBytes(r.file ? saveAs(r.file) : save(), r.expected ? *r.expected : atRest), 0u)
                << "the document taken is not as it was";
            qv::app::ClearAllSelections(*app);
        }
    }
}

// What else takes the diagram as it stands, taken with each gesture held:
// the DXF export writes the diagram as dropped, as the same export after
// the drop writes it, byte for byte; the print preview and the run begin
// with the gesture ended where the pointer left it. The release later
// changes nothing more. Before, the export left a cell dragged out of the
// drawing, and the preview and the run began on the diagram half-way.
TEST_F(DocumentAtRest, WhatTakesTheDiagramWhileAGestureIsHeldTakesItAtRest) {
    const fs::path dxf = folder.file("held.dxf");
    struct Use {
        const char* what;
        std::function<void()> use;
        bool writesTheDxf;
    };
    bool restAtPreview = false;
    // Where the gesture's button is held, until it is let go.
    QPoint heldAt;
    bool held = false;
    const std::vector<Use> uses = {
        {"Export To DXF File",
         [this, dxf] {
             fs::remove(dxf);
             window().action(QStringLiteral("mnuFileExportDXF"))->setEnabled(true);
             whenSaveAsAsks(dxf);
             trigger("mnuFileExportDXF");
         },
         true},
        {"Print",
         [this, &restAtPreview] {
             restAtPreview = false;
             host.clearRecords();
             // With nothing to print no preview comes: the watch ends here.
             QObject watch;
             qv::test::whenModalOpens(
                 [this, &restAtPreview](QWidget& preview) {
                     restAtPreview = !app->editingHooks.PaneGestureUnderWay();
                     preview.close();
                 },
                 &watch);
             qv::app::CallHook(app->editingHooks.PrintDiagram);
             // A rubber band on an empty diagram leaves nothing to print.
             const bool nothing = !host.messageBoxes().empty() &&
                                  host.messageBoxes()[0].text == "There is nothing to print.";
             EXPECT_TRUE(restAtPreview || nothing) << "the preview began with the gesture under way";
         },
         false},
        {"Run",
         [this, &heldAt, &held] {
             // The run's loop goes on inside the command until the power
             // is switched off again, from within it, once it runs (the
             // diagram is compiled first, as long as that takes). The run
             // takes no Run command while a press is held: the button is
             // let go first, as the user lets it go.
             bool ran = false;
             QTimer watch;
             QElapsedTimer waited;
             waited.start();
             bool forced = false;
             QObject::connect(&watch, &QTimer::timeout, [&] {
                 if (GETGLBPOWERSWITCH() == 1 && !ran) {
                     ran = true;
                     EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay())
                         << "the run began with the gesture under way";
                     letGo(heldAt);
                     held = false;
                 } else if (GETGLBPOWERSWITCH() == 1 && ran && waited.elapsed() <= 20000) {
                     trigger("mnuRun");
                 } else if (waited.elapsed() > 20000 && !forced) {
                     forced = true;  // never hangs the tests
                     SETGLBPOWERSWITCH(0);
                 }
             });
             watch.start(20);
             trigger("mnuRun");
             watch.stop();
             EXPECT_TRUE(ran) << "the run did not begin";
             EXPECT_FALSE(forced) << "the run did not end by the Run menu";
         },
         false},
    };
    for (const Use& u : uses) {
        for (const HeldGesture& g : gesturesOn(false)) {
            SCOPED_TRACE(testing::Message() << u.what << ", " << g.what);
            std::string dropped;
            GesturePath path;
            if (u.writesTheDxf) {
                newDocument(false);
                path = g.setUp();
                hold(path);
                letGo(path.To);
                u.use();
                dropped = qv::test::readBytes(dxf);
                ASSERT_FALSE(dropped.empty()) << "no DXF file written";
                qv::app::ClearAllSelections(*app);
            }
            newDocument(false);
            path = g.setUp();
            hold(path);
            heldAt = path.To;
            held = true;
            ASSERT_TRUE(app->editingHooks.PaneGestureUnderWay());
            u.use();
            if (u.writesTheDxf) {
                EXPECT_EQ(differingBytes(qv::test::readBytes(dxf), dropped), 0u)
                    << "the DXF file is not the diagram as dropped";
            }
            tick(path.To);
            EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay()) << "a gesture under way after it";
            if (held) letGo(path.To);
            tick(path.To);
            g.dropped();
            qv::app::ClearAllSelections(*app);
        }
    }
}

}  // namespace
