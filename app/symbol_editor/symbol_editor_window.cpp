/*
 * Builds the symbol editor's dialog, fills it for a new symbol or one read from a library, and
 * draws the edited frame. The constructor creates the widgets, then the menus, then runs the
 * set-up, which needs both. Tool bar, menu bar and popup send numeric codes to the same two
 * command handlers, so a code must mean the same in each place. Drawing starts from the objects in
 * model_: they are painted into the small one-to-one picture, and the large grid is then rendered
 * from that picture's pixels. A set-up that cannot load its data stops early and leaves
 * loadFailed_ set.
 */
#include "app/symbol_editor/symbol_editor_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "app/core/util/fixed_text.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/window_utils.h"
#include "app/symbol_editor/editor_canvas.h"
#include "app/symbol_editor/editor_icons.h"
#include "app/symbol_editor/editor_names.h"
#include "app/symbol_editor/editor_pictures.h"
#include "app/symbol_editor/editor_symbol_file.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kRulerSize = 344;
constexpr int32_t kRulerColour = QBColor(3);  // dark cyan
constexpr int32_t kPaletteWidth = 26;
constexpr int32_t kPaletteHeight = 342;
constexpr int32_t kMarkSize = 12;

// Indexed by tool number, the same number that picks the icon, the button id and the argument of
// SelectTool, so the order here must not change on its own.
const char* const kToolTips[11] = {"Pointer",          "Dot",
                                   "Line",             "Rectangle",
                                   "Filled Rectangle", "Circle",
                                   "Filled Circle",    "Arc",
                                   "Rounded Rectangle", "Filled Rounded Rectangle",
                                   "Text Box"};
// Indexed by tool bar position. Entry 1 is an empty place that the button loop skips; removing it
// would shift the later tips away from their icons and commands.
const char* const kToolBarTips[9] = {"Save Current Symbol",
                                     "",
                                     "Cut",
                                     "Copy",
                                     "Paste",
                                     "Rotate Screen Clockwise 90 Degrees",
                                     "Rotate Screen Counterclockwise 90 Degrees",
                                     "Rotate Object Clockwise 90 Degrees",
                                     "Rotate Object Counterclockwise 90 Degrees"};

// Texts of the files and the engine are 8-bit; the windows show Unicode.
QString ui(const std::string& text) { return QString::fromStdString(cp1252ToUtf8(text)); }

// Makes a bold label owned by the parent. The font is copied, changed and set again because a
// widget's font cannot be altered in place.
QLabel* caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Makes a sunken, initially empty field for a value. The minimum width keeps it visible while it
// has no text.
QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(60);
    return label;
}

// A one-to-one frame picture inside its 33 x 33 frame and the surround.
CanvasWidget* framePicture(QWidget* parent, QVBoxLayout* column, const char* pictureName,
                           const char* pointersName, const char* title) {
    auto* label = new QLabel(title, parent);
    label->setAlignment(Qt::AlignHCenter);
    auto* surround = new QFrame(parent);
    // The name holds parentheses, which a style sheet selector cannot take as they are. The
    // selector below therefore escapes them with backslashes; without these the rule would not
    // match this widget and the surround would lose its colour.
    surround->setObjectName(QStringLiteral("%1(0)").arg(pointersName));
    surround->setFixedSize(49, 49);
    surround->setStyleSheet(QStringLiteral("QFrame#%1\\(0\\) { background-color: #008080; }").arg(pointersName));
    auto* frame = new QFrame(surround);
    frame->setObjectName(QStringLiteral("%1(1)").arg(pointersName));
    frame->setFixedSize(33, 33);
    // The frame is placed by hand, not by a layout: (49 - 33) / 2 gives a margin of 8 pixels on
    // each side.
    frame->move((49 - 33) / 2, (49 - 33) / 2);
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: #000000; }"));
    auto* picture = new CanvasWidget(kSymbolGridSize, kSymbolGridSize, frame);
    picture->setObjectName(pictureName);
    // The offset of one pixel leaves the black frame visible as a border: 31 pixels of picture
    // plus one on each side make 33.
    picture->move(1, 1);
    picture->canvas().fill(kEditorPictureBackground);
    column->addWidget(surround, 0, Qt::AlignHCenter);
    column->addWidget(label);
    return picture;
}

}  // namespace

// A constructor cannot return a failure, so a failed load shows in loadFailed_. The window hints
// are listed one by one to get a title and a close button without the other default buttons.
SymbolEditorWindow::SymbolEditorWindow(const SymbolEditorEnvironment& environment,
                                       const SymbolEditorRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      env_(environment), probe_(std::make_unique<ObjectProbe>()) {
    setObjectName("frmSymbolEditor");
    setWindowTitle("The Quellorvane Symbol Editor ");
    // A clipboard from the environment is used in place, so what is cut or copied here stays with
    // its owner after the window closes. Without one, the window falls back on its own.
    clipboard_ = env_.Clipboard ? env_.Clipboard : &ownClipboard_;
    // The clipboard has at least one entry before the menus and tool bar are set up. A shared
    // clipboard that arrives empty is resized for its owner too.
    if (clipboard_->empty()) clipboard_->resize(1);
    // The order matters: buildMenus attaches the menu bar to the layout made by buildControls, and
    // setUp writes to labels, marks and actions made by both.
    buildControls();
    buildMenus();
    setUp(request);
}

// Deleting the ObjectProbe held by the unique_ptr needs the complete type, which is known here,
// where the constructor also creates it.
SymbolEditorWindow::~SymbolEditorWindow() = default;

// ---- the controls ------------------------------------------------------------

void SymbolEditorWindow::buildControls() {
    // Passing the dialog installs this as its layout. buildMenus casts layout() back to
    // QVBoxLayout, so the outermost layout must keep this type.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->setSpacing(6);

    auto* header = new QGridLayout;
    header->setHorizontalSpacing(6);
    libraryName_ = valueLabel("lblLibraryName", this);
    symbolNameLabel_ = valueLabel("lblSymbolName", this);
    classNameLabel_ = valueLabel("lblClassName", this);
    header->addWidget(caption("Library:", this), 0, 0);
    header->addWidget(libraryName_, 0, 1);
    header->addWidget(caption("Symbol Name:", this), 0, 2);
    header->addWidget(symbolNameLabel_, 0, 3);
    header->addWidget(caption("Class:", this), 1, 0);
    header->addWidget(classNameLabel_, 1, 1, 1, 3);
    // The two value columns share the spare width, while the caption columns keep their natural
    // size.
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    root->addLayout(header);

    auto* toolRow = new QHBoxLayout;
    auto* toolBarPanel = new QFrame(this);
    toolBarPanel->setObjectName("pnlToolBar");
    toolBarPanel->setFrameShape(QFrame::StyledPanel);
    auto* toolBarLayout = new QHBoxLayout(toolBarPanel);
    toolBarLayout->setContentsMargins(3, 2, 3, 2);
    toolBarLayout->setSpacing(1);
    for (int32_t i = 0; i < 9; ++i) {
        // No button is made for position 1, so toolBar_[1] is not filled here and code that walks
        // the array must allow for the gap.
        if (i == 1) continue;
        // Extra space sets apart three groups: the clipboard buttons from 2, the frame rotations
        // from 5 and the object rotations from 7.
        if (i == 2 || i == 5 || i == 7) toolBarLayout->addSpacing(6);
        auto* button = new QToolButton(toolBarPanel);
        button->setObjectName(QStringLiteral("ribToolBar(%1)").arg(i));
        button->setToolTip(kToolBarTips[i]);
        button->setIcon(EditorToolBarIcon(i));
        button->setIconSize(QSize(20, 20));
        button->setAutoRaise(true);
        // Without a focus policy a click does not move the keyboard focus to the button, so keys
        // keep going to the window.
        button->setFocusPolicy(Qt::NoFocus);
        toolBarLayout->addWidget(button);
        toolBar_[static_cast<size_t>(i)] = button;
        // The position is captured by value because the loop variable is gone when the click
        // comes. The arc step is set back to 0 before the command runs, so a command does not
        // start in the middle of an arc.
        connect(button, &QToolButton::clicked, this, [this, i] {
            setArcStepAndRedraw(0);
            // Positions are translated to menu codes, and the two orders differ: button 5 sends 8,
            // the Edit menu's frame rotation by +90, while button 7 sends 6, the object rotation
            // by +90.
            switch (i) {
            case 0: SEMenuFileSelect(1); break;
            case 2: SEMenuEditSelect(0); break;
            case 3: SEMenuEditSelect(1); break;
            case 4: SEMenuEditSelect(2); break;
            case 5: SEMenuEditSelect(8); break;
            case 6: SEMenuEditSelect(9); break;
            case 7: SEMenuEditSelect(6); break;
            case 8: SEMenuEditSelect(7); break;
            default: break;
            }
            SetEditorToolBarControls();
            setFocus();
        });
    }
    toolRow->addWidget(toolBarPanel);
    toolRow->addSpacing(8);
    // Index 0 is the border and 1 the fill, the same numbering that setCurrentColor uses for the
    // displays and for the model's current colours.
    for (int32_t i = 0; i < 2; ++i) {
        auto* panel = new QGroupBox(i == 0 ? "Border" : "Fill", this);
        panel->setObjectName(QStringLiteral("SSPanel8(%1)").arg(i));
        auto* layout = new QHBoxLayout(panel);
        layout->setContentsMargins(4, 2, 4, 3);
        auto* display = new QLabel(panel);
        display->setObjectName(QStringLiteral("lblColorUsageDisplay(%1)").arg(i));
        display->setFixedSize(i == 0 ? 81 : 40, 14);
        display->setFrameShape(QFrame::Box);
        display->setAutoFillBackground(true);
        layout->addWidget(display);
        colourPanels_[static_cast<size_t>(i)] = panel;
        colourDisplays_[static_cast<size_t>(i)] = display;
        toolRow->addWidget(panel);
    }
    toolRow->addStretch();
    toolRow->addWidget(caption("Col/Row", this));
    pointerCell_ = valueLabel("Label2", this);
    pointerCell_->setFixedSize(52, 22);
    pointerCell_->setAlignment(Qt::AlignCenter);
    toolRow->addWidget(pointerCell_);
    toolRow->addSpacing(6);
    toolRow->addWidget(caption("Objects", this));
    objectCount_ = valueLabel("Label3", this);
    objectCount_->setFixedSize(40, 22);
    objectCount_->setAlignment(Qt::AlignCenter);
    toolRow->addWidget(objectCount_);
    root->addLayout(toolRow);

    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    auto* toolGrid = new QGridLayout;
    toolGrid->setSpacing(2);
    // The exclusive group keeps one tool checked at a time, and its ids are the tool numbers.
    auto* toolGroup = new QButtonGroup(this);
    toolGroup->setExclusive(true);
    // The grid place follows from the tool number: tool 1 goes to row 1, column 0, tool 2 to row
    // 1, column 1, and tool 10 to row 5, column 1.
    for (int32_t i = 0; i <= 10; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SSRibbon1(%1)").arg(i));
        button->setToolTip(kToolTips[i]);
        button->setIcon(EditorToolIcon(i));
        button->setIconSize(QSize(20, 20));
        button->setCheckable(true);
        button->setFixedSize(28, 28);
        button->setFocusPolicy(Qt::NoFocus);
        toolGroup->addButton(button, i);
        // Pointer alone on the first row, then the tools two by two.
        if (i == 0)
            toolGrid->addWidget(button, 0, 0);
        else
            toolGrid->addWidget(button, (i + 1) / 2, (i + 1) % 2);
        tools_[static_cast<size_t>(i)] = button;
        // Reacts to the press, not the click, so the tool changes as soon as the mouse button goes
        // down.
        connect(button, &QToolButton::pressed, this, [this, i] { SelectTool(i); });
    }
    auto* toolColumn = new QVBoxLayout;
    toolColumn->addLayout(toolGrid);
    toolColumn->addStretch();
    body->addLayout(toolColumn);

    paletteBox_ = new CanvasWidget(kPaletteWidth, kPaletteHeight, this);
    paletteBox_->setObjectName("picPaletteFrame");
    body->addWidget(paletteBox_, 0, Qt::AlignTop);
    connect(paletteBox_, &CanvasWidget::pressed, this,
            [this](QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) { onPalettePressed(at, button); });
    // On release the whole palette is drawn again from palette_, wherever the pointer is by then.
    connect(paletteBox_, &CanvasWidget::released, this,
            [this](QPoint, Qt::MouseButton, Qt::KeyboardModifiers) { drawPalette(); });

    auto* centre = new QGridLayout;
    centre->setSpacing(0);
    rulers_ = new CanvasWidget(kRulerSize, kRulerSize, this);
    rulers_->setObjectName("PicRungPointers");
    centre->addWidget(rulers_, 0, 0);
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    hScroll_->setObjectName("HScroll1");
    hScroll_->setPageStep(10);
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName("VScroll1");
    vScroll_->setPageStep(10);
    centre->addWidget(hScroll_, 1, 0);
    centre->addWidget(vScroll_, 0, 1);
    body->addLayout(centre);
    connect(rulers_, &CanvasWidget::pressed, this, [](QPoint, Qt::MouseButton, Qt::KeyboardModifiers) {
        WaitMouseRelease();
    });

    // The grid frame and the connection marks are both children of the rulers, so
    // showConnectionPoints can place the marks with the frame's geometry directly.
    gridFrame_ = new QFrame(rulers_);
    gridFrame_->setObjectName("picGridFrame");
    // Each unit takes 10 pixels and one more pixel is added at the end, which makes 311 for 31
    // units. setUp computes the same size from GridUnits.
    grid_ = new CanvasWidget(10 * kSymbolGridSize + 1, 10 * kSymbolGridSize + 1, gridFrame_);
    grid_->setObjectName("PicDrawingGrid");
    grid_->setCursor(Qt::CrossCursor);
    // The window sees the grid's events before the grid does, in addition to the three mouse
    // signals connected below.
    grid_->installEventFilter(this);
    connect(grid_, &CanvasWidget::pressed, this, &SymbolEditorWindow::onGridPressed);
    connect(grid_, &CanvasWidget::moved, this, &SymbolEditorWindow::onGridMoved);
    connect(grid_, &CanvasWidget::released, this,
            [this](QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) { onGridReleased(at, button); });
    // Marks are numbered from 1 to 6 like the connection point names, so marks_[0] gets no label.
    // They stay hidden until showConnectionPoints has read the class.
    for (int32_t i = 1; i <= 6; ++i) {
        auto* mark = new QLabel(rulers_);
        mark->setObjectName(QStringLiteral("Image2(%1)").arg(i));
        mark->setPixmap(ConnectionPointMark());
        mark->setFixedSize(kMarkSize, kMarkSize);
        mark->setToolTip("Connection Point");
        mark->hide();
        marks_[static_cast<size_t>(i)] = mark;
    }

    auto* right = new QVBoxLayout;
    frameBox_ = new QGroupBox("1 Frame", this);
    frameBox_->setObjectName("fraFrame");
    auto* frameLayout = new QVBoxLayout(frameBox_);
    auto* frameButtonsRow = new QHBoxLayout;
    for (int32_t i = 0; i < 2; ++i) {
        auto* button = new QPushButton(i == 0 ? "Previous Frame" : "Next Frame", frameBox_);
        button->setObjectName(QStringLiteral("cmdPictureScroll(%1)").arg(i));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // trigger one of them.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        frameButtonsRow->addWidget(button);
        frameButtons_[static_cast<size_t>(i)] = button;
        // Button 0 steps one frame back and button 1 one frame forward.
        connect(button, &QPushButton::clicked, this, [this, i] { ChangeFrame(i == 0 ? -1 : 1); });
    }
    frameLayout->addLayout(frameButtonsRow);
    frameName_ = new QLabel(frameBox_);
    frameName_->setObjectName("lblCurrentFrame(1)");
    frameName_->setAlignment(Qt::AlignCenter);
    frameName_->setFrameShape(QFrame::StyledPanel);
    frameName_->setFrameShadow(QFrame::Sunken);
    frameName_->setMinimumHeight(22);
    frameLayout->addWidget(frameName_);
    right->addWidget(frameBox_);

    auto* pictureBox = new QGroupBox("Picture", this);
    auto* pictures = new QHBoxLayout(pictureBox);
    auto* originalColumn = new QVBoxLayout;
    auto* modifiedColumn = new QVBoxLayout;
    // Both pictures have the same build but different sources: the original shows the model's
    // saved objects, the modified one the objects being edited.
    original_ = framePicture(pictureBox, originalColumn, "picOriginal(0)", "OrgRungPointers", "Original");
    modified_ = framePicture(pictureBox, modifiedColumn, "picModified(0)", "ModRungPointers", "Modified");
    pictures->addLayout(originalColumn);
    pictures->addLayout(modifiedColumn);
    right->addWidget(pictureBox);
    propertiesButton_ = new QPushButton("Properties", this);
    propertiesButton_->setObjectName("SSCommand1(2)");
    propertiesButton_->setToolTip("Properties For Symbol");
    propertiesButton_->setAutoDefault(false);
    propertiesButton_->setFocusPolicy(Qt::NoFocus);
    connect(propertiesButton_, &QPushButton::clicked, this, &SymbolEditorWindow::onPropertiesButton);
    right->addWidget(propertiesButton_);
    right->addStretch();
    body->addLayout(right);
    root->addLayout(body);

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(caption("Status:", this));
    status_ = valueLabel("lblStatus", this);
    statusRow->addWidget(status_, 1);
    root->addLayout(statusRow);
}

// Qt calls slots in the order of connection. Since the drag is connected here, it ends before the
// handlers that buildMenus adds later to the File and Edit menus, and those see the state after
// the drop.
QMenu* SymbolEditorWindow::addMenu(const char* title) {
    QMenu* menu = menuBar_->addMenu(title);
    // The menu takes the pointer from the grid, and its release with it: a
    // drag held there ends first, and the menu offers what the drop leaves.
    connect(menu, &QMenu::aboutToShow, this, &SymbolEditorWindow::endHeldDrag);
    return menu;
}

// Creates an action owned by its menu and files it in actions_ under its object name. The name is
// the key for later lookups such as the one in setFileMenu, so it must be unique among all menus.
// The caller connects the returned action.
QAction* SymbolEditorWindow::addAction(QMenu* menu, const char* name, const char* text,
                                       const QKeySequence& shortcut) {
    auto* action = new QAction(QString::fromUtf8(text), menu);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The shortcut works anywhere in the active window, whichever of its widgets has the
        // focus.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    menu->addAction(action);
    actions_[name] = action;
    return action;
}

void SymbolEditorWindow::buildMenus() {
    menuBar_ = new QMenuBar(this);
    // Setting the bar on the layout puts it above the contents, outside the margins, and counts
    // its height in the size hint that setUp uses for the fixed size.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
    menuFile_ = addMenu("&File");
    menuFile_->setObjectName("mnuFile");
    const struct {
        const char* name;
        const char* text;
        // The code is what SEMenuFileSelect receives; it is not the position in the menu. Save
        // stands first but has code 1, which the tool bar's first button sends as well.
        int32_t code;
    } fileItems[] = {{"mnuFileSave", "&Save", 1},
                     {"mnuFileSaveAs", "Save &As...", 0},
                     {"mnuFileClear", "&Clear All Frames", 2},
                     {"mnuFileExit", "E&xit Symbol Editor", 3}};
    for (const auto& item : fileItems) {
        if (item.code == 3) menuFile_->addSeparator();
        // A copy is captured because the table is local and is gone once buildMenus returns.
        const int32_t code = item.code;
        connect(addAction(menuFile_, item.name, item.text), &QAction::triggered, this,
                [this, code] { SEMenuFileSelect(code); });
    }
    // The state is brought up to date each time the menu opens: a started arc is dropped first,
    // then Save is enabled or disabled.
    connect(menuFile_, &QMenu::aboutToShow, this, [this] {
        setArcStepAndRedraw(0);
        setFileMenu();
    });

    menuEdit_ = addMenu("&Edit");
    menuEdit_->setObjectName("mnuEdit");
    const struct {
        const char* name;
        const char* text;
        // These codes are shared with the tool bar and the popup. A changed code must be changed
        // in all three places and in SEMenuEditSelect.
        int32_t code;
        QKeySequence shortcut;
        bool separatorAfter;
    } editItems[] = {
        {"mnuEditCutObject", "Cu&t", 0, QKeySequence(Qt::CTRL | Qt::Key_X), false},
        {"mnuEditCopyObject", "&Copy", 1, QKeySequence(Qt::CTRL | Qt::Key_C), false},
        {"mnuEditPaste", "&Paste", 2, QKeySequence(Qt::CTRL | Qt::Key_V), false},
        {"mnuEditDeleteObject", "&Delete", 3, QKeySequence(Qt::Key_Delete), true},
        {"mnuEditMoveForward", "Move Object &Forward", 4, {}, false},
        {"mnuEditMoveBackward", "Move Object &Backward", 5, {}, true},
        {"mnuEditObjectCW", "Rotate &+90 Degrees", 6, {}, false},
        {"mnuEditObjectCCW", "Rotate &-90 Degrees", 7, {}, false},
        {"mnuEditFrameCW", "R&otate Frame +90 Degrees", 8, {}, false},
        {"mnuEditFrameCCW", "Ro&tate Frame -90 Degrees", 9, {}, true},
        {"mnuEditSelectAll", "Select &All", 10, QKeySequence(Qt::CTRL | Qt::Key_A), false},
        {"mnuEditClearFrame", "Cl&ear Frame", 11, {}, true},
        {"mnuEditProperties", "Display P&roperties", 12, {}, false},
    };
    for (const auto& item : editItems) {
        const int32_t code = item.code;
        connect(addAction(menuEdit_, item.name, item.text, item.shortcut), &QAction::triggered, this,
                [this, code] { SEMenuEditSelect(code); });
        if (item.separatorAfter) menuEdit_->addSeparator();
    }
    // As with the File menu, the arc is dropped before the entries are set, so they are judged by
    // what is left after it.
    connect(menuEdit_, &QMenu::aboutToShow, this, [this] {
        setArcStepAndRedraw(0);
        SetEditorMenu();
    });

    auto* help = addAction(addMenu("&Help"), "mnuHelp", "&Help");
    // The action's parent is the menu, because addAction creates it that way; this names the menu
    // without a variable for it.
    help->parent()->setObjectName("mnuHelpMenu");
    connect(help, &QAction::triggered, this, [this] { SEMenuHelpSelect(0); });

    // The popup for an object is not part of the menu bar. Its entries repeat Edit commands with
    // the same codes but under their own names, so they do not replace the Edit entries in
    // actions_. The shortcuts stay with the Edit menu.
    popup_ = new QMenu("SymbolEditorObject", this);
    popup_->setObjectName("mnuEditorObject");
    const struct {
        const char* name;
        const char* text;
        int32_t code;
        bool separatorAfter;
    } popupItems[] = {{"mnuEditorCut", "Cu&t", 0, false},
                      {"mnuEditorCopy", "&Copy", 1, false},
                      {"mnuEditorPaste", "&Paste", 2, false},
                      {"mnuEditorDelete", "&Delete", 3, true},
                      {"mnuEditorMoveForward", "Move &Forward", 4, false},
                      {"mnuEditorMoveBackward", "Move &Backward", 5, true},
                      {"mnuEditorRotatePlus", "Rotate &+90 Degrees", 6, false},
                      {"mnuEditorRotateMinus", "Rotate &-90 Degrees", 7, true},
                      {"mnuEditorDisplayProperties", "Display P&roperties", 12, false}};
    for (const auto& item : popupItems) {
        const int32_t code = item.code;
        connect(addAction(popup_, item.name, item.text), &QAction::triggered, this,
                [this, code] { SEMenuEditSelect(code); });
        if (item.separatorAfter) popup_->addSeparator();
    }
}

// ---- set-up --------------------------------------------------------------------

void SymbolEditorWindow::setUp(const SymbolEditorRequest& request) {
    // Fills the model first and the widgets after it, since the drawing and the labels read the
    // model. Both early returns leave the remaining widgets unset, so loadFailed_ has to be
    // checked before the window is used.
    model_.ClearObjects();
    model_.SavedObjects.size(0);
    model_.SavedConduction.reset();
    newSymbol_ = request.NewSymbol;
    classNumber_ = request.Class;
    classType_ = request.ClassType;
    // The names come first because frame names and connection tips are looked up in them further
    // down.
    if (!LoadEditorNames(env_.DataFolder, names_)) {
        loadFailed_ = true;
        return;
    }
    SYMBOLPROPERTIES_PACKED& properties = model_.Properties;
    properties = SYMBOLPROPERTIES_PACKED{};
    // The part numbers are fixed-width text padded with blanks, so an empty one consists of blanks
    // and not of the zero bytes left by the line above.
    std::memset(properties.OemPartNumber, ' ', sizeof properties.OemPartNumber);
    std::memset(properties.CompanyPartNumber, ' ', sizeof properties.CompanyPartNumber);
    // The empty symbol becomes the saved state. For a library symbol, openLibrarySymbol marks it
    // again once the objects are in.
    model_.MarkSaved();
    // The border starts black and the fill white.
    setCurrentColor(0, QBColor(0));
    setCurrentColor(1, QBColor(15));
    model_.DefaultTextSize = 10;

    // The grid of 31 units needs no scrolling.
    model_.GridUnits = kSymbolGridSize;
    hScroll_->hide();
    vScroll_->hide();
    const int32_t gridPixels = 10 * model_.GridUnits + 1;
    gridFrame_->setFixedSize(gridPixels, gridPixels);
    // Centres the grid in the rulers: (344 - 311) / 2 gives 16 pixels at the left and top, enough
    // for a 12 pixel mark beside the grid.
    gridFrame_->move((kRulerSize - gridPixels) / 2, (kRulerSize - gridPixels) / 2);
    grid_->setPictureSize(gridPixels, gridPixels);
    grid_->move(0, 0);
    // Must follow the move above, because the rulers are drawn around the frame's current
    // geometry.
    DrawGridRulers(rulers_->canvas().dc(), gridFrame_->geometry(), model_.GridUnits, kRulerColour);
    rulers_->update();
    model_.CurrentFrame = 1;
    symbolNameLabel_->clear();

    // A new symbol takes its class from the request. For an existing one the class and type stored
    // in the library replace the requested ones.
    if (newSymbol_) {
        setSymbolClassValues(classNumber_);
    } else {
        symbolName_ = TrimBlanks(request.SymbolName);
        if (!openLibrarySymbol()) {
            loadFailed_ = true;
            return;
        }
    }
    ReDrawScreens();
    drawOriginal();
    // Needs the placed grid frame and, for the switch classes, the loaded properties.
    showConnectionPoints(classNumber_);
    // The label is empty at this point for a new symbol, since it was cleared above and only
    // openLibrarySymbol fills it.
    if (symbolNameLabel_->text().isEmpty()) symbolNameLabel_->setText("<Untitled>");
    libraryName_->setText(ui(TrimRightBlanks(env_.LibraryDescription)));
    showFrameName();
    setFrameButtons();
    classNameLabel_->setText(classLabel());

    palette_ = SwatchLayout{3, 3, 0, 16, 1, 16, 20, 1, 20, 1};
    drawPalette();
    showObjectCount();
    SelectTool(0);
    frameBox_->setTitle(model_.FrameCount < 2 ? QStringLiteral("1 Frame")
                                              : QStringLiteral("%1 Frames").arg(model_.FrameCount));
    SetEditorMenu();
    setFileMenu();
    SetEditorToolBarControls();
    // Comes after the texts are set, because they influence the size hint to which the window is
    // then fixed. Centring comes last, when the size is final.
    adjustSize();
    setFixedSize(sizeHint());
    CenterForm(*this);
}

// Reads the symbol and copies it into the model. The requested name is shown at once and replaced
// by the name as read. When the read fails, the function returns before the model, class and
// stored name are touched.
bool SymbolEditorWindow::openLibrarySymbol() {
    symbolNameLabel_->setText(ui(symbolName_));
    OpenedSymbol symbol;
    if (ReadEditorSymbol(env_.LibraryPath(), symbolName_, env_.LibraryDescription, symbol) != 0) return false;
    symbolName_ = symbol.Name;
    symbolNameLabel_->setText(ui(symbol.Name));
    classType_ = symbol.ClassType;
    classNumber_ = symbol.Class;
    model_.Properties = symbol.Properties;
    setSymbolClassValues(classNumber_);
    // The objects must be imported before MarkSaved, or the saved state would lack them and the
    // original picture would show an empty symbol.
    ImportObjects(symbol.Objects, model_.Objects, 0);
    model_.MarkSaved();
    // setUp has reset this value, so a new symbol has none, while a library symbol keeps what was
    // read with it.
    model_.SavedConduction = symbol.Conduction;
    return true;
}

void SymbolEditorWindow::setSymbolClassValues(int32_t classNumber) {
    // The limit keeps the count within the frame name table. A class that reports 0 frames still
    // gets 1, and one that reports more than kEditorNameFrames is cut to that number.
    model_.FrameCount = std::clamp(GETCLASSMAXFRAMES(classNumber), 1, kEditorNameFrames);
}

// Joins type and class name, but shows the name once when both are equal apart from outer blanks.
// Type numbers outside 1 to 20 are not looked up and give an empty type text.
QString SymbolEditorWindow::classLabel() const {
    const std::string type = classType_ >= 1 && classType_ <= 20
                                 ? TrimBlanks(env_.ClassTypes[static_cast<size_t>(classType_)].Name)
                                 : std::string();
    SYMBOLCLASSINFO info{};
    GETCLASSSTRUCTURE(classNumber_, &info);
    const std::string name = FixedText(info.Name, sizeof info.Name);
    if (type == TrimBlanks(name)) return ui(name);
    return ui(type + "  -  " + name);
}

// Goes from class to line style to line code, whose six point values decide which marks are
// visible. The marks are placed just outside the grid frame, three on each side.
void SymbolEditorWindow::showConnectionPoints(int32_t classNumber) {
    SYMBOLCLASSINFO info{};
    GETCLASSSTRUCTURE(classNumber, &info);
    SYMBOLLINECODE code{};
    GETSYMBOLLINECODESTRUCTURE(&code, info.LineStyle);
    const QRect frame = gridFrame_->geometry();
    // With the frame at 16 and 311 pixels wide, the left marks start at 16 - 12 - 1 = 3 and the
    // right ones at 16 + 311 + 1 = 328. The lower marks start at 16 + 311 - 12 = 315, level with
    // the frame's lower edge.
    const int32_t left = frame.left() - kMarkSize - 1;
    const int32_t right = frame.left() + frame.width() + 1;
    const int32_t bottom = frame.top() + frame.height() - 12;
    const QPoint places[7] = {{},
                              {left, bottom},
                              {left, frame.top()},
                              {right, bottom},
                              {right, frame.top()},
                              {left, 164},
                              {right, 164}};
    // Marks and places count from 1, with places[0] as filler, while the Point array counts from
    // 0.
    for (int32_t i = 1; i <= 6; ++i) {
        QLabel* mark = marks_[static_cast<size_t>(i)];
        mark->move(places[i]);
        const int32_t value = code.Point[i - 1];
        const bool present = EXAMINEBIT(&value, 1) != 0;
        mark->setVisible(present);
        // The class number is checked before it indexes the name table. Outside the range the mark
        // keeps the general tip from buildControls.
        if (present && classNumber >= 1 && classNumber <= kEditorNameClasses)
            mark->setToolTip(ui(names_.ConnectionPointNames[static_cast<size_t>(classNumber)][static_cast<size_t>(i)]));
    }
    // Must come after the loop, which has just given points 3 and 6 their regular tips.
    setSwitchConnectionTips(classNumber);
}

// For classes 27 and 60 a nonzero Value2 exchanges the names of points 3 and 6: with Value2 = 1,
// mark 3 shows the name of point 6 and the reverse. The marks themselves do not move. Other
// classes keep their tips.
void SymbolEditorWindow::setSwitchConnectionTips(int32_t classNumber) {
    if (classNumber != 27 && classNumber != 60) return;
    const auto& points = names_.ConnectionPointNames[static_cast<size_t>(classNumber)];
    const bool exchanged = model_.Properties.Value2 != 0;
    marks_[3]->setToolTip(ui(points[exchanged ? 6 : 3]));
    marks_[6]->setToolTip(ui(points[exchanged ? 3 : 6]));
}

// Stores the colour and shows it in the matching display. Red is in the lowest byte, then green,
// then blue: 0x808000 becomes rgb(0, 128, 128).
void SymbolEditorWindow::setCurrentColor(int32_t index, int32_t colour) {
    model_.CurrentColors[static_cast<size_t>(index)] = colour;
    QLabel* display = colourDisplays_[static_cast<size_t>(index)];
    display->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(%1, %2, %3); border: 1px solid black; }")
                               .arg(colour & 0xFF)
                               .arg((colour >> 8) & 0xFF)
                               .arg((colour >> 16) & 0xFF));
}

void SymbolEditorWindow::showObjectCount() {
    objectCount_->setText(QString::number(model_.ObjectsInCurrentFrame()));
    // Paints at once instead of waiting for the event loop, so the count is current even during
    // longer work.
    objectCount_->repaint();
}

void SymbolEditorWindow::setFrameButtons() {
    // With a single frame there is nowhere to step to, so both buttons are disabled together.
    for (QPushButton* button : frameButtons_) button->setEnabled(model_.FrameCount != 1);
}

void SymbolEditorWindow::showFrameName() {
    std::string name;
    // Both numbers count from 1 and are checked before the lookup; anything outside the table
    // shows an empty name.
    if (classNumber_ >= 1 && classNumber_ <= kEditorNameClasses && model_.CurrentFrame >= 1 &&
        model_.CurrentFrame <= kEditorNameFrames)
        name = names_.FrameNames[static_cast<size_t>(classNumber_)][static_cast<size_t>(model_.CurrentFrame)];
    frameName_->setText(ui(name));
}

// The key must match the name given to the action in buildMenus.
void SymbolEditorWindow::setFileMenu() {
    // "Save" needs a name; a new symbol gets one through "Save As".
    actions_["mnuFileSave"]->setEnabled(!symbolName_.empty());
}

// Needs palette_ to be filled, which setUp does before its first call.
void SymbolEditorWindow::drawPalette() { paletteBox_->drawSwatches(palette_); }

// ---- pictures -----------------------------------------------------------------

void SymbolEditorWindow::ReDrawScreens() {
    // Inverting is turned off first so that the objects are painted in their own colours.
    modified_->canvas().setInverting(false);
    DrawFramePicture(modified_->canvas().dc(), model_.Objects, model_.CurrentFrame, kEditorView);
    modified_->update();
    // The grid is an enlargement of the finished picture and not a second drawing of the objects,
    // so the picture must be complete before this step.
    RenderGridFromPicture(modified_->canvas().dc(), grid_->canvas().dc(), model_.GridUnits);
    // The newly rendered grid carries no outline, and the flag has to agree with that.
    outlineShown_ = false;
    // The handles go on top of the rendered grid and not into the small picture, so they never
    // become part of the symbol's image. FindSelected returns 0 when nothing is selected.
    if (const int32_t s = model_.FindSelected(); s != 0) DrawEditorHandles(grid_->canvas().dc(), model_.At(s));
    grid_->update();
}

void SymbolEditorWindow::drawOriginal() {
    // Uses the saved objects but the current frame. ReDrawScreens leaves this picture alone, so a
    // change of frame or of the saved state needs a separate call.
    DrawFramePicture(original_->canvas().dc(), model_.SavedObjects, model_.CurrentFrame, kEditorView);
    original_->update();
}

// Paints the ellipse of the arc being drawn over the existing picture and renders the grid from it
// again. The ellipse is not added to the model's objects, so the next ReDrawScreens removes it.
void SymbolEditorWindow::drawArcEllipse() {
    const ArcPick& arc = model_.Arc;
    ELLIPSEABS(modified_->canvas().dc(), arc.Box[0].X, arc.Box[0].Y, arc.Box[1].X, arc.Box[1].Y, QBColor(15), 0, 1);
    modified_->update();
    RenderGridFromPicture(modified_->canvas().dc(), grid_->canvas().dc(), model_.GridUnits);
    grid_->update();
}

}  // namespace qv::app
