#pragma once

#include <QScrollBar>
#include <QTimer>

#include "engine/rungcore.h"
#include "platform/input/input_state.h"
#include "tests/app/shell/shown_shell_fixture.h"
#include "tests/app/shell/standard_symbols.h"

namespace qv::test {

// A shown program whose polling timer stands still: the test ticks by
// hand, with the input state cleared before and after.
class HandTickedShellTest : public ShownShellTest {
protected:
    void SetUp() override {
        qvInputReset();
        ShownShellTest::SetUp();
        if (IsSkipped()) return;
        window().pollTimer()->stop();
    }
    void TearDown() override {
        qvInputReset();
        releaseTestMouseButtons();
        ShownShellTest::TearDown();
    }

    // The first standard symbol of a class put into a cell and drawn; the
    // middle of the cell's symbol box in window 0's client pixels.
    QPoint drawSymbol(int32_t rung, int32_t layer, int32_t col, int32_t symbolClass) {
        LADINDEX cell{};
        GETLADINDEX(rung, layer, col, &cell);
        cell.SymbolPtr = standardSymbol(symbolClass);
        cell.Enabled = 1;
        SETLADINDEX(rung, layer, col, &cell);
        app->Redraw();
        QApplication::processEvents();
        const RUNGCORE_RECT box = symbolBox(rung, layer, col);
        return {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
    }

    // A cell's symbol box in window 0's client pixels, as it is scrolled.
    RUNGCORE_RECT symbolBox(int32_t rung, int32_t layer, int32_t col) {
        DISPLAY display{};
        SYMBOLSIZE size{};
        GETDLLDISPLAYSTRUCTURE(&display, 0);
        GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
        RUNGCORE_RECT box{};
        GETSYMBOLBOXXY(&display, &size, rung, layer, col, &box, window().hScroll(0)->value(),
                       window().vScroll(0)->value());
        return box;
    }
};

}  // namespace qv::test
