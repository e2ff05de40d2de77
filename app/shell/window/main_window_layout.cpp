// Where the main window's tool bar, status bar and mode-dependent controls
// go. Sizes are the design sizes in pixels (a pixel is 15 twips).

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/status_line_sizes.h"

namespace qv::app {

namespace {
constexpr int kTitleHeight = 19;     // H0
constexpr int kPowerWidth = 41;      // W7
constexpr int kPowerHeight = 58;     // H7
constexpr int kRowHeight = 29;       // rows 12 and 13
constexpr int kRow2Width = 309;      // W13
constexpr int kSymbolWidth = 52;     // W8
constexpr int kLayersWidth = 111;    // W10
constexpr int kLoupeWidth = 77;      // W6
constexpr int kSizeWidth = 93;

// Builds the object name of a numbered control: indexed("pnlToolBar", 12) gives "pnlToolBar(12)",
// the form control() is asked for.
QString indexed(const char* name, int32_t i) { return QStringLiteral("%1(%2)").arg(name).arg(i); }

// Buttons of a row close up over the ones a mode hides; groups keep their
// gap.
void packButtonRow(QWidget* row) {
    int x = 2;
    QString lastGroup;
    for (QObject* child : row->children()) {
        auto* button = qobject_cast<QToolButton*>(child);
        // isHidden() reports a button's own hidden flag, not whether it is on screen, so packing
        // also works while the row or the window is not shown yet.
        if (!button || button->isHidden()) continue;
        // The group is the name up to the bracket: "ribToolBar(3)" and "ribToolBar(4)" touch,
        // while a following "ribDrawingTool(9)" starts 6 pixels further right.
        const QString group = button->objectName().section(QLatin1Char('('), 0, 0);
        if (!lastGroup.isEmpty() && group != lastGroup) x += 6;
        lastGroup = group;
        button->move(x, button->y());
        x += button->width();
    }
}
}  // namespace

// Places the controls that depend on the mode or on the size of the centre widget. Mode 1 is the
// legend layout; other values give the ladder layout.
void MainWindow::SetStaticControlPositions(int32_t mode) {
    const int W = centre_->width();
    const int H = centre_->height();
    // Skips the work when mode and size are unchanged. A change to anything else, the document
    // title for one, is therefore not picked up here.
    if (mode == layoutMode_ && W == layoutWidth_ && H == layoutHeight_) return;
    layoutMode_ = mode, layoutWidth_ = W, layoutHeight_ = H;
    QWidget* row1 = control(indexed("pnlToolBar", 12));
    QWidget* row2 = control(indexed("pnlToolBar", 13));
    QWidget* presets = control(indexed("pnlToolBar", 14));
    QWidget* power = control(indexed("pnlToolBar", 7));
    QWidget* symbol = control(indexed("pnlToolBar", 8));
    QWidget* layers = control(indexed("pnlToolBar", 10));
    QWidget* loupe = control(indexed("pnlToolBar", 6));
    QWidget* title = control(indexed("pnlToolBar", 0));
    QWidget* sizeStrip = control(indexed("pnlToolBar", 2));
    row1->setEnabled(false);
    // The y is kept because SetToolBarPosition may have slid the bar up. The height is 19 + 58 =
    // 77.
    toolBar_->setGeometry(0, toolBar_->y(), W, kTitleHeight + kPowerHeight);

    const bool ladder = mode != 1;
    for (QWidget* w : {control(indexed("ribLineStyle", 0)), control(indexed("ribLineStyle", 1)),
                       static_cast<QWidget*>(displaySettings_), presets, power, symbol, layers,
                       static_cast<QWidget*>(statusRight_)})
        w->setVisible(ladder);
    // At W = 1000 the layers panel starts at 1000 - 77 - 111 = 812, the size field at 719 and the
    // symbol panel at 760.
    const int layersLeft = W - kLoupeWidth - kLayersWidth;
    // The size field starts where a ladder diagram has it in both modes: a
    // legend's layout made first at this width (a legend brought back at
    // the start) has no earlier one to keep it from.
    const int sizeFieldLeft = layersLeft - kSizeWidth;
    loupe->setGeometry(W - kLoupeWidth, 0, kLoupeWidth, kTitleHeight + kPowerHeight);
    layers->setGeometry(layersLeft, 0, kLayersWidth, kTitleHeight + kPowerHeight);
    symbol->setGeometry(layersLeft - kSymbolWidth, kTitleHeight, kSymbolWidth, kPowerHeight);
    power->setGeometry(0, kTitleHeight, kPowerWidth, kPowerHeight);
    if (ladder) {
        row1->setGeometry(kPowerWidth, kTitleHeight,
                          W - kLoupeWidth - kPowerWidth - kSymbolWidth - kLayersWidth, kRowHeight);
        row2->setGeometry(kPowerWidth, kTitleHeight + kRowHeight, kRow2Width, kRowHeight);
        // Reads the geometry just given to both rows, so it has to follow them. At W = 1000 it
        // starts at 350 and is 719 - 309 = 410 wide, ending level with row 1.
        presets->setGeometry(row2->x() + row2->width(), row2->y(), row1->width() - kRow2Width, kRowHeight);
        displaySettings_->setGeometry(4, 3, std::max(presets->width() - 7, 40), kRowHeight - 6);
        LayOutStatusLine();
        sizeStrip->setGeometry(sizeFieldLeft, 0, kSizeWidth, kTitleHeight);
        const QPixmap* picture = nullptr;
        (void)picture;
        QWidget* image = control(indexed("PowerSwitchImage", 0));
        QWidget* colour = control(indexed("lblColor", 0));
        const int below = colour->y() + colour->height();
        // Centres the picture across the panel and in the height left under the colour label, one
        // pixel lower. With the label ending at 20 and a picture 18 high, y is 20 + 10 + 1 = 31.
        image->move((kPowerWidth - image->width()) / 2, below + (kPowerHeight - below - image->height()) / 2 + 1);
    } else {
        row1->setGeometry(0, kTitleHeight, W - kLoupeWidth, kRowHeight);
        row2->setGeometry(0, kTitleHeight + kRowHeight, row1->width(), kRowHeight);
        LayOutStatusLine();
        // Takes over the hidden layers panel's width as well: at W = 1000, 1000 - 77 - 719 = 204,
        // which is 93 + 111.
        sizeStrip->setGeometry(sizeFieldLeft, 0, W - kLoupeWidth - sizeFieldLeft, kTitleHeight);
    }
    // Ends where the size strip starts, so the strip must be placed first in either mode.
    title->setGeometry(0, 0, sizeStrip->x(), kTitleHeight);
    titleText_->setGeometry(32, 1, std::max(title->width() - 36, 10), kTitleHeight - 2);
    QWidget* sizeCaption = sizeStrip->findChildren<QLabel*>().value(0);
    // Leaves 32 pixels when the strip's first label is not the size text itself; otherwise, or
    // with no label at all, the text starts at 2.
    const int sizeLeft = sizeCaption && sizeCaption != sizeText_ ? 32 : 2;
    sizeText_->setGeometry(sizeLeft, 1, std::max(sizeStrip->width() - sizeLeft - 2, 10), titleText_->height());
    row1->setEnabled(true);
    row1->show();
    if (!app_.document.Title.empty()) ShowDiagramTitle(app_.document.Title);
}

// Moves what hangs on the right and bottom edges without redoing the whole layout.
void MainWindow::SetDynamicControlPositions() {
    const int W = centre_->width();
    control(indexed("pnlToolBar", 6))->move(W - kLoupeWidth, 0);
    statusLeft_->move(0, centre_->height() - kStatusHeight);
    statusRight_->move(statusRight_->x(), statusLeft_->y());
    // The order matters: the panel raised last ends on top, so panel 6 covers panel 8 where they
    // overlap.
    control(indexed("pnlToolBar", 8))->raise();
    control(indexed("pnlToolBar", 6))->raise();
}

// Non-zero brings the bar to the top, zero slides it up. ViewMenuCommand compares the caption set
// here to decide which way to toggle, so the texts must stay in step.
void MainWindow::SetToolBarPosition(int32_t show) {
    toolBar_->hide();
    if (show) {
        toolBar_->move(0, 0);
        if (QAction* item = action(QStringLiteral("mnuToolBar"))) item->setText(QStringLiteral("Hide &ToolBar"));
    } else {
        // Leaves one pixel of the bar in view: a height of 77 gives y = -76.
        toolBar_->move(0, 1 - toolBar_->height());
        if (QAction* item = action(QStringLiteral("mnuToolBar"))) item->setText(QStringLiteral("Show &ToolBar"));
    }
    SetDynamicControlPositions();
    app_.settings.ToolBarDisplay = show;
    toolBar_->show();
    PlaceWindowDivider(app_.settings.SplitState);
}

void MainWindow::SetLegendMode(int32_t mode) {
    const bool legend = mode == 1;
    for (int i : {0, 1, 3, 4, 12}) control(indexed("ribToolBar", i))->setVisible(!legend);
    control(QStringLiteral("ribReferenceBoxes"))->setVisible(!legend);
    for (int i : {9, 10}) control(indexed("ribDrawingTool", i))->setVisible(legend);
    for (const char* name : {"mnuDrawPictureBox", "mnuDrawPageCount"})
        if (QAction* item = action(QString::fromLatin1(name))) item->setVisible(legend);
    for (const char* name :
         {"mnuPowerPoints", "mnuTransformers", "mnuElectricalComponents", "mnuRun", "mnuTools",
          "mnuOptionsSize", "mnuOptionsLayout", "mnuOptionsSetup", "mnuOptionsSetupSoundEffects",
          "mnuOptionsUseSoundEffects", "mnuOptionsBlank1", "mnuOptionsBlank2", "mnuOptionsBlank3",
          "mnuViewSymbolLibrary", "mnuViewGrid", "mnuViewFrames", "mnuViewDrawingLayer",
          "mnuViewDivider2", "mnuViewDivider3", "mnuEditInsertDelete", "mnuEditLoadTemplate",
          "mnuEditSaveTemplate", "mnuEditBlank2", "mnuEditBlank4"})
        if (QAction* item = action(QString::fromLatin1(name))) item->setVisible(!legend);
    if (QAction* frames = action(QStringLiteral("mnuViewFrames"))) frames->setChecked(!legend);
    for (int32_t w = 0; w < 2; ++w) {
        // The second window's zoom controls also need a split screen; the first window's need just
        // the ladder mode.
        const bool shown = !legend && (w == 0 || app_.settings.SplitState != 0);
        zoomPanel_[w]->setVisible(shown);
        zoomIn_[w]->setVisible(shown);
        zoomOut_[w]->setVisible(shown);
    }
    zoomIn_[0]->setProperty("tag", legend ? QString() : QStringLiteral("1"));
    SetToolWindowsForMode(legend);
    // Packing skips hidden buttons, so it has to come after the visibility changes above.
    packButtonRow(control(indexed("pnlToolBar", 12)));
    packButtonRow(control(indexed("pnlToolBar", 13)));
    PlaceHorizontalScrollBars(app_.settings.SplitState, 1);
    QApplication::processEvents();
}

void MainWindow::SetToolWindowsForMode(bool legend) {
    // The tool windows of a ladder diagram stand aside while a legend is
    // designed; their placements keep saying they are open.
    EditingHooks& hooks = app_.editingHooks;
    const auto& placements = app_.settings.ToolWindowPlacements;
    const struct {
        int32_t tool;
        const std::function<void(bool)>& show;
        const char* name;
    } windows[] = {{kToolPanelButtons, hooks.ShowPanelButtonsWindow, "frmPanelButtons"},
                   {kToolLog, hooks.ShowLogWindow, "frmLog"},
                   {kToolVolume, hooks.ShowVolumeWindow, "frmSoundEffectsVolume"}};
    if (legend) {
        // -2 means nothing is saved. Entering legend mode twice keeps the first answer; asking
        // again could record the library as hidden merely because it was put away here.
        if (savedLibraryVisibility_ == -2)
            savedLibraryVisibility_ = AskHook<bool>(hooks.SymbolLibraryVisible, false) ? -1 : 0;
        CallHook(hooks.ShowSymbolLibraryWindow, false);
        for (const auto& w : windows)
            if (placements[static_cast<size_t>(w.tool)].Visible != 0) CallHook(w.show, false);
        return;
    }
    // The saved state is used once and reset to -2, so a second call for a ladder diagram leaves
    // the library alone.
    if (savedLibraryVisibility_ != -2) {
        if (savedLibraryVisibility_ != 0) CallHook(hooks.ShowSymbolLibraryWindow, true);
        savedLibraryVisibility_ = -2;
    }
    // A window comes back only if its placement says open and a child widget of that name exists;
    // one that was never created is not opened from here.
    for (const auto& w : windows)
        if (placements[static_cast<size_t>(w.tool)].Visible != 0 && findChild<QWidget*>(QString::fromLatin1(w.name)))
            CallHook(w.show, true);
}

}  // namespace qv::app
