/*
 * Carries the environment options from opening to Ok or Cancel. The constructor builds the tabs,
 * then loadValues copies the settings and some engine values into the controls and into working
 * members that the input handlers change. Most choices stay there until okClicked has checked the
 * sizes and applySettings writes them to the settings, the engine and, for crossing marks, the
 * open diagram. Colour schemes differ: showScheme puts them into the settings and the engine as
 * soon as they are chosen. Cancel must therefore show the saved scheme again before it puts back
 * the settings copied at opening.
 */
#include "app/options/environment_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/context/stored_layout.h"
#include "app/core/util/color_schemes.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/window_utils.h"
#include "app/editing/cells/undo_redo.h"
#include "app/files/file_utilities.h"
#include "app/options/spin_button.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The header kinds that CheckDataFileHeader must report for a file to be accepted. browseFile
// tests against the same 7 and 6 as plain numbers, so a change here has to be made there too.
constexpr int32_t kTemplateKind = 7;
constexpr int32_t kLegendKind = 6;

}  // namespace

// Sets single dots from pixel (1, 1) on, one every width across and every height down. At a width
// of 10 in a sample of 150 pixels they stand at x = 1, 11 and so on to 141, 15 in a row.
QImage DrawSnapGridSample(int32_t width, int32_t height, int32_t colour, QColor background, QSize size) {
    QImage sample(size, QImage::Format_RGB32);
    sample.fill(background);
    // A step of 0 would keep the loops below from ever ending, so such a spacing gives the bare
    // background.
    if (width < 1 || height < 1) return sample;
    const QRgb dot = BgrColor(colour).rgb();
    for (int y = 1; y < size.height(); y += height)
        for (int x = 1; x < size.width(); x += width) sample.setPixel(x, y, dot);
    return sample;
}

EnvironmentOptionsDialog::EnvironmentOptionsDialog(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      app_(app) {
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Environment Options"));
    app_.interaction.SetupWindowHandle = this;

    auto* column = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->addTab(buildGeneralTab(), QStringLiteral("General"));
    tabs_->addTab(buildNewDiagramTab(), QStringLiteral("New Diagram"));
    tabs_->addTab(buildSnapGridTab(), QStringLiteral("Snap To Grid"));
    tabs_->addTab(buildZoomTab(), QStringLiteral("&Drawing Zoom Window"));
    tabs_->addTab(buildSchemeTab(), QStringLiteral("Color Schemes"));
    column->addWidget(tabs_);
    auto* buttonRow = new QWidget(this);
    buildButtons(buttonRow);
    column->addWidget(buttonRow);

    // Needs every tab and button in place, since it writes into their controls and connects them.
    loadValues();
    // The size has to be settled before the dialog is centred, or it would be centred by a size it
    // does not keep.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CenterForm(*this);
}

EnvironmentOptionsDialog::~EnvironmentOptionsDialog() {
    // Clears the handle only while it still points to this dialog; one set since by another window
    // is left alone.
    if (app_.interaction.SetupWindowHandle == this) app_.interaction.SetupWindowHandle = nullptr;
}

// Fills the controls in an order that matters: values go in first and most signals and box checks
// are connected afterwards, so that loading does not act like input by the user.
void EnvironmentOptionsDialog::loadValues() {
    const Settings& s = app_.settings;
    // A full copy for reject. It must be taken before anything in the dialog can change the
    // settings, as a scheme preview does.
    settingsAtOpening_ = s;
    powerLabel_[s.PowerSwitchLabelType != 0 ? 1 : 0]->setChecked(true);
    powerIndicator_[s.PowerIndicatorType != 0 ? 1 : 0]->setChecked(true);
    showPowerSwitchPreview();
    // Connected after the stored choices are set, so that loading draws the preview once, by the
    // call above.
    for (auto* group : {&powerLabel_, &powerIndicator_})
        for (QRadioButton* choice : *group)
            connect(choice, &QRadioButton::toggled, this, [this] { showPowerSwitchPreview(); });

    extension_->setText(QString::fromStdString(s.DiagramFileExtension));
    // Kept apart from the boxes: checkSizeBox goes back to these numbers when it refuses an entry.
    openedRungs_ = s.NewDiagramRungs;
    openedColumns_ = s.NewDiagramColumns;
    size_[0]->setText(QString::number(openedRungs_));
    size_[1]->setText(QString::number(openedColumns_));
    rungNumbers_->setChecked(s.NewDiagramRungNumbers != 0);

    // A stored type outside 0 to 3 ticks nothing here, which also keeps the array index in range.
    if (s.NewDiagramPowerType >= 0 && s.NewDiagramPowerType <= 3)
        powerType_[static_cast<size_t>(s.NewDiagramPowerType)]->setChecked(true);
    loadDiagram_[s.LoadLastDiagram ? 1 : 0]->setChecked(true);

    SNAPGRIDVALUE spacing{};
    // The spacing and colour of the grid are asked from the engine, as the crossing styles are
    // further down, and not taken from the settings.
    GETSNAPGRIDVALUESTRUCTURE(&spacing, 1.0f);
    gridX_ = spacing.X;
    gridY_ = spacing.Y;
    gridColour_ = GETSNAPGRIDCOLOR();
    gridWidth_->setText(QString::number(gridX_));
    gridHeight_->setText(QString::number(gridY_));
    drawGridSample();

    // The maxima come from the layout chosen now; choosing another one later
    // changes neither the captions nor the limits.
    const int32_t index = s.PredefinedLayoutIndex;
    // An index outside 0 to 52 shows no selection in the list, and the sizes are then worked out
    // from layout 1. applySettings falls back to 1 as well when nothing is selected.
    const bool listed = index >= 0 && index <= 52;
    layouts_->setCurrentIndex(listed ? index : -1);
    SYMBOLSIZE preset = s.DisplayLayouts.Layouts[listed ? static_cast<size_t>(index) : 1].SymbolSize;
    // A layout without a size, or with cells of one pixel or less, cannot give usable maxima, so
    // layout 1 stands in for it.
    if (preset.Size <= 0 || CellHeightOf(preset) <= 1 || CellWidthOf(preset) <= 1)
        preset = s.DisplayLayouts.Layouts[1].SymbolSize;
    maxima_ = NewDiagramMaxima(preset, WindowZeroMargins());
    sizeMaximum_[0]->setText(QStringLiteral("(%1 Maximum)").arg(maxima_.Rungs));
    sizeMaximum_[1]->setText(QStringLiteral("(%1 Maximum)").arg(maxima_.Columns));

    // Working copies: browsing changes these, and applySettings writes them back.
    templateEntry_ = s.RecentFileUse[kSlotTemplate];
    legendEntry_ = s.RecentFileUse[kSlotDiagramLegend];
    loadNewDiagramFile(kTemplateKind, s.NewDiagramTemplateFile, s.NewDiagramIncludeTemplate);
    loadNewDiagramFile(kLegendKind, s.NewDiagramLegendFile, s.NewDiagramIncludeLegend);

    xoverConnection_ = GETXOVERCONNECTION();
    xoverNoConnection_ = GETXOVERNOCONNECTION();
    // Corrects a pair of styles that cannot go together before the user sees them, so Ok may store
    // other styles than those just read.
    showCrossovers();
    for (int i = 0; i < 2; ++i) {
        connect(connected_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { crossoverChosen(true, i); });
        connect(notConnected_[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { crossoverChosen(false, i); });
    }

    // Both start as the scheme in use. The preview changes with each choice in the list, while
    // savedScheme_ is what restoreColorScheme shows again.
    previewScheme_ = s.ColorSchemes[0];
    savedScheme_ = s.ColorSchemes[0];
    // Filling the list moves its selection. With the flag off schemeChosen ignores that; otherwise
    // opening the dialog would already load and apply a scheme.
    schemeListLive_ = false;
    LoadSchemeListBoxWithSchemeNames();
    schemeListLive_ = true;

    // A stored value out of range is shown as the nearest one allowed: 0 as 1, 150 as 99.
    autoSaveBox_->setText(QString::number(std::clamp(s.AutoSaveDelay, 1, 99)));
    autoSave_->setChecked(s.AutoSaveEnabled != 0);
    wizardDaysBox_->setText(QString::number(std::clamp(s.WizardAutoRunDays, 1, 999)));
    const auto showWizard = [this](bool on) {
        QWidget* parts[] = {wizardEvery_, wizardDaysBox_, wizardSpin_, wizardDaysLabel_};
        for (QWidget* part : parts) part->setEnabled(on);
    };
    connect(wizard_, &QCheckBox::toggled, this, showWizard);
    wizard_->setChecked(s.WizardAutoRun != 0);
    // toggled is sent only on a change. If the box was unticked and stays so, the signal never
    // comes, and this call has to disable the parts.
    showWizard(wizard_->isChecked());

    zoomDelayBox_->setText(QString::number(std::clamp(s.ZoomWindowDelay, 1, 9999)));
    // A size outside 0 to 2 selects the middle button, number 1.
    zoomSize_[s.ZoomWindowSize >= 0 && s.ZoomWindowSize <= 2 ? static_cast<size_t>(s.ZoomWindowSize) : 1]
        ->setChecked(true);
    zoomEnabled_->setChecked(s.ZoomWindowEnabled);
    showZoomEnabled(s.ZoomWindowEnabled);

    // The sound windows of new diagrams come with the sound set-up.
    fileButtons_[0]->setEnabled(static_cast<bool>(app_.editingHooks.RunSoundChannelSetup));
    fileButtons_[3]->setEnabled(static_cast<bool>(app_.editingHooks.RunVolumeControls));

    // Only the two grid checks store what they find. The other checks just correct the text,
    // because applySettings reads those boxes again.
    watchBox(size_[0], [this] { checkSizeBox(size_[0]); });
    watchBox(size_[1], [this] { checkSizeBox(size_[1]); });
    watchBox(gridWidth_, [this] { checkGridBox(gridWidth_, gridX_); });
    watchBox(gridHeight_, [this] { checkGridBox(gridHeight_, gridY_); });
    watchBox(autoSaveBox_, [this] { keepInRange(autoSaveBox_, 1, 99); });
    watchBox(wizardDaysBox_, [this] { keepInRange(wizardDaysBox_, 1, 999); });
    watchBox(zoomDelayBox_, [this] { keepInRange(zoomDelayBox_, 1, 9999); });
    unsetCursor();
}

// Everything is cleared first, so an empty path or a refused file leaves no path, no description
// and a box that cannot be ticked. A good file can be ticked, but starts ticked only if include is
// not 0.
void EnvironmentOptionsDialog::loadNewDiagramFile(int32_t kind, const std::string& path, int32_t include) {
    const bool isTemplate = kind == kTemplateKind;
    QCheckBox* check = isTemplate ? includeTemplate_ : includeLegend_;
    QLabel* panel = isTemplate ? templatePanel_ : legendPanel_;
    std::string& kept = isTemplate ? templatePath_ : legendPath_;
    kept.clear();
    panel->clear();
    check->setChecked(false);
    check->setEnabled(false);
    if (path.empty()) return;
    int32_t error = 0;
    std::string description;
    if (CheckDataFileHeader(error, path, description) == kind) {
        kept = path;
        panel->setText(QString::fromStdString(" " + description));
        check->setChecked(include != 0);
        check->setEnabled(true);
        return;
    }
    // Dropped from the dialog now; the settings lose it only by Ok.
    ShowMessage(std::string(isTemplate ? "The template file '" : "The legend file '") + path +
                    "' is either bad or missing.",
                mb::kOk | mb::kIconExclamation);
}

// The first refused size ends the method with the focus in that box and nothing applied. accept()
// comes after the edit and does not pass through reject, so the settings written stay.
void EnvironmentOptionsDialog::okClicked() {
    // Leaving a box checks it; a box that still holds a refused size keeps
    // the dialog open.
    for (QLineEdit* box : size_)
        if (!checkSizeBox(box)) return;
    // The crossing styles are the open diagram's too: an edit without an
    // undo step where its file keeps them.
    RunEdit(app_, kUndoNone, [this] { applySettings(); });
    accept();
}

// Writes the dialog's state out. The stored layout is taken at the very start, because
// MarkLayoutChangeSince needs it as it was before the crossing styles change.
void EnvironmentOptionsDialog::applySettings() {
    // The crossing styles are the open diagram's as well: its file keeps them.
    const std::string layoutBefore = LayoutAsStored();
    Settings& s = app_.settings;
    ShellWindow* window = app_.window();
    const int32_t labelType = powerLabel_[1]->isChecked() ? 1 : 0;
    // Compared as on or off, not as numbers: a stored 2 and a choice of 1 count as equal, so the
    // setting stays 2 and the window is not told.
    if ((labelType != 0) != (s.PowerSwitchLabelType != 0)) {
        s.PowerSwitchLabelType = labelType;
        if (window) window->ShowPowerSwitchState(GETGLBDISPLAYGRIDLAYER() == 0 ? 3 : 0);
    }
    const int32_t indicatorType = powerIndicator_[1]->isChecked() ? 1 : 0;
    if ((indicatorType != 0) != (s.PowerIndicatorType != 0)) {
        s.PowerIndicatorType = indicatorType;
        if (window) window->ShowPowerStateColor(0);
    }
    s.DiagramFileExtension = TrimBlanks(extension_->text().toStdString());
    s.NewDiagramRungs = size_[0]->text().toInt();
    s.NewDiagramColumns = size_[1]->text().toInt();
    s.NewDiagramRungNumbers = rungNumbers_->isChecked() ? 1 : 0;

    // The boxes are read as they stand: a value typed without leaving the
    // box is kept to its range here.
    gridX_ = std::clamp(gridWidth_->text().toInt(), 2, 50);
    gridY_ = std::clamp(gridHeight_->text().toInt(), 2, 50);
    const SNAPGRIDVALUE spacing{gridX_, gridY_};
    SETSNAPGRIDVALUESTRUCTURE(&spacing);
    SETSNAPGRIDCOLOR(gridColour_);
    // Must follow the two calls that set spacing and colour, since the drawing calls are given no
    // spacing. A handle of 0 means there is no such bitmap to draw on. The mask uses a fixed pair
    // of colours, whatever grid colour is chosen.
    for (int32_t w = 0; w <= 1; ++w) {
        if (const int32_t dots = GETSNAPGRIDBITMAPHDC(w)) DRAWSNAPGRIDONBITMAP(dots, w, gridColour_, QBColor(0));
        if (const int32_t mask = GETSNAPGRIDBITMAPMASKHDC(w)) DRAWSNAPGRIDONBITMAP(mask, w, QBColor(0), QBColor(15));
    }

    s.AutoSaveDelay = std::clamp(autoSaveBox_->text().toInt(), 1, 99);
    s.AutoSaveEnabled = autoSave_->isChecked() ? 1 : 0;
    s.WizardAutoRun = wizard_->isChecked() ? 1 : 0;
    s.WizardAutoRunDays = std::clamp(wizardDaysBox_->text().toInt(), 1, 999);

    // Type 0 is the result when none of the buttons 1 to 3 is ticked.
    s.NewDiagramPowerType = 0;
    for (int32_t i = 1; i <= 3; ++i)
        if (powerType_[static_cast<size_t>(i)]->isChecked()) s.NewDiagramPowerType = i;
    // A list without a selection reports -1, which must not be stored as a layout index.
    s.PredefinedLayoutIndex = layouts_->currentIndex() >= 0 ? layouts_->currentIndex() : 1;

    s.NewDiagramTemplateFile = templatePath_;
    s.NewDiagramIncludeTemplate = includeTemplate_->isChecked() ? 1 : 0;
    s.NewDiagramLegendFile = legendPath_;
    s.NewDiagramIncludeLegend = includeLegend_->isChecked() ? 1 : 0;
    s.RecentFileUse[kSlotTemplate] = templateEntry_;
    s.RecentFileUse[kSlotDiagramLegend] = legendEntry_;
    s.LoadLastDiagram = loadDiagram_[1]->isChecked();

    // Both styles go to the engine before the selections are set up, and the highest mark is asked
    // for only after that, so the limit used below belongs to the new styles.
    SETXOVERCONNECTION(xoverConnection_);
    SETXOVERNOCONNECTION(xoverNoConnection_);
    SETXOVERSELECTIONS();
    s.XoverConnection = xoverConnection_;
    s.XoverNoConnection = xoverNoConnection_;

    s.ZoomWindowEnabled = zoomEnabled_->isChecked();
    s.ZoomWindowDelay = std::clamp(zoomDelayBox_->text().toInt(), 1, 9999);
    s.ZoomWindowSize = zoomSize_[0]->isChecked() ? 0 : (zoomSize_[2]->isChecked() ? 2 : 1);

    // Marks the new styles cannot show become the highest they can.
    const int32_t most = GETXOVERMAXSELECTIONS();
    bool lowered = false;
    // Rungs and columns count from 1. If the highest mark is 1, a 3 in a cell becomes 1, while a 0
    // or 1 stays. The diagram is marked as modified for this only if some cell was lowered.
    for (int32_t rung = 1; rung <= app_.document.DiagramSize.MaxRungs; ++rung)
        for (int32_t col = 1; col <= app_.document.DiagramSize.MaxCols; ++col)
            if (GETLADXOVER(rung, col) > most) {
                SETLADXOVER(rung, col, most);
                lowered = true;
            }
    if (lowered) app_.MarkDiagramModified();
    MarkLayoutChangeSince(app_, layoutBefore);
    app_.Redraw();
}

// The order matters: showScheme compares the saved scheme with the one in the settings. Were the
// settings put back first, the two would look equal and the hook that reports a changed screen
// scheme would not be called.
void EnvironmentOptionsDialog::reject() {
    restoreColorScheme();
    app_.settings = settingsAtOpening_;
    QDialog::reject();
}

void EnvironmentOptionsDialog::restoreColorScheme() { showScheme(savedScheme_); }

void EnvironmentOptionsDialog::showScheme(const SCHEMEINFO& scheme) {
    // Has to be worked out before the settings are overwritten two lines below. The hook runs
    // last, when the engine and the settings both hold the new scheme.
    const bool changed = std::memcmp(&scheme, &app_.settings.ColorSchemes[0], sizeof scheme) != 0;
    SETDLLSCHEMEINFO(0, &scheme);
    app_.settings.ColorSchemes[0] = scheme;
    if (changed) CallHook(app_.shellHooks.ScreenSchemeChanged);
}

// Rows of the list and entries of schemes_ run in step, which schemeChosen relies on when it uses
// the row as an index. The caller keeps schemeListLive_ off meanwhile. A count of 0 or less comes
// back with the list left empty.
int32_t EnvironmentOptionsDialog::LoadSchemeListBoxWithSchemeNames() {
    schemeList_->clear();
    const std::filesystem::path file = SchemesFileInUse(app_.shell.ColorSchemesFilePath, app_.shell.DataFolder);
    const int32_t count = GetSchemeNameListFromFile(file, schemes_);
    if (count <= 0) return count;
    for (const ListedScheme& scheme : schemes_) schemeList_->addItem(QString::fromStdString(scheme.Name));
    // A combo box selects its first item by itself when items are added. Clearing that leaves no
    // selection if the scheme in use is not found in the file.
    schemeList_->setCurrentIndex(-1);
    const int32_t record = FindColorScheme(file, SchemeName(app_.settings.ColorSchemes[0]));
    for (size_t i = 0; i < schemes_.size(); ++i)
        if (schemes_[i].Record == record) schemeList_->setCurrentIndex(static_cast<int>(i));
    return count;
}

// The main window is disabled while the dialog is built, as that can already show messages about
// bad files. It is enabled again before exec(), which blocks it by being modal. Without a main
// window the dialog still opens, with no parent.
void ShowEnvironmentOptions(AppContext& app) {
    ShellWindow* window = app.window();
    if (window) window->setEnabled(false);
    EnvironmentOptionsDialog dialog(app, window);
    if (window) window->setEnabled(true);
    dialog.exec();
    if (window) window->activateWindow();
}

}  // namespace qv::app
