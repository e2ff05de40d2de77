/*
 * Changes the power point sets and transformers of the diagram through the engine. Apart from
 * adding a set, a command first looks up the record at the given cell and returns without touching
 * anything when there is none. Questions and colour dialogs come next, and a refusal there also
 * ends the command. The change itself runs inside RunEdit with kUndoNone, and a redraw follows.
 * Edits that alter which cells are occupied or how they are drawn also refresh the rung usage and
 * the multi-cell picture pointers.
 */
#include "app/editing/menus/power_commands.h"

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/messages.h"
#include "app/editing/cells/block_drag.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/power_point_sets.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/dialogs/color_palette_dialog.h"
#include "app/editing/dialogs/dialog_support.h"
#include "app/editing/dialogs/xfmr_color_palette_dialog.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The record of the power point at the cell, 0 none.
int32_t pointRecordAt(int32_t rung, int32_t layer, int32_t col, int32_t* set = nullptr) {
    // All three outputs start at 0, so a lookup that fills in nothing reads as no power point.
    int32_t index = 0, number = 0, inSet = 0;
    GETPOWERPOINTNUMBER(rung, layer, col, &index, &number, &inSet);
    if (set) *set = number;
    // The set number decides whether a point was found. The caller's set is written in either
    // case, so it must not be used when the result is 0.
    return number > 0 ? index : 0;
}

SwatchLayout swatches(uint8_t size) {
    // Sixteen colours in two rows of eight, a pixel apart, three pixels in.
    return SwatchLayout{3, 3, 0, 16, 8, 2, size, 1, size, 1};
}

}  // namespace

SwatchLayout PowerPointSwatches() { return swatches(24); }
SwatchLayout TransformerSwatches() { return swatches(12); }

QString PowerPointCaption(const POWERPOINT& point) {
    // The letter is counted from 'A': index 2 of set 4 gives "Power Point: 4B". An index outside 1
    // to 3 shows as '?'.
    const QChar letter = point.IndexInSet >= 1 && point.IndexInSet <= 3 ? QChar(u'A' + point.IndexInSet - 1) : QChar(u'?');
    return QStringLiteral("Power Point: %1%2").arg(point.SetNumber).arg(letter);
}

void AddPowerPointSetAt(AppContext& app, int32_t powerType, int32_t rung, int32_t col) {
    int32_t firstRung = 0, firstCol = 0;
    // Any result but 0 means no set was placed, so the view stays where it is.
    if (AddPowerPointSet(app.shell.UsageStatistics, powerType, rung, col, nullptr, 1, 1, &firstRung, &firstCol) != 0)
        return;
    // Both coordinates start at 0 and count from 1, so the view scrolls only once the engine has
    // reported a real cell.
    if (firstRung > 0 && firstCol > 0) ScrollCellIntoView(app, 0, firstRung, 1, firstCol);
}

void ConvertPowerPoints(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t powerType) {
    int32_t set = 0;
    const int32_t record = pointRecordAt(rung, layer, col, &set);
    if (record == 0) return;
    const int32_t current = GETPOWERPOINTPOWERTYPE(record);
    // Choosing the type the set already has ends here, before RunEdit is entered.
    if (current == powerType) return;
    // A conversion refused for want of a cell changes nothing.
    RunEdit(app, kUndoNone, [&] {
        CONVERTPOWERPOINTTYPE(set, current, powerType);
        // The type is read back from the record to learn whether the conversion happened. If it is
        // unchanged, the usage and picture updates are skipped.
        if (GETPOWERPOINTPOWERTYPE(record) == current) return;
        UpdateRungUsageAfterEdit(app, 0, 0);
        SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    });
    app.Redraw();
}

void RemovePowerPointSet(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    int32_t set = 0;
    if (pointRecordAt(rung, layer, col, &set) == 0) return;
    // The second button, No, is the default, so pressing Enter without reading keeps the set.
    const int32_t answer = ShowMessage("Are you sure you want to remove this power point set?",
                                       mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2);
    if (answer != mb::kIdYes) return;
    RunEdit(app, kUndoNone, [&] {
        DELETEPOWERPOINTSET(set, 1);
        UpdateRungUsageAfterEdit(app, 0, 0);
        SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    });
    app.Redraw();
}

void ChangePowerFlowColor(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    const int32_t record = pointRecordAt(rung, layer, col);
    if (record == 0) return;
    POWERPOINT point{};
    GETPOWERPOINTSTRUCTURE(record, &point);
    ColorPaletteDialog dialog(app.window());
    dialog.Setup(QStringLiteral("Power Flow Color Selection"), PowerPointCaption(point), PowerPointSwatches(),
                 point.ColorIndex);
    dialog.SetPalette();
    RunCentred(app, dialog);
    // A negative index means no colour was picked. That and the point's present colour are treated
    // like Cancel, so no edit is started.
    if (dialog.Form_Canceled != 0 || dialog.New_Color_Index < 0 || dialog.New_Color_Index == point.ColorIndex)
        return;
    RunEdit(app, kUndoNone, [&] { SETPOWERPOINTCOLORINDEX(record, dialog.New_Color_Index); });
    app.Redraw();
}

void RotateTransformer(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    if (GETXFMRINDEXFROMLOCATION(rung, layer, col) == 0) return;
    RunEdit(app, kUndoNone, [&] { ROTATEXFMR(rung, layer, col); });
    app.Redraw();
}

void DeleteTransformerAt(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    if (GETXFMRINDEXFROMLOCATION(rung, layer, col) == 0) return;
    RunEdit(app, kUndoNone, [&] {
        // The engine call needs a record to write to; nothing here reads it afterwards.
        XFMR removed{};
        DELETEXFMR(rung, layer, col, &removed);
        UpdateRungUsageAfterEdit(app, 0, 0);
        SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    });
    app.Redraw();
}

void ChangeTransformerColors(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    const int32_t index = GETXFMRINDEXFROMLOCATION(rung, layer, col);
    if (index == 0) return;
    XFMR transformer{};
    GETXFMRSTRUCTURE(index, &transformer);
    const int32_t first = transformer.PowerPointIndex;
    // A transformer's three points are taken as consecutive records, so the last, first + 2, must
    // lie within the array. With an upper bound of 12, a first of 10 is accepted and 11 is
    // refused.
    if (first < 1 || first + 2 > GETUBPOWERPOINT()) return;
    int32_t colours[3] = {};
    for (int32_t i = 0; i < 3; ++i) {
        POWERPOINT point{};
        GETPOWERPOINTSTRUCTURE(first + i, &point);
        colours[i] = point.ColorIndex;
    }
    XfmrColorPaletteDialog dialog(app.window());
    dialog.Setup(QStringLiteral("Transformer Power Flow Color Selection"), TransformerSwatches(), colours[0],
                 colours[1], colours[2], transformer.Style, transformer.PrimaryWindingType);
    for (int32_t i = 0; i < 3; ++i) dialog.SetPalette(i);
    RunCentred(app, dialog);
    if (dialog.Form_Canceled != 0) return;
    const int32_t chosen[3] = {dialog.Ret_ColorIndex1, dialog.Ret_ColorIndex2, dialog.Ret_ColorIndex3};
    RunEdit(app, kUndoNone, [&] {
        // Only changed colours are written. Going from 1, 2, 3 to 1, 5, 3 touches just the record
        // first + 1.
        for (int32_t i = 0; i < 3; ++i)
            if (chosen[i] != colours[i]) SETPOWERPOINTCOLORINDEX(first + i, chosen[i]);
    });
    app.Redraw();
}

}  // namespace qv::app
