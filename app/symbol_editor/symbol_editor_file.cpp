// The symbol editor's File and Help commands: saving into the library (Save,
// Save As), clearing every frame, closing with the question about unsaved
// changes, and the symbol's part data behind the "Properties" button.

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/window_utils.h"
#include "app/symbol_editor/editor_canvas.h"
#include "app/symbol_editor/editor_pictures.h"
#include "app/symbol_editor/editor_symbol_file.h"
#include "app/symbol_editor/save_as_dialog.h"
#include "app/symbol_editor/save_conduction.h"
#include "app/symbol_editor/symbol_editor_window.h"
#include "app/symbols/window/class_properties_dialog.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kSaveUsageEvent = 7;

// The hourglass while a save runs.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

void SymbolEditorWindow::SEMenuFileSelect(int32_t code) {
    // Each command acts on the symbol at rest, reached by its keys too while
    // a drag is held: the drag ends first (a cancelled Save As keeps it
    // dropped).
    endHeldDrag();
    switch (code) {
    case 0: saveSymbolAs(); break;
    case 1: SaveSymbol(); break;
    case 2: clearAllFrames(); break;
    case 3: reject(); break;
    default: break;
    }
}

void SymbolEditorWindow::SEMenuHelpSelect(int32_t code) {
    endHeldDrag();
    setArcStepAndRedraw(0);
    if (code == 0 && env_.Help) env_.Help(kSymbolEditorHelpContext);
}

bool SymbolEditorWindow::SaveSymbol() {
    if (!symbolName_.empty()) return saveUnderName(symbolName_);
    return saveSymbolAs();
}

bool SymbolEditorWindow::saveSymbolAs() {
    SymbolSaveAsDialog dialog(env_.LibraryPath(), env_.LibraryDescription, symbolName_, env_.UsedInDiagram, this);
    if (dialog.Setup() != 0) return false;
    dialog.exec();
    saveCancelled_ = dialog.SaveCanceled() ? -1 : 0;
    const std::string name = dialog.SymbolName();
    bool saved = false;
    if (saveCancelled_ != -1 && !name.empty() && saveUnderName(name)) {
        // The symbol has its name once it is in the library.
        symbolName_ = name;
        symbolNameLabel_->setText(QString::fromStdString(cp1252ToUtf8(name)));
        setFileMenu();
        saved = true;
    }
    WaitMouseRelease();
    return saved;
}

bool SymbolEditorWindow::saveUnderName(const std::string& name) {
    // The symbol at rest is saved: a drag held on the grid (Save reached by
    // its keys) ends first, and an arc waiting for new points (the close
    // question's Yes) comes back, never written half-way (its object as
    // being dragged, where it was taken up).
    bringSymbolToRest();
    model_.RemoveGroupBox();
    model_.ResetSelection();
    SymbolToSave symbol;
    symbol.Name = TrimRightBlanks(name);
    symbol.Objects = ExportObjects(model_.Objects, 0);
    symbol.Class = classNumber_;
    symbol.ClassType = classType_;
    symbol.Properties = model_.Properties;
    symbol.Version = 1.0f;
    const PointNames noNames{};
    symbol.Conduction = ConductionForSave(model_, symbol.Objects, classNumber_,
                                          classNumber_ >= 1 && classNumber_ <= kEditorNameClasses
                                              ? names_.ConnectionPointNames[static_cast<size_t>(classNumber_)]
                                              : noNames);
    if (!symbol.Conduction) {
        // Declined: nothing is stored, and the drawing stays changed.
        SetEditorToolBarControls();
        ReDrawScreens();
        return false;
    }
    if (env_.RecordUsage) env_.RecordUsage(kSaveUsageEvent);
    SymbolSaveOutcome outcome;
    {
        BusyCursor busy;
        outcome = WriteSymbolToLibrary(env_.LibraryPath(), symbol, env_.LibraryDescription, env_.BackupFolder);
        if (outcome.Result == 0 && env_.AfterSave) env_.AfterSave(symbol, outcome);
    }
    SetEditorToolBarControls();
    if (outcome.Result != 0) {
        // The drawing stays as it is, and still counts as changed.
        ReDrawScreens();
        return false;
    }
    model_.MarkSaved();
    model_.SavedConduction = symbol.Conduction;
    ReDrawScreens();
    drawOriginal();
    WaitMouseRelease();
    return true;
}

void SymbolEditorWindow::clearAllFrames() {
    if (model_.Count() > 0 &&
        ShowMessage("Do you wish to have all frames cleared?", mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2) !=
            mb::kIdYes)
        return;
    model_.ClearAllFrames();
    showObjectCount();
    showFrameName();
    drawOriginal();
    ReDrawScreens();
    UpdateStatusText();
    SetEditorToolBarControls();
    WaitMouseRelease();
}

int32_t SymbolEditorWindow::askSaveSymbolChanges() {
    if (!model_.Changed()) return 0;
    const int32_t answer = ShowMessage("The current symbol has changed. Would you like to save the changes?",
                                       mb::kYesNoCancel | mb::kIconExclamation);
    if (answer == mb::kIdYes) return 1;
    if (answer == mb::kIdCancel) return -1;
    return 0;
}

void SymbolEditorWindow::reject() {
    if (!loadFailed_) {
        // Asked about the symbol as the user left it, whichever way the
        // close came: a drag held is dropped where the pointer is (an arc
        // waiting for its points is no change, and Cancel leaves it waiting).
        endHeldDrag();
        const int32_t answer = askSaveSymbolChanges();
        if (answer == -1) return;
        // Only a save that reached the library lets the editor close.
        if (answer == 1 && !SaveSymbol()) {
            saveCancelled_ = 0;
            return;
        }
    }
    QDialog::reject();
    WaitMouseRelease();
}

void SymbolEditorWindow::onPropertiesButton() {
    setArcStepAndRedraw(0);
    model_.RemoveGroupBox();
    model_.ResetSelection();
    SetEditorToolBarControls();
    UpdateStatusText();
    ReDrawScreens();
    SYMBOLCLASSINFO info{};
    GETCLASSSTRUCTURE(classNumber_, &info);
    ClassPropertiesDialog dialog(classNumber_, classType_, FixedText(info.Name, sizeof info.Name), model_.Properties,
                                  this);
    if (env_.Help) connect(&dialog, &ClassPropertiesDialog::helpRequested, this, [this](int context) { env_.Help(context); });
    dialog.exec();
    if (!dialog.Canceled()) model_.Properties = dialog.Properties();
    setSwitchConnectionTips(classNumber_);
}

}  // namespace qv::app
