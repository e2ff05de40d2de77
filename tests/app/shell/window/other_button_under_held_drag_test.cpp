// A press of the right or the middle button while the left one holds a
// drag on a pane, or after Escape gave the drag up until the left is let
// go, starts nothing, replaces nothing and drops nothing: the drag goes on
// (or stays given up), the other button's release ends nothing, and the
// left's release does what it does without the other press. With the left
// let go, the other button does as ever.

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "app/editing/editor/diagram_editor.h"
#include "engine/rungcore.h"
#include "tests/app/shell/window/held_drags.h"

namespace {

using qv::test::GesturePath;
using qv::test::HeldGesture;
using qv::test::Kept;

class OtherButtonUnderHeldDrag : public qv::test::HeldDragTest {
protected:
    // Where another symbol stands, away from every drag: the other button
    // goes down over it and up over the empty cell beyond it.
    static constexpr int32_t kOtherRung = 8, kOtherCol = 6;

    QPoint overOther() { return cellCentre(kOtherRung, 1, kOtherCol); }
    QPoint beyondOther() { return cellCentre(kOtherRung + 1, 1, kOtherCol + 1); }

    // The drag held along its path, given up by Escape or not; the pointer
    // taken over the other symbol, on beyond it and back to the path's end,
    // where the left is let go. `other` (unless Qt::NoButton) goes down
    // over the other symbol and up beyond it, or, `otherLetGoLast`, up only
    // after the left, back beyond the other symbol. Nothing asks for the
    // drawing options meanwhile.
    Kept dragPastTheOtherSymbol(const HeldGesture& g, bool givenUp, Qt::MouseButton other,
                                bool otherLetGoLast = false) {
        newDrawingDiagram();
        EXPECT_GT(place("NC Contact", kOtherRung, kOtherCol), 0);
        const GesturePath path = g.setUp();
        offerUndo();
        int32_t optionsAskedFor = 0;
        const auto showOptions = app->shellHooks.ShowDrawingOptions;
        app->shellHooks.ShowDrawingOptions = [&optionsAskedFor] { ++optionsAskedFor; };
        hold(path);
        if (givenUp) escape(path.To);
        QTest::mouseMove(pane(), overOther());
        if (other != Qt::NoButton) {
            QTest::mousePress(pane(), other, {}, overOther());
            tick(overOther());
        }
        QTest::mouseMove(pane(), beyondOther());
        tick(beyondOther());
        EXPECT_EQ(app->editingHooks.PaneGestureUnderWay(), !givenUp) << "after the other button's press";
        if (other != Qt::NoButton && !otherLetGoLast) {
            QTest::mouseRelease(pane(), other, {}, beyondOther());
            tick(beyondOther());
        }
        EXPECT_EQ(app->editingHooks.PaneGestureUnderWay(), !givenUp) << "after the other button's release";
        QTest::mouseMove(pane(), path.To);
        letGo(path.To);
        tick(path.To);
        EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay()) << "after the left's release";
        if (other != Qt::NoButton && otherLetGoLast) {
            QTest::mouseMove(pane(), beyondOther());
            tick(beyondOther());
            EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay()) << "the other button, still held, began a drag";
            QTest::mouseRelease(pane(), other, {}, beyondOther());
            tick(beyondOther());
            QTest::mouseMove(pane(), path.To);
            tick(path.To);
        }
        EXPECT_EQ(optionsAskedFor, 0) << "the other button asked for the drawing options";
        app->shellHooks.ShowDrawingOptions = showOptions;
        if (!givenUp) g.dropped();
        return kept();
    }
};

// Every drag, held on or given up: with the right or the middle button
// pressed and let go on the way, the file (its records of links and power
// points too), its mark and the Undo offered are those of the same drag
// without it. Then a right click on the other symbol asks for its menu.
TEST_F(OtherButtonUnderHeldDrag, StartsReplacesAndDropsNothing) {
    for (const HeldGesture& g : everyHeldDrag()) {
        for (const bool givenUp : {false, true}) {
            SCOPED_TRACE(testing::Message() << g.what << (givenUp ? ", given up by Escape" : ", held on"));
            const Kept alone = dragPastTheOtherSymbol(g, givenUp, Qt::NoButton);
            for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
                SCOPED_TRACE(other == Qt::RightButton ? "the right button" : "the middle button");
                const Kept after = dragPastTheOtherSymbol(g, givenUp, other);
                EXPECT_TRUE(after.file == alone.file) << "the file differs from the drag's alone";
                EXPECT_EQ(after.undo, alone.undo);
                EXPECT_EQ(after.undoOn, alone.undoOn);
                EXPECT_EQ(after.redoOn, alone.redoOn);
                EXPECT_EQ(after.marked, alone.marked);
                {
                    SCOPED_TRACE("the other button let go after the left");
                    qv::test::expectKept(dragPastTheOtherSymbol(g, givenUp, other, true), alone,
                                         "the file differs from the drag's alone");
                }

                // A drawing tool chosen takes the right button itself.
                if (app->editing.CurrentDrawingTool.Type > 0) continue;
                qv::app::ClearAllSelections(*app);
                QSignalSpy menus(editor, &qv::app::DiagramEditor::cellMenuRequested);
                rightClick(overOther());
                EXPECT_EQ(menus.size(), 1) << "a right click with the left up asks for no menu";
                if (!menus.isEmpty()) {
                    EXPECT_EQ(menus.front().front().toString(), QStringLiteral("Symbol"));
                }
            }
        }
    }
}

// The same rule where the editor takes the panes' presses itself (the
// shell's tick hands none over): a right press after a drag given up asks
// for no menu and starts no drag; under a held drag its release drops
// nothing, and the left's does.
TEST_F(OtherButtonUnderHeldDrag, HoldsWhereTheEditorTakesThePressesItself) {
    window().pollTimer()->stop();
    for (int32_t p = 0; p <= 1; ++p) pane(p)->removeEventFilter(tickOnMouse.get());
    editor->setPressesFromTick(false);
    for (const bool givenUp : {false, true}) {
        SCOPED_TRACE(givenUp ? "given up" : "held on");
        newDrawingDiagram();
        ASSERT_GT(place("NC Contact", kOtherRung, kOtherCol), 0);
        ASSERT_GT(place("NO Contact", 2, 2), 0);
        hold({cellCentre(2, 1, 2), cellCentre(3, 1, 2), cellCentre(4, 1, 2)});
        ASSERT_TRUE(editor->holding());
        if (givenUp) editor->GiveUpHold();
        QSignalSpy menus(editor, &qv::app::DiagramEditor::cellMenuRequested);
        QTest::mousePress(pane(), Qt::RightButton, {}, overOther());
        EXPECT_TRUE(menus.isEmpty()) << "the right press asked for a menu";
        EXPECT_EQ(editor->holding(), !givenUp);
        QTest::mouseRelease(pane(), Qt::RightButton, {}, overOther());
        EXPECT_EQ(editor->holding(), !givenUp) << "the right release ended the drag";
        letGo(cellCentre(4, 1, 2));
        EXPECT_FALSE(editor->holding());
        EXPECT_EQ(qv::test::symbolNameAt(givenUp ? 2 : 4, 1, 2), "NO Contact");
        EXPECT_EQ(qv::test::symbolNameAt(kOtherRung, 1, kOtherCol), "NC Contact");
    }
    editor->setPressesFromTick(true);
}

}  // namespace
