#pragma once

// frmSymbolLibrary: the floating tool window that shows one symbol library
// as a grid of cells. Its current symbol is the diagram's pick.

#include <QAction>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/symbols/library/library_index.h"
#include "app/symbols/window/left_out_libraries.h"
#include "app/symbols/window/library_display.h"
#include "app/symbols/window/library_pictures.h"
#include "app/symbols/window/library_window_context.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QTimer;
class QToolButton;

namespace qv::app {

class LibraryCellPicture;
class LibraryProgress;
class LibraryToolTip;

// The picked symbol: what the diagram needs to place it (the library file
// and the symbol's number there, for ExtractLibrarySymbol) and what the
// main window shows of it.
struct LibraryPick {
    std::filesystem::path LibraryPath;
    std::string LibraryDescription;  // as stored
    int32_t Symbol = 0;  // 1-based number in the library, 0 none
    std::string Name;    // 25 characters as stored
    int32_t ClassType = 0;
    int32_t Class = 0;
    std::vector<SYMBOLDRAW_PACKED> Picture = std::vector<SYMBOLDRAW_PACKED>(1);  // frame 1
};

}  // namespace qv::app

Q_DECLARE_METATYPE(qv::app::LibraryPick)

namespace qv::app {

class SymbolLibraryWindow : public QWidget {
    Q_OBJECT
public:
    SymbolLibraryWindow(const SymbolLibraryContext& context, const SymbolLibrarySettings& settings,
                        QWidget* owner = nullptr);
    ~SymbolLibraryWindow() override;

    // Start-up: fills the library list, checks the Display menu, loads the
    // saved library and applies the saved zoom.
    void Startup();

    // Loads the library of that description (8-bit, as stored).
    void LoadLibraryProcedure(const std::string& description);
    // Re-reads the current library; 0 ok, -1 failure (the window cleared).
    int32_t LoadLibraryInSymbolLibrary(int32_t startPercent, int32_t totalPercent);
    void ClearLibrary();
    void CheckForUpdate();
    void SetRedrawPending() { redrawPending_ = true; }
    // A changed or restored screen colour scheme; redrawn at the next tick.
    void SetScreenColours(const std::array<int32_t, 16>& palette, int32_t background) {
        context_.Palette = palette;
        context_.Background = background;
        redrawPending_ = true;
    }
    float ZoomLibraryProcedure(float value, int32_t valueType);

    void SymbolLibraryMenuFileSelect(int32_t index);
    void SymbolLibraryMenuEditSelect(int32_t index);
    void SymbolLibraryMenuViewSelect(int32_t index);
    void SetLibraryFileMenu();
    void SetLibraryEditMenu();
    void SetMenuCheckboxesByDisplayFilterValue(uint32_t filter);
    void ResetCopySelections();
    void ResetToolTip();
    void SetFormCaption();
    // The current symbol's name in the window and, through
    // currentSymbolChanged, its picture in the main window.
    void DisplaySymbolName();
    void SetLibraryZoomPercentComboBox();
    // The display position of a symbol number; 0 when it is not displayed.
    int32_t GetLibraryDisplayIndexFromArrayIndex(int32_t symbol) const;

    // The diagram's right press on an empty cell: the next pick is placed
    // there (rung, 0 vertical / 1 horizontal cell, column).
    void AimAtCell(int32_t rung, int32_t horzVert, int32_t col);
    bool IsAimed() const { return autoPlace_; }

    LibraryPick CurrentPick() const;
    const SymbolLibrarySettings& Settings() const { return settings_; }
    bool SymbolClipboardFilled() const { return clipboardFilled_; }

    // For the tests and the main window's status.
    const std::vector<int32_t>& DisplayList() const { return display_; }
    const std::vector<int32_t>& Selection() const { return selection_; }
    const LibraryView& View() const { return view_; }
    int32_t SymbolCount() const { return count_; }
    int32_t PercentFull() const { return percentFull_; }
    int32_t CellSize() const { return view_.Box; }
    bool IsTrashCan() const;
    // The pixel position of a display position's cell centre in Picture1(0).
    QPoint CellCentre(int32_t position) const;

signals:
    // The current symbol changed (main window's picture and name).
    void currentSymbolChanged(const qv::app::LibraryPick& pick);
    // The user clicked a symbol (left button, alone): it is armed for placing.
    void symbolPicked(const qv::app::LibraryPick& pick);
    // The aimed pick: place it into (rung, horzVert, col) with PlaceSymbol.
    void placeSymbolRequested(const qv::app::LibraryPick& pick, int rung, int horzVert, int col);
    // ShowSymbolLibrary(visible): the main window shows or hides the window
    // and swaps its menu caption.
    void visibilityRequested(bool visible);
    // The symbol editor for a new symbol of a class, or a library symbol
    // (its name in Unicode).
    void symbolEditorRequested(bool newSymbol, const QString& symbolName, int classNumber,
                               int classType);
    // A step of a long operation (loading a library, deleting symbols), as
    // its progress window shows it: the operation's caption and the percent.
    void progressReported(const QString& caption, int percent);
    // A usage counter to count (48 new library, 49 rename library).
    void usageRecorded(int counter);
    // A dialog's Help button: the help file at a context number.
    void helpRequested(int context);
    // The window moved or was sized: its placement for the tool-window table.
    void placementChanged(const QRect& geometry);
    // Settings worth saving changed (library, folder, zoom, filters, colours).
    void settingsChanged(const qv::app::SymbolLibrarySettings& settings);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The selection goes to a second tool bar row when one row is too narrow.
    bool toolBarNeedsTwoRows() const;
    // True when the rows changed.
    bool arrangeToolBar(bool twoRows);
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    QAction* addItem(QMenu* menu, const char* name, const char* caption, const char* shortcut = "");
    void setLoadedMenus(bool enabled);
    // With `tellLater`, files left out anew are told once the command that
    // filled it is done.
    void fillLibraryList(bool warnDuplicates, bool tellLater = false);
    // The item of that description becomes the list's current one (none
    // when the list holds no such item).
    void chooseInList(const std::string& description);
    // A library file a command made while the window shows another one (the
    // TRASH CAN at the first delete) joins the list at once; the library
    // shown stays chosen in it.
    void relistLibraries();
    // The progress window of an operation, centred over the main window,
    // showing the reports of that caption until it goes.
    std::unique_ptr<LibraryProgress> showProgress(const char* caption, int32_t barColour);
    // The files the list left out, told while the window is in sight.
    void tellLeftOutLibraries();
    // The file of the library shown (the user's copy of a shipped one when
    // there is one).
    std::filesystem::path libraryPath() const;
    const LibraryIndexEntry* entryOf(int32_t symbol) const;
    int32_t classColour(int32_t symbol) const;

    // Drawing.
    void recomputeGeometry();
    void setLibraryScrollRange();
    void drawLibraryRows(int32_t firstRow, int32_t lastRow);
    void clearLibraryRows(int32_t firstRow, int32_t lastRow);
    void drawCurrentCellMark(bool on, int32_t position);
    void invertLibraryCellMark(int32_t position);
    void redrawAll();
    void onScroll(int value);
    void snapToCells();

    // Selection and filters.
    void setCurrentLibrarySymbol(int32_t position, int32_t symbol);
    void toggleLibrarySelection(int32_t position, int32_t symbol);
    void rebuildDisplay();
    void onFilterItem(QAction* item);

    // Mouse.
    void onPressed(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onMoved(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void onReleased(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void trackPointer(int x, int y, bool shift);
    void onEdgeScroll();
    void onToolTipTimer();
    void onAnimationTimer();

    // Commands.
    // What a command works on, taken before it asks: while a question waits
    // other events run (the box taking the activation, a reload), so the
    // command reads nothing of the window's choice after it.
    struct Choice {
        std::filesystem::path Library;
        std::filesystem::path Folder;
        std::string Description;  // as stored
        std::vector<int32_t> List;  // element 0 the current symbol, then the chosen ones
        std::vector<LibraryIndexEntry> Entries;  // listed under List[1..k]
    };
    Choice takeChoice(std::vector<int32_t> list) const;
    // False once a wait left the window showing another library than the
    // one the command was given for.
    bool stillShows(const Choice& choice) const;
    bool ensureTrashCanLibrary(const std::filesystem::path& folder);
    // The way of chosen symbols into the TRASH CAN, through "DEL_DAT.TMP":
    // copied out of their library, then pasted at the TRASH CAN's end
    // (from `progressBase` on, -1 none). False when the symbols must stay.
    bool copySelectionForTrash(const Choice& choice, bool withProgress);
    bool pasteSelectionIntoTrash(const Choice& choice, int32_t progressBase);
    bool moveSelectionToTrash(const Choice& choice, bool withProgress);
    // The entries listed under the numbers of list[1..k], for the check
    // under the library's lock that they still name the same symbols.
    std::vector<LibraryIndexEntry> chosenEntries(const std::vector<int32_t>& list) const;
    void listAgain();
    bool ensureModifiedLibraryFolder();
    void deleteLibrary();
    void emptyTrashCan();

    SymbolLibraryContext context_;
    SymbolLibrarySettings settings_;

    std::vector<LibraryIndexEntry> index_ = std::vector<LibraryIndexEntry>(1);
    int32_t count_ = 0;
    LibraryPictures pictures_;
    std::vector<int32_t> display_ = std::vector<int32_t>(1, 0);
    std::vector<int32_t> selection_ = std::vector<int32_t>(1, 0);
    LibraryView view_;
    int32_t percentFull_ = 0;
    bool redrawPending_ = true;
    bool clipboardFilled_ = false;
    bool multiSelect_ = false;
    int32_t clickedSymbol_ = 0;
    bool skipMouseUp_ = false;
    bool autoPlace_ = false;
    int32_t autoSetRung_ = 0, autoSetHorzVert_ = 0, autoSetCol_ = 0;
    bool scrollByProgram_ = false;
    bool snapping_ = false;
    // Told from the start-up's fill on, once the window stands where the
    // user looks for libraries.
    bool startedUp_ = false;
    LeftOutLibraries leftOut_;

    // The press being tracked.
    bool pressActive_ = false;
    int32_t heldPosition_ = 0;
    int32_t lastX_ = 0, lastY_ = 0;
    bool lastShift_ = false;
    QTimer* edgeTimer_ = nullptr;
    int32_t hoverCell_ = 0;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    LibraryToolTip* toolTip_ = nullptr;
    SymbolFrames toolTipFrames_;
    int32_t animationFrame_ = 0;
    bool animationReverse_ = false;

    QMenuBar* menuBar_ = nullptr;
    QMenu* menuFile_ = nullptr;
    QMenu* menuEdit_ = nullptr;
    QMenu* menuView_ = nullptr;
    QMenu* menuZoom_ = nullptr;
    QMenu* menuDisplay_ = nullptr;
    std::map<std::string, QAction*> actions_;
    std::vector<std::pair<QAction*, std::vector<int32_t>>> classItems_;
    QWidget* toolBar_ = nullptr;
    QGridLayout* toolBarGrid_ = nullptr;
    QLabel* libraryLabel_ = nullptr;
    QLabel* selectionLabel_ = nullptr;
    bool toolBarTwoRows_ = false;
    QToolButton* zoomOut_ = nullptr;
    QToolButton* zoomIn_ = nullptr;
    QComboBox* zoomCombo_ = nullptr;
    bool zoomComboByProgram_ = false;
    QComboBox* libraries_ = nullptr;
    bool librariesByProgram_ = false;
    QLabel* selectionName_ = nullptr;
    LibraryCellPicture* picture_ = nullptr;
    QScrollBar* scroll_ = nullptr;
};

}  // namespace qv::app
