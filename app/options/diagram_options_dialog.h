#pragma once

// frmSpacing, "Diagram Options": the cell spacing of the open diagram and
// the formats of its descriptions, wire ids and terminal ids (edited on
// copies that only Ok applies), diagram layout format files, and the
// diagram's legend (worked on at once; Cancel puts it back). Cancel leaves
// the diagram, its legend with its pictures and the settings as they were.

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "app/core/context/live_changes.h"
#include "app/core/context/settings_state.h"
#include "app/options/document_snapshot.h"
#include "app/options/spacing_scene.h"

class QPushButton;
class QScrollBar;
class QTabWidget;

namespace qv::app {

class AppContext;
class LegendTab;
class SpacingPreview;
class TextFormatEditor;

class DiagramOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `tab` is shown first: 0 "Spacing", 1 "Font", 2 "Legend".
    DiagramOptionsDialog(AppContext& app, int32_t tab, QWidget* parent = nullptr);
    ~DiagramOptionsDialog() override;

    // After a layout file came in: preview from its origin, formats shown.
    void ApplyNewValues();
    void CenterTextBoxesInPicture();
    // Reads a layout file into the dialog's values (preset 1 when it cannot
    // be read); code 0 read, else the reader's code.
    void LoadDLFFileProcedure(int32_t& code, const std::string& folder, const std::string& name,
                              const std::string& description);
    // The preview's geometry and scroll ranges for the symbol size.
    void SetDisplayStructureValues();

    const SpacingGeometry& values() const { return geometry_; }
    SpacingPreview* preview() const { return preview_; }
    LegendTab* legendTab() const { return legend_; }

protected:
    // Cancel: the legend, the font table, the modified flags and the
    // settings of the opening come back.
    void reject() override;
    // The close box drops spacing and formats but keeps the legend.
    void closeEvent(QCloseEvent* event) override;
    // Ok, Cancel or the close box: the legend's changes are answered.
    void done(int result) override;

private:
    QWidget* buildSpacingTab();
    QWidget* buildFontTab();
    QWidget* buildButtons();
    void spacingClicked(int32_t button);
    void loadLayout();
    void saveLayout();
    void okClicked();
    void applyDiagramOptions();
    bool changedSinceOpening() const;
    void showFormats();

    AppContext& app_;
    SpacingGeometry geometry_;
    SpacingGeometry opened_;
    DocumentSnapshot snapshot_;
    Settings settingsAtOpening_;
    bool closing_ = false;
    // The legend tab's changes, the document's at once, until answered; an
    // end that cannot wait for the answer cancels them.
    LiveChanges legendChanges_{[this] { reject(); }};

    QTabWidget* tabs_ = nullptr;
    SpacingPreview* preview_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    std::array<TextFormatEditor*, 3> formats_{};
    LegendTab* legend_ = nullptr;
};

// Options > Diagram Options (tab 0) and the tool bar's "Edit Legend" (tab 2).
void ShowDiagramOptions(AppContext& app, int32_t tab);

}  // namespace qv::app
