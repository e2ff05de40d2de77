#include "app/editing/cells/cell_deletion.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/messages.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/progress_window.h"
#include "app/editing/cells/assignment_links.h"
#include "app/editing/cells/cell_info.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kCommonPointClass = 6;
constexpr int32_t kSwitchClassType = 2;
constexpr qint64 kProgressShownMilliseconds = 500;

bool askYesNo(const std::string& question) {
    return ShowMessage(question, mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2) == mb::kIdYes;
}

// Nothing but the highlight in it: a delete has nothing to take.
bool blank(LADINDEX cell) {
    cell.Highlight = 0;
    const LADINDEX empty{};
    return std::memcmp(&cell, &empty, sizeof cell) == 0;
}

// A cell erased at once from its menu or by a right press: an edit
// without an undo step, or the Undo of an edit before it would bring the
// cell back unasked.
void eraseCell(AppContext& app, int32_t rung, int32_t layer, int32_t col,
               void (*erase)(AppContext&, int32_t, int32_t, int32_t)) {
    RunEdit(app, kUndoNone, [&] {
        erase(app, rung, layer, col);
        UpdateRungUsageAfterEdit(app, rung, layer);
        SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    });
}

// While one lives, the cells' texts and group links are renumbered once, at
// its end, however that end comes: a hold never released would keep every
// later deletion's renumbering aside.
class RenumberingHeld {
public:
    RenumberingHeld() {
        HOLDCELLTEXTRENUMBERING();
        HOLDGROUPLINKRENUMBERING();
    }
    ~RenumberingHeld() {
        RELEASEGROUPLINKRENUMBERING();
        RELEASECELLTEXTRENUMBERING();
    }
    RenumberingHeld(const RenumberingHeld&) = delete;
    RenumberingHeld& operator=(const RenumberingHeld&) = delete;
};

// Takes the symbol away from its cell with its links and texts; the symbol
// it held (> 0), which no cell may use any more, else 0.
int32_t eraseSymbolCell(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    if (cell.SymbolPtr == -1 || cell.SymbolPtr == -2 || cell.SymbolPtr == -3 || blank(cell)) return 0;
    const int32_t symbolClass = cell.SymbolPtr > 0 ? GETLADSYMBOLCLASS(cell.SymbolPtr) : 0;
    const int32_t classType = cell.SymbolPtr > 0 ? GETLADSYMBOLCLASSTYPE(cell.SymbolPtr) : 0;
    if (cell.AssignmentPtr < 0)
        RemoveAssignmentAt(app, rung, layer, col);
    else if (cell.AssignmentPtr > 0 && symbolClass == kCommonPointClass)
        DELETECOMMONPOINTGROUPMEMBER(rung, layer, col);
    else if (cell.AssignmentPtr > 0)
        DETACHASSIGNMENTGROUP(rung, layer, col, nullptr, 0);  // its children's links go with it
    if (classType == kSwitchClassType && cell.Assignment2Ptr > 0) DELETESWITCHGROUPMEMBER(rung, layer, col);
    if ((ISSYMBOLACLASSOF(1, symbolClass) != 0 || ISSYMBOLACLASSOF(3, symbolClass) != 0) &&
        ISASSIGNEDTOPANELBUTTON(rung, layer, col) != 0)
        DELETEPANELBUTTONASSIGNMENTS(rung, layer, col);
    if (cell.SymbolPtr != -4) DELETEALLCELLTEXT(rung, layer, col);
    VACATECELL(rung, layer, col);
    app.MarkDiagramModified();
    return std::max(cell.SymbolPtr, 0);
}

}  // namespace

void DeleteSymbolAt(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    const int32_t symbol = eraseSymbolCell(app, rung, layer, col);
    DELETEUNUSEDSYMBOLSINLADARRAYS(&symbol, 1);
}

std::string AssignedDeleteQuestion(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    if (cell.SymbolPtr <= 0 || cell.AssignmentPtr < 1) return {};
    const int32_t symbolClass = GETLADSYMBOLCLASS(cell.SymbolPtr);
    if (symbolClass == kCommonPointClass) return {};
    std::string kind, item = "switch";
    if (ISSYMBOLACLASSOF(14, symbolClass) != 0) {
        kind = "relay", item = "contact";
    } else if (ISSYMBOLACLASSOF(5, symbolClass) != 0) {
        kind = "pushbutton control head", item = "contact";
    } else if (ISSYMBOLACLASSOF(3, symbolClass) != 0) {
        kind = "multi-position switch control head", item = "contact";
    } else if (ISSYMBOLACLASSOF(13, symbolClass) != 0) {
        kind = "motor";
    } else {
        SYMBOLCLASSINFO info{};
        GETCLASSSTRUCTURE(symbolClass, &info);
        kind = TrimmedField(info.Name, sizeof info.Name);
        std::transform(kind.begin(), kind.end(), kind.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    const bool one = GETTOTALASSIGNMENTS(rung, layer, col) == 1;
    return "This " + kind + " has " + (one ? "one " + item : "multiple " + item + "s") +
           " assigned to it. Do you still wish to delete it?";
}

void DeleteSymbolWithConfirmation(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    if (GETLADINDEXSYMBOLPTR(rung, layer, col) < 0) return;
    const std::string question = AssignedDeleteQuestion(rung, layer, col);
    if (!question.empty() && !askYesNo(question)) return;
    eraseCell(app, rung, layer, col, DeleteSymbolAt);
}

void EraseLineCell(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    eraseCell(app, rung, layer, col, EraseCellWithTexts);
}

void EraseCellWithTexts(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    DELETEALLCELLTEXT(rung, layer, col);
    ERASECELLSTRUCTURE(rung, layer, col);
    SETSYMBOLLINESHORTBITS(rung, layer, col);
    app.MarkDiagramModified();
}

int32_t DeleteHighlightedCells(AppContext& app, HIGHLIGHTAREA& area, bool showProgress) {
    if (ISCHILDNOTHIGHLIGHTED(&area) != 0 &&
        !askYesNo("One or more items in the highlighted area have contacts or switches assigned to them which are "
                  "not in the highlighted area. If you continue, the assignments to these contacts or switches "
                  "which are outside the highlighted area will be deleted. Do you still wish to continue?"))
        return -1;
    std::unique_ptr<ProgressWindow> progress;
    QElapsedTimer shown;
    if (showProgress) {
        shown.start();
        progress = std::make_unique<ProgressWindow>(app.window());
        progress->setObjectName(QStringLiteral("frmStatusBar"));
        progress->caption()->setText(QStringLiteral("Deleting"));
        progress->SetTextColor(QBQColor(15));
        progress->SetColor(QBQColor(4));
        if (app.window()) progress->Center(*app.window());
        progress->setAttribute(Qt::WA_ShowWithoutActivating);
        progress->ResetDisplay();
        progress->show();
    }
    // The cells' texts, group links and unused symbols go together, each kind
    // renumbering the diagram once, as one after another would have left it.
    std::vector<int32_t> symbols;
    std::optional<RenumberingHeld> held(std::in_place);
    WalkBlock(area, area.StartRung, area.StartCol, [&](int32_t row, int32_t rung, int32_t layer, int32_t col) {
        if (progress && area.RowCount > 0)
            progress->SetPercent(static_cast<int32_t>(std::nearbyint((row + 1) * 100.0 / area.RowCount)));
        const int32_t symbol = GETLADINDEXSYMBOLPTR(rung, layer, col);
        const int32_t part = ISCELLPARTOFXFMR(symbol);
        if (symbol == 1) {
            int32_t index = 0, set = 0, point = 0;
            GETPOWERPOINTNUMBER(rung, layer, col, &index, &set, &point);
            if (set > 0) DELETEPOWERPOINTSET(set, 1);
        } else if (part == 2) {
            XFMR removed{};
            DELETEXFMR(rung, layer, col, &removed);
        } else if (part != 0) {
            // The middle cell's deletion takes the end cells with it.
        } else if (symbol == -1) {
            EraseCellWithTexts(app, rung, layer, col);
        } else if (const int32_t erased = eraseSymbolCell(app, rung, layer, col); erased > 0) {
            symbols.push_back(erased);
        }
        return true;
    });
    held.reset();
    DELETEUNUSEDSYMBOLSINLADARRAYS(symbols.data(), static_cast<int32_t>(symbols.size()));
    area.Flag = 0;
    if (progress) {
        // The window stays up at least half a second to be seen; it goes by
        // itself, so nothing waits for it.
        const qint64 remaining = std::max<qint64>(0, kProgressShownMilliseconds - shown.elapsed());
        ProgressWindow* window = progress.release();
        QTimer::singleShot(static_cast<int>(remaining), window, [window] {
            window->hide();
            window->deleteLater();
        });
    }
    // Each cell deleted marked the diagram; a block of empty cells leaves
    // it as it was.
    RESETINVALIDXOVERS();
    UpdateRungUsageAfterEdit(app, 0, 0);
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    return 0;
}

void DeleteHighlightedArea(AppContext& app) {
    RunEdit(app, kUndoDelete, [&] { DeleteHighlightedBlock(app); });
}

void DeleteHighlightedBlock(AppContext& app) {
    HIGHLIGHTAREA& area = app.editing.CurrentHighlightArea[0];
    if (area.Flag != 0) {
        DELETEHIGHLIGHTEDMULTICELLSYMBOLS();
        if (DeleteHighlightedCells(app, area, true) == 0) RESETALLHIGHLIGHTEDCELLS(&area.Flag);
    }
    app.Redraw();
    SetCutCopyEnabled(app, area.Flag != 0);
}

void ConfirmDeleteMultiCellSymbol(AppContext& app, int32_t id) {
    MULTICELLSYMBOL symbol{};
    GETMULTICELLSYMBOLSTRUCTURE(id, &symbol);
    if (askYesNo("Are you sure you want to delete the " + TrimmedField(symbol.Name, sizeof symbol.Name) + "?"))
        DeleteHighlightedArea(app);
}

}  // namespace qv::app
