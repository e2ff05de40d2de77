#pragma once

// frmSymbolEditor: the modal window in which one symbol of the library open
// in the symbol library window is drawn, frame by frame, on a grid of
// 31 x 31 units, and saved back into that library.

#include <QDialog>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/core/context/global_data_file.h"
#include "app/core/util/drawing_utils.h"
#include "app/symbol_editor/editor_menu_state.h"
#include "app/symbol_editor/editor_model.h"
#include "app/symbol_editor/symbol_library_save.h"
#include "app/symbols/library/editor_names_file.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace qv::app {

class CanvasWidget;
class ObjectProbe;

// What the editor needs of the program around it.
struct SymbolEditorEnvironment {
    // The library open in the library window.
    std::filesystem::path LibraryFolder;
    std::string LibraryFileName;
    std::string LibraryDescription;
    // Where "SYMEDIT.DAT" is.
    std::filesystem::path DataFolder;
    // Where the library is backed up before a symbol is replaced.
    std::filesystem::path BackupFolder;
    std::array<ClassTypeEntry, 21> ClassTypes{};
    ObjectTypeNames TypeNames{};
    // The program-wide clipboard of editor objects; it outlives the editor.
    DrawEditObjects* Clipboard = nullptr;
    // Whether the open diagram holds a symbol of this library by that name.
    std::function<bool(const std::string& name)> UsedInDiagram;
    // After a successful save: the library window and the diagram follow.
    std::function<void(const SymbolToSave& symbol, const SymbolSaveOutcome& outcome)> AfterSave;
    // Usage counter 7 is counted for every save.
    std::function<void(int32_t counter)> RecordUsage;
    std::function<void(int32_t context)> Help;

    std::filesystem::path LibraryPath() const { return LibraryFolder / LibraryFileName; }
};

// What the library window asks for: a new symbol of a class, or one of its
// symbols by name.
struct SymbolEditorRequest {
    bool NewSymbol = true;
    std::string SymbolName;
    int32_t Class = 0;
    int32_t ClassType = 0;
};

inline constexpr int32_t kSymbolEditorHelpContext = 6140;

class SymbolEditorWindow : public QDialog {
    Q_OBJECT
public:
    SymbolEditorWindow(const SymbolEditorEnvironment& environment, const SymbolEditorRequest& request,
                       QWidget* parent = nullptr);
    ~SymbolEditorWindow() override;

    // True when the set-up failed (after its message): the editor is not
    // to be shown.
    bool LoadFailed() const { return loadFailed_; }

    SymbolEditorModel& model() { return model_; }
    const std::string& SymbolName() const { return symbolName_; }
    const SYMBOLPROPERTIES_PACKED& Properties() const { return model_.Properties; }
    const SymbolEditorNames& Names() const { return names_; }

    // The commands by their numbers: Edit 0..12, File 0 Save As, 1 Save,
    // 2 Clear All Frames, 3 Exit; Help 0.
    void SEMenuEditSelect(int32_t code);
    void SEMenuFileSelect(int32_t code);
    void SEMenuHelpSelect(int32_t code);
    // Selects a tool as a press on its button does.
    void SelectTool(int32_t tool);
    void ChangeFrame(int32_t direction);
    void ReDrawScreens();
    // The Edit menu, the context menu and the tool bar for the selection.
    void SetEditorMenu();
    void SetPopUpMenu();
    void SetEditorToolBarControls();
    void UpdateStatusText();
    // Saves under the current name (Save As for a new symbol); true when the
    // symbol reached the library.
    bool SaveSymbol();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

public slots:
    // The close box, Alt+F4 and Exit: ask about unsaved changes first.
    void reject() override;

private:
    enum class Drag { None, NewObject, Move, Resize, RubberBand, Release };

    // Set-up and the fixed pictures.
    void buildControls();
    void buildMenus();
    QMenu* addMenu(const char* title);
    QAction* addAction(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {});
    void setUp(const SymbolEditorRequest& request);
    bool openLibrarySymbol();
    void setSymbolClassValues(int32_t classNumber);
    QString classLabel() const;
    void showConnectionPoints(int32_t classNumber);
    void setSwitchConnectionTips(int32_t classNumber);
    void setCurrentColor(int32_t index, int32_t colour);
    void showObjectCount();
    void setFrameButtons();
    void showFrameName();
    void drawPalette();
    void setFileMenu();
    void drawOriginal();
    void drawArcEllipse();

    // The mouse.
    void onGridPressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onGridMoved(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void onGridReleased(QPoint at, Qt::MouseButton button);
    void pointerButtonSelect(Qt::MouseButton button, bool shift, QPoint at);
    void drawButtonSelect(QPoint at);
    void arcPointPick(RUNGCORE_POINT unit);
    void startMove(int32_t object, RUNGCORE_POINT unit);
    void startResize(int32_t object, int32_t handle);
    void startRubberBand(RUNGCORE_POINT unit);
    void showWithoutDragged();
    void dragTo(RUNGCORE_POINT unit);
    // What the release of the drag held does to `model`, the editor's own
    // or a copy: its objects and an arc left waiting for its points; the
    // pictures are the caller's.
    enum class Drop { Nothing, Dropped, ArcWaiting };
    Drop dropOnto(SymbolEditorModel& model, bool tellFullFrame) const;
    void endDrag();
    // The symbol as the release of the drag held would leave it: what a
    // command finds once it has ended the drag.
    SymbolEditorModel modelAtRest() const;
    // A drag still held ends where the pointer left it, as its release ends
    // it; the release that comes later finds none. Every way out of a
    // gesture takes this step first: each command (menu, key, tool bar),
    // each menu and each window opening over the editor, and the close.
    void endHeldDrag();
    // The symbol as the user left it, for a save: a drag held ends as
    // above, and an arc waiting for new points comes back as it was.
    void bringSymbolToRest();
    void drawOutline(int32_t type, int32_t penStyle, RUNGCORE_POINT a, RUNGCORE_POINT b);
    void finishPress();
    void setGridPointer(QPoint at, bool shift);
    void setColorPanels(int32_t tool);
    void onPalettePressed(QPoint at, Qt::MouseButton button);
    void onEscape();
    RUNGCORE_POINT clampToGrid(QPoint at) const;

    // Commands.
    void pasteObjects();
    void displayPropertiesForm();
    void setDisplayModeBit(int32_t bit, int32_t set);
    void applyMenu(const EditorEditMenu& menu, bool popup);
    void showPopupMenu(QPoint at);
    bool saveSymbolAs();
    bool saveUnderName(const std::string& name);
    void clearAllFrames();
    void onPropertiesButton();
    int32_t askSaveSymbolChanges();
    void setArcStepAndRedraw(int32_t k);

    SymbolEditorEnvironment env_;
    SymbolEditorModel model_;
    SymbolEditorNames names_;
    DrawEditObjects ownClipboard_ = DrawEditObjects(1);
    DrawEditObjects* clipboard_ = nullptr;
    std::unique_ptr<ObjectProbe> probe_;
    std::string symbolName_;
    int32_t classNumber_ = 0;
    int32_t classType_ = 0;
    bool newSymbol_ = true;
    bool loadFailed_ = false;
    int32_t saveCancelled_ = 0;
    SwatchLayout palette_{};
    GridPointer pointer_ = GridPointer::Arrow;
    bool held_ = false;
    QString statusText_;

    // The press being followed.
    Drag drag_ = Drag::None;
    int32_t dragObject_ = 0;
    int16_t keptStatus_ = 0;
    int32_t dragHandle_ = 0;
    int32_t dragType_ = 0;
    RUNGCORE_POINT dragStart_{};   // B, or the fixed corner A of a resize
    RUNGCORE_POINT dragLast_{-1, -1};  // E, or M
    RUNGCORE_POINT dragCorner1_{}, dragCorner2_{};
    int32_t offsetX_ = 0, offsetY_ = 0, dragWidth_ = 0, dragHeight_ = 0;
    bool outlineShown_ = false;
    bool followMoves_ = true;
    bool lineFromEnd_ = false;

    QMenuBar* menuBar_ = nullptr;
    QMenu* menuFile_ = nullptr;
    QMenu* menuEdit_ = nullptr;
    QMenu* popup_ = nullptr;
    std::map<std::string, QAction*> actions_;
    QLabel* libraryName_ = nullptr;
    QLabel* symbolNameLabel_ = nullptr;
    QLabel* classNameLabel_ = nullptr;
    std::array<QToolButton*, 9> toolBar_{};
    std::array<QToolButton*, 11> tools_{};
    std::array<QGroupBox*, 2> colourPanels_{};
    std::array<QLabel*, 2> colourDisplays_{};
    QLabel* pointerCell_ = nullptr;
    QLabel* objectCount_ = nullptr;
    CanvasWidget* paletteBox_ = nullptr;
    CanvasWidget* rulers_ = nullptr;
    QWidget* gridFrame_ = nullptr;
    CanvasWidget* grid_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    std::array<QLabel*, 7> marks_{};
    QGroupBox* frameBox_ = nullptr;
    std::array<QPushButton*, 2> frameButtons_{};
    QLabel* frameName_ = nullptr;
    CanvasWidget* original_ = nullptr;
    CanvasWidget* modified_ = nullptr;
    QPushButton* propertiesButton_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace qv::app
