#pragma once

// A started program with a small diagram whose texts are typed in place: a
// contact at rung 2, column 2 (horizontal) and a text box of the drawing
// layer below it; and how a click gives a box the keyboard.

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QWidget>

#include "app/core/widgets/diagram_window.h"
#include "app/editing/cells/cell_placement.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/app/marks_outside.h"

namespace qv::test {

// The window made the active one.
inline void activateWindowOf(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// The box with the keyboard in its active window, as a click leaves it.
inline QPlainTextEdit* focusedBox(QPlainTextEdit* box) {
    activateWindowOf(box->window());
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    return box;
}

class TextsOnPaneTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        app->files.saveSettings = [](app::Application&) {};
        const app::LibraryPick pick = standardPick("NO Contact");
        ASSERT_GT(qv::test::byHand([&] { return app::PlaceSymbol(*app, 2, 1, 2, 0, 1, &pick); }), 0);
        textBox = addObject(10, cellsBox(4, 2, 5, 4));
        SYMBOLDRAWEDIT o = object(textBox);
        o.LineStyle = 16;  // a text box's line height
        SETDRAWINGOBJECTSTRUCTURE(0, textBox, &o);
    }

    // The pane's in-place text box.
    QPlainTextEdit* paneBox() { return window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)")); }
    // The pane as it shows the diagram now.
    QImage shownPane() {
        app->Redraw();
        return window().diagramWindow(0)->backBufferImage()->copy();
    }

    int32_t textBox = 0;
};

}  // namespace qv::test
