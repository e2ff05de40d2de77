/*
 * Shows the symbols of one library as a scrolling grid of cells and lets the user choose, filter,
 * zoom and edit them. A library description is matched to a file, whose index and pictures are
 * read into index_ and pictures_; the display filter then turns the index into display_, the list
 * of symbols in grid order. Symbols and grid positions both count from 1, slot 0 of these lists
 * being a filler, while selection_[0] holds the current symbol (0 for none) and later slots hold
 * the multiple selection. Drawing relies on view_, so geometry comes first, then the scroll range,
 * then the cells. Startup has to follow construction, since the constructor leaves the window
 * empty.
 */
#include "app/symbols/window/symbol_library_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "app/core/util/file_header.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/typed_zoom.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_list.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_reads.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/library_validation.h"
#include "app/symbols/window/library_cell_picture.h"
#include "app/symbols/window/library_progress.h"
#include "app/symbols/window/library_tool_tip.h"
#include "engine/rungcore.h"
#include "platform/files/runtime_errors.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// The newest header version this window loads: a file marked 1.0 is read, one marked 1.5 is
// refused with a message.
constexpr float kLibraryFileVersion = 1.0f;
// The zoom box and the Zoom Level menu are both filled from this table, and the box's handler uses
// the chosen item number as an index into it, so the order here must match the items.
constexpr int kZoomLevels[] = {100, 90, 80, 70, 60, 50, 40, 30, 20};

// The version of a library file's header; 0 when it cannot be read.
float LibraryHeaderVersion(const std::filesystem::path& path) {
    int fd = -1;
    if (OpenLibraryToRead(path, fd) != 0) return 0.0f;
    const LibraryFile file(fd);
    FileHeader header{};
    // A header that cannot be read gives 0, which is below the newest version allowed, so the
    // "newer program" message is not shown for it and the later open decides what is wrong.
    return ReadFileHeaderRecord(file, 0, header) == 0 ? header.Version : 0.0f;
}

}  // namespace

// Builds the menus before the controls, because the layout takes in the menu bar, and the controls
// before ClearLibrary, which resets the scroll bar, the picture and timer1_. The timers only get
// their intervals here and are not started.
SymbolLibraryWindow::SymbolLibraryWindow(const SymbolLibraryContext& context,
                                         const SymbolLibrarySettings& settings, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      context_(context), settings_(settings) {
    setObjectName("frmSymbolLibrary");
    setWindowTitle("The Quellorvane Symbol Library");
    buildMenus();
    buildControls();
    timer1_ = new QTimer(this);
    timer1_->setInterval(150);
    connect(timer1_, &QTimer::timeout, this, &SymbolLibraryWindow::onToolTipTimer);
    timer2_ = new QTimer(this);
    timer2_->setInterval(500);
    connect(timer2_, &QTimer::timeout, this, &SymbolLibraryWindow::onAnimationTimer);
    edgeTimer_ = new QTimer(this);
    edgeTimer_->setInterval(50);
    connect(edgeTimer_, &QTimer::timeout, this, &SymbolLibraryWindow::onEdgeScroll);
    toolTip_ = new LibraryToolTip(this);
    view_.Box = LibraryCellSize(settings_.Zoom);
    // Loading the window: empty, with a redraw due.
    const std::string description = settings_.LibraryDescription;
    ClearLibrary();
    // ClearLibrary has just blanked the description; it is put back because Startup uses it to
    // reopen the library saved in the settings.
    settings_.LibraryDescription = description;
    redrawPending_ = true;
    // Wide enough for ten full-size cells, with 40 pixels over for what stands beside them.
    resize(10 * kLibraryCellSizeAtFull + 40, 360);
}

SymbolLibraryWindow::~SymbolLibraryWindow() = default;

// Creates a menu item and files it in actions_ under its name, which is how later code finds the
// item to check or enable it. An empty shortcut means none; the pointer itself must not be null,
// since its first character is read.
QAction* SymbolLibraryWindow::addItem(QMenu* menu, const char* name, const char* caption,
                                      const char* shortcut) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    if (*shortcut != '\0') {
        action->setShortcut(QKeySequence(QString::fromUtf8(shortcut)));
        // The keys work only while this window or a child has the focus, so Ctrl+C or Ctrl+S here
        // does not take the same keys from the owner window. It also means the window must hold
        // the actions itself, which the end of buildMenus sees to.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    actions_[name] = action;
    return action;
}

// Builds the menus once and ties each item to its command. Items that depend on the state of the
// window are brought up to date later, through actions_ or when a menu is about to open.
void SymbolLibraryWindow::buildMenus() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName("mnuMenuBar");
    // Keeps the bar inside the window on platforms that would move it to the top of the screen;
    // resizeEvent counts its height when it decides whether the tool bar fits.
    menuBar_->setNativeMenuBar(false);

    menuFile_ = menuBar_->addMenu("&File");
    menuFile_->setObjectName("mnuFile");
    // The row number is what SymbolLibraryMenuFileSelect receives, so moving a row changes the
    // command it runs. The Edit table below works the same way with SymbolLibraryMenuEditSelect.
    const char* fileItems[][2] = {{"mnuFileNewSymbol", "&New Symbol..."},
                                  {"mnuFileNewLib", "New &Library..."},
                                  {"mnuFileRenameLib", "&Rename Library..."},
                                  {"mnuFileDeleteLib", "&Delete Library"},
                                  {"mnuFilePath", "Set Library &Path..."}};
    // The count and the separator positions are written out by hand, so a row added to the table
    // needs them changed as well.
    for (int i = 0; i < 5; ++i) {
        QAction* item = addItem(menuFile_, fileItems[i][0], fileItems[i][1]);
        connect(item, &QAction::triggered, this, [this, i] { SymbolLibraryMenuFileSelect(i); });
        if (i == 0 || i == 3) menuFile_->addSeparator();
    }
    // Runs each time the menu is about to open, so the items can follow the state of that moment
    // rather than be kept current all the time.
    connect(menuFile_, &QMenu::aboutToShow, this, &SymbolLibraryWindow::SetLibraryFileMenu);

    menuEdit_ = menuBar_->addMenu("&Edit");
    menuEdit_->setObjectName("mnuEdit");
    const char* editItems[][2] = {{"mnuEditEdit", "&Edit Symbol..."}, {"mnuEditCut", "Cu&t"},
                                  {"mnuEditCopy", "&Copy"},          {"mnuEditPaste", "&Paste"},
                                  {"mnuEditDelete", "&Delete"},      {"mnuEditSelectAll", "Select &All"},
                                  {"mnuEditUnselect", "&Unselect"}};
    for (int i = 0; i < 7; ++i) {
        QAction* item = addItem(menuEdit_, editItems[i][0], editItems[i][1]);
        connect(item, &QAction::triggered, this, [this, i] { SymbolLibraryMenuEditSelect(i); });
        if (i == 0 || i == 4 || i == 5) menuEdit_->addSeparator();
    }
    connect(menuEdit_, &QMenu::aboutToShow, this, &SymbolLibraryWindow::SetLibraryEditMenu);

    menuView_ = menuBar_->addMenu("&View");
    menuView_->setObjectName("mnuView");
    QAction* colours = addItem(menuView_, "mnuDisplayColors", "Color &Descriptions");
    connect(colours, &QAction::triggered, this, [this] { SymbolLibraryMenuViewSelect(0); });
    QAction* classColours = addItem(menuView_, "mnuClassColors", "Show Class &Colors");
    classColours->setCheckable(true);
    classColours->setChecked(settings_.ClassColors);
    connect(classColours, &QAction::triggered, this, [this] { SymbolLibraryMenuViewSelect(1); });

    menuZoom_ = menuBar_->addMenu("&Zoom");
    menuZoom_->setObjectName("mnuZoom");
    // Type 0 adds the value to the present zoom, while the levels below pass type 1 and give the
    // zoom itself: the 70% item passes 0.7.
    connect(addItem(menuZoom_, "mnuZoomIn", "Zoom In 10%"), &QAction::triggered, this,
            [this] { ZoomLibraryProcedure(0.1f, 0); });
    connect(addItem(menuZoom_, "mnuZoomOut", "Zoom Out 10%"), &QAction::triggered, this,
            [this] { ZoomLibraryProcedure(-0.1f, 0); });
    QMenu* levels = menuZoom_->addMenu("Zoom Level");
    levels->setObjectName("mnuZoomLevel");
    for (int level : kZoomLevels) {
        const std::string name = "mnuZoomLevel" + std::to_string(level);
        QAction* item = levels->addAction(QString::number(level) + "%");
        item->setObjectName(QString::fromStdString(name));
        actions_[name] = item;
        connect(item, &QAction::triggered, this,
                [this, level] { ZoomLibraryProcedure(static_cast<float>(level) / 100.0f, 1); });
    }

    menuDisplay_ = menuBar_->addMenu("&Display");
    menuDisplay_->setObjectName("mnuDisplay");
    QAction* all = addItem(menuDisplay_, "mnuAll", "Show Entire Library Normally", "Ctrl+N");
    QAction* categorized =
        addItem(menuDisplay_, "mnuAllCategorized", "Show Entire Library In Categories", "Ctrl+A");
    menuDisplay_->addSeparator();
    QAction* multiple =
        addItem(menuDisplay_, "mnuMultipleFilters", "Allow Multiple Selections From List Below");
    QAction* single =
        addItem(menuDisplay_, "mnuSingleFilter", "Allow Only Single Selections From List Below");
    menuDisplay_->addSeparator();
    // Qt flips a checkable item by itself on a click, before its triggered handler runs; the
    // handlers below set the marks again where a flip would be wrong.
    for (QAction* item : {all, categorized, multiple, single}) item->setCheckable(true);
    // One class filter: its menu item and the class type numbers it covers. Relays, Coils,
    // Solenoids covers three types, 7, 8 and 9, under a single item.
    struct ClassItem {
        const char* name;
        const char* caption;
        const char* shortcut;
        std::vector<int32_t> types;
    };
    const ClassItem classItems[] = {
        {"mnuMPClass", " Multi-Position Control Heads", "Ctrl+H", {19}},
        {"mnuPushbuttonClass", " Pushbutton Control Heads", "Ctrl+P", {14}},
        {"mnuContactClass", "Contacts", "Ctrl+C", {10}},
        {"mnuSwitchClass", "Switches", "Ctrl+S", {2}},
        {"mnuIndicatorClass", "Indicator Lights", "Ctrl+L", {4}},
        {"mnuHornClass", "Horn/Buzzers", "Ctrl+B", {3}},
        {"mnuRelayClass", "Relays, Coils, Solenoids", "Ctrl+R", {7, 8, 9}},
        {"mnuCounterClass", "Counters", "Ctrl+U", {20}},
        {"mnuMotorClass", "Motors", "Ctrl+M", {18}},
        {"mnuCommonPtClass", "Common Points", "Ctrl+O", {5}},
        {"mnuInactiveClass", "Inactive Symbols", "Ctrl+I", {1}},
        {"mnuMiscClass", "Miscellaneous", "Ctrl+E", {12, 13}}};
    for (const ClassItem& spec : classItems) {
        QAction* item = addItem(menuDisplay_, spec.name, spec.caption, spec.shortcut);
        item->setCheckable(true);
        // The item is kept with its type numbers, so a filter can be worked out from the checked
        // items without going back to this table.
        classItems_.emplace_back(item, spec.types);
        connect(item, &QAction::triggered, this, [this, item] { onFilterItem(item); });
    }
    connect(all, &QAction::triggered, this, [this, all] { onFilterItem(all); });
    connect(categorized, &QAction::triggered, this, [this, categorized] { onFilterItem(categorized); });
    // This item and the next act as a pair of which one is checked. Both marks are set outright,
    // because a click on the item already checked would otherwise clear it and leave neither. The
    // choice is only stored and announced; the list on show is not rebuilt here.
    connect(multiple, &QAction::triggered, this, [this, multiple, single] {
        settings_.MultipleFilters = 1;
        multiple->setChecked(true);
        single->setChecked(false);
        emit settingsChanged(settings_);
    });
    connect(single, &QAction::triggered, this, [this, multiple, single] {
        settings_.MultipleFilters = 0;
        single->setChecked(true);
        multiple->setChecked(false);
        emit settingsChanged(settings_);
    });
    // Shortcuts act while the window has the focus.
    addActions(menuDisplay_->actions());
    addActions(menuFile_->actions());
    addActions(menuEdit_->actions());
}

// Lays out the tool bar, the cell picture and the scroll bar, then connects them. Connections come
// last, so filling the boxes here sets off no load or zoom.
void SymbolLibraryWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    // The layout places the menu bar above its own contents and reserves the height for it.
    layout->setMenuBar(menuBar_);

    toolBar_ = new QWidget(this);
    toolBar_->setObjectName("picToolBar");
    toolBarGrid_ = new QGridLayout(toolBar_);
    toolBarGrid_->setContentsMargins(0, 2, 0, 2);
    toolBarGrid_->setHorizontalSpacing(4);
    toolBarGrid_->setVerticalSpacing(2);
    zoomOut_ = new QToolButton(toolBar_);
    zoomOut_->setObjectName("ZoomWindowOut");
    zoomOut_->setText("-");
    zoomOut_->setToolTip("Zoom Out");
    zoomIn_ = new QToolButton(toolBar_);
    zoomIn_->setObjectName("ZoomWindowIn");
    zoomIn_->setText("+");
    zoomIn_->setToolTip("Zoom In");
    zoomCombo_ = new QComboBox(toolBar_);
    zoomCombo_->setObjectName("ZoomPercentCombo");
    zoomCombo_->setToolTip("Zoom Level");
    for (int level : kZoomLevels) zoomCombo_->addItem(QString::number(level) + "%");
    TakeTypedZoom(*zoomCombo_);
    libraryLabel_ = new QLabel("Library:", toolBar_);
    libraries_ = new QComboBox(toolBar_);
    libraries_->setObjectName("lstLibraries");
    libraries_->setMinimumContentsLength(6);
    // The box asks for room for about six characters whatever it holds, so a long library name
    // cannot force the window wide. toolBarNeedsTwoRows therefore measures the text itself.
    libraries_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    selectionLabel_ = new QLabel("Selection:", toolBar_);
    selectionName_ = new QLabel(toolBar_);
    selectionName_->setObjectName("sspanel1(1)");
    selectionName_->setFrameShape(QFrame::Panel);
    selectionName_->setFrameShadow(QFrame::Sunken);
    selectionName_->setMinimumWidth(QFontMetrics(selectionName_->font()).horizontalAdvance("W") * 4);
    // With the width hint ignored, a long symbol name is cut off at the label's edge instead of
    // widening the window as the selection changes.
    selectionName_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    toolBarGrid_->addWidget(zoomOut_, 0, 0);
    toolBarGrid_->addWidget(zoomIn_, 0, 1);
    toolBarGrid_->addWidget(zoomCombo_, 0, 2);
    // Column 3 holds no widget; it is a small gap between the zoom controls and the library box.
    toolBarGrid_->setColumnMinimumWidth(3, 2);
    toolBarGrid_->addWidget(libraryLabel_, 0, 4);
    toolBarGrid_->addWidget(libraries_, 0, 5);
    toolBarGrid_->setColumnStretch(5, 1);
    // Puts the two selection widgets into the grid for the first time, on a single row;
    // resizeEvent moves them when the width is known.
    arrangeToolBar(false);
    layout->addWidget(toolBar_);

    auto* grid = new QHBoxLayout;
    grid->setSpacing(2);
    picture_ = new LibraryCellPicture(this);
    picture_->setObjectName("Picture1(0)");
    // At least one cell at full zoom stays in view, however small the window is made.
    picture_->setMinimumSize(kLibraryCellSizeAtFull, kLibraryCellSizeAtFull);
    picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName("VScroll1");
    scroll_->setFixedWidth(kLibraryScrollBarWidth);
    grid->addWidget(picture_, 1);
    grid->addWidget(scroll_);
    layout->addLayout(grid, 1);

    connect(zoomIn_, &QToolButton::clicked, this, [this] { ZoomLibraryProcedure(0.1f, 0); });
    connect(zoomOut_, &QToolButton::clicked, this, [this] { ZoomLibraryProcedure(-0.1f, 0); });
    connect(zoomCombo_, &QComboBox::activated, this, [this](int item) {
        // The flag is up while the program itself sets the box, so that only a choice by the user
        // starts a zoom. Item 3, for example, is 70 in the table and asks for 0.7.
        if (zoomComboByProgram_ || item < 0) return;
        ZoomLibraryProcedure(static_cast<float>(kZoomLevels[item]) / 100.0f, 1);
    });
    libraries_->view()->installEventFilter(this);
    connect(libraries_, &QComboBox::activated, this, [this](int item) {
        if (librariesByProgram_ || item < 0) return;
        // The list shows UTF-8 text, but a library is looked up by its stored 8-bit description,
        // so the text is trimmed and converted back first.
        LoadLibraryProcedure(utf8ToCp1252(TrimRightBlanks(libraries_->itemText(item).toStdString())));
    });
    connect(scroll_, &QScrollBar::valueChanged, this, &SymbolLibraryWindow::onScroll);
    connect(picture_, &LibraryCellPicture::resized, this, &SymbolLibraryWindow::redrawAll);
    connect(picture_, &LibraryCellPicture::pressed, this, &SymbolLibraryWindow::onPressed);
    connect(picture_, &LibraryCellPicture::moved, this, &SymbolLibraryWindow::onMoved);
    connect(picture_, &LibraryCellPicture::released, this, &SymbolLibraryWindow::onReleased);
    connect(picture_, &LibraryCellPicture::doubleClicked, this,
            [this](int, int) { SymbolLibraryMenuEditSelect(0); });
    connect(picture_, &LibraryCellPicture::wheelTurned, this, [this](int notches) {
        // The wheel does nothing while a mouse button is down, so the cells do not move under a
        // drag in progress.
        if (!scroll_->isEnabled() || QApplication::mouseButtons() != Qt::NoButton) return;
        // One notch is one row, and a positive notch goes up: from row 2, three notches give -1,
        // which is held at 0. The drawing follows from the scroll bar's own signal.
        scroll_->setValue(std::clamp(scroll_->value() - notches, 0, scroll_->maximum()));
    });
}

// Turns on or off what needs a loaded library. The File menu is left out on purpose of this list:
// LoadLibraryProcedure handles it separately and keeps it usable after a failed load.
void SymbolLibraryWindow::setLoadedMenus(bool enabled) {
    for (QMenu* menu : {menuEdit_, menuView_, menuZoom_, menuDisplay_}) menu->setEnabled(enabled);
    zoomCombo_->setEnabled(enabled);
    // Enabling still respects the zoom limits: at 100% Zoom In stays off, and at 20% or below Zoom
    // Out does.
    zoomIn_->setEnabled(enabled && settings_.Zoom < 1.0f);
    zoomOut_->setEnabled(enabled && settings_.Zoom > 0.2f);
}

std::filesystem::path SymbolLibraryWindow::libraryPath() const {
    // Needs a file name in the settings; with an empty one the result would stand for the folder,
    // which is why the load tests the name first.
    return LibraryInUse(settings_.LibraryFolder / settings_.LibraryFileName);
}

// Looks a symbol up by its number, counted from 1, and gives null for 0 (no selection) or a number
// past the end. The test against index_.size() matters when count_ and index_ are briefly out of
// step, as while a load replaces them.
const LibraryIndexEntry* SymbolLibraryWindow::entryOf(int32_t symbol) const {
    if (symbol < 1 || symbol > count_ || symbol >= static_cast<int32_t>(index_.size())) return nullptr;
    return &index_[static_cast<size_t>(symbol)];
}

// Gives the colour of a cell's frame: black when class colours are off, the symbol is unknown or
// its class type lies outside 1 to 20. The palette number is held to 0 to 15, so an odd class
// setting cannot read past the palette.
int32_t SymbolLibraryWindow::classColour(int32_t symbol) const {
    if (!settings_.ClassColors) return 0x000000;
    const LibraryIndexEntry* entry = entryOf(symbol);
    if (!entry || entry->ClassType < 1 || entry->ClassType > 20) return 0x000000;
    const int32_t index = context_.ClassTypes[static_cast<size_t>(entry->ClassType)].BackColor;
    return context_.Palette[static_cast<size_t>(std::clamp(index, 0, 15))];
}

bool SymbolLibraryWindow::IsTrashCan() const {
    // The name is put in upper case before comparing, so the case used in the file name makes no
    // difference.
    return !settings_.LibraryFileName.empty() &&
           UpperAscii(settings_.LibraryFileName) == kTrashCanFileName;
}

// ---- Start-up, loading and clearing ----------------------------------------

// The libraries are listed by their descriptions as shown; the window keeps
// a description as the library stores it (8-bit).
void SymbolLibraryWindow::fillLibraryList(bool warnDuplicates, bool tellLater) {
    // Rebuilds the box from the folder and leaves no item chosen, so a caller that wants the
    // current library marked must choose it again afterwards, as relistLibraries does.
    const LibraryFolderListing listing = ReadLibraryFolder(settings_.LibraryFolder, warnDuplicates);
    QStringList items;
    for (const LibraryListItem& item : listing.Items)
        items << QString::fromStdString(FormatLibraryListItem(item, 2, 0, {}));
    items.sort();
    // Marks the changes below as the program's own, so they are not taken for a choice by the
    // user, which would load a library.
    librariesByProgram_ = true;
    libraries_->clear();
    libraries_->addItems(items);
    libraries_->setCurrentIndex(-1);
    librariesByProgram_ = false;
    // The constructor also comes through here by way of ClearLibrary; files left out at that point
    // are passed over and are recorded by the listing Startup makes.
    if (!startedUp_) return;
    leftOut_.listed(listing.LeftOut);
    // While the window is hidden the news stays in leftOut_, and showEvent tells it.
    if (!isVisible()) return;
    // A queued call shows the message after the present work has returned to the event loop, so no
    // message box opens in the middle of it.
    if (tellLater)
        QMetaObject::invokeMethod(this, &SymbolLibraryWindow::tellLeftOutLibraries, Qt::QueuedConnection);
    else
        tellLeftOutLibraries();
}

void SymbolLibraryWindow::chooseInList(const std::string& description) {
    // The description goes through the same conversion as the text shown in the list. One that is
    // not listed gives -1, which leaves the box without a choice.
    const int item = libraries_->findText(QString::fromStdString(cp1252ToUtf8(TrimRightBlanks(description))));
    librariesByProgram_ = true;
    libraries_->setCurrentIndex(item);
    librariesByProgram_ = false;
}

// Refills the list after a change in the folder without touching the loaded library, then marks
// that library again, since refilling drops the choice.
void SymbolLibraryWindow::relistLibraries() {
    fillLibraryList(false, true);
    if (!settings_.LibraryFileName.empty()) chooseInList(settings_.LibraryDescription);
}

// A file that cannot be read is left out of the list, which would otherwise
// lose it without a word; the rest of the list stands as it is.
void SymbolLibraryWindow::tellLeftOutLibraries() {
    if (const std::string text = leftOut_.takeNews(); !text.empty())
        ShowMessage(text, mb::kOk | mb::kIconExclamation);
}

// Shows a progress window that lives as long as the caller keeps the returned pointer. It listens
// to progressReported, so the loading code needs no reference to it, and Qt drops the connection
// when it is destroyed.
std::unique_ptr<LibraryProgress> SymbolLibraryWindow::showProgress(const char* caption, int32_t barColour) {
    // The main window owns this one; standing alone, the window is its own form.
    QWidget* form = parentWidget() ? parentWidget()->window() : this;
    auto progress = std::make_unique<LibraryProgress>(QString::fromLatin1(caption), 0, barColour, form);
    connect(this, &SymbolLibraryWindow::progressReported, progress.get(), &LibraryProgress::Report);
    progress->Show();
    return progress;
}

// Brings the window to life after construction: lists the libraries, sets the menu marks from the
// settings and reloads the saved library. startedUp_ is set first, because the listing right after
// it records left-out files only once it is set.
void SymbolLibraryWindow::Startup() {
    startedUp_ = true;
    fillLibraryList(true);
    SetLibraryZoomPercentComboBox();
    SetMenuCheckboxesByDisplayFilterValue(settings_.DisplayFilter);
    actions_["mnuMultipleFilters"]->setChecked(settings_.MultipleFilters == 1);
    actions_["mnuSingleFilter"]->setChecked(settings_.MultipleFilters != 1);
    redrawPending_ = true;
    // Works out the geometry and scroll range for the empty grid before a library is loaded into
    // it.
    CheckForUpdate();
    const std::string saved = TrimRightBlanks(settings_.LibraryDescription);
    if (!saved.empty()) {
        const int item = libraries_->findText(QString::fromStdString(cp1252ToUtf8(saved)));
        if (item >= 0) {
            librariesByProgram_ = true;
            libraries_->setCurrentIndex(item);
            librariesByProgram_ = false;
        }
        // Runs even when the saved description is not in the list, so the user is told that the
        // library cannot be found.
        LoadLibraryProcedure(saved);
        // Type -1 applies the saved zoom although it equals the current one; a plain change to the
        // same value would return before the cells are laid out and snapped.
        ZoomLibraryProcedure(settings_.Zoom, -1);
    }
    SetFormCaption();
}

// Replaces the library on show with the one of this description, given in its 8-bit form. Finding
// the file, showing progress, reading and choosing the first symbol happen here, while
// LoadLibraryInSymbolLibrary does the reading itself. The outcome, good or bad, is announced
// through settingsChanged.
void SymbolLibraryWindow::LoadLibraryProcedure(const std::string& description) {
    QCoreApplication::processEvents();
    // Override cursors stack up, so each way out of this function has to restore exactly one, or
    // the wait cursor would stay.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResetCopySelections();
    settings_.LibraryDescription = description;
    settings_.LibraryFileName = FindLibraryFileByDescription(description, settings_.LibraryFolder);
    if (settings_.LibraryFileName.empty()) {
        ShowMessage("The library '" + cp1252ToUtf8(UpperAscii(description)) + "' cannot be found.",
                    mb::kOk | mb::kIconExclamation);
        // Also blanks the file name and description, so the settings announced below name no
        // library.
        ClearLibrary();
        QApplication::restoreOverrideCursor();
        emit settingsChanged(settings_);
        return;
    }
    // Up before the window lets go of the library shown: while it comes
    // up, the window still shows that one whole, its controls as they were
    // (their disabling, painted then, would be painted again at the end).
    std::unique_ptr<LibraryProgress> progress = showProgress(kLoadingLibraryCaption, 3);
    menuFile_->setEnabled(false);
    // The controls are off during the load so that no command works on a library that is only half
    // replaced.
    setLoadedMenus(false);
    libraries_->setEnabled(false);
    scroll_->setEnabled(false);
    scrollByProgram_ = true;
    scroll_->setValue(0);
    scrollByProgram_ = false;
    // First 0 and last -1 is the mark of an empty view: nothing is drawn, and the load takes it as
    // the sign to start at the top.
    view_.FirstShown = 0;
    view_.LastShown = -1;
    selection_[0] = 0;
    emit progressReported(kLoadingLibraryCaption, 0);
    if (LoadLibraryInSymbolLibrary(0, 100) == 0) {
        menuFile_->setEnabled(true);
        setLoadedMenus(true);
        // Size 1 means only the filler slot, when the library is empty or the filter lets nothing
        // through; then there is no first symbol to choose.
        if (display_.size() > 1) setCurrentLibrarySymbol(1, display_[1]);
    } else {
        // The failed load has already cleared the window and switched the other menus off; only
        // File comes back, so another library can still be made or the path changed.
        menuFile_->setEnabled(true);
    }
    progress.reset();
    QApplication::restoreOverrideCursor();
    libraries_->setEnabled(true);
    // Uses the parameter, not the setting: after a failure ClearLibrary has emptied the setting
    // and refilled the list without a choice.
    chooseInList(description);
    picture_->update();
    emit settingsChanged(settings_);
}

// Reads the library named in the settings and draws it, returning 0, or -1 after telling the user
// and clearing the window. The two percentages give the stretch of the progress bar this load may
// fill, so it can be one part of a longer job. The view and selection are not reset here, so a
// reload can keep its place.
int32_t SymbolLibraryWindow::LoadLibraryInSymbolLibrary(int32_t startPercent, int32_t totalPercent) {
    // Slot 0 is a filler, which lets a symbol's number serve directly as its index.
    index_.assign(1, LibraryIndexEntry{});
    count_ = 0;
    pictures_ = LibraryPictures{};
    display_.assign(1, 0);
    const std::string description = settings_.LibraryDescription;
    const auto fail = [this] {
        ClearLibrary();
        return -1;
    };
    const auto readError = [&](const std::string& why = {}) {
        ShowMessage("Error reading the library [" + cp1252ToUtf8(description) + "]." +
                        (why.empty() ? "" : "\r\r" + why),
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return fail();
    };
    // Having no library chosen is not an error: the lists stay empty and the result is 0.
    if (settings_.LibraryFileName.empty()) {
        SetFormCaption();
        return 0;
    }
    const std::filesystem::path path = libraryPath();
    // There, but no library to read: told what the name holds, a link to a
    // file that does not exist too, or the link that the rule of links
    // keeps the read from.
    std::string why;
    const int32_t problem = LibraryReadProblem(path, why);
    // Told here, the file is not told again as left out of the list.
    if (!why.empty()) leftOut_.toldElsewhere(path);
    // A missing file gets its own wording; any other problem that comes with a reason is shown as
    // a read error further down. A problem without a reason goes on to the open below.
    if (problem == kErrFileNotFound || problem == kErrPathNotFound) {
        ShowMessage("The library " + cp1252ToUtf8(UpperAscii(description)) + " cannot be found." +
                        (why.empty() ? "" : "\r\r" + why),
                    mb::kOk | mb::kIconExclamation);
        return fail();
    }
    if (!why.empty()) {
        ShowMessage("Error reading the library [" + cp1252ToUtf8(description) + "].\r\r" + why,
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return fail();
    }
    // Checked before the session is opened, so a file from a newer program is described as newer
    // rather than as damaged.
    if (LibraryHeaderVersion(path) > kLibraryFileVersion) {
        ShowMessage("The library you are trying to load was created with a version of The "
                    "Quellorvane program that is newer than the one that you are currently running "
                    "and cannot be loaded. You will need to upgrade to a newer version of The "
                    "Quellorvane program before you can load this library.",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return fail();
    }
    std::unique_ptr<LibrarySession> session;
    LibraryReadRefusal refusal;
    const LibraryOpenStatus status = LibrarySession::OpenForReading(path, session, &refusal);
    // A file whose contents are not a valid library gets its own report; the remaining failures
    // share the read error message.
    if (status == LibraryOpenStatus::Invalid) {
        ReportInvalidLibrary(path);
        return fail();
    }
    // Why, where its lock finds no room.
    if (status != LibraryOpenStatus::Ok) return readError(refusal.Why);
    int32_t count = 0, error = 0;
    ReadLibraryIndex(session->file(), index_, count, error);
    if (error != 0 || count < 0) return readError();
    // Set only after the index has been read without error, so count_ does not speak for entries
    // that failed to arrive.
    count_ = count;
    // Passes percentages on as a signal; when no progress window is connected they simply go
    // nowhere.
    const ProgressReport progress = [this](int32_t percent) {
        emit progressReported(kLoadingLibraryCaption, percent);
    };
    // Pictures take three quarters of the stretch and the fill count the rest. For 0 and 100 the
    // pictures span 75, and the fill starts at 76 with a span of 24, which ends at 100.
    const auto pictureSpan = static_cast<int32_t>(std::nearbyint(totalPercent * 0.75));
    if (!LoadLibraryPictures(session->file(), index_, count_, pictures_, startPercent, pictureSpan,
                             progress))
        return readError();
    // Must come before the drawing below, which reads picture data from the engine's array and not
    // from pictures_.
    StoreLibraryPicturesInEngine(pictures_);
    // From here on, a grid position is turned into a symbol number through display_; with a filter
    // on, the two differ.
    display_ = BuildLibraryDisplayList(index_, count_, settings_.DisplayFilter);
    const auto m = static_cast<int32_t>(display_.size()) - 1;
    // The scroll range is worked out from the cells across and down, so these have to be current
    // first.
    recomputeGeometry();
    if (m == 0) {
        // Nothing to show, because the library is empty or the filter matches none of it: the view
        // goes back to its empty mark and no symbol is current.
        view_.FirstShown = 0;
        view_.LastShown = -1;
        selection_[0] = 0;
    } else if (view_.FirstShown == 0) {
        // Reached when the view was reset before the load, which then starts at the top. With a
        // position already set, a reload leaves the view and the current symbol alone.
        view_.FirstShown = 1;
        selection_[0] = display_[1];
    }
    setLibraryScrollRange();
    // A current symbol the library no longer holds gives way to the last
    // one in view.
    if (selection_[0] > count_)
        selection_[0] = m > 0 ? display_[static_cast<size_t>(std::clamp(view_.LastShown, 1, m))] : 0;
    picture_->clear(context_.Background);
    drawLibraryRows(1, view_.CellsHigh);
    DisplaySymbolName();
    actions_["mnuFileNewSymbol"]->setEnabled(true);
    const auto fillBase = static_cast<int32_t>(std::nearbyint(startPercent + 0.75 * totalPercent + 1));
    const auto fillSpan =
        static_cast<int32_t>(std::nearbyint(totalPercent - (0.75 * totalPercent + 1)));
    // The cells are drawn into the picture before this step, as the fill is needed only for the
    // caption.
    int32_t percent = 0;
    GetLibraryFill(session->file(), percent, startPercent >= 0 ? fillBase : -1, fillSpan, error,
                   progress);
    // Even this late an error empties the window again, taking back the index and pictures already
    // loaded.
    if (error != 0) return readError();
    // What the window needs is in memory by now, so the session ends here and does not last
    // through the repaint.
    session.reset();
    percentFull_ = percent;
    SetFormCaption();
    picture_->update();
    return 0;
}

// Puts the window in its state without a library: file name and description blank, lists down to
// their filler slot, scroll bar and menus off. Folder, zoom and filter settings stay. It does not
// emit settingsChanged, which is left to the caller.
void SymbolLibraryWindow::ClearLibrary() {
    fillLibraryList(false);
    settings_.LibraryFileName.clear();
    settings_.LibraryDescription.clear();
    count_ = 0;
    display_.assign(1, 0);
    selection_.assign(1, 0);
    index_.assign(1, LibraryIndexEntry{});
    pictures_ = LibraryPictures{};
    // The engine keeps its own picture array, so it is sized down along with pictures_.
    SIZELIBPICDATAARRAY(0);
    percentFull_ = 0;
    multiSelect_ = false;
    view_.FirstShown = 0;
    view_.LastShown = -1;
    timer1_->stop();
    scrollByProgram_ = true;
    scroll_->setValue(0);
    scrollByProgram_ = false;
    scroll_->setEnabled(false);
    setLoadedMenus(false);
    picture_->clear(context_.Background);
    picture_->update();
    // With no current symbol this blanks the name and announces an empty pick, so listeners let go
    // of the old symbol.
    DisplaySymbolName();
    SetFormCaption();
}

// ---- Geometry, drawing and scrolling ---------------------------------------

void SymbolLibraryWindow::recomputeGeometry() {
    // Cell size follows from the zoom, and the cells across and down from that size and the
    // picture's. Call this after either has changed and before the scroll range or any drawing;
    // the space left over is not used here.
    view_.Box = LibraryCellSize(settings_.Zoom);
    int32_t remainder = 0;
    view_.Across = CalcLibCellWide(picture_->width(), static_cast<float>(view_.Box), remainder);
    view_.CellsHigh = CalcLibCellsHigh(picture_->height(), view_.Box, remainder);
}

// Fits the scroll bar to the display list and the present geometry, where one step is one row. The
// view is snapped to whole rows first, because the bar's value is taken from it.
void SymbolLibraryWindow::setLibraryScrollRange() {
    const auto m = static_cast<int32_t>(display_.size()) - 1;
    view_.SnapToRows(m);
    const int32_t max = view_.ScrollMax(m);
    scrollByProgram_ = true;
    if (max >= 0) {
        // Off while the range changes; together with scrollByProgram_ this keeps onScroll from
        // acting on values that are still being set.
        scroll_->setEnabled(false);
        scroll_->setRange(0, max);
        scroll_->setSingleStep(1);
        scroll_->setPageStep(1);
        scroll_->setValue(view_.ScrollValue());
        scroll_->setEnabled(true);
    } else {
        // A negative maximum means there is nowhere to scroll, so the bar is left disabled.
        scroll_->setRange(0, 0);
        scroll_->setEnabled(false);
    }
    scrollByProgram_ = false;
}

void SymbolLibraryWindow::clearLibraryRows(int32_t firstRow, int32_t lastRow) {
    const int32_t box = view_.Box;
    // Rows count from 1 within the view: with 40-pixel cells, row 2 runs from y 40 to 79. A first
    // row past the last clears nothing.
    for (int32_t r = firstRow; r <= lastRow; ++r)
        picture_->fillRect(0, (r - 1) * box, view_.Across * box - 1, r * box - 1, context_.Background);
}

// Draws the given rows of the view, counted from 1, with frames, pictures and selection marks. The
// area has to be cleared beforehand, as redrawAll and onScroll do, because this adds to what is
// there and inverts selected cells.
void SymbolLibraryWindow::drawLibraryRows(int32_t firstRow, int32_t lastRow) {
    if (view_.FirstShown <= 0) return;
    const auto m = static_cast<int32_t>(display_.size()) - 1;
    const int32_t box = view_.Box;
    // A picture's side is 31 pixels at full zoom; at 80% that is 24.8, rounded to 25, and half of
    // it is used to centre the picture in its cell.
    const auto s = static_cast<int32_t>(std::nearbyint(31.0f * settings_.Zoom));
    for (int32_t r = firstRow; r <= lastRow; ++r) {
        bool past = false;
        for (int32_t c = 1; c <= view_.Across; ++c) {
            // Turns row and column into a list position: with 21 shown first and 10 cells across,
            // row 2, column 3 is 21 + 10 + 3 - 1 = 33.
            const int32_t p = view_.FirstShown + (r - 1) * view_.Across + c - 1;
            if (p > m) {
                past = true;
                break;
            }
            const int32_t symbol = display_[static_cast<size_t>(p)];
            const int32_t x = (c - 1) * box, y = (r - 1) * box;
            picture_->frameRect(x + 1, y + 1, x + box - 2, y + box - 2, classColour(symbol), 1);
            // A symbol without a picture entry still gets its frame, but nothing inside it.
            if (symbol < static_cast<int32_t>(pictures_.Symbols.size()))
                DrawLibraryPicture(picture_->dc(), GETLIBPICDATAARRAYPTR(),
                                   pictures_.Symbols[static_cast<size_t>(symbol)],
                                   x + box / 2 - s / 2, y + box / 2 - s / 2, settings_.Zoom);
            // The search skips slot 0, which is the current symbol and not part of the multiple
            // selection.
            if (multiSelect_ &&
                std::find(selection_.begin() + 1, selection_.end(), symbol) != selection_.end())
                invertLibraryCellMark(p);
        }
        if (past) break;
    }
    // Drawn after the rows so that the sunken frame lies over the cell's own. It is drawn whenever
    // the current cell is in view, even if its row was not among those asked for.
    const int32_t current = GetLibraryDisplayIndexFromArrayIndex(selection_[0]);
    if (current >= view_.FirstShown && current <= view_.LastShown) drawCurrentCellMark(true, current);
}

// Draws or removes the sunken frame of the current cell. A cell out of view draws nothing, but the
// name is still refreshed and the pick announced; a position of 0 or less does nothing at all.
void SymbolLibraryWindow::drawCurrentCellMark(bool on, int32_t position) {
    if (position <= 0) return;
    int32_t x = 0, y = 0;
    if (view_.CellCorner(position, x, y)) {
        const int32_t box = view_.Box;
        if (on) {
            picture_->sunkenFrame(x, y + 1, x + box - 1, y + box - 1);
        } else {
            // A border three pixels wide in the background colour wipes out the sunken frame, and
            // with it the class frame, which is then drawn again.
            picture_->frameRect(x, y + 1, x + box - 1, y + box - 1, context_.Background, 3);
            picture_->frameRect(x + 1, y + 1, x + box - 2, y + box - 2,
                                classColour(display_[static_cast<size_t>(position)]), 1);
        }
    }
    DisplaySymbolName();
}

void SymbolLibraryWindow::invertLibraryCellMark(int32_t position) {
    int32_t x = 0, y = 0;
    if (!view_.CellCorner(position, x, y)) return;
    // Inverting twice brings the cell back, so the same call sets the mark and takes it off; the
    // caller has to know which of the two it is doing.
    picture_->invertRect(x + 1, y + 1, x + view_.Box - 2, y + view_.Box - 2);
}

// Repaints the cells with the geometry as it stands. After a change of zoom or size,
// recomputeGeometry and setLibraryScrollRange have to run first.
void SymbolLibraryWindow::redrawAll() {
    picture_->clear(context_.Background);
    drawLibraryRows(1, view_.CellsHigh);
    picture_->update();
}

// Shows the current symbol's name and announces the pick, also when there is none. Drawing the
// current mark calls this too, so listeners may hear of the same symbol several times.
void SymbolLibraryWindow::DisplaySymbolName() {
    const LibraryIndexEntry* entry = entryOf(selection_[0]);
    selectionName_->setText(entry ? QString::fromStdString(cp1252ToUtf8(entry->Name)) : QString());
    emit currentSymbolChanged(CurrentPick());
}

void SymbolLibraryWindow::SetFormCaption() {
    setWindowTitle(QString::fromStdString(
        LibraryWindowCaption(settings_.LibraryFileName, settings_.LibraryDescription, percentFull_)));
}

void SymbolLibraryWindow::SetLibraryZoomPercentComboBox() {
    // Rounding is needed because a zoom such as 0.7 is not exact as a float and could fall just
    // under 70. A percentage that is not in the box gives -1, and no item is chosen.
    const int percent = static_cast<int>(std::nearbyint(settings_.Zoom * 100.0f));
    zoomComboByProgram_ = true;
    zoomCombo_->setCurrentIndex(zoomCombo_->findText(QString::number(percent) + "%"));
    zoomComboByProgram_ = false;
}

// Carries out a redraw that was put off, in the order the drawing depends on: geometry, scroll
// range, cells. Without one pending it costs nothing.
void SymbolLibraryWindow::CheckForUpdate() {
    if (!redrawPending_) return;
    redrawPending_ = false;
    recomputeGeometry();
    setLibraryScrollRange();
    redrawAll();
}

// Changes the zoom, by a step for type 0 or to a given value for the other types, within the
// limits of LimitLibraryZoom. Returns the zoom before, or 0 when nothing changed; type -1 goes
// through with the layout even at the same zoom.
float SymbolLibraryWindow::ZoomLibraryProcedure(float value, int32_t valueType) {
    const ZoomStep step = LimitLibraryZoom(valueType == 0 ? settings_.Zoom + value : value);
    // Set before the early return, so the buttons match the limits even when the zoom stays as it
    // is.
    zoomIn_->setEnabled(step.InEnabled);
    zoomOut_->setEnabled(step.OutEnabled);
    if (valueType != -1 && step.Zoom == settings_.Zoom) return 0.0f;
    const float previous = settings_.Zoom;
    settings_.Zoom = step.Zoom;
    SetLibraryZoomPercentComboBox();
    recomputeGeometry();
    setLibraryScrollRange();
    redrawAll();
    // Comes last, since it fits the window to the cell size just worked out.
    snapToCells();
    emit settingsChanged(settings_);
    return previous;
}

// Moves the view to the row the user scrolled to. For a short way the pixels still valid are
// shifted and only the uncovered rows are drawn; a jump of a page or more redraws everything.
void SymbolLibraryWindow::onScroll(int value) {
    if (scrollByProgram_ || !scroll_->isEnabled()) return;
    // The cell under the pointer is about to change, so a tip on show would describe the wrong
    // symbol.
    toolTip_->hide();
    timer1_->setInterval(100);
    const auto m = static_cast<int32_t>(display_.size()) - 1;
    const int32_t old = view_.FirstShown;
    view_.ScrollTo(value, m);
    const int32_t distance = std::abs(view_.FirstShown - old);
    const int32_t page = view_.Across * view_.CellsHigh;
    const int32_t box = view_.Box;
    // With 10 across and 5 down a page is 50 positions; going from 1 to 21 is 20, so two rows
    // move. A distance below the page also means that Across is not 0, which the division needs.
    if (distance < page && old > 0) {
        const int32_t k = distance / view_.Across;
        const int32_t width = view_.Across * box;
        if (view_.FirstShown > old) {
            // Moving on by two rows of five shifts the lower three up, then rows 4 and 5 are
            // cleared and drawn.
            picture_->scrollRows(k * box, (view_.CellsHigh - k) * box, width, -k * box);
            clearLibraryRows(view_.CellsHigh - k + 1, view_.CellsHigh);
            drawLibraryRows(view_.CellsHigh - k + 1, view_.CellsHigh);
        } else {
            // Moving back shifts the upper rows down by k, which leaves the first k rows to fill.
            picture_->scrollRows(0, (view_.CellsHigh - k) * box, width, k * box);
            clearLibraryRows(1, k);
            drawLibraryRows(1, k);
        }
        picture_->update();
    } else {
        redrawAll();
    }
}

void SymbolLibraryWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A change of tool bar rows changes the picture's height: the layout
    // settles it now, before the snap to whole cells measures the picture.
    if (arrangeToolBar(toolBarNeedsTwoRows())) {
        toolBarGrid_->activate();
        toolBar_->updateGeometry();
        layout()->activate();
    }
    // The tool bar gives way when less than one row would fit.
    toolBar_->setVisible(height() > view_.Box + toolBar_->sizeHint().height() + menuBar_->height() + 6);
    // The snap waits until this resize is over. Resizes made by snapToCells itself are left out,
    // or each snap would ask for another.
    if (!snapping_) QTimer::singleShot(0, this, &SymbolLibraryWindow::snapToCells);
    const int32_t across = view_.Across, high = view_.CellsHigh;
    recomputeGeometry();
    // Only noted here, for CheckForUpdate to act on; the picture's own resized signal brings a
    // redraw as well.
    if (view_.Across != across || view_.CellsHigh != high) redrawPending_ = true;
    emit placementChanged(geometry());
}

void SymbolLibraryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Left until after the show, because snapToCells does nothing while the window is hidden and
    // needs a settled layout to measure.
    QTimer::singleShot(0, this, &SymbolLibraryWindow::snapToCells);
    // Filled while hidden: told once the window is in sight, after the show.
    if (leftOut_.hasNews())
        QMetaObject::invokeMethod(this, &SymbolLibraryWindow::tellLeftOutLibraries, Qt::QueuedConnection);
}

void SymbolLibraryWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    emit placementChanged(geometry());
}

bool SymbolLibraryWindow::toolBarNeedsTwoRows() const {
    // One row holds the zoom controls, the library and the selection when
    // their texts fit whole; a narrower window puts the selection below.
    const QFontMetrics fm(font());
    // Measures the library name now chosen plus 40 pixels for the rest of the box, since the box's
    // own size hint does not follow its text.
    const int combo = fm.horizontalAdvance(libraries_->currentText()) + 40;
    const int name = fm.horizontalAdvance(QString(12, QLatin1Char('W')));
    const int spacing = toolBarGrid_->horizontalSpacing();
    // The single row uses columns 0 to 8, hence eight gaps between them, and 8 pixels are added as
    // a margin.
    const int needed = zoomOut_->sizeHint().width() + zoomIn_->sizeHint().width() + zoomCombo_->sizeHint().width() +
                       libraryLabel_->sizeHint().width() + combo + selectionLabel_->sizeHint().width() + name +
                       8 * spacing + 8;
    return width() < needed;
}

// Places the selection label and name beside the library box or below it. Returns true only when
// something moved, which tells resizeEvent to settle the layout again.
bool SymbolLibraryWindow::arrangeToolBar(bool twoRows) {
    // The second test lets the first call through: one row may already be the state on record, but
    // the widgets are not in the grid yet.
    if (twoRows == toolBarTwoRows_ && toolBarGrid_->indexOf(selectionLabel_) >= 0) return false;
    toolBarTwoRows_ = twoRows;
    toolBarGrid_->removeWidget(selectionLabel_);
    toolBarGrid_->removeWidget(selectionName_);
    if (twoRows) {
        toolBarGrid_->addWidget(selectionLabel_, 1, 4);
        toolBarGrid_->addWidget(selectionName_, 1, 5);
        toolBarGrid_->setColumnMinimumWidth(6, 0);
        // Column 8 is empty with two rows; without stretch it takes no width from the library box.
        toolBarGrid_->setColumnStretch(8, 0);
    } else {
        toolBarGrid_->setColumnMinimumWidth(6, 2);
        toolBarGrid_->addWidget(selectionLabel_, 0, 7);
        toolBarGrid_->addWidget(selectionName_, 0, 8);
        toolBarGrid_->setColumnStretch(8, 1);
    }
    return true;
}

void SymbolLibraryWindow::snapToCells() {
    // The cell picture holds whole cells: the window grows or shrinks to the
    // nearest size that leaves no partial column or row, measured on the
    // settled layout. A hidden window's layout leaves its tool bar out and
    // would lose a row at each start: it snaps when it is shown.
    if (!isVisible()) return;
    layout()->activate();
    // Guards the divisions below against a cell size of 0.
    const int box = std::max(1, view_.Box);
    // What the window needs besides the picture; adding whole cells to it gives the target size.
    const QSize chrome = size() - picture_->size();
    const QSize least = minimumSizeHint();
    // Rounds the width down to whole cells but not below the layout's minimum, which is rounded
    // up: 50 pixels needed with 40-pixel cells makes 2. A target under the minimum could not be
    // reached.
    const int across = std::max({1, picture_->width() / box, (least.width() - chrome.width() + box - 1) / box});
    const int rows = std::max(1, picture_->height() / box);
    const QSize target(chrome.width() + across * box, chrome.height() + rows * box);
    // Already an exact fit, so the chain of resize and snap ends here.
    if (target == size()) return;
    snapping_ = true;
    resize(target);
    snapping_ = false;
}

// Gives the middle of a cell in the picture's own coordinates, or (-1, -1) when the position is
// not in view.
QPoint SymbolLibraryWindow::CellCentre(int32_t position) const {
    int32_t x = 0, y = 0;
    if (!view_.CellCorner(position, x, y)) return {-1, -1};
    return {x + view_.Box / 2, y + view_.Box / 2};
}

// Collects what others need to use the current symbol: its library, name, class and picture items.
// Without a valid current symbol the pick is returned empty. index_ and pictures_ must belong to
// the same library, since one symbol number is used in both.
LibraryPick SymbolLibraryWindow::CurrentPick() const {
    LibraryPick pick;
    const LibraryIndexEntry* entry = entryOf(selection_[0]);
    if (!entry) return pick;
    pick.LibraryPath = libraryPath();
    pick.LibraryDescription = settings_.LibraryDescription;
    pick.Symbol = selection_[0];
    pick.Name = entry->Name;
    pick.ClassType = entry->ClassType;
    pick.Class = entry->Class;
    const PictureRange range = pictures_.Symbols[static_cast<size_t>(selection_[0])];
    // First and Last are both included; a Last below First adds no items.
    for (int32_t i = range.First; i <= range.Last; ++i)
        pick.Picture.push_back(pictures_.Items[static_cast<size_t>(i)]);
    return pick;
}

void SymbolLibraryWindow::closeEvent(QCloseEvent* event) {
    // The close box only hides the window; it lives as long as the program.
    if (event->spontaneous()) {
        // A close that comes from the window system is refused and passed on as a request to hide,
        // after the copy selections are reset. A close() made by the program itself takes the
        // normal way below.
        event->ignore();
        ResetCopySelections();
        emit visibilityRequested(false);
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace qv::app
