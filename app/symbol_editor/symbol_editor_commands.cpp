// The symbol editor's Edit commands, the captions and enabling of the Edit
// menu, the context menu and the tool bar, the frame buttons and the
// Display Properties dialog.

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "app/core/util/messages.h"
#include "app/symbol_editor/editor_canvas.h"
#include "app/symbol_editor/editor_pictures.h"
#include "app/symbol_editor/object_properties_dialog.h"
#include "app/symbol_editor/symbol_editor_window.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The text's characters, first in the lowest byte; an empty text gives 0.
int32_t PackTextCode(const std::string& text) {
    // Packing into an unsigned word gives "AB" as 0x41 + 0x42 * 256 = 0x4241. The cast to unsigned
    // char keeps a byte above 127 from being sign-extended over the higher bytes.
    uint32_t code = 0;
    // The code holds four bytes, so a fifth character and those after it are dropped.
    for (size_t j = 0; j < text.size() && j < 4; ++j)
        code |= static_cast<uint32_t>(static_cast<unsigned char>(text[j])) << (8 * j);
    return static_cast<int32_t>(code);
}

}  // namespace

void SymbolEditorWindow::SEMenuEditSelect(int32_t code) {
    // A shortcut comes while a drag is held too: the command acts on the
    // symbol as dropped, never under the dragged object.
    endHeldDrag();
    // The cases leave the switch by break, a declined question included, so the tool bar, menu and
    // status line below are refreshed after every command.
    switch (code) {
    case 0:
        // Cut copies before it deletes; in the other order the selection would be gone before it
        // reached the clipboard.
        model_.CopySelection(*clipboard_);
        model_.RemoveGroupBox();
        model_.DeleteSelectedObjects();
        showObjectCount();
        ReDrawScreens();
        break;
    case 1: model_.CopySelection(*clipboard_); break;
    case 2: pasteObjects(); break;
    case 3:
        model_.RemoveGroupBox();
        model_.DeleteSelectedObjects();
        showObjectCount();
        ReDrawScreens();
        break;
    case 4:
    case 5:
        if (code == 4)
            model_.MoveForward();
        else
            model_.MoveBackward();
        ReDrawScreens();
        break;
    case 6:
    case 7:
        model_.RotateSelection(code == 6);
        // A disabled first panel also makes onPalettePressed ignore the palette, so no colour can
        // be picked there while a group is selected.
        if (model_.HasGroup()) colourPanels_[0]->setEnabled(false);
        ReDrawScreens();
        break;
    case 8:
    case 9:
        model_.RotateFrame(code == 8);
        ReDrawScreens();
        break;
    case 10:
        // The menu caption doubles as the state of this toggle: any caption other than this exact
        // text means the command unselects. The literal must stay equal to the one
        // ComputeEditorEditMenu produces.
        if (ComputeEditorEditMenu(model_, *clipboard_, env_.TypeNames).SelectAll.Caption != "Select &All") {
            model_.UnselectAll();
        } else {
            // Switching to the pointer tool resets the selection, so it has to come before
            // SelectAll.
            SelectTool(0);
            model_.SelectAll();
            if (model_.HasGroup()) colourPanels_[0]->setEnabled(false);
        }
        ReDrawScreens();
        break;
    case 11:
        if (model_.Count() > 0 &&
            ShowMessage("Do you wish to discard the contents of the current frame?",
                        mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2) != mb::kIdYes)
            break;
        model_.ClearCurrentFrame();
        showObjectCount();
        ReDrawScreens();
        break;
    case 12: displayPropertiesForm(); break;
    default: break;
    }
    SetEditorToolBarControls();
    // Shortcuts act only through enabled items: keep them current.
    SetEditorMenu();
    UpdateStatusText();
}

void SymbolEditorWindow::pasteObjects() {
    // The action stays disabled while processEvents runs below, so a queued shortcut cannot start
    // a second paste inside this one. It is enabled again whether or not anything was pasted, and
    // SEMenuEditSelect then sets its proper state through SetEditorMenu.
    QAction* paste = actions_["mnuEditPaste"];
    paste->setEnabled(false);
    if (model_.CanPaste(*clipboard_)) {
        // SelectTool clears the selection, so it runs before the paste rather than after it.
        if (model_.Tool != 0) SelectTool(0);
        QApplication::processEvents();
        model_.PasteObjects(*clipboard_);
        if (model_.HasGroup()) colourPanels_[0]->setEnabled(false);
        ReDrawScreens();
        showObjectCount();
    }
    paste->setEnabled(true);
}

void SymbolEditorWindow::ChangeFrame(int32_t direction) {
    // An arc still waiting for its points is given up even when the frame turns out not to change.
    setArcStepAndRedraw(0);
    const int32_t next = model_.CurrentFrame + direction;
    // Frames count from 1 and do not wrap: on frame 3 of 3, a direction of 1 gives 4 and the frame
    // stays.
    if (next >= 1 && next <= model_.FrameCount && next != model_.CurrentFrame) {
        // The group box and the selection are dropped while CurrentFrame still names the frame
        // being left.
        model_.RemoveGroupBox();
        model_.ResetSelection();
        model_.CurrentFrame = next;
        showFrameName();
        ReDrawScreens();
        drawOriginal();
    }
    showObjectCount();
    SetEditorToolBarControls();
    UpdateStatusText();
}

// ---- menus and tool bar -------------------------------------------------------------

void SymbolEditorWindow::applyMenu(const EditorEditMenu& menu, bool popup) {
    // Sets one item in either menu, picking the action by name and skipping a name that has none.
    // In the context menu only Paste takes the computed caption; the other items there keep their
    // text and just follow the enabling.
    const auto set = [this, popup](const char* editName, const char* popupName, const EditorMenuItem& item) {
        QAction* action = actions_[popup ? popupName : editName];
        if (!action) return;
        action->setEnabled(item.Enabled);
        if (!popup || std::string(popupName) == "mnuEditorPaste") action->setText(QString::fromStdString(item.Caption));
    };
    set("mnuEditCutObject", "mnuEditorCut", menu.Cut);
    set("mnuEditCopyObject", "mnuEditorCopy", menu.Copy);
    set("mnuEditPaste", "mnuEditorPaste", menu.Paste);
    set("mnuEditDeleteObject", "mnuEditorDelete", menu.Delete);
    set("mnuEditMoveForward", "mnuEditorMoveForward", menu.MoveForward);
    set("mnuEditMoveBackward", "mnuEditorMoveBackward", menu.MoveBackward);
    set("mnuEditObjectCW", "mnuEditorRotatePlus", menu.RotatePlus);
    set("mnuEditObjectCCW", "mnuEditorRotateMinus", menu.RotateMinus);
    set("mnuEditProperties", "mnuEditorDisplayProperties", menu.Properties);
    // The remaining commands have no context menu item, hence their empty popup names, which must
    // not be looked up.
    if (popup) return;
    set("mnuEditFrameCW", "", menu.RotateFramePlus);
    set("mnuEditFrameCCW", "", menu.RotateFrameMinus);
    set("mnuEditSelectAll", "", menu.SelectAll);
    set("mnuEditClearFrame", "", menu.ClearFrame);
}

void SymbolEditorWindow::SetEditorMenu() {
    // Every command ends a drag held first: its item is enabled for the
    // symbol as dropped, not for the object under the pointer.
    applyMenu(ComputeEditorEditMenu(modelAtRest(), *clipboard_, env_.TypeNames), false);
}

void SymbolEditorWindow::SetPopUpMenu() {
    // Unlike SetEditorMenu this reads the live model, because the menu opens from a press that has
    // started no drag.
    applyMenu(ComputeEditorPopupMenu(model_, *clipboard_, env_.TypeNames), true);
    QApplication::processEvents();
}

void SymbolEditorWindow::showPopupMenu(QPoint at) {
    // exec blocks until the menu closes, so the items must be up to date before it.
    SetPopUpMenu();
    popup_->exec(at);
}

void SymbolEditorWindow::SetEditorToolBarControls() {
    const EditorToolBarState state = ComputeEditorToolBar(model_, *clipboard_);
    toolBar_[0]->setEnabled(true);
    // Both frame rotation buttons share one flag, as do both object rotation buttons. Button 1 is
    // not touched here.
    toolBar_[2]->setEnabled(state.Cut);
    toolBar_[3]->setEnabled(state.Copy);
    toolBar_[4]->setEnabled(state.Paste);
    toolBar_[5]->setEnabled(state.RotateFrame);
    toolBar_[6]->setEnabled(state.RotateFrame);
    toolBar_[7]->setEnabled(state.RotateObject);
    toolBar_[8]->setEnabled(state.RotateObject);
}

// ---- Display Properties -----------------------------------------------------------

void SymbolEditorWindow::setDisplayModeBit(int32_t bit, int32_t set) {
    for (int32_t i = 1; i <= model_.Count(); ++i) {
        SYMBOLDRAWEDIT_PACKED& o = model_.At(i);
        // Just the selected object or the members of a group change; a group box entry has a
        // status of its own and is passed over.
        if (o.Status != kStatusSelected && o.Status != kStatusMember) continue;
        uint8_t bits = o.DisplayBits;
        if (set != 0)
            SETBIT(&bits, bit);
        else
            CLEARBIT(&bits, bit);
        o.DisplayBits = bits;
    }
}

void SymbolEditorWindow::displayPropertiesForm() {
    SYMBOLDRAWEDITARRAY& objects = model_.Objects;
    const int32_t n = model_.Count();
    const int32_t k = model_.SelectedCount();
    if (k == 0) return;
    // Type 10 is the text object, so t counts the selected texts among the k selected objects.
    const int32_t t = GETTOTALHIGHLIGHTEDOBJECTTYPE(&objects, n, 10);
    const bool showText = t == 1 && k == 1;
    std::string text;
    int32_t textBox = 0;
    if (showText) {
        textBox = model_.FindSelected();
        // A text object keeps its characters packed in FillColor, in the form PackTextCode builds.
        // Four characters and the closing zero fit the buffer.
        char buffer[8] = {};
        GETASCIIZSTRINGFROMLONGASCIICODE(model_.At(textBox).FillColor, buffer);
        text = buffer;
    }
    // The font size is offered when every selected object is a text: with k = 3 and t = 2 it is
    // hidden and -1 is passed.
    const bool showFontSize = t > 0 && t == k;
    const int32_t fontSize = showFontSize ? GETHIGHLIGHTEDOBJECTSFONTSIZE(&objects, n) : -1;
    std::array<int32_t, 4> bits{};
    for (int32_t b = 0; b < 4; ++b) bits[static_cast<size_t>(b)] = GetSelectedObjectsDisplayBit(objects.items(), b);

    SymbolObjectPropertiesDialog dialog(this);
    dialog.Setup(bits[0], bits[1], bits[2], bits[3], SwatchLayout{3, 3, 0, 16, 8, 2, 16, 1, 16, 1}, showText, text,
                 showFontSize, fontSize);
    dialog.SetColorLabels(GETHIGHLIGHTEDOBJECTSFORECOLOR(&objects, n), GETHIGHLIGHTEDOBJECTSFILLCOLOR(&objects, n),
                          GETHIGHLIGHTEDOBJECTSFILLCOLORPROPERTY(&objects, n));
    dialog.SetPalette();
    dialog.exec();

    // The order here must match the bits given to Setup, since the index is the bit number. A
    // result of -1 leaves that bit as it is in each object, so a mixed selection can stay mixed.
    const int32_t results[4] = {dialog.RetEdit(), dialog.RetRun(), dialog.RetPrint(), dialog.RetRotate()};
    for (int32_t b = 0; b < 4; ++b)
        if (results[b] != -1) setDisplayModeBit(b, results[b]);
    if (dialog.ForeColor() != -1) SETHIGHLIGHTEDOBJECTSFORECOLOR(&objects, n, dialog.ForeColor());
    if (dialog.FillColor() != -1) SETHIGHLIGHTEDOBJECTSFILLCOLOR(&objects, n, dialog.FillColor());
    if (dialog.FontSize() != -1) SETHIGHLIGHTEDOBJECTSFONTSIZE(&objects, n, dialog.FontSize());
    // The marker tells an untouched box from an emptied one; an emptied box is stored as code 0.
    if (showText && dialog.TextboxText() != kUnchangedText)
        model_.At(textBox).FillColor = PackTextCode(dialog.TextboxText());
    ReDrawScreens();
}

}  // namespace qv::app
