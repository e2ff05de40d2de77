/*
 * Builds the widgets of the program's main frame, keeps them in a map under string names, and
 * shows program state in them: status, title, size, power and layer switches. The constructor
 * makes the client widget first, because the tool bar, status bar and diagram area are parented to
 * it, and adds the menus after them. Other code looks widgets and actions up by name, so the names
 * given while building must stay as they are. Zoom controls go through RunCommand to
 * ZoomDiagramWindow, and scroll bar changes go to onScrollValue. Layout for a new size waits for
 * the end of startup, then ends in a redraw.
 */
#include "app/shell/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QWindowStateChangeEvent>

#include "app/core/util/qb_colors.h"
#include "app/core/widgets/list_focus.h"
#include "app/core/widgets/plain_tool_tip.h"
#include "app/core/widgets/typed_zoom.h"
#include "app/core/widgets/window_keys.h"
#include "app/shell/panes/lens_pane.h"
#include "app/shell/panes/loupe_cursor.h"
#include "app/shell/window/application.h"
#include "app/shell/window/display_presets.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/poll_pace.h"
#include "app/shell/window/status_messages.h"
#include "app/shell/window/toolbar_icons.h"
#include "app/simulation/power_display.h"
#include "engine/rungcore.h"
#include "platform/handles/handle_table.h"
#include "platform/input/input_state.h"

namespace qv::app {

namespace {

// Makes the key of one member of a control array: indexed("sschkLayer", 3) gives "sschkLayer(3)".
// Lookups must spell it the same way, without a space.
QString indexed(const char* name, int32_t i) { return QStringLiteral("%1(%2)").arg(name).arg(i); }

// The parent owns the new frame, so callers may keep the plain pointer without ever deleting it.
QFrame* panel(QWidget* parent, QFrame::Shadow shadow = QFrame::Raised) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | shadow);
    frame->setLineWidth(1);
    return frame;
}

}  // namespace

MainWindow::MainWindow(Application& app) : app_(app) {
    setObjectName(QStringLiteral("frmMain"));
    centre_ = new QWidget(this);
    centre_->setObjectName(QStringLiteral("frmMainClient"));
    centre_->installEventFilter(this);
    setCentralWidget(centre_);
    buildControls();
    buildMenus();
    // The menu keys reach the tool windows, but not over their own.
    KeepEachKeyToItsWindow(*this);
    // The focus coming into a list of any window chooses none of its
    // entries: only the user does.
    LeaveListChoicesToTheUser(*this);
    SetMainCaptions();
    // The window is never made smaller than 350 pixels either way.
    setMinimumSize(350, 350);
    resize(1024, 720);
}

// Nothing is deleted by hand: the maps and pointer members only refer to the widgets, which Qt
// frees as children when the base class destructor runs.
MainWindow::~MainWindow() = default;

// Gives the widget its object name and enters it in controls_ under the same text, so both ways of
// finding it agree. A name used twice would leave only the later widget in the map. The map does
// not own the widget.
QWidget* MainWindow::named(QWidget* widget, const QString& name) {
    widget->setObjectName(name);
    controls_[name] = widget;
    return widget;
}

// An unknown name gives null and adds no entry. Callers that use the result without a test depend
// on the build functions having registered that name.
QWidget* MainWindow::control(const QString& name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

// Defined here and not in the header because turning a LensPane pointer into a ZoomWindow pointer
// needs the full LensPane type, which the header only declares.
ZoomWindow* MainWindow::zoomWindow() const { return lens_; }

QAction* MainWindow::action(const QString& name) const {
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::buildControls() {
    // The bars use the small dialog font the layout's sizes were made for.
    QFont small = font();
    small.setPixelSize(11);
    centre_->setFont(small);
    buildToolBar();
    buildStatusBar();
    buildDiagramArea();
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(kPollIntervalMs);
    // The filter sits on the application object, so it sees events bound for the widgets of other
    // windows too. It takes the timer by reference, so timer2_ has to exist before this line.
    QApplication::instance()->installEventFilter(new PollPace(app_.interaction.Poll, *timer2_, this));
}

// Fills the tool bar with its panels. Places inside a panel are fixed pixels, but the panels
// themselves get at most a size here and no position, which is left to the layout methods.
void MainWindow::buildToolBar() {
    toolBar_ = panel(centre_);
    named(toolBar_, indexed("pnlToolBar", 11));

    auto* title = panel(toolBar_);
    named(title, indexed("pnlToolBar", 0));
    auto* fileLabel = new QLabel(QStringLiteral(" File:"), title);
    fileLabel->move(2, 2);
    titleText_ = new QLabel(title);
    titleText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A file's name, not mark-up.
    titleText_->setTextFormat(Qt::PlainText);
    named(titleText_, indexed("pnlToolBar", 3));

    auto* sizeStrip = panel(toolBar_);
    named(sizeStrip, indexed("pnlToolBar", 2));
    auto* sizeLabel = new QLabel(QStringLiteral(" Size:"), sizeStrip);
    sizeLabel->move(2, 2);
    sizeText_ = new QLabel(sizeStrip);
    sizeText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sizeText_->setAlignment(Qt::AlignCenter);
    named(sizeText_, indexed("pnlToolBar", 5));

    auto* power = panel(toolBar_);
    named(power, indexed("pnlToolBar", 7));
    power->resize(41, 58);
    powerColor_ = new QLabel(power);
    named(powerColor_, indexed("lblColor", 0));
    powerColor_->setGeometry(4, 3, 32, 9);
    powerColor_->setAutoFillBackground(true);
    powerSwitch_ = new QLabel(power);
    named(powerSwitch_, indexed("PowerSwitchImage", 0));
    powerSwitch_->setToolTip(QStringLiteral("Main Power Switch"));
    powerSwitch_->resize(35, 32);

    auto* row1 = panel(toolBar_);
    named(row1, indexed("pnlToolBar", 12));
    // The order of the entries sets the place from left to right, while the number sets the name
    // and the icon. Number 14 therefore stands between 11 and 12, at x = 2 + 12 * 25 = 302, and
    // there is no 13.
    static const std::pair<int, const char*> kButtons[] = {
        {0, "Edit Legend"}, {1, "Display Panel Buttons"}, {2, "Print Diagram"},
        {3, "Display Symbol Library"}, {4, "Display The Simulation Log"}, {5, "Open New Diagram"},
        {6, "Save Current Diagram"}, {7, "Unsplit Screen"}, {8, "Split Screen Horizontally"},
        {9, "Split Screen Vertically"}, {10, "Cut Highlighted Area"}, {11, "Paste"},
        {14, "Copy Highlighted Area"}, {12, "Display Sound Effect Volume Controls"}};
    int x = 2;
    for (const auto& [i, tip] : kButtons) {
        auto* button = new QToolButton(row1);
        named(button, indexed("ribToolBar", i));
        button->setToolTip(QString::fromLatin1(tip));
        button->setIcon(ToolbarIcon(QStringLiteral("ribToolBar%1").arg(i)));
        button->setAutoRaise(false);
        button->setGeometry(x, 2, 25, 25);
        // Paste waits for the first successful copy.
        if (i == 11) button->setEnabled(false);
        x += 25;
    }
    // Fourteen buttons leave x at 352. The gap of 6 puts the line styles at 358 and 383, and the
    // next gap puts the reference boxes button at 414.
    x += 6;
    const char* kLineTips[2] = {"Solid Connecting Lines", "Dashed Connecting Lines"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QToolButton(row1);
        named(button, indexed("ribLineStyle", i));
        button->setToolTip(QString::fromLatin1(kLineTips[i]));
        button->setIcon(ToolbarIcon(QStringLiteral("ribLineStyle%1").arg(i)));
        button->setCheckable(true);
        // Qt groups auto-exclusive buttons that share a parent, so pressing one line style
        // releases the other. The reference boxes button in the same row is not auto-exclusive and
        // toggles by itself.
        button->setAutoExclusive(true);
        button->setChecked(i == 0);
        button->setGeometry(x, 2, 25, 25);
        x += 25;
    }
    x += 6;
    auto* boxes = new QToolButton(row1);
    named(boxes, QStringLiteral("ribReferenceBoxes"));
    boxes->setToolTip(QStringLiteral("Reference Boxes"));
    boxes->setIcon(ToolbarIcon(QStringLiteral("ribReferenceBoxes")));
    boxes->setCheckable(true);
    boxes->setChecked(true);
    boxes->setGeometry(x, 2, 25, 25);

    auto* row2 = panel(toolBar_);
    named(row2, indexed("pnlToolBar", 13));
    static const char* kTools[10] = {"Line", "Circle", "Ellipse", "Square Box", "Rectangle",
                                     "Rounded Square Box", "Rounded Rectangle", "Text Box",
                                     "Picture Image", "Page Count"};
    // The tools are numbered from 1 in their names and icons, but the captions are an array from
    // 0, hence kTools[i - 1]. Tool 10 starts at x = 227 and ends at 252, just short of the options
    // button at 254.
    for (int i = 1; i <= 10; ++i) {
        auto* button = new QToolButton(row2);
        named(button, indexed("ribDrawingTool", i));
        button->setToolTip(QString::fromLatin1(kTools[i - 1]));
        button->setIcon(ToolbarIcon(QStringLiteral("ribDrawingTool%1").arg(i)));
        button->setCheckable(true);
        button->setGeometry(2 + (i - 1) * 25, 2, 25, 25);
    }
    auto* options = new QToolButton(row2);
    named(options, indexed("SSCommand2", 0));
    // Two short lines fit the button beside the drawing tools.
    options->setText(QStringLiteral("Display\nOptions"));
    options->setToolTip(QStringLiteral("Display Options"));
    QFont tiny = options->font();
    tiny.setPixelSize(9);
    options->setFont(tiny);
    options->setGeometry(254, 2, 50, 25);
    // An explicit hide keeps a child hidden when its parent is shown, so the button stays away
    // until something shows it by name.
    options->hide();

    auto* presets = panel(toolBar_);
    named(presets, indexed("pnlToolBar", 14));
    displaySettings_ = new QComboBox(presets);
    named(displaySettings_, QStringLiteral("cmboDisplaySettings"));
    displaySettings_->setToolTip(QStringLiteral("Diagram Spacing And Font Settings"));
    // Entries are added in number order, so the combo index is the layout number itself.
    // SelectDisplaySettingsQuietly hands its index straight to the combo and needs this to stay
    // true.
    for (int i = 0; i <= 52; ++i) displaySettings_->addItem(QString::fromStdString(DisplayLayoutName(i)));

    auto* symbolPanel = panel(toolBar_);
    named(symbolPanel, indexed("pnlToolBar", 8));
    symbolPanel->resize(52, 58);
    symbolPanel->setToolTip(QStringLiteral("Currently Selected Symbol"));
    auto* symbol = new QLabel(symbolPanel);
    named(symbol, indexed("picSymbol", 0));
    symbol->setToolTip(QStringLiteral("Currently Selected Symbol"));
    symbol->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Centres the 35 pixel picture across the 52 pixel panel: 17 / 2 is 8 in whole numbers, and
    // the added 1 gives x = 9.
    symbol->setGeometry((52 - 35) / 2 + 1, 11, 35, 35);
    symbol->setAutoFillBackground(true);
    auto* work = new QLabel(symbolPanel);
    named(work, indexed("picSymbol", 1));
    work->hide();

    auto* layers = panel(toolBar_);
    named(layers, indexed("pnlToolBar", 10));
    layers->resize(111, 77);
    const char* kLayerNames[2] = {"Grid Layer", "Drawing Layer"};
    const char* kBoxCaptions[2] = {"Visible", "Lock"};
    for (int g = 0; g < 2; ++g) {
        auto* label = new QLabel(QString::fromLatin1(kLayerNames[g]), layers);
        named(label, indexed("SSPanel3", g));
        label->setGeometry(4, 3 + g * 37, 103, 15);
        for (int b = 0; b < 2; ++b) {
            auto* box = new QCheckBox(QString::fromLatin1(kBoxCaptions[b]), layers);
            // The number is g * 2 + b: 0 and 1 are the grid layer's Visible and Lock, 2 and 3 the
            // drawing layer's. SetLayerSwitches and SetToolBarLayerButtonsTagText count on this
            // order. The last box, g = 1 and b = 1, is number 3 at x = 62, y = 55.
            named(box, indexed("sschkLayer", g * 2 + b));
            box->setGeometry(b == 0 ? 4 : 62, 18 + g * 37, b == 0 ? 58 : 46, 17);
        }
        auto* line = new QFrame(layers);
        named(line, indexed("Line1", g));
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        line->setGeometry(2, 37 + g, 107, 2);
        line->setVisible(g == 0);
    }

    auto* loupe = panel(toolBar_, QFrame::Sunken);
    named(loupe, indexed("pnlToolBar", 6));
    loupe->resize(77, 77);
    loupe_ = new LoupeCursor(loupe);
    named(loupe_, QStringLiteral("LoupeCursor81"));
    loupe_->setGeometry(2, 2, 73, 73);

    // The zoom window for point drags floats over the main window.
    lens_ = new LensPane(this);
    named(lens_, QStringLiteral("LensPane81"));
    // Gives the scroll position of pane 0 or 1, and the point (0, 0) for another number, which
    // also keeps the array access in range. The scroll bars are not made yet at this point; the
    // lambda reads them only when called, so it must not be called before buildDiagramArea has
    // run.
    lens_->PaneScroll = [this](int32_t w) {
        return w == 0 || w == 1 ? QPoint(hScroll(w)->value(), vScroll(w)->value()) : QPoint();
    };
    // The press that picked a drag's first point in the view is the drag's
    // press on the pane, handed over as at once as one on the pane itself.
    connect(lens_, &LensPane::dragPressPicked, this, [this](DiagramWindow* pane, QPoint global) {
        // A press is passed on only while the design-mode tick is running; otherwise it is dropped
        // here.
        if (designTickRuns()) tickOnPanePress(pane->index(), global);
    });
}

void MainWindow::buildStatusBar() {
    statusLeft_ = panel(centre_);
    named(statusLeft_, indexed("pnlstatus", 0));
    auto* caption = new QLabel(QStringLiteral(" Status:"), statusLeft_);
    caption->move(2, 3);
    statusText_ = new QLabel(statusLeft_);
    statusText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    named(statusText_, indexed("pnlstatus", 1));

    statusRight_ = panel(centre_);
    named(statusRight_, indexed("pnlstatus", 2));
    const char* kFields[3] = {"Rung:", "Column:", "Type:"};
    // Captions take the numbers 3 to 5 and their values 6 to 8, so a value is always three after
    // its caption: "Column:" is pnlstatus(4) and its value pnlstatus(7).
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kFields[i]), statusRight_);
        named(label, indexed("pnlstatus", 3 + i));
        auto* value = new QLabel(statusRight_);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        named(value, indexed("pnlstatus", 6 + i));
    }
}

// Makes both diagram windows with their scroll bars and zoom controls, then the divider and the
// text editors. Both sets are made once here and not when the screen is split, so pointers to them
// stay good in either state.
void MainWindow::buildDiagramArea() {
    for (int32_t w = 0; w < 2; ++w) {
        frames_[w] = new QFrame(centre_);
        named(frames_[w], indexed("picwindow", 3 + w));
        picwindow_[w] = new DiagramWindow(w, frames_[w]);
        picwindow_[w]->installEventFilter(this);
        // Entered by hand because the pane already carries an object name of its own; named()
        // would overwrite it.
        controls_[picwindow_[w]->objectName()] = picwindow_[w];
        vScroll_[w] = new QScrollBar(Qt::Vertical, centre_);
        named(vScroll_[w], indexed("VScrollWindow", w));
        hScroll_[w] = new QScrollBar(Qt::Horizontal, centre_);
        named(hScroll_[w], indexed("HScrollWindow", w));
        for (QScrollBar* bar : {vScroll_[w], hScroll_[w]}) {
            bar->setProperty("mode", static_cast<int>(ScrollHandlingMode::Normal));
            bar->setSingleStep(1);
            bar->installEventFilter(this);
            const bool vertical = bar == vScroll_[w];
            // One slot serves four bars. The lambda copies the bar, its direction and the pane
            // number, so the handler need not work out who sent the change.
            connect(bar, &QScrollBar::valueChanged, this,
                    [this, bar, vertical, w] { onScrollValue(bar, vertical, w); });
        }
        zoomOut_[w] = new QToolButton(centre_);
        named(zoomOut_[w], indexed("ZoomWindowOut", w));
        zoomOut_[w]->setToolTip(QStringLiteral("Zoom Out"));
        zoomOut_[w]->setIcon(ToolbarIcon(QStringLiteral("ZoomOut")));
        zoomIn_[w] = new QToolButton(centre_);
        named(zoomIn_[w], indexed("ZoomWindowIn", w));
        zoomIn_[w]->setToolTip(QStringLiteral("Zoom In"));
        zoomIn_[w]->setIcon(ToolbarIcon(QStringLiteral("ZoomIn")));
        for (QToolButton* button : {zoomOut_[w], zoomIn_[w]}) button->resize(kScrollBarThickness, kScrollBarThickness);
        for (QToolButton* button : {zoomIn_[w], zoomOut_[w]}) {
            // The step is added to the present zoom, as the false passed for "absolute" says: one
            // press of Zoom In asks for 0.1 more. The signal is pressed and not clicked, so the
            // zoom acts on the way down.
            const float step = button == zoomIn_[w] ? 0.1f : -0.1f;
            connect(button, &QToolButton::pressed, this, [this, w, step] {
                RunCommand(app_, [this, w, step] { ZoomDiagramWindow(w, step, false, 1, false, false, 0); });
            });
        }
        zoomPanel_[w] = new QWidget(centre_);
        named(zoomPanel_[w], indexed("picZoomPercent", w));
        zoomCombo_[w] = new QComboBox(zoomPanel_[w]);
        named(zoomCombo_[w], indexed("ZoomPercentComboBox", w));
        zoomCombo_[w]->setToolTip(QStringLiteral("Zoom Level"));
        // Nine entries from 100% down to 20%. The percent sign belongs to the text, and the
        // handler below cuts it off again.
        for (int p = 100; p >= 20; p -= 10) zoomCombo_[w]->addItem(QStringLiteral("%1%").arg(p));
        zoomCombo_[w]->setProperty("tag", 0);
        zoomPanel_[w]->resize(62, kScrollBarThickness);
        zoomCombo_[w]->setGeometry(0, 0, 62, kScrollBarThickness);
        zoomCombo_[w]->setStyleSheet(QStringLiteral("QComboBox { padding: 0px 2px; font-size: 8pt; }"));
        TakeTypedZoom(*zoomCombo_[w]);
        connect(zoomCombo_[w], &QComboBox::activated, this, [this, w](int index) {
            // A tag other than 0 mutes the combo. Qt sends activated only for a choice by the
            // user, not for an index set from code.
            if (zoomCombo_[w]->property("tag").toInt() != 0) return;
            // "70%" loses its last character, becomes 70, and is passed on as 0.7 with "absolute"
            // true, so the zoom is set to it and not changed by it. An entry without the closing
            // sign would lose a digit.
            const float percent = zoomCombo_[w]->itemText(index).chopped(1).toFloat();
            RunCommand(app_, [this, w, percent] { ZoomDiagramWindow(w, percent / 100.0f, true, 1, false, false, 0); });
        });
    }
    zoomIn_[0]->setProperty("tag", QStringLiteral("1"));
    auto* probe = new QLabel(centre_);
    named(probe, indexed("picwindow", 2));
    probe->resize(1, 1);
    probe->hide();
    divider_ = new QFrame(centre_);
    named(divider_, QStringLiteral("WindowDivider"));
    divider_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    divider_->setAutoFillBackground(true);
    divider_->installEventFilter(this);
    divider_->hide();
    for (int i = 0; i < 2; ++i) {
        formatText_[i] = new QPlainTextEdit(centre_);
        named(formatText_[i], indexed("txtFormatText", i));
        formatText_[i]->hide();
    }
}

void MainWindow::SetMainCaptions() { setWindowTitle(QStringLiteral("The Quellorvane, Version 8.0")); }

// The value is in the coordinates of centre_, the tool bar's parent, and is the first pixel row
// below the bar.
int32_t MainWindow::toolBarBottom() const { return toolBar_->y() + toolBar_->height(); }

// Code 0 is the resting state, and only it gives way to the armed symbol's text first and the clip
// text second. Another code always shows its own message, which also depends on the edit mode. The
// line is laid out last because it depends on the new text's width.
void MainWindow::ShowStatusMessage(int32_t code) {
    // Designing with a symbol armed, the status says how to place and stop;
    // in bitmap clip mode, how to clip and stop.
    if (const std::string armed = AskHook<std::string>(app_.editingHooks.ArmedSymbolStatus, std::string());
        code == 0 && !armed.empty()) {
        statusText_->setText(QString::fromStdString(armed));
    } else if (code == 0 && app_.interaction.BitmapClipMode != 0) {
        statusText_->setText(QString::fromLatin1(kBitmapClipStatus));
    } else {
        statusText_->setText(QString::fromStdString(StatusMessageText(code, app_.document.File.EditMode)));
    }
    LayOutStatusLine();
}

// Reads the size and the edit mode at the time of the call, so call it after either has changed.
// With 10 rungs and 8 columns, mode 1 shows 10'' x 8'' and the other modes 10 x 8.
void MainWindow::ShowDiagramSize() {
    const DIAGRAMSIZE& size = app_.document.DiagramSize;
    if (app_.document.File.EditMode == 1)
        sizeText_->setText(QStringLiteral("%1'' x %2''").arg(size.MaxRungs).arg(size.MaxCols));
    else
        sizeText_->setText(QStringLiteral("%1 x %2").arg(size.MaxRungs).arg(size.MaxCols));
}

// Sets the label, its tool tip and the document's Title together. An empty name and the
// placeholder are treated alike, so Title is never left empty here. The label may be cut to fit,
// but Title and the tool tip get the whole name.
void MainWindow::ShowDiagramTitle(const std::string& name) {
    // A name of blanks alone is a file's name too, shown as it is.
    if (name.empty() || name == "<No Title>") {
        titleText_->setText(QStringLiteral("<No Title>"));
        titleText_->setToolTip(QStringLiteral("File has not been saved yet."));
        app_.document.Title = "<No Title>";
        return;
    }
    titleText_->setToolTip(PlainToolTip(QString::fromStdString(name)));
    FitCaptionToPanel(*titleText_, name);
    app_.document.Title = name;
}

// Measures with the label's own font and present width, so a caption must be fitted again once
// either changes. A text that fits is shown whole.
void MainWindow::FitCaptionToPanel(QLabel& label, const std::string& text) {
    const QFontMetrics metrics(label.font());
    const int available = label.contentsRect().width() - 1;
    QString candidate = QString::fromStdString(text);
    if (metrics.horizontalAdvance(candidate) <= available) {
        label.setText(candidate);
        return;
    }
    // Goes from the longest cut to the shortest, so the first that fits keeps the most text, and
    // at least one character stays before the dots. For "ladder.dat" the first try is
    // "ladder.da...", which is longer than the name, and later tries shrink from there.
    for (qsizetype length = candidate.size() - 1; length >= 1; --length) {
        const QString shortened = candidate.left(length) + QStringLiteral("...");
        if (metrics.horizontalAdvance(shortened) <= available) {
            label.setText(shortened);
            return;
        }
    }
}

// setCurrentIndex runs directly connected slots before it returns, so they see the caller's lock
// value in displaySettingsLock_. The lock must be set before the change and cleared after it. It
// goes back to 0, not to an earlier value, so calls do not nest.
void MainWindow::SelectDisplaySettingsQuietly(int32_t index, int32_t lock) {
    displaySettingsLock_ = lock;
    displaySettings_->setCurrentIndex(index);
    displaySettingsLock_ = 0;
}

void MainWindow::ShowPowerSwitchState(int32_t state) {
    // The namespace is needed: inside the class the plain name finds this member first, which
    // hides the free function.
    qv::app::ShowPowerSwitchState(*powerSwitch_, app_.settings.PowerSwitchLabelType, state);
}

void MainWindow::ShowPowerStateColor(int32_t state) {
    qv::app::ShowPowerStateColor(*powerColor_, app_.settings.PowerIndicatorType, state);
}

// Changes the engine's switch and then both pictures. The two Show methods alone only repaint and
// leave the engine as it was.
void MainWindow::SetPowerSwitch(int32_t state) {
    SETGLBPOWERSWITCH(state);
    ShowPowerSwitchState(state);
    ShowPowerStateColor(state);
}

// Sets the boxes on the tool bar, not the engine's flags. Qt's setChecked sends toggled when the
// state changes but never clicked, so slots waiting for a user's click do not run.
void MainWindow::SetLayerSwitches(bool gridVisible, bool gridLocked, bool drawingVisible, bool drawingLocked) {
    const bool values[4] = {gridVisible, gridLocked, drawingVisible, drawingLocked};
    for (int i = 0; i < 4; ++i)
        if (auto* box = qobject_cast<QCheckBox*>(control(indexed("sschkLayer", i)))) box->setChecked(values[i]);
    if (QAction* frames = action(QStringLiteral("mnuViewFrames"))) frames->setChecked(true);
    // The ribbon shows the reference boxes on too: View, Reference Boxes
    // turns it over, and left up it would only turn them on again.
    if (auto* boxes = qobject_cast<QToolButton*>(control(QStringLiteral("ribReferenceBoxes")))) {
        boxes->setChecked(true);
        // Comes after setChecked because the tip is made from the button's present state.
        SetToolBarReferenceBoxesTagText();
    }
}

// The words come from the engine's flags and not from the boxes, so set the flags before calling.
// Even numbers are visibility and odd ones locks: number 3 with its flag set reads "Drawing Layer
// Is LOCKED", and number 2 with its flag clear "Drawing Layer Is OFF".
void MainWindow::SetToolBarLayerButtonsTagText() {
    const std::pair<int32_t, const char*> tips[4] = {
        {GETGLBDISPLAYGRIDLAYER(), "Grid Layer Is %1"}, {GETGLBDISPLAYGRIDLAYERLOCK(), "Grid Layer Is %1"},
        {GETGLBDISPLAYDRAWINGLAYER(), "Drawing Layer Is %1"}, {GETGLBDISPLAYDRAWINGLAYERLOCK(), "Drawing Layer Is %1"}};
    for (int i = 0; i < 4; ++i) {
        const bool lock = i % 2 == 1;
        const char* state = tips[i].first ? (lock ? "LOCKED" : "ON") : (lock ? "UNLOCKED" : "OFF");
        control(indexed("sschkLayer", i))->setToolTip(QString::fromLatin1(tips[i].second).arg(QString::fromLatin1(state)));
    }
}

// Unlike the layer tips, this one follows the button's own checked state, so it has to be called
// again whenever that state is changed from code.
void MainWindow::SetToolBarReferenceBoxesTagText() {
    auto* boxes = qobject_cast<QToolButton*>(control(QStringLiteral("ribReferenceBoxes")));
    boxes->setToolTip(boxes->isChecked() ? QStringLiteral("Reference Boxes Are ON") : QStringLiteral("Reference Boxes Are OFF"));
}

void MainWindow::ApplyBackgroundColour(int32_t colour) {
    for (QWidget* widget : {control(indexed("picSymbol", 0)), static_cast<QWidget*>(frames_[0]),
                            static_cast<QWidget*>(frames_[1])}) {
        // Works on a copy of each widget's palette and changes only the Window role, leaving the
        // other colours alone. Qt paints that role as a background only with auto-fill on, hence
        // the last call in the loop.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, BgrColor(colour));
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
}

// Asks first and tears down only after consent. A refusal ignores the event, which keeps the
// window open with nothing unloaded.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!app_.QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    app_.Unload();
    // The program ends with its main window; its other windows are hidden
    // by now, so no tool window's refused close holds the quit up.
    QCoreApplication::quit();
}

void MainWindow::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

// Size changes during startup are passed over, so no layout or redraw runs before the program is
// ready for it.
void MainWindow::clientResized() {
    if (!app_.shell.StartupFinished) return;
    LayOutForClientSize();
}

// The order matters: bars and fixed controls first, then the divider, then the panes, and the
// redraw last so that it draws at the new sizes. A minimised window stops after the controls, as
// there is no useful client area to share out between the panes.
void MainWindow::LayOutForClientSize() {
    SetStaticControlPositions(app_.document.File.EditMode);
    SetDynamicControlPositions();
    if (isMinimized()) return;
    PlaceWindowDivider(app_.settings.SplitState);
    ResizeDiagramWindows(0, 0, 1);
    app_.Redraw();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !app_.shell.StartupFinished) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Counts only a change from maximised to a plain window. Going from maximised to minimised or
    // full screen leaves another state set and is not a restore.
    const bool restored = (change->oldState() & Qt::WindowMaximized) && windowState() == Qt::WindowNoState;
    // 122 is the Windows virtual-key code of F11.
    const bool f11 = qvInputKeyDown(122) != 0;
    if (!restored || (placedOnce_ && !f11)) return;
    // The first restore from the maximised start (or any with F11 held)
    // gives a centred window: 75 % of the screen, or 800 x 530 with F11.
    placedOnce_ = true;
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Multiplies before dividing to lose nothing to whole-number division: a 1920 x 1080 screen
    // gives 1440 x 810. The area is the full screen, task bar included.
    const QSize size = f11 ? QSize(800, 530) : QSize(area.width() * 3 / 4, area.height() * 3 / 4);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
}

void MainWindow::openRecentFile(int32_t i) { app_.OpenRecentFile(i); }

}  // namespace qv::app
