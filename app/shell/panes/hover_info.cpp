/*
 * Turns the pointer's place over a diagram window into status panel texts, a tool tip and two
 * highlight slots in the engine. ShowCellInfo runs the engine's hit test and compares the result
 * with PopupCell, the cell remembered last, so a hover that stays put does no further work. For a
 * new symbol, gatherFacts reads the engine into plain facts, and SymbolToolTip makes the text and
 * the highlight from them. PopupCell has to be cleared together with the texts, as ForgetHover
 * does, or the next look at the same cell would return early and show nothing.
 */
#include "app/shell/panes/hover_info.h"

#include <QLabel>
#include <QScrollBar>
#include <cctype>
#include <cstring>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/text_utils.h"
#include "app/core/widgets/diagram_window.h"
#include "app/editing/cells/hot_area_probe.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Class types are compared with ClassType, while the groups below go to isClassOf with
// SymbolClass. The two numberings are separate: 3 is the horn here but the multi-position group
// there, and 5 is likewise used in both.
constexpr int32_t kClassSwitch = 2, kClassHorn = 3, kClassLight = 4, kClassCommonPoint = 5, kClassType18 = 18;
constexpr int32_t kGroupMotor = 13, kGroupRelay = 14, kGroupPushbutton = 5, kGroupMultiPosition = 3;

QLabel* panel(AppContext& app, int32_t i) {
    return qobject_cast<QLabel*>(app.window()->control(QStringLiteral("pnlstatus(%1)").arg(i)));
}

void setPanel(AppContext& app, int32_t i, const std::string& text) {
    if (QLabel* label = panel(app, i)) label->setText(QString::fromStdString(text));
}

std::string descriptionText(int32_t n) {
    const int32_t length = GETDESCRIPTIONTEXTLENGTH(n);
    if (length <= 0) return {};
    // One byte more than the text leaves room for the terminator. The resize below then cuts the
    // string at its first zero byte, so the spare byte doesn't end up in the result.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GETDESCRIPTIONTEXT(n, text.data(), length + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
}

int32_t powerState() { return GETGLBPOWERSWITCH(); }

// The engine's hit test at the tick's point, the one a press is handed over
// at, rather than wherever the pointer has gone since.
HotAreaHit hitAt(AppContext& app, int32_t window, QPoint point) {
    ShellWindow& main = *app.window();
    return HotAreaAt(window, point.x(), point.y(), main.hScroll(window)->value(), main.vScroll(window)->value(),
                     powerState());
}

// Clears both highlight slots; true when one was set.
bool clearHighlightSlots() {
    // With both slots empty already, false lets the caller spare the redraw.
    if (GETGLBHIGHLIGHTGROUPPTR(1) == 0 && GETGLBHIGHLIGHTGROUPPTR(2) == 0) return false;
    for (int32_t slot : {1, 2}) {
        SETGLBHIGHLIGHTGROUPPTR(slot, 0);
        SETGLBHIGHLIGHTGROUPTYPES(slot, 0);
    }
    return true;
}

SymbolHoverFacts gatherFacts(int32_t rung, int32_t layer, int32_t column, int32_t symbol) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, column, &cell);
    SymbolHoverFacts facts;
    facts.AssignmentPtr = cell.AssignmentPtr;
    facts.SwitchGroup = cell.Assignment2Ptr;
    facts.SymbolClass = GETLADSYMBOLCLASS(symbol);
    facts.ClassType = GETLADSYMBOLCLASSTYPE(symbol);
    if (facts.SwitchGroup > 0) facts.SwitchGroupTotal = GETSWITCHGROUPTOTAL(facts.SwitchGroup);
    if (facts.AssignmentPtr > 0) {
        facts.Assignments = GETTOTALASSIGNMENTS(rung, layer, column);
        // Start and end are both members, hence the + 1: a group from 4 to 7 has 4 members.
        facts.CommonPointMembers =
            GETCOMMONPOINTPTREND(facts.AssignmentPtr) - GETCOMMONPOINTPTRSTART(facts.AssignmentPtr) + 1;
    } else if (facts.AssignmentPtr < 0) {
        // A negative pointer is the parent's with its sign turned, so -3 looks up parent 3. When
        // no position is found the description stays empty and the tool tip shows the placeholder.
        int32_t pr = 0, pl = 0, pc = 0;
        if (GETPARENTPOSITIONFROMPTR(-facts.AssignmentPtr, 0, &pr, &pl, &pc) != 0)
            facts.ParentDescription = descriptionText(GETLADINDEXDESCRIPTIONPTR(pr, pl, pc));
    }
    return facts;
}

}  // namespace

std::string HoverDescription(std::string text) {
    if (text.empty()) text = "<No Description>";
    ReplaceAll(text, "\r\n", " ");
    ReplaceAll(text, "  ", " ");
    // toupper takes unsigned char values or EOF; a negative char passed directly would be
    // undefined behaviour. The placeholder is capitalised too.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string SymbolToolTip(const SymbolHoverFacts& f, const std::function<bool(int32_t, int32_t)>& isClassOf,
                          HoverHighlight* highlight) {
    HoverHighlight h;
    std::string tip;
    const int32_t p = f.AssignmentPtr;
    const std::string groupText = "This switch is part of the switch group #" + std::to_string(f.SwitchGroup) +
                                  " which has " + std::to_string(f.SwitchGroupTotal) + " members";
    // The order of the cases matters: a common point with a positive pointer must be caught before
    // the last case, which takes the remaining positive pointers as devices. With pointer 0, only
    // a switch in a group gets a tip and a highlight.
    if (f.SwitchGroup >= 1 && p == 0 && f.ClassType == kClassSwitch) {
        tip = groupText + ".";
        h.Group2 = f.SwitchGroup, h.Type2 = 3;
    } else if (p > 0 && f.ClassType == kClassCommonPoint) {
        tip = "This common point is part of the group #" + std::to_string(p) + " which has " +
              std::to_string(f.CommonPointMembers) + " members.";
        h.Group1 = p, h.Type1 = 2;
    } else if (p < 0) {
        const std::string desc = HoverDescription(f.ParentDescription);
        h.Group1 = p, h.Type1 = 1;
        // For example, pointer -3, switch group 4 with 2 members and the parent "Pump" give "This
        // switch is part of the switch group #4 which has 2 members and is associated to PUMP.",
        // with -3 in slot 1 and 4 in slot 2.
        if (f.ClassType == kClassSwitch && f.SwitchGroup > 0) {
            tip = groupText + " and is associated to " + desc + ".";
            h.Group2 = f.SwitchGroup, h.Type2 = 3;
        } else if (f.ClassType == kClassSwitch) {
            tip = "This switch is associated to " + desc + ".";
        } else {
            tip = "This contact is assigned to " + desc + ".";
        }
    } else if (p > 0) {
        h.Group1 = p, h.Type1 = 1;
        const int32_t n = f.Assignments;
        const bool switches = f.ClassType == kClassHorn || f.ClassType == kClassLight || f.ClassType == kClassType18;
        // A device nothing is assigned to says so rather than claiming one.
        std::string count;
        if (n < 1) count = switches ? "no switches associated to it." : "no contacts assigned to it.";
        else if (n < 2) count = switches ? "1 switch associated to it." : "1 contact assigned to it.";
        else count = std::to_string(n) + (switches ? " switches associated to it." : " contacts assigned to it.");
        std::string prefix;
        if (f.ClassType == kClassLight) prefix = "This indicator light has ";
        else if (f.ClassType == kClassHorn) prefix = "This horn/buzzer has ";
        else if (isClassOf(kGroupMotor, f.SymbolClass)) prefix = "This motor has ";
        else if (isClassOf(kGroupRelay, f.SymbolClass)) prefix = "This relay has ";
        else if (isClassOf(kGroupPushbutton, f.SymbolClass)) prefix = "This pushbutton has ";
        else if (isClassOf(kGroupMultiPosition, f.SymbolClass)) prefix = "This multi-position switch has ";
        // A class that matches no prefix gets no text, but the highlight set above still stands.
        if (!prefix.empty()) tip = prefix + count;
    }
    if (highlight) *highlight = h;
    return tip;
}

int32_t SetPopupCell(AppContext& app, int32_t window, int32_t rung, int32_t layer, int32_t column, int32_t hotArea) {
    // The braces fill by position, and here column comes before layer, unlike in the parameter
    // list.
    app.interaction.PopupCell = {rung, column, layer, hotArea, window};
    return 0;
}

void ClearPopupCell(AppContext& app) { app.interaction.PopupCell = PopupCellInfo{}; }

void ShowHoverInfo(AppContext& app, const std::string& typeText, int32_t rung, int32_t column) {
    setPanel(app, 8, typeText);
    setPanel(app, 6, rung == 0 ? std::string() : std::to_string(rung));
    setPanel(app, 7, column == 0 ? std::string() : std::to_string(column));
}

void ClearHoverInfo(AppContext& app) {
    ShellWindow* window = app.window();
    if (!window) return;
    for (int32_t w = 0; w < 2; ++w) window->diagramWindow(w)->setToolTip(QString());
    // An object under the pointer fills the type alone.
    bool shown = false;
    for (int32_t i : {6, 7, 8})
        if (QLabel* field = panel(app, i); field && !field->text().isEmpty()) shown = true;
    if (shown)
        for (int32_t i : {6, 7, 8}) setPanel(app, i, {});
}

void ForgetHover(AppContext& app) {
    ClearPopupCell(app);
    ClearHoverInfo(app);
    if (clearHighlightSlots()) app.Redraw();
}

void ShowHotAreaInfo(AppContext& app, int32_t window, QPoint point) {
    if (window != -1) {
        const HotAreaHit hit = hitAt(app, window, point);
        if (hit.rung != 0 || hit.col != 0) return;
    }
    ClearPopupCell(app);
    ClearHoverInfo(app);
}

int32_t ShowCellInfo(AppContext& app, int32_t window, QPoint point, bool showEmpty) {
    if (window == -1) {
        ClearPopupCell(app);
        return -1;
    }
    // During an in-place text edit, or with the power switch on, the hover is left as it stands
    // and no cell is reported.
    if (app.editing.TextEditWindow != -1 || powerState() != 0) return -1;
    DiagramWindow* pane = app.window()->diagramWindow(window);
    const HotAreaHit hit = hitAt(app, window, point);
    const int32_t rung = hit.rung, layer = hit.layer, column = hit.col, hot = hit.part;
    const int32_t result = rung >= 1 && column >= 1 ? 11 : -1;
    const PopupCellInfo& popup = app.interaction.PopupCell;
    if (rung == popup.Rung && layer == popup.Layer && column == popup.Column && hot == popup.HotArea) return result;

    pane->setToolTip(QString());
    // The last cell's highlight goes before the new cell is looked at, since lines and empty cells
    // set none of their own to replace it.
    if (clearHighlightSlots()) app.Redraw();
    if (rung == 0 || column == 0) {
        ClearPopupCell(app);
        ClearHoverInfo(app);
        return result;
    }
    // popup refers to this same record, so the comparison above has to come before the new cell is
    // stored.
    SetPopupCell(app, window, rung, layer, column, hot);
    const int32_t symbol = GETLADINDEXSYMBOLPTR(rung, layer, column);
    std::string type;
    if (symbol == 0) {
        if (!showEmpty) return result;
        type = "Empty Cell";
    } else if (symbol == -1) {
        type = "Line";
    } else if (hot >= 2 && hot <= 11) {
        type = app.shell.Global.HotAreaNames[static_cast<size_t>(hot)];
    } else if (hot == 1) {
        const int32_t classType = GETLADSYMBOLCLASSTYPE(symbol);
        // Outside 1 to 20 the table isn't read and the type panel stays empty.
        if (symbol > 6 && classType >= 1 && classType <= 20)
            type = app.shell.Global.ClassTypeTable[static_cast<size_t>(classType)].Name;
        HoverHighlight h;
        const std::string tip = SymbolToolTip(
            gatherFacts(rung, layer, column, symbol),
            [](int32_t group, int32_t value) { return ISSYMBOLACLASSOF(group, value) != 0; }, &h);
        pane->setToolTip(QString::fromStdString(tip));
        // The redraw waits until both slots are written; a symbol without relations needs none,
        // the old links being gone already.
        if (h.Group1 != 0 || h.Group2 != 0) {
            SETGLBHIGHLIGHTGROUPPTR(1, h.Group1);
            SETGLBHIGHLIGHTGROUPTYPES(1, h.Type1);
            SETGLBHIGHLIGHTGROUPPTR(2, h.Group2);
            SETGLBHIGHLIGHTGROUPTYPES(2, h.Type2);
            app.Redraw();
        }
    }
    ShowHoverInfo(app, type, rung, column);
    return result;
}

}  // namespace qv::app
