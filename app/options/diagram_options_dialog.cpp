/*
 * Edits the spacing, text formats and legend of the open diagram in one modal dialog. Spacing and
 * formats are worked on in geometry_, which reaches the engine on Ok through applyDiagramOptions;
 * opened_ keeps the starting values for comparison. The legend tab changes the document directly,
 * so the constructor takes a snapshot and a copy of the settings first. reject puts both back,
 * while closeEvent keeps the legend and takes back the font table alone. The endings meet in done,
 * and ShowDiagramOptions wraps the whole run in one edit.
 */
#include "app/options/diagram_options_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/core/context/app_context.h"
#include "app/core/context/fonts.h"
#include "app/core/context/shell_window.h"
#include "app/core/context/stored_layout.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/diagram_window.h"
#include "app/core/widgets/window_utils.h"
#include "app/editing/cells/undo_redo.h"
#include "app/files/display_layouts.h"
#include "app/options/legend_tab.h"
#include "app/options/spacing_preview.h"
#include "app/options/text_format_editor.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// CharHeight is not compared, so a difference in it alone is no change to changedSinceOpening.
bool sameFormat(const FONTOPTIONS& a, const FONTOPTIONS& b) {
    if (a.FontIndex != b.FontIndex || a.FontColor != b.FontColor || a.FontOptions != b.FontOptions ||
        a.FontSize != b.FontSize)
        return false;
    for (int i = 0; i < 4; ++i)
        if (a.BoxLCofs[i] != b.BoxLCofs[i] || a.BoxURofs[i] != b.BoxURofs[i] || a.BoxWidth[i] != b.BoxWidth[i] ||
            a.BoxHeight[i] != b.BoxHeight[i])
            return false;
    return true;
}

bool sameSize(const SYMBOLSIZE& a, const SYMBOLSIZE& b) {
    return a.Size == b.Size && a.HorizLine == b.HorizLine && a.VertLine == b.VertLine && a.CenterOfs == b.CenterOfs;
}

// Every text box at least as high as its format's characters.
bool boxesHoldTheirText(const SpacingGeometry& g) {
    const auto tallEnough = [](const FONTOPTIONS& f, int boxes) {
        for (int i = 0; i < boxes; ++i)
            if (f.BoxHeight[i] < f.CharHeight) return false;
        return true;
    };
    // The counts say how many boxes of a format are checked: four for the ids, and just the first
    // two for descriptions.
    return tallEnough(g.Formats[kWireIdFormat], 4) && tallEnough(g.Formats[kTerminalIdFormat], 4) &&
           tallEnough(g.Formats[kDescriptionFormat], 2);
}

}  // namespace

DiagramOptionsDialog::DiagramOptionsDialog(AppContext& app, int32_t tab, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      app_(app) {
    setObjectName(QStringLiteral("frmSpacing"));
    setWindowTitle(QStringLiteral("Diagram Options"));
    app_.interaction.SpacingWindowHandle = this;

    // What Cancel puts back, and the values the dialog starts from.
    snapshot_ = TakeDocumentSnapshot(app_);
    settingsAtOpening_ = app_.settings;
    // Index 2 is the unzoomed reference; 0 and 1 are the diagram windows.
    GETDLLSYMBOLSIZESTRUCTURE(&geometry_.Size, 2);
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&geometry_.Formats[kDescriptionFormat]);
    GETDLLWIREIDZOOM100STRUCTURE(&geometry_.Formats[kWireIdFormat]);
    GETDLLTERMINALIDZOOM100STRUCTURE(&geometry_.Formats[kTerminalIdFormat]);
    opened_ = geometry_;

    auto* column = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->addTab(buildSpacingTab(), QStringLiteral("Spacing"));
    tabs_->addTab(buildFontTab(), QStringLiteral("Font"));
    legend_ = new LegendTab(app_);
    tabs_->addTab(legend_, QStringLiteral("Legend"));
    column->addWidget(tabs_);
    column->addWidget(buildButtons());

    SetDisplayStructureValues();
    showFormats();
    preview_->Redraw();
    preview_->CenterTextBoxesInPicture();
    legend_->ShowLegend();
    tabs_->setCurrentIndex(tab >= 0 && tab <= 2 ? tab : 0);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CenterForm(*this);
}

DiagramOptionsDialog::~DiagramOptionsDialog() {
    // Cleared only when it still names this dialog, so that the handle of one opened later
    // survives.
    if (app_.interaction.SpacingWindowHandle == this) app_.interaction.SpacingWindowHandle = nullptr;
}

QWidget* DiagramOptionsDialog::buildFontTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    const char* captions[3] = {"Description Text", "Wire ID Text", "Terminal ID Text"};
    for (int i = 0; i < 3; ++i) {
        // The index picks both caption and format, so the captions must stay in the order of
        // geometry_.Formats.
        formats_[static_cast<size_t>(i)] =
            new TextFormatEditor(i, QString::fromLatin1(captions[i]), app_.shell.SystemFontList,
                                 geometry_.Formats[static_cast<size_t>(i)], page);
        column->addWidget(formats_[static_cast<size_t>(i)]);
        // A new font or size changes how high the text boxes must be.
        connect(formats_[static_cast<size_t>(i)], &TextFormatEditor::formatChanged, this,
                [this] { preview_->Redraw(); });
    }
    column->addStretch(1);
    return page;
}

QWidget* DiagramOptionsDialog::buildButtons() {
    auto* row = new QWidget(this);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    const struct {
        const char* caption;
        const char* tip;
    } made[3] = {{"Ok", "Use The Current Settings And Exit"},
                 {"Cancel", "Exit Without Saving Any Changes"},
                 {"Help", "Display Help"}};
    QPushButton* button[3] = {};
    for (int i = 0; i < 3; ++i) {
        button[i] = new QPushButton(QString::fromLatin1(made[i].caption), row);
        button[i]->setObjectName(QStringLiteral("SSCommand2(%1)").arg(i));
        button[i]->setToolTip(QString::fromLatin1(made[i].tip));
        // Push buttons in a QDialog are auto-default, and Enter in a field could press one of
        // these; this keeps Enter for the fields.
        button[i]->setAutoDefault(false);
        button[i]->setMinimumWidth(90);
        buttons->addWidget(button[i]);
    }
    connect(button[0], &QPushButton::clicked, this, [this] { okClicked(); });
    connect(button[1], &QPushButton::clicked, this, [this] { reject(); });
    connect(button[2], &QPushButton::clicked, this, [this] { CallHook(app_.shellHooks.ShowHelpContext, 1700); });
    return row;
}

void DiagramOptionsDialog::showFormats() {
    for (TextFormatEditor* editor : formats_) {
        editor->ShowFormat();
        editor->UpdateSample();
    }
}

void DiagramOptionsDialog::SetDisplayStructureValues() { preview_->UpdateScrollRanges(); }

void DiagramOptionsDialog::CenterTextBoxesInPicture() { preview_->CenterTextBoxesInPicture(); }

void DiagramOptionsDialog::ApplyNewValues() {
    // Scrolled back before the ranges are worked out anew, so that no offset of the old geometry
    // carries over into the preview.
    horizontal_->setValue(0);
    vertical_->setValue(0);
    SetDisplayStructureValues();
    preview_->Redraw();
    preview_->CenterTextBoxesInPicture();
    showFormats();
}

// Compares values, not actions: a spacing changed and then set back counts as unchanged.
bool DiagramOptionsDialog::changedSinceOpening() const {
    if (!sameSize(geometry_.Size, opened_.Size)) return true;
    for (size_t i = 0; i < 3; ++i)
        if (!sameFormat(geometry_.Formats[i], opened_.Formats[i])) return true;
    return false;
}

void DiagramOptionsDialog::okClicked() {
    // A legend entry still being edited is committed first; this holds even when the question
    // below is answered with No.
    legend_->commitEdit();
    // No is the default answer and returns with the dialog open and the engine's spacing and
    // formats untouched.
    if (!boxesHoldTheirText(geometry_) &&
        ShowMessage("One or more of the text boxes are smaller then the select font size for that text box. This may "
                    "cause some clipping of the text in the diagram. Do you wish to continue?",
                    mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2) != mb::kIdYes)
        return;
    // What the diagram's file keeps changes only here: the spacing and the
    // formats are the dialog's own copies until now.
    const std::string before = LayoutAsStored();
    applyDiagramOptions();
    // Relies on the text taken before applyDiagramOptions; taken afterwards it would already hold
    // the new values and show no change.
    MarkLayoutChangeSince(app_, before);
    EraseDiagramWindows(app_.settings.SplitState);
    app_.Redraw();
    hide();
    accept();
}

// Hands the dialog's values to the engine in a fixed order: the reference, both windows, the font
// table, then a layout of the windows at zoom 1.0, the display setting, and after that the old
// zooms.
void DiagramOptionsDialog::applyDiagramOptions() {
    const SYMBOLSIZE& size = geometry_.Size;
    const FONTOPTIONS& description = geometry_.Formats[kDescriptionFormat];
    const FONTOPTIONS& wireId = geometry_.Formats[kWireIdFormat];
    const FONTOPTIONS& terminalId = geometry_.Formats[kTerminalIdFormat];
    // The unzoomed reference first: each window's zoom is worked out from it.
    SETDLLSYMBOLSIZESTRUCTURE(&size, 2);
    SETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    SETDLLWIREIDZOOM100STRUCTURE(&wireId);
    SETDLLTERMINALIDZOOM100STRUCTURE(&terminalId);
    std::array<float, 2> zoom{};
    for (int32_t w = 0; w <= 1; ++w) {
        SETDLLSYMBOLSIZESTRUCTURE(&size, w);
        SETDLLDESCRIPTIONSTRUCTURE(w, &description);
        SETDLLTERMINALIDSTRUCTURE(w, &terminalId);
        SETDLLWIREIDSTRUCTURE(w, &wireId);
    }
    ApplyFontTableToTextStyles();
    for (int32_t w = 0; w <= 1; ++w) {
        // Read before the next line overwrites it; the last loop puts it back once the new layout
        // is in.
        zoom[static_cast<size_t>(w)] = GETSCREENZOOMVALUE(w);
        SETSCREENZOOMVALUE(w, 1.0f);
        SETDISPLAYSTRUCTURE(w, 1);
    }

    ShellWindow* window = app_.window();
    if (app_.interaction.DisplaySettingShown != 0) {
        // A preset the values no longer match gives way to the custom layout.
        if (changedSinceOpening()) {
            SnapshotTextFormats(app_.settings.DisplayLayouts, size, description, wireId, terminalId);
            if (window) window->SelectDisplaySettingsQuietly(0, 0);
        }
    } else {
        SnapshotTextFormats(app_.settings.DisplayLayouts, size, description, wireId, terminalId);
        CallHook(app_.shellHooks.ApplyDisplaySetting, 0, 0, 0);
    }

    for (int32_t w = 0; w <= 1; ++w) {
        const float back = zoom[static_cast<size_t>(w)];
        SETSCREENZOOMVALUE(w, back > 0 ? back : 1.0f);
        if (window) window->ShowZoomPercent(w, 1);
    }
    if (window) window->UpdatePanesForLayout();
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
}

void DiagramOptionsDialog::reject() {
    // closing_ is true when QDialog::closeEvent calls this method after the close box; the restore
    // is then skipped, or the legend kept by closeEvent would be lost.
    if (!closing_) {
        // Committed before the restore, so that the restore undoes this last edit as well.
        legend_->commitEdit();
        RestoreDocumentSnapshot(app_, snapshot_);
        app_.settings = settingsAtOpening_;
        app_.Redraw();
    }
    hide();
    QDialog::reject();
}

void DiagramOptionsDialog::done(int result) {
    // QDialog's accept and reject both call done, so the legend changes are marked as answered for
    // either ending.
    legendChanges_.Answered();
    QDialog::done(result);
}

void DiagramOptionsDialog::closeEvent(QCloseEvent* event) {
    legend_->commitEdit();
    // Spacing and formats were never applied; fonts that only they named
    // leave the font table again. The legend stays as it is now.
    if (!closing_) {
        // A snapshot of the present state with the opening's font names put in: restoring it
        // rewrites legend, pictures and flags with what they already are, and changes just the
        // diagram's font table.
        DocumentSnapshot now = TakeDocumentSnapshot(app_);
        now.DiagramFonts = snapshot_.DiagramFonts;
        RestoreDocumentSnapshot(app_, now);
        // Set before QDialog::closeEvent, which calls reject on a visible dialog.
        closing_ = true;
    }
    event->accept();
    QDialog::closeEvent(event);
}

void ShowDiagramOptions(AppContext& app, int32_t tab) {
    // What Ok keeps (the spacing, the formats, the legend) is an edit
    // without an undo step; a Cancel puts the diagram back as it was.
    RunEdit(app, kUndoNone, [&] {
        // Lives until the end of the lambda, so its destructor clears SpacingWindowHandle before
        // the shell window is activated.
        DiagramOptionsDialog dialog(app, tab, app.window());
        dialog.exec();
    });
    if (ShellWindow* window = app.window()) window->activateWindow();
}

}  // namespace qv::app
