#pragma once

// Every gesture on a pane, held as a user holds it: its button down, the
// pointer moved on, not let go yet. What the diagram holds once it is
// dropped, for the tests of what a write or the end of the program keeps.

#include <QAction>
#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/core/context/modified_flags.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

// The points a gesture's button goes down at, passes and goes up at.
struct GesturePath {
    QPoint From, Via, To;
};

struct HeldGesture {
    const char* what;
    std::function<GesturePath()> setUp;
    std::function<void()> dropped;
    bool drawingLayer = false;  // made on the drawing layer alone (a legend has no cells)
};

// What the diagram's file, its mark and the Edit menu's Undo and Redo hold.
struct Kept {
    std::string file;
    std::string undo, redo;
    bool undoOn = false, redoOn = false;
    bool marked = false;
    bool operator==(const Kept&) const = default;
};

// The same file, mark and Undo and Redo as expected; `differs` tells a
// file that is not.
inline void expectKept(const Kept& kept, const Kept& expected, const char* differs) {
    EXPECT_TRUE(kept.file == expected.file) << differs;
    EXPECT_EQ(kept.undo, expected.undo);
    EXPECT_EQ(kept.redo, expected.redo);
    EXPECT_EQ(kept.undoOn, expected.undoOn);
    EXPECT_EQ(kept.redoOn, expected.redoOn);
    EXPECT_EQ(kept.marked, expected.marked);
}

inline POWERPOINT powerPointAt(int32_t index) {
    POWERPOINT point{};
    GETPOWERPOINTSTRUCTURE(index, &point);
    return point;
}

inline XFMR firstTransformer() {
    XFMR record{};
    GETXFMRSTRUCTURE(1, &record);
    return record;
}

// Drawing object n's corners in the 100 % reference.
inline QRect referenceOf(int32_t n) {
    SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2, n);
    SYMBOLDRAWEDIT o{};
    GETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    return QRect(QPoint(o.X1, o.Y1), QPoint(o.X2, o.Y2));
}

class HeldGestureTest : public DrawingTest {
protected:
    static constexpr int32_t kLineType = 2;
    static constexpr int32_t kBoxType = 3;

    int32_t place(const std::string& name, int32_t rung, int32_t col) {
        const app::LibraryPick pick = standardPick(name);
        return qv::test::byHand([&] { return app::PlaceSymbol(*app, rung, 1, col, 0, 1, &pick); });
    }

    // A new diagram of the gestures' size, its drawing layer shown and
    // unlocked, no snap grid.
    void newDrawingDiagram(int32_t rungs = 12, int32_t columns = 8) {
        app->CreateDiagram(rungs, columns, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Held", "", 0);
        SETGLBDISPLAYDRAWINGLAYER(1);
        SETGLBDISPLAYDRAWINGLAYERLOCK(0);
        SETSNAPGRIDENABLED(0);
        app->Redraw();
    }

    QAction* item(const char* name) { return window().action(QString::fromLatin1(name)); }

    // An edit of its own far from the gesture, its Undo offered, the
    // diagram not marked modified, the pane drawn as it stands.
    void offerUndo() {
        app::RunEdit(*app, app::kUndoFillLine, [this] { app::PlaceLineCell(*app, 11, 1, 8, 1); });
        app->ClearDiagramModified();
        app->Redraw();
        ASSERT_TRUE(item("mnuEditUndo")->isEnabled());
    }

    Kept kept() {
        const std::filesystem::path file = folder.file("kept.lad");
        int32_t error = 0;
        SAVEDIAGRAM(&error, file.string().c_str(), "", "", "");
        EXPECT_EQ(error, 0);
        app::RefreshEditEnabling(*app);
        const app::ModifiedFlags flags = app::CurrentModifiedFlags();
        return {readBytes(file),
                item("mnuEditUndo")->text().toStdString(),
                item("mnuEditRedo")->text().toStdString(),
                item("mnuEditUndo")->isEnabled(),
                item("mnuEditRedo")->isEnabled(),
                flags.Diagram || flags.AutoSave};
    }

    // The button pressed at the path's start and moved through it to its
    // end, not let go.
    void hold(const GesturePath& path) {
        focusPane();
        QTest::mousePress(pane(), Qt::LeftButton, {}, path.From);
        QTest::mouseMove(pane(), path.Via);
        QTest::mouseMove(pane(), path.To);
    }

    void letGo(QPoint at) {
        QTest::mouseRelease(pane(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    // Every gesture on a pane, each for a new diagram.
    std::vector<HeldGesture> gestures() {
        const auto power = [this](const char* item) { window().action(QString::fromLatin1(item))->trigger(); };
        return {
            {"a symbol dragged",
             [this] {
                 EXPECT_GT(place("NO Contact", 2, 2), 0);
                 return GesturePath{cellCentre(2, 1, 2), cellCentre(2, 1, 3), cellCentre(2, 1, 5)};
             },
             [] {
                 EXPECT_EQ(symbolNameAt(2, 1, 5), "NO Contact");
                 EXPECT_EQ(cellAt(2, 1, 5).Enabled, 1) << "drawn as still being dragged";
                 EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);
             }},
            {"a symbol pressed and held where it is",
             [this] {
                 EXPECT_GT(place("NO Contact", 2, 2), 0);
                 const QPoint at = cellCentre(2, 1, 2);
                 return GesturePath{at, at, at};
             },
             [] {
                 EXPECT_EQ(symbolNameAt(2, 1, 2), "NO Contact");
                 EXPECT_EQ(cellAt(2, 1, 2).Enabled, 1) << "drawn as still being dragged";
             }},
            {"a power point dragged",
             [this, power] {
                 power("mnuPowerAdd1P2PowerPoint");
                 EXPECT_EQ(powerPointAt(2).Col, 2);
                 return GesturePath{cellCentre(1, 0, 2), cellCentre(1, 0, 3), cellCentre(1, 0, 5)};
             },
             [] {
                 EXPECT_EQ(powerPointAt(2).Col, 5) << "its record still names its old cell";
                 EXPECT_EQ(cellAt(1, 0, 5).SymbolPtr, 1);
                 EXPECT_EQ(cellAt(1, 0, 5).Enabled, 1);
             }},
            {"a transformer dragged off its rung",
             [this, power] {
                 power("mnuPowerAdd1P2WSXfmr");
                 EXPECT_EQ(firstTransformer().Layer, 0);
                 EXPECT_EQ(firstTransformer().Col, 2);
                 const QPoint from = cellCentre(1, 0, 2), to = cellCentre(3, 1, 2);
                 return GesturePath{from, (from + to) / 2, to};
             },
             [] {
                 EXPECT_EQ(firstTransformer().Layer, 1);
                 EXPECT_EQ(firstTransformer().Rung, 3);
                 EXPECT_EQ(cellAt(3, 1, 2).Enabled, 1) << "its middle drawn as still being dragged";
                 for (int32_t i = 0; i < 3; ++i) {
                     const POWERPOINT point = powerPointAt(firstTransformer().PowerPointIndex + i);
                     EXPECT_EQ(point.Rung * 100 + point.Layer * 10 + point.Col, (2 + i) * 100 + 10 + 2)
                         << "its secondary points at its old cells";
                 }
             }},
            {"a block dragged",
             [this] {
                 EXPECT_GT(place("NO Contact", 2, 2), 0);
                 EXPECT_GT(place("NC Contact", 2, 3), 0);
                 EXPECT_TRUE(app::HighlightCellBlock(*app, 2, 2, 2, 3, false));
                 return GesturePath{cellCentre(2, 1, 2), cellCentre(4, 1, 2), cellCentre(5, 1, 2)};
             },
             [] {
                 EXPECT_EQ(symbolNameAt(5, 1, 2), "NO Contact");
                 EXPECT_EQ(symbolNameAt(5, 1, 3), "NC Contact");
                 EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);
             }},
            {"a rubber band",
             [this] {
                 const QPoint from = background(cellCentre(6, 1, 2));
                 return GesturePath{from, from + QPoint(30, 20), from + QPoint(90, 60)};
             },
             [] {}},
            {"a drawing object moved",
             [this] {
                 const int32_t n = addObject(kBoxType, cellsBox(2, 2, 4, 4));
                 select(n);
                 moved_ = referenceOf(n).translated(37, 23);
                 const QRect shown = onPane(n);
                 const QPoint grip(shown.left(), shown.top() + shown.height() / 4);
                 return GesturePath{grip, grip + QPoint(20, 10), grip + QPoint(37, 23)};
             },
             [this] {
                 EXPECT_EQ(referenceOf(1), moved_);
                 EXPECT_NE(object(1).Status, app::kObjectBeingDragged);
             },
             true},
            {"a drawing object resized",
             [this] {
                 const int32_t n = addObject(kBoxType, cellsBox(2, 2, 4, 4));
                 select(n);
                 moved_ = referenceOf(n).adjusted(0, 0, 10, 7);
                 const QPoint corner = onPane(n).bottomRight();
                 return GesturePath{corner, corner + QPoint(5, 3), corner + QPoint(10, 7)};
             },
             [this] {
                 EXPECT_EQ(referenceOf(1), moved_);
                 EXPECT_NE(object(1).Status, app::kObjectBeingDragged);
             },
             true},
            {"a line drawn",
             [this] {
                 app::DrawMenuCommand(*app, kLineTool);
                 const QPoint from = cellCentre(4, 1, 2);  // on a legend's page too
                 return GesturePath{from, from + QPoint(30, 20), from + QPoint(60, 40)};
             },
             [] {
                 EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 1);
                 EXPECT_EQ(GETDRAWINGOBJECTTYPE(0, 1), kLineType);
             },
             true},
        };
    }

    QRect moved_;
};

}  // namespace qv::test
