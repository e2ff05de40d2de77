#include "app/editing/menus/dialog_launchers.h"

#include <QString>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/fixed_text.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/editing/cells/cell_info.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/dialogs/dialog_support.h"
#include "app/editing/dialogs/get_values_dialog.h"
#include "app/editing/dialogs/symbol_connecting_lines_dialog.h"
#include "app/editing/dialogs/xfmr_connection_labels_dialog.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

// Each of these dialogs stores what the user chose itself: the dialog is
// the edit, without an undo step of its own (the Undo before it would take
// back what it stored), and one that stored nothing new keeps that Undo.
void ShowAssignmentDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t classType,
                          int32_t symbolClass, int32_t setType) {
    RunEdit(app, kUndoNone, [&] {
        CallHook(app.editingHooks.RunAssignmentDialog, rung, layer, col, classType, symbolClass, setType);
    });
}

void ShowDelaySettingDialog(AppContext& app, int32_t type, int32_t rung, int32_t layer, int32_t col) {
    RunEdit(app, kUndoNone, [&] { CallHook(app.editingHooks.RunDelaySettingDialog, type, rung, layer, col); });
}

void ShowContactLogicDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t position) {
    if (!app.editingHooks.RunContactLogicDialog) return;
    RunEdit(app, kUndoNone, [&] {
        app.editingHooks.RunContactLogicDialog(rung, layer, col);
        DEACTIVATEMPNCAUXCONTACTS(rung, layer, col, position);
        DEACTIVATEMPNOAUXCONTACTS(rung, layer, col, position);
        ACTIVATEMPNCAUXCONTACTS(rung, layer, col, position);
        ACTIVATEMPNOAUXCONTACTS(rung, layer, col, position);
    });
}

void ShowPresetValueDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    const CurrentCellInfo cell = ReadCellSymbol(rung, layer, col);
    GetValuesDialog dialog(app, app.window());
    // A counter counting up (Value2 0) counts to its preset, one counting
    // down starts from it.
    dialog.Setup(rung, layer, col, cell.SymbolProperties.Value2 == 0 ? kCounterUpValue : kCounterDownValue,
                 kDigitsOnly);
    RunCentred(app, dialog);
    if (dialog.PRV_FormCanceled == 0) SetCellPresetValue(app, rung, layer, col, dialog.PRV_TextBox);
}

void SetCellPresetValue(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t value) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    if (cell.Property1 == static_cast<float>(value)) return;
    RunEdit(app, kUndoNone, [&] { SETLADINDEXPROPERTY1(rung, layer, col, static_cast<float>(value)); });
}

void ShowConnectingLinesDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    SymbolConnectingLinesDialog dialog(app.window());
    // The dialog sets the cell's line styles as it is answered.
    if (dialog.Setup(rung, layer, col) == 0) RunEdit(app, kUndoNone, [&] { RunCentred(app, dialog); });
    app.Redraw();
}

void ShowSoundEffectDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t classType) {
    const int32_t channel = AskHook<int32_t>(app.editingHooks.RunSoundEffectSelect, -1, classType,
                                             GETLADINDEXSOUNDEFFECTINDEX(rung, layer, col));
    if (channel < 0) return;
    if (channel != GETLADINDEXSOUNDEFFECTINDEX(rung, layer, col))
        RunEdit(app, kUndoNone, [&] { SETLADINDEXSOUNDEFFECTINDEX(rung, layer, col, channel); });
}

void ShowSymbolInformation(AppContext& app, int32_t symbolClass) {
    CallHook(app.editingHooks.RunSymbolInformation, symbolClass);
}

void ShowXfmrLabelsDialog(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    const int32_t index = GETXFMRINDEXFROMLOCATION(rung, layer, col);
    if (index == 0) return;
    XFMR record{};
    GETXFMRSTRUCTURE(index, &record);
    std::array<QString, 8> labels;
    for (size_t i = 1; i <= 7; ++i) {
        const std::string_view stored(record.Label[i - 1], strnlen(record.Label[i - 1], 4));
        labels[i] = QString::fromStdString(cp1252ToUtf8(stored));
    }
    XfmrConnectionLabelsDialog dialog(app.window());
    dialog.Setup(record.Style, record.PrimaryWindingType, labels);
    RunCentred(app, dialog);
    if (dialog.Form_Canceled != 0) return;
    std::string typed;
    for (size_t i = 1; i <= 7; ++i) typed += dialog.PRV_Label[i].toStdString();
    XFMR changed = record;
    for (size_t i = 1; i <= 7; ++i) {
        // Left-aligned and padded or cut to the record's four characters.
        const std::string text = PadText(utf8ToCp1252(dialog.PRV_Label[i].toStdString()), 4);
        std::memcpy(changed.Label[i - 1], text.data(), 4);
    }
    // The engine keeps two characters of each; only a change the file
    // keeps counts.
    RunEdit(app, kUndoNone, [&] { SETXFMRSTRUCTURE(index, &changed); });
    app.Redraw();
    // Told once stored: an auto save under the message, or a crash then,
    // keeps what was typed.
    TellUnkeptCharacters(typed);
}

}  // namespace qv::app
