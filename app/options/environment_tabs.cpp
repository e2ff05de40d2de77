// The five tabs of the environment options and the buttons below them.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/core/context/app_context.h"
#include "app/core/widgets/letter_limit.h"
#include "app/core/widgets/number_box.h"
#include "app/files/display_layouts.h"
#include "app/options/crossover_pictures.h"
#include "app/options/environment_options_dialog.h"
#include "app/options/spin_button.h"

namespace qv::app {

namespace {

// Puts a number in brackets after a name: "SSFrame1" and 1 give "SSFrame1(1)". The result serves
// as an object name, so several controls can share the part before the bracket and still be told
// apart.
QString indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

// Hands back the same pointer with its own type, so a control can be made, named and stored in one
// expression. It sets no parent; the widget gets one when it is added to a layout that sits on a
// page or frame.
template <class T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The frame has no parent yet: the page's grid adopts it, and the page then owns it and whatever
// is laid out inside.
QGroupBox* frame(const QString& name, const QString& caption) { return named(new QGroupBox(caption), name); }

QLabel* label(const QString& name, const QString& caption) { return named(new QLabel(caption), name); }

// Qt makes radio buttons exclude each other among those with the same parent widget. The parent
// comes from the layout the button is added to, so the choice of frame or panel decides which
// options form one group.
QRadioButton* option(const QString& name, const QString& caption) {
    return named(new QRadioButton(caption), name);
}

// A right-aligned box for whole numbers of at most `digits` typed digits. `range` supplies the
// words for the allowed range, either fixed at building or worked out when they are asked for.
QLineEdit* numberBox(const QString& name, int digits, NumberBoxRange range) {
    auto* box = named(new QLineEdit, name);
    box->setAlignment(Qt::AlignRight);
    // A setting longer than may be typed is shown whole.
    MakeNumberBox(*box, NumberBoxKind::Whole, digits, std::move(range));
    // Boxes for two and three digits come out equally wide, 12 + 9 x 3 = 39 pixels, so they line
    // up under each other; four digits give 48.
    box->setFixedWidth(12 + 9 * std::max(digits, 3));
    return box;
}

// A panel that shows a file's description, sunken like a text box.
QLabel* filePanel(const QString& name) {
    // The panel starts empty. It widens with the column while its height stays fixed, so a long
    // description cannot push the Browse button out of its row.
    auto* panel = named(new QLabel, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumHeight(22);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Keeps the text from being selected or edited with mouse or keyboard, although the panel
    // looks like a text box.
    panel->setTextInteractionFlags(Qt::NoTextInteraction);
    return panel;
}

// The label is fixed to the size of its picture, so the layout cannot stretch it and a click on
// the label is a click on the picture.
QLabel* picture(const QString& name, const QImage& image) {
    auto* shown = named(new QLabel, name);
    shown->setPixmap(QPixmap::fromImage(image));
    shown->setFixedSize(image.size());
    return shown;
}

}  // namespace

// Makes the controls and stores them in the members but reads no setting. The members are null
// until this has run, so values can be filled in only afterwards. The page is returned without a
// parent, and the caller must give it one.
QWidget* EnvironmentOptionsDialog::buildGeneralTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    // Power switch: the indicator's colours and the switch's label.
    auto* power = frame(indexed("SSFrame1", 1), QStringLiteral("Power Switch"));
    auto* powerGrid = new QGridLayout(power);
    powerGrid->addWidget(label(indexed("SSPanel2", 0), QStringLiteral("Indicator On/Off Colors:")), 0, 0, 1, 2);
    powerIndicator_[0] = option(indexed("optPowerIndLight", 0), QStringLiteral("Red/Green"));
    powerIndicator_[1] = option(indexed("optPowerIndLight", 1), QStringLiteral("Green/Red"));
    powerGrid->addWidget(powerIndicator_[0], 1, 0);
    powerGrid->addWidget(powerIndicator_[1], 1, 1);
    // The label options need a parent widget of their own. Placed straight in the Power Switch
    // frame they would join the indicator options in one exclusive group, and choosing I/O would
    // clear Red/Green.
    auto* labelPanel = named(new QWidget, QStringLiteral("SSPanel5"));
    auto* labelGrid = new QGridLayout(labelPanel);
    labelGrid->setContentsMargins(0, 0, 0, 0);
    labelGrid->addWidget(label(indexed("SSPanel2", 1), QStringLiteral("Label:")), 0, 0, 1, 2);
    powerLabel_[0] = option(indexed("optPowerSwtLabel", 0), QStringLiteral("ON/OFF"));
    powerLabel_[1] = option(indexed("optPowerSwtLabel", 1), QStringLiteral("I/O"));
    labelGrid->addWidget(powerLabel_[0], 1, 0);
    labelGrid->addWidget(powerLabel_[1], 1, 1);
    powerGrid->addWidget(labelPanel, 2, 0, 1, 2);
    powerPreview_ = named(new QLabel, QStringLiteral("picPowerSwitchSample"));
    powerPreview_->setToolTip(QStringLiteral("The power switch as it will look"));
    // Column 2, spanning rows 0 to 2, so the preview stands centred beside both sets of options.
    powerGrid->addWidget(powerPreview_, 0, 2, 3, 1, Qt::AlignCenter);
    powerGrid->setColumnStretch(1, 1);
    grid->addWidget(power, 0, 0);

    // Crossing wires: a picture beside each style.
    auto* crossing = frame(indexed("SSFrame1", 0), QStringLiteral("Crossing Over Wires"));
    auto* crossingRow = new QHBoxLayout(crossing);
    // One row for each panel. `options` points at the member array to fill, and `firstPicture` is
    // the number of the panel's first picture: 0 and 1 belong to Connection, 2 and 3 to No
    // Connection.
    const struct {
        const char* panel;
        const char* caption;
        const char* option;
        std::array<QRadioButton*, 2>* options;
        int firstPicture;
    } panels[2] = {{"SSPanel3", "Connection", "ssConnected", &connected_, 0},
                   {"SSPanel4", "No Connection", "ssNotConnected", &notConnected_, 2}};
    // Indexed by picture number, not by option number. The second option under No Connection is
    // picture 2 + 1 = 3, the plain crossing. The order must stay in step with `firstPicture`
    // above.
    const CrossoverPicture kinds[4] = {CrossoverPicture::PlainConnected, CrossoverPicture::DotConnected,
                                       CrossoverPicture::Hop, CrossoverPicture::PlainCrossing};
    for (const auto& p : panels) {
        // Each style list gets its own parent widget, so a choice under Connection leaves the one
        // under No Connection alone.
        auto* panel = named(new QWidget, QString::fromLatin1(p.panel));
        auto* column = new QGridLayout(panel);
        column->setContentsMargins(4, 0, 4, 0);
        column->setHorizontalSpacing(2);
        auto* caption = new QLabel(QString::fromLatin1(p.caption));
        caption->setAlignment(Qt::AlignCenter);
        column->addWidget(caption, 0, 0, 1, 2);
        for (int i = 0; i < 2; ++i) {
            // The button has no caption, as the picture next to it shows the style; the tool tip
            // puts it into words.
            QRadioButton* choice = option(indexed(p.option, i), QString());
            choice->setToolTip(QString::fromLatin1(i == 0 ? (p.firstPicture == 0 ? "Plain crossing" : "Line hops over")
                                                          : (p.firstPicture == 0 ? "Crossing with a dot"
                                                                                 : "Plain crossing")));
            (*p.options)[static_cast<size_t>(i)] = choice;
            const int n = p.firstPicture + i;
            QLabel* shown = picture(indexed("Image1", n), DrawCrossoverPicture(kinds[n], false));
            crossoverPictures_[static_cast<size_t>(n)] = shown;
            // A QLabel sends no signal when clicked, so the picture's events are led through the
            // dialog's eventFilter.
            shown->installEventFilter(this);
            column->addWidget(choice, i + 1, 0, Qt::AlignRight);
            column->addWidget(shown, i + 1, 1, Qt::AlignLeft);
        }
        crossingRow->addWidget(panel);
    }
    // The grey and the black plain crossing that picture 3 takes its look from.
    for (int n = 4; n <= 5; ++n) {
        QLabel* source = picture(indexed("Image1", n), DrawCrossoverPicture(CrossoverPicture::PlainCrossing, n == 4));
        // These two labels are in no layout, so the frame is made their owner by hand. They are
        // not kept in crossoverPictures_, which has room for pictures 0 to 3 only, and can be
        // reached by object name.
        source->setParent(crossing);
        // Without this they would appear in the frame's top left corner as soon as the page is
        // shown.
        source->hide();
    }
    grid->addWidget(crossing, 0, 1);

    auto* project = frame(indexed("SSFrame1", 2), QStringLiteral("Project"));
    auto* projectColumn = new QVBoxLayout(project);
    loadDiagram_[0] = option(indexed("ssLoadDiagram", 0), QStringLiteral("Start With A New Diagram"));
    loadDiagram_[1] = option(indexed("ssLoadDiagram", 1), QStringLiteral("Load Last Diagram Worked On"));
    projectColumn->addWidget(loadDiagram_[0]);
    projectColumn->addWidget(loadDiagram_[1]);
    grid->addWidget(project, 1, 0);

    auto* extension = frame(indexed("SSFrame1", 3), QStringLiteral("Default Diagram File Name Extension"));
    auto* extensionRow = new QHBoxLayout(extension);
    extension_ = named(new QLineEdit, QStringLiteral("txtFileNameExtension"));
    // The limit of 3 is repeated in the words of the label beside the box; change both together.
    LimitStoredLetters(*extension_, 3);
    extension_->setFixedWidth(48);
    extensionRow->addWidget(extension_);
    extensionRow->addWidget(label(indexed("SSPanel6", 0), QStringLiteral("(Three characters maximum)")), 1);
    grid->addWidget(extension, 1, 1);

    auto* autoSave = frame(indexed("SSFrame1", 5), QStringLiteral("Auto Save"));
    auto* autoSaveGrid = new QGridLayout(autoSave);
    autoSave_ = named(new QCheckBox(QStringLiteral("Use Auto Save Feature")), QStringLiteral("chkAutoSaveEnabled"));
    autoSaveGrid->addWidget(autoSave_, 0, 0, 1, 3);
    // The bounds 1 and 99 stand here for the words and again in the spin button below, and two
    // digits are just enough for 99. A new upper bound has to be changed in all three.
    autoSaveBox_ = numberBox(QStringLiteral("Text2"), 2, RangeInWords(validNumbers(1, 99)));
    auto* autoSaveSpin = named(new SpinButton(*autoSaveBox_, 1, 99), indexed("SpinButton1", 2));
    autoSaveGrid->setHorizontalSpacing(2);
    autoSaveGrid->addWidget(autoSaveBox_, 1, 0);
    autoSaveGrid->addWidget(autoSaveSpin, 1, 1);
    QLabel* minutes = label(indexed("SSPanel6", 5), QStringLiteral("Minutes Between Saving"));
    minutes->setContentsMargins(6, 0, 0, 0);
    autoSaveGrid->addWidget(minutes, 1, 2);
    autoSaveGrid->setColumnStretch(2, 1);
    grid->addWidget(autoSave, 2, 0);

    auto* wizard = frame(indexed("SSFrame1", 6), QStringLiteral("Download Wizard"));
    auto* wizardGrid = new QGridLayout(wizard);
    wizard_ = named(new QCheckBox(QStringLiteral("Automatically Check For Updates")), QStringLiteral("chkWizardAutoRun"));
    wizardGrid->addWidget(wizard_, 0, 0, 1, 4);
    wizardEvery_ = label(indexed("SSPanel6", 3), QStringLiteral("Check Every"));
    // As with auto save, the digits, the range in words and the spin button's limits belong
    // together: three digits for 1 to 999.
    wizardDaysBox_ = numberBox(QStringLiteral("txtWizardDays"), 3, RangeInWords(validNumbers(1, 999)));
    wizardSpin_ = named(new SpinButton(*wizardDaysBox_, 1, 999), indexed("SpinButton1", 3));
    wizardDaysLabel_ = label(indexed("SSPanel6", 6), QStringLiteral("Days"));
    wizardEvery_->setContentsMargins(0, 0, 6, 0);
    wizardDaysLabel_->setContentsMargins(6, 0, 0, 0);
    wizardGrid->setHorizontalSpacing(2);
    wizardGrid->addWidget(wizardEvery_, 1, 0);
    wizardGrid->addWidget(wizardDaysBox_, 1, 1);
    wizardGrid->addWidget(wizardSpin_, 1, 2);
    wizardGrid->addWidget(wizardDaysLabel_, 1, 3);
    wizardGrid->setColumnStretch(3, 1);
    grid->addWidget(wizard, 2, 1);

    // Row 3 is empty and takes the spare height, which keeps the frames together at the top of the
    // page.
    grid->setRowStretch(3, 1);
    return page;
}

// Two columns at the top, with size and rung numbers on the left and power type on the right over
// both rows; below them the layout, file and sound frames run the full width. Like the other tabs,
// it only builds: sizes, ticks and file descriptions are left empty.
QWidget* EnvironmentOptionsDialog::buildNewDiagramTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    auto* size = frame(QStringLiteral("SSFrame12"), QStringLiteral("Diagram Size"));
    auto* sizeGrid = new QGridLayout(size);
    const char* captions[2] = {"Rungs:", "Columns:"};
    for (int i = 0; i < 2; ++i) {
        sizeGrid->addWidget(label(indexed("SSPanel1", i), QString::fromLatin1(captions[i])), i, 0);
        // The other number boxes get a fixed sentence; this one gets a function, so the maximum is
        // worked out when the words are needed and not while the tab is being built. `i` is
        // captured by value because the loop variable is gone by then.
        size_[static_cast<size_t>(i)] =
            numberBox(indexed("txtNewSize", i), 3, [this, i] { return tooLargeSize(i == 0); });
        sizeGrid->addWidget(size_[static_cast<size_t>(i)], i, 1);
        // Numbers 0 and 1 of this name are the captions, so the maximum labels take 2 and 3, and
        // the display layout label further down takes 4. The text stays empty until the maximum is
        // known.
        sizeMaximum_[static_cast<size_t>(i)] = label(indexed("SSPanel1", i + 2), QString());
        sizeGrid->addWidget(sizeMaximum_[static_cast<size_t>(i)], i, 2);
    }
    sizeGrid->setColumnStretch(2, 1);
    grid->addWidget(size, 0, 0);

    auto* numbers = frame(QStringLiteral("SSFrame2"), QStringLiteral("Rung Numbers"));
    auto* numbersColumn = new QVBoxLayout(numbers);
    rungNumbers_ = named(new QCheckBox(QStringLiteral("Include Rung Numbers")), QStringLiteral("SSCheck1"));
    numbersColumn->addWidget(rungNumbers_);
    numbersColumn->addStretch(1);
    grid->addWidget(numbers, 1, 0);

    auto* power = frame(QStringLiteral("SSFrame4"), QStringLiteral("Power Type"));
    auto* powerColumn = new QVBoxLayout(power);
    const char* powerCaptions[4] = {"No Power", "Single Phase, 2 Wire", "Single Phase, 3 Wire", "Three Phase"};
    for (int i = 0; i < 4; ++i) {
        powerType_[static_cast<size_t>(i)] = option(indexed("optPowerType", i), QString::fromLatin1(powerCaptions[i]));
        // The events of these buttons also pass through the dialog's eventFilter, which therefore
        // sees them as well as the crossover pictures.
        powerType_[static_cast<size_t>(i)]->installEventFilter(this);
        powerColumn->addWidget(powerType_[static_cast<size_t>(i)]);
    }
    grid->addWidget(power, 0, 1, 2, 1);

    auto* layout = frame(QStringLiteral("SSFrame5"), QStringLiteral("Display Spacing And Fonts"));
    auto* layoutRow = new QHBoxLayout(layout);
    layoutRow->addWidget(label(indexed("SSPanel1", 4), QStringLiteral("Use This Display Layout Type:")));
    layouts_ = named(new QComboBox, QStringLiteral("Combo1"));
    layouts_->setToolTip(QStringLiteral("Diagram Spacing And Font Settings"));
    // Adds 53 entries in number order, so that the position in the list equals the layout number.
    // Sorting the list or putting an entry in front would break that match.
    for (int32_t i = 0; i <= 52; ++i) layouts_->addItem(QString::fromStdString(DisplayLayoutName(i)));
    layoutRow->addWidget(layouts_, 1);
    grid->addWidget(layout, 2, 0, 1, 2);

    // The template and legend frames differ only in names and targets. The last two fields point
    // at the member pointers, which the loop below fills through them.
    const struct {
        const char* frame;
        const char* caption;
        const char* check;
        const char* checkCaption;
        const char* panel;
        int button;
        QCheckBox** checkBox;
        QLabel** panelLabel;
    } files[2] = {{"SSFrame3", "Template", "SSCheck2", "Include This Template In New Diagrams", "txtTemplate", 1,
                   &includeTemplate_, &templatePanel_},
                  {"SSFrame6", "Legend", "SSCheck3", "Include This Legend In New Diagrams", "txtLegend", 2,
                   &includeLegend_, &legendPanel_}};
    // Template goes into row 3 and legend into row 4, which leaves `row` at 5 for the sound frame
    // and 6 for the stretch.
    int row = 3;
    for (const auto& f : files) {
        auto* box = frame(QString::fromLatin1(f.frame), QString::fromLatin1(f.caption));
        auto* boxGrid = new QGridLayout(box);
        *f.checkBox = named(new QCheckBox(QString::fromLatin1(f.checkCaption)), QString::fromLatin1(f.check));
        boxGrid->addWidget(*f.checkBox, 0, 0, 1, 2);
        *f.panelLabel = filePanel(QString::fromLatin1(f.panel));
        boxGrid->addWidget(*f.panelLabel, 1, 0);
        auto* browse = named(new QPushButton(QStringLiteral("Browse...")), indexed("SSCommand1", f.button));
        // In a dialog Qt makes push buttons auto-default, so a focused Browse button would take
        // the Enter key from Ok. The other buttons are switched off for the same reason.
        browse->setAutoDefault(false);
        fileButtons_[static_cast<size_t>(f.button)] = browse;
        boxGrid->addWidget(browse, 1, 1);
        boxGrid->setColumnStretch(0, 1);
        // These are the kinds browseFile expects, 13 for a template and 5 for a legend.
        // loadNewDiagramFile numbers the same two files 7 and 6, so a kind must not be handed from
        // one to the other unchanged.
        const int32_t kind = f.button == 1 ? 13 : 5;
        connect(browse, &QPushButton::clicked, this, [this, kind] { browseFile(kind); });
        grid->addWidget(box, row++, 0, 1, 2);
    }

    auto* sound = frame(QStringLiteral("SSFrame7"), QStringLiteral("Sound Effects"));
    auto* soundRow = new QHBoxLayout(sound);
    fileButtons_[0] = named(new QPushButton(QStringLiteral("Channels...")), indexed("SSCommand1", 0));
    fileButtons_[3] = named(new QPushButton(QStringLiteral("Volume...")), indexed("SSCommand1", 3));
    // Only places 0 and 3; the loop above has already filled 1 and 2 with the Browse buttons.
    for (int i : {0, 3}) {
        fileButtons_[static_cast<size_t>(i)]->setAutoDefault(false);
        soundRow->addWidget(fileButtons_[static_cast<size_t>(i)]);
    }
    soundRow->addStretch(1);
    connect(fileButtons_[0], &QPushButton::clicked, this, [this] { runSoundWindow(false); });
    connect(fileButtons_[3], &QPushButton::clicked, this, [this] { runSoundWindow(true); });
    grid->addWidget(sound, row, 0, 1, 2);
    grid->setRowStretch(row + 1, 1);
    return page;
}

// The grid spacing controls stand on the left and the sample on the right. Both step buttons lead
// to drawGridSample, which the page itself never calls, so the sample is blank until the first
// drawing.
QWidget* EnvironmentOptionsDialog::buildSnapGridTab() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* snap = frame(indexed("SSFrame1", 4), QStringLiteral("Drawing Layer Snap To Grid"));
    auto* row = new QHBoxLayout(snap);
    auto* spacing = new QGridLayout;
    spacing->setHorizontalSpacing(2);
    spacing->addWidget(label(indexed("SSPanel6", 4), QStringLiteral("Grid Spacing")), 0, 0, 1, 3);
    // The indices run against the order on screen: Text1(1) is the width and Text1(0) the height,
    // and the spin buttons below are numbered the same way.
    gridWidth_ = numberBox(indexed("Text1", 1), 2, RangeInWords(validNumbers(2, 50)));
    gridHeight_ = numberBox(indexed("Text1", 0), 2, RangeInWords(validNumbers(2, 50)));
    // The boxes must exist before this table is made, as it copies their pointers. `stored` is the
    // member that takes the stepped value, gridX_ for the width and gridY_ for the height.
    const struct {
        int panel;
        const char* caption;
        QLineEdit* box;
        int spin;
        int32_t* stored;
    } sides[2] = {{1, "Width", gridWidth_, 1, &gridX_}, {2, "Height", gridHeight_, 0, &gridY_}};
    int r = 1;
    for (const auto& s : sides) {
        QLabel* caption = label(indexed("SSPanel6", s.panel), QString::fromLatin1(s.caption));
        caption->setContentsMargins(0, 0, 8, 0);
        spacing->addWidget(caption, r, 0);
        spacing->addWidget(s.box, r, 1);
        auto* spin = named(new SpinButton(*s.box, 2, 50), indexed("SpinButton1", s.spin));
        spacing->addWidget(spin, r, 2);
        // The table ends with this function while the connection lives on, so the lambda keeps a
        // copy of the address. The address is that of a member and stays valid as long as the
        // dialog does.
        int32_t* stored = s.stored;
        // A step is stored first and drawn after, so the sample shows the new spacing. Nothing is
        // connected here to the text of the box itself.
        connect(spin, &SpinButton::stepped, this, [this, stored](int32_t value) {
            *stored = value;
            drawGridSample();
        });
        ++r;
    }
    auto* colour = named(new QPushButton(QStringLiteral("Change Grid Color...")), QStringLiteral("SSCommand4"));
    colour->setAutoDefault(false);
    connect(colour, &QPushButton::clicked, this, [this] { chooseGridColour(); });
    spacing->addWidget(colour, r, 0, 1, 3);
    spacing->setRowStretch(r + 1, 1);
    row->addLayout(spacing);
    row->addSpacing(24);
    gridSample_ = named(new QLabel, QStringLiteral("Picture1"));
    // One pixel of frame on each side, as set by the line width below, leaves exactly 150 x 150
    // for the sample.
    gridSample_->setFixedSize(150 + 2, 150 + 2);
    gridSample_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    gridSample_->setLineWidth(1);
    row->addWidget(gridSample_, 0, Qt::AlignTop);
    row->addStretch(1);
    outer->addWidget(snap);
    outer->addStretch(1);
    return page;
}

QWidget* EnvironmentOptionsDialog::buildZoomTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    zoomEnabled_ = named(new QCheckBox(QStringLiteral("Use Drawing Zoom Window")), QStringLiteral("chkZoomEnable"));
    column->addWidget(zoomEnabled_);
    // The tick box above stays outside this frame, so that the options can be disabled as a whole
    // without locking the control that turns them on again.
    auto* options = frame(QStringLiteral("frameZoomOptions"), QStringLiteral("Options"));
    zoomOptions_ = options;
    auto* grid = new QGridLayout(options);
    const char* sizes[3] = {"Small Window", "Medium Window", "Large Window"};
    for (int i = 0; i < 3; ++i) {
        zoomSize_[static_cast<size_t>(i)] = option(indexed("optZoomSize", i), QString::fromLatin1(sizes[i]));
        grid->addWidget(zoomSize_[static_cast<size_t>(i)], i, 0, 1, 3);
    }
    zoomLabels_[0] = label(indexed("SSPanel7", 0), QStringLiteral("Delay In Milliseconds Before Appearing:"));
    // Four digits for the upper bound of 9999. This box has no spin button, so the range stands
    // here alone.
    zoomDelayBox_ = numberBox(QStringLiteral("txtZoomDelay"), 4, RangeInWords(validNumbers(1, 9999)));
    zoomLabels_[1] = label(indexed("SSPanel7", 1),
                           QStringLiteral("( 500 = 1/2 second, 1000 = 1 second, 2000 = 2 seconds )"));
    grid->addWidget(zoomLabels_[0], 3, 0);
    grid->addWidget(zoomDelayBox_, 3, 1);
    grid->addWidget(zoomLabels_[1], 4, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    column->addWidget(options);
    column->addStretch(1);
    // `clicked` comes from the user and not from setChecked. Code that sets the tick itself must
    // call showZoomEnabled as well, or the options will not follow.
    connect(zoomEnabled_, &QCheckBox::clicked, this, [this](bool on) { showZoomEnabled(on); });
    return page;
}

// The list is left empty here; LoadSchemeListBoxWithSchemeNames fills it.
QWidget* EnvironmentOptionsDialog::buildSchemeTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* scheme = frame(indexed("SSFrame1", 8), QStringLiteral("Color Scheme"));
    auto* inside = new QVBoxLayout(scheme);
    schemeList_ = named(new QComboBox, QStringLiteral("comboSchemes"));
    inside->addWidget(schemeList_);
    auto* note = label(indexed("SSPanel7", 2),
                       QStringLiteral("The color scheme you select will be displayed in the background on the main "
                                      "screen so that it can be previewed easier. The preview is only temporay and "
                                      "will not be applied to the program until the Ok button on this setup window "
                                      "is pressed."));
    note->setWordWrap(true);
    inside->addWidget(note);
    column->addWidget(scheme);
    column->addStretch(1);
    // `activated` is sent only when the user picks an entry, even the one already shown. Filling
    // the list or setting its index from code therefore starts no preview.
    connect(schemeList_, &QComboBox::activated, this, [this](int index) { schemeChosen(index); });
    return page;
}

// Lays the buttons out directly on `row`, which must not have a layout yet. The stretch in front
// pushes them to the right.
void EnvironmentOptionsDialog::buildButtons(QWidget* row) {
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    const char* captions[3] = {"Ok", "Cancel", "Help"};
    QPushButton* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        made[i] = named(new QPushButton(QString::fromLatin1(captions[i])), indexed("ssCommand2", i));
        made[i]->setAutoDefault(false);
        made[i]->setMinimumWidth(90);
        buttons->addWidget(made[i]);
    }
    ok_ = made[0];
    cancel_ = made[1];
    // With auto-default off for the other buttons, Enter presses Ok wherever the focus is, unless
    // the focused control uses the key itself.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { okClicked(); });
    // Goes through the overridden reject, the same way as the close box, so the colour scheme of
    // the opening comes back whichever way the user leaves.
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    // Help calls neither okClicked nor reject, so the dialog stays open with its values as they
    // are.
    connect(made[2], &QPushButton::clicked, this, [this] { CallHook(app_.shellHooks.ShowHelpContext, 1600); });
}

}  // namespace qv::app
