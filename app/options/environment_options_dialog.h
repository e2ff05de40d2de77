#pragma once

// frmSetup, "Environment Options": the program-wide settings (power switch,
// crossovers, start-up, file extension, auto save, update check, what a new
// diagram starts with, the snap grid, the drawing zoom window and the
// screen colour scheme). Values are copied in when it opens and written
// back only by Ok; the colour scheme previews at once and Cancel puts the
// scheme of the opening back.

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QSize>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/core/context/settings_state.h"
#include "app/core/widgets/file_dialog_state.h"
#include "app/options/diagram_limits.h"
#include "app/options/scheme_names.h"
#include "engine/rungcore/records.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qv::app {

class AppContext;
class SpinButton;

class EnvironmentOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit EnvironmentOptionsDialog(AppContext& app, QWidget* parent = nullptr);
    ~EnvironmentOptionsDialog() override;

    // Fills the scheme list from the colour schemes file; the count, 0 for
    // an empty file, -1 when it cannot be read.
    int32_t LoadSchemeListBoxWithSchemeNames();

    // The largest new diagram the boxes accept, worked out at opening.
    DiagramMaxima maxima() const { return maxima_; }

protected:
    // Cancel and the close box: the scheme of the opening comes back.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- the tabs (environment_tabs.cpp)
    QWidget* buildGeneralTab();
    QWidget* buildNewDiagramTab();
    QWidget* buildSnapGridTab();
    QWidget* buildZoomTab();
    QWidget* buildSchemeTab();
    void buildButtons(QWidget* row);

    // --- opening
    void loadValues();
    // A template (kind 7) or legend (kind 6) file for new diagrams; a bad one
    // is dropped here and, at Ok, from the settings.
    void loadNewDiagramFile(int32_t kind, const std::string& path, int32_t include);

    // --- the input rules (environment_inputs.cpp)
    void watchBox(QLineEdit* box, std::function<void()> check);
    bool checkSizeBox(QLineEdit* box);
    // The size a new diagram's layout cannot hold, as told: its maximum.
    std::string tooLargeSize(bool rungs) const;
    // The range of a number box as told when it keeps to it.
    static std::string validNumbers(int32_t lowest, int32_t highest);
    int32_t keepInRange(QLineEdit* box, int32_t lowest, int32_t highest);
    void checkGridBox(QLineEdit* box, int32_t& stored);
    void drawGridSample();
    void chooseGridColour();
    void showCrossovers();
    void crossoverChosen(bool connection, int32_t style);
    void showZoomEnabled(bool enabled);
    void schemeChosen(int index);
    void browseFile(int32_t kind);
    void runSoundWindow(bool volume);
    void capSizesAfterButtons();
    void showPowerSwitchPreview();

    // --- Ok and Cancel
    void okClicked();
    void applySettings();
    void restoreColorScheme();
    void showScheme(const SCHEMEINFO& scheme);

    AppContext& app_;

    // What the dialog works on while it is open.
    int32_t xoverConnection_ = 0;
    int32_t xoverNoConnection_ = 0;
    std::string templatePath_;
    std::string legendPath_;
    int32_t openedRungs_ = 0;
    int32_t openedColumns_ = 0;
    DiagramMaxima maxima_;
    int32_t gridX_ = 5;
    int32_t gridY_ = 5;
    int32_t gridColour_ = 0;
    // Cancel puts back the settings of the opening, the sound channels of
    // new diagrams included.
    Settings settingsAtOpening_;
    SCHEMEINFO previewScheme_{};
    SCHEMEINFO savedScheme_{};
    std::vector<ListedScheme> schemes_;
    bool schemeListLive_ = false;
    bool showingCrossovers_ = false;
    bool checking_ = false;
    // Where the browse buttons last looked; kept in the settings by Ok.
    FileDialogState templateEntry_;
    FileDialogState legendEntry_;
    std::map<QObject*, std::function<void()>> focusChecks_;

    // --- controls by the names the program gives them
    QTabWidget* tabs_ = nullptr;
    std::array<QRadioButton*, 2> powerIndicator_{};
    std::array<QRadioButton*, 2> powerLabel_{};
    QLabel* powerPreview_ = nullptr;
    std::array<QRadioButton*, 2> connected_{};
    std::array<QRadioButton*, 2> notConnected_{};
    std::array<QLabel*, 4> crossoverPictures_{};
    std::array<QRadioButton*, 2> loadDiagram_{};
    QLineEdit* extension_ = nullptr;
    QCheckBox* autoSave_ = nullptr;
    QLineEdit* autoSaveBox_ = nullptr;
    QCheckBox* wizard_ = nullptr;
    QLabel* wizardEvery_ = nullptr;
    QLineEdit* wizardDaysBox_ = nullptr;
    SpinButton* wizardSpin_ = nullptr;
    QLabel* wizardDaysLabel_ = nullptr;
    std::array<QLineEdit*, 2> size_{};
    std::array<QLabel*, 2> sizeMaximum_{};
    QCheckBox* rungNumbers_ = nullptr;
    std::array<QRadioButton*, 4> powerType_{};
    QComboBox* layouts_ = nullptr;
    QCheckBox* includeTemplate_ = nullptr;
    QLabel* templatePanel_ = nullptr;
    QCheckBox* includeLegend_ = nullptr;
    QLabel* legendPanel_ = nullptr;
    std::array<QPushButton*, 4> fileButtons_{};  // 0 Channels, 1 template, 2 legend, 3 Volume
    QLineEdit* gridWidth_ = nullptr;
    QLineEdit* gridHeight_ = nullptr;
    QLabel* gridSample_ = nullptr;
    QCheckBox* zoomEnabled_ = nullptr;
    QWidget* zoomOptions_ = nullptr;
    std::array<QRadioButton*, 3> zoomSize_{};
    QLineEdit* zoomDelayBox_ = nullptr;
    std::array<QLabel*, 2> zoomLabels_{};
    QComboBox* schemeList_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Options > Environment Options: the dialog, modal over the main window.
void ShowEnvironmentOptions(AppContext& app);

// The grid sample: one pixel of `colour` (0x00BBGGRR) at (1 + i x width,
// 1 + j x height) on the background.
QImage DrawSnapGridSample(int32_t width, int32_t height, int32_t colour, QColor background, QSize size);

}  // namespace qv::app
