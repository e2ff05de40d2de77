// The "Spacing" tab of the diagram options: the preview, the spacing
// buttons and the layout format files.

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/core/util/qb_colors.h"
#include "app/core/util/record_converters.h"
#include "app/core/widgets/save_file_choice.h"
#include "app/files/display_layouts.h"
#include "app/files/layout_format_file.h"
#include "app/options/diagram_limits.h"
#include "app/options/diagram_options_dialog.h"
#include "app/options/spacing_preview.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The Decrease buttons stop here: a line of 23 still goes down to 22, and at 22 the press does
// nothing. kLongestLine works the same way upwards, so 149 goes to 150 and 150 stays.
constexpr int32_t kShortestLine = 22;
constexpr int32_t kLongestLine = 150;
// Compared with a whole number, so a total extent of 31128 passes and 31129 is refused.
constexpr double kLargestExtent = 31128.65;
constexpr int32_t kSymbolBoxColourWord = 44;

// The button starts without a parent and gets one when the caller adds it to the layout of a group
// box. Auto-default is off because Qt otherwise lets Enter press a push button in a dialog.
QPushButton* spacingButton(int index, const char* caption, const char* tip) {
    auto* button = new QPushButton(QString::fromLatin1(caption));
    button->setObjectName(QStringLiteral("SSCommand1(%1)").arg(index));
    button->setToolTip(QString::fromLatin1(tip));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Builds the page without a parent and hands it to the caller. What is made here ends up under the
// page, either through its parent argument or when a layout takes it in, so deleting the page
// deletes it too.
QWidget* DiagramOptionsDialog::buildSpacingTab() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    auto* viewArea = new QWidget(page);
    auto* view = new QGridLayout(viewArea);
    view->setContentsMargins(0, 0, 0, 0);
    view->setSpacing(0);
    // Both scroll bars must exist before the preview, whose constructor is given pointers to them.
    // The grid places them further down.
    horizontal_ = new QScrollBar(Qt::Horizontal, viewArea);
    horizontal_->setObjectName(QStringLiteral("HScroll1"));
    vertical_ = new QScrollBar(Qt::Vertical, viewArea);
    vertical_->setObjectName(QStringLiteral("VScroll1"));
    auto* sunken = new QFrame(viewArea);
    sunken->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sunken->setLineWidth(1);
    // One pixel on each side goes to the sunken line, hence the 2 added here and the margins of 1
    // below. The preview gets exactly kSpacingPreviewWidth by kSpacingPreviewHeight.
    sunken->setFixedSize(kSpacingPreviewWidth + 2, kSpacingPreviewHeight + 2);
    auto* inside = new QVBoxLayout(sunken);
    inside->setContentsMargins(1, 1, 1, 1);
    preview_ = new SpacingPreview(geometry_, horizontal_, vertical_,
                                  app_.settings.ColorSchemes[0].Slot[kSymbolBoxColourWord], sunken);
    inside->addWidget(preview_);
    view->addWidget(sunken, 0, 0);
    view->addWidget(vertical_, 0, 1);
    view->addWidget(horizontal_, 1, 0);
    viewArea->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    left->addWidget(viewArea);

    auto* key = new QWidget(page);
    key->setObjectName(QStringLiteral("SSPanel1"));
    auto* keyRow = new QHBoxLayout(key);
    keyRow->setContentsMargins(0, 4, 0, 0);
    const struct {
        int32_t palette;
        const char* text;
    } keys[3] = {{12, "= Wire ID Box"}, {2, "= Terminal ID Box"}, {9, "= Description Box"}};
    for (int i = 0; i < 3; ++i) {
        auto* shape = new QLabel(key);
        shape->setObjectName(QStringLiteral("Shape1(%1)").arg(i));
        shape->setFixedSize(12, 12);
        // Without this the label would not paint its Window colour, and the key would show an
        // empty frame instead of a coloured square.
        shape->setAutoFillBackground(true);
        shape->setFrameStyle(QFrame::Box | QFrame::Plain);
        QPalette palette = shape->palette();
        palette.setColor(QPalette::Window, QBQColor(keys[i].palette));
        shape->setPalette(palette);
        keyRow->addWidget(shape);
        keyRow->addWidget(new QLabel(QString::fromLatin1(keys[i].text), key));
        keyRow->addSpacing(10);
    }
    keyRow->addStretch(1);
    left->addWidget(key);
    auto* hint = new QLabel(QStringLiteral("(Click on a colored box to resize it)"), page);
    hint->setObjectName(QStringLiteral("SSPanel2(2)"));
    left->addWidget(hint);
    left->addStretch(1);
    row->addLayout(left);

    auto* right = new QVBoxLayout;
    // The numbers are what spacingClicked receives: 0 and 1 change the horizontal spacing, 2 and 3
    // the vertical, and the even one of each pair increases. Changing a number here means changing
    // the tests there.
    const struct {
        const char* frame;
        const char* caption;
        int increase;
        const char* increaseTip;
        int decrease;
        const char* decreaseTip;
    } frames[2] = {{"SSFrame1(0)", "Vertical Spacing", 2, "Increase The Vertical Spacing Between Symbols", 3,
                    "Decrease The Vertical Spacing Between Symbols"},
                   {"SSFrame1(1)", "Horizontal Spacing", 0, "Increase The Horizontal Spacing Between Symbols", 1,
                    "Decrease The Horizontal Spacing Between Symbols"}};
    for (const auto& f : frames) {
        auto* box = new QGroupBox(QString::fromLatin1(f.caption), page);
        box->setObjectName(QString::fromLatin1(f.frame));
        auto* buttons = new QVBoxLayout(box);
        const std::pair<int, const char*> made[2] = {{f.increase, f.increaseTip}, {f.decrease, f.decreaseTip}};
        for (const auto& [index, tip] : made) {
            QPushButton* button = spacingButton(index, index == f.increase ? "Increase" : "Decrease", tip);
            buttons->addWidget(button);
            // A plain copy for the lambda, since a structured binding cannot be captured before
            // C++20. It is captured by value because the click comes long after the loop has
            // ended.
            const int32_t which = index;
            connect(button, &QPushButton::clicked, this, [this, which] { spacingClicked(which); });
        }
        right->addWidget(box);
    }
    auto* layoutFrame = new QGroupBox(QStringLiteral("Layout"), page);
    layoutFrame->setObjectName(QStringLiteral("SSFrame3"));
    auto* layoutButtons = new QVBoxLayout(layoutFrame);
    const struct {
        int index;
        const char* caption;
        const char* tip;
    } files[2] = {{3, " Load Layout...", "Load A Diagram Layout Format (DLF) File."},
                  {4, " Save Layout...", "Save The Current Spacing To A Diagram Layout Format (DLF) File."}};
    for (const auto& f : files) {
        auto* button = new QPushButton(QString::fromLatin1(f.caption), layoutFrame);
        button->setObjectName(QStringLiteral("SSCommand2(%1)").arg(f.index));
        button->setToolTip(QString::fromLatin1(f.tip));
        button->setAutoDefault(false);
        layoutButtons->addWidget(button);
        // The index decides the action as well as the object name: 3 loads, and the other entry,
        // 4, saves.
        if (f.index == 3) connect(button, &QPushButton::clicked, this, [this] { loadLayout(); });
        else connect(button, &QPushButton::clicked, this, [this] { saveLayout(); });
    }
    right->addWidget(layoutFrame);
    right->addStretch(1);
    row->addLayout(right);
    return page;
}

// Tries the new spacing in the live geometry, shows it, and takes it back if it adds an overlap or
// the diagram no longer fits. One press changes one line length by 1.
void DiagramOptionsDialog::spacingClicked(int32_t button) {
    const bool horizontal = button <= 1;
    const bool increase = button == 0 || button == 2;
    const SYMBOLSIZE kept = geometry_.Size;
    // A reference into geometry_.Size, so changing line changes the geometry itself. That is why
    // kept is a full copy taken first: assigning it back undoes the step.
    int32_t& line = horizontal ? geometry_.Size.HorizLine : geometry_.Size.VertLine;
    if (increase) {
        // The extent is worked out for the length after the step, before anything is changed, so a
        // refusal here has nothing to restore and the preview is not redrawn.
        const int32_t extent = horizontal ? GETTOTALSIZEXFROMCONNECTINGLINESIZE(line + 1)
                                          : GETTOTALSIZEYFROMCONNECTINGLINESIZE(line + 1);
        if (line >= kLongestLine || extent > kLargestExtent) return;
        ++line;
    } else {
        if (line <= kShortestLine) return;
        --line;
    }
    // Used for the trial and again for undoing it, so the display values and the preview follow
    // whatever geometry_ holds at that moment. Each change of geometry_.Size below needs a call
    // after it.
    const auto showAgain = [this] {
        SetDisplayStructureValues();
        preview_->Redraw();
        preview_->CenterTextBoxesInPicture();
    };
    // Taken by value before the redraw, so that it still holds the old layout when the two are
    // compared. Boxes that met already do not block the step; a new meeting does.
    const SpacingScene before = preview_->scene();
    showAgain();
    if (AddsOverlap(before, preview_->scene())) {
        if (line > 21)
            ShowMessage(std::string("Text boxes cannot overlap each other. You will need to reduce the ") +
                            (horizontal ? "width" : "height") +
                            " of any text boxes that are touching each other before you can continue to reduce "
                            "the spacing.",
                        mb::kOk | mb::kIconExclamation);
        geometry_.Size = kept;
        showAgain();
        return;
    }
    // The diagram must still fit, margins and all.
    if (!SpacingFitsDiagram(geometry_.Size, WindowZeroMargins(), app_.document.DiagramSize)) {
        // This refusal shows no message: the spacing returns to its old value and the button seems
        // to do nothing. loadLayout, by contrast, tells the user the largest size possible.
        geometry_.Size = kept;
        showAgain();
    }
}

// Replaces geometry_ whether or not the file could be read. The result is left in code, and 0
// means the file was read. Whether the diagram fits is not tested here; loadLayout does that
// afterwards and holds the copy needed to go back.
void DiagramOptionsDialog::LoadDLFFileProcedure(int32_t& code, const std::string& folder, const std::string& name,
                                                const std::string& description) {
    std::string stored;
    // The reading fills a copy, so geometry_ is assigned once at the end and never holds a
    // half-read layout.
    SpacingGeometry read = geometry_;
    ReadLayoutFormatFile(code, CombinePath(folder, name), stored, read.Formats[kDescriptionFormat],
                         read.Formats[kWireIdFormat], read.Formats[kTerminalIdFormat], read.Size,
                         app_.shell.DefaultFontName);
    // After a failed read, preset 1 is written over the size and all three formats, so values the
    // reader may have left behind do not survive. The recent file entry then stays as it was.
    if (code != 0) {
        GetDisplayLayoutPreset(app_.settings.DisplayLayouts, 1, read.Size, read.Formats[kDescriptionFormat],
                               read.Formats[kWireIdFormat], read.Formats[kTerminalIdFormat]);
    } else {
        app_.settings.RecentFileUse[kSlotDiagramLayout] = {name, folder, description};
    }
    geometry_ = read;
}

void DiagramOptionsDialog::loadLayout() {
    const FileDialogResult chosen = app_.editingHooks.ChooseFile(
        this, FileDialogRequestFrom(7, app_.settings.RecentFileUse[kSlotDiagramLayout],
                                    app_.settings.DiagramFileExtension, app_.shell.WorkFolder.string()));
    if (chosen.Cancel != 0) return;
    // Size and formats are both kept, because LoadDLFFileProcedure replaces both. Restoring the
    // size alone would leave the fonts and text boxes of the refused layout.
    const SpacingGeometry kept = geometry_;
    int32_t code = 0;
    LoadDLFFileProcedure(code, chosen.RetPath, chosen.RetName, chosen.RetDescription);
    const DIAGRAMSIZE& diagram = app_.document.DiagramSize;
    const CellMargins margins = WindowZeroMargins();
    // Tested before ApplyNewValues, so a layout that is too large for the diagram is dropped
    // without having been applied. The message gives the maxima of the loaded layout, which is why
    // they are worked out before geometry_ is restored.
    if (!SpacingFitsDiagram(geometry_.Size, margins, diagram)) {
        const DiagramMaxima most = LayoutMaxima(geometry_.Size, margins);
        ShowMessage("The diagram spacing format you have selected cannot support the current number of columns and "
                    "rungs. The largest number of columns and rungs for the selected diagram spacing is " +
                        std::to_string(most.Columns) + "/" + std::to_string(most.Rungs) + ". The current size is " +
                        std::to_string(diagram.MaxCols) + "/" + std::to_string(diagram.MaxRungs) +
                        ". Reduce the size of the diagram before selecting this format.",
                    mb::kOk | mb::kIconExclamation);
        geometry_ = kept;
        return;
    }
    ApplyNewValues();
}

void DiagramOptionsDialog::saveLayout() {
    // A reference into the settings: the assignment in the lambda below changes the remembered
    // file directly.
    FileDialogState& recent = app_.settings.RecentFileUse[kSlotDiagramLayout];
    // The choice is remembered inside the lambda, so if it is called again the next dialog starts
    // from the name and folder just picked. A cancelled choice leaves the remembered file alone.
    const FileDialogResult chosen = ChooseFileToSave([&] {
        const FileDialogResult choice = app_.editingHooks.ChooseFile(
            app_.window(),
            FileDialogRequestFrom(6, recent, app_.settings.DiagramFileExtension, app_.shell.WorkFolder.string()));
        if (choice.Cancel == 0) recent = {choice.RetName, choice.RetPath, choice.RetDescription};
        return choice;
    });
    if (chosen.Cancel != 0) return;
    // The records go out in the order description, wire ID, terminal ID, size, the same order in
    // which LoadDLFFileProcedure reads them back. Swapping two formats would compile without
    // complaint, as they share one type.
    WriteLayoutFormatFile(chosen.RetPath, chosen.RetName, chosen.RetDescription,
                          PackFontOptionsRecord(geometry_.Formats[kDescriptionFormat]),
                          PackFontOptionsRecord(geometry_.Formats[kWireIdFormat]),
                          PackFontOptionsRecord(geometry_.Formats[kTerminalIdFormat]),
                          PackSymbolSizeRecord(geometry_.Size));
}

}  // namespace qv::app
