/*
 * Edits what one panel button does: its caption and up to ten assignments, each a cell of the
 * diagram with an action. The constructor scans the diagram once and fills the upper list with
 * candidates, a header line for each device and its actions below. Setup loads the button's record
 * into the lower list and must run before storing, as it sets the button's number. Adding,
 * deleting and moving change the lower list alone, and StoreAndClose writes it to the engine in
 * list order, so Cancel needs nothing undone.
 */
#include "app/simulation/panel_button_assignment_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <cstring>

#include "app/core/context/app_context.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/letter_limit.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/core/widgets/window_utils.h"
#include "app/simulation/panel_button_lines.h"
#include "app/simulation/run_interface.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// What a line stands for is kept with it; nothing is read back from text.
enum Role : int {
    // The roles up to kActionRole must stay consecutive, since AddItem copies them in a loop from
    // this one to that.
    kHeaderRole = Qt::UserRole,  // true for a device's header line
    kRungRole,
    kLayerRole,
    kColRole,
    kTypeRole,    // the stored class type (2, 10, 14, 19)
    kActionRole,  // PanelButtonAction
    // The device's header line, set on the candidates only; AddItem builds an assignment's text
    // from it. It stands after kActionRole so that AddItem's copy leaves it out.
    kHeaderTextRole,
};

// Empty when the cell has no description or the description has no text. The buffer has one byte
// more than the length, and the count returned sets the final size.
std::string descriptionOf(int32_t rung, int32_t layer, int32_t col) {
    const int32_t n = GETLADINDEXDESCRIPTIONPTR(rung, layer, col);
    if (n < 1) return {};
    const int32_t length = GETDESCRIPTIONTEXTLENGTH(n);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(std::max(GETDESCRIPTIONTEXT(n, text.data(), length + 1), 0)));
    return text;
}

QString shown(const std::string& cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }

PanelDeviceKind kindOfCell(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    // A cell without a symbol has no class type to ask for, so it counts as no device.
    if (cell.SymbolPtr <= 0) return PanelDeviceKind::None;
    return PanelDeviceKindOf(GETLADSYMBOLCLASSTYPE(cell.SymbolPtr));
}

}  // namespace

PanelButtonAssignmentDialog::PanelButtonAssignmentDialog(AppContext& app, QWidget* parent)
    : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("frmPanelButtonAssignment"));
    setWindowTitle(QStringLiteral("Panel Button Assignment"));
    setFixedSize(620, 520);

    auto* caption = new QLabel(QStringLiteral("Button Label:"), this);
    caption->setGeometry(14, 14, 90, 22);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    // The same 60 that StoreAndClose copies at most into the record's caption.
    LimitStoredLetters(*text1_, 60);
    text1_->setGeometry(104, 12, 502, 24);

    static const char* const kFrames[2] = {"Selections", "Assignments"};
    const int tops[2] = {46, 272};
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QGroupBox(QString::fromLatin1(kFrames[i]), this);
        frame->setObjectName(QStringLiteral("SSFrame1(%1)").arg(i));
        frame->setGeometry(14, tops[i], 592, i == 0 ? 180 : 190);
        lists_[i] = new QListWidget(frame);
        lists_[i]->setObjectName(QStringLiteral("List1(%1)").arg(i));
        lists_[i]->setGeometry(13, 23, 566, i == 0 ? 146 : 124);
        lists_[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        connect(lists_[i], &QListWidget::itemDoubleClicked, this, [this] { AddItem(); });
    }
    QStyle* style = QApplication::style();
    auto* add = new QPushButton(style->standardIcon(QStyle::SP_ArrowDown), QStringLiteral("Add Item"), this);
    add->setObjectName(QStringLiteral("ssCommand2"));
    add->setGeometry((width() - 120) / 2, 234, 120, 30);
    connect(add, &QPushButton::clicked, this, &PanelButtonAssignmentDialog::AddItem);

    static const char* const kEdits[3] = {"Delete Item", "Move Up", "Move Down"};
    const QStyle::StandardPixmap icons[3] = {QStyle::SP_DialogDiscardButton, QStyle::SP_ArrowUp,
                                             QStyle::SP_ArrowDown};
    // These buttons are children of the lower frame, so their positions count from its corner and
    // not from the dialog's.
    auto* assignmentsFrame = lists_[1]->parentWidget();
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(style->standardIcon(icons[i]), QString::fromLatin1(kEdits[i]), assignmentsFrame);
        b->setObjectName(QStringLiteral("SSCommand3(%1)").arg(i));
        b->setGeometry(13 + i * 128, 153, 120, 28);
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i == 0) DeleteItem();
            else MoveItem(i == 1 ? -1 : 1);
        });
    }
    static const char* const kButtons[3] = {"Ok", "Cancel", "Help"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kButtons[i]), this);
        b->setObjectName(QStringLiteral("SSCommand1(%1)").arg(i));
        b->setGeometry(width() - 14 - (3 - i) * 96, 476, 88, 30);
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i == 0) StoreAndClose();
            else if (i == 1) reject();
            else emit helpRequested(kPanelButtonAssignmentHelpContext);
        });
    }
    fillCandidates();
    CenterForm(*this);
}

void PanelButtonAssignmentDialog::fillCandidates() {
    QListWidget* list = lists_[0];
    const DIAGRAMSIZE& size = app_.document.DiagramSize;
    // Rungs and columns count from 1, layers from 0. The layer is the innermost loop, so two
    // devices at the same rung and column follow each other in the list.
    for (int32_t rung = 1; rung <= size.MaxRungs; ++rung) {
        for (int32_t col = 1; col <= size.MaxCols; ++col) {
            for (int32_t layer = 0; layer <= 1; ++layer) {
                const PanelDeviceKind kind = kindOfCell(rung, layer, col);
                if (kind == PanelDeviceKind::None) continue;
                // The stored class type serves both as the index of the type's name and as the
                // value kept in the record.
                const int32_t stored = StoredClassTypeOf(kind);
                const std::string& typeName = app_.shell.Global.ClassTypeTable[static_cast<size_t>(stored)].Name;
                const std::string header =
                    PanelHeaderLine(typeName, descriptionOf(rung, layer, col), rung, layer, col);
                auto add = [&](const std::string& text, bool isHeader, int32_t action) {
                    auto* item = new QListWidgetItem(shown(text), list);
                    item->setData(kHeaderRole, isHeader);
                    item->setData(kRungRole, rung);
                    item->setData(kLayerRole, layer);
                    item->setData(kColRole, col);
                    item->setData(kTypeRole, stored);
                    item->setData(kActionRole, action);
                    item->setData(kHeaderTextRole, QString::fromStdString(header));
                };
                // The -1 marks a line without an action. It cannot reach the record, as AddItem
                // refuses header lines.
                add(header, true, -1);
                for (int32_t action : {0, 1, 2}) {
                    // An action that has no text for this kind of device is not offered.
                    const std::string text = PanelActionText(kind, action);
                    if (!text.empty()) add(PanelActionLine(text), false, action);
                }
            }
        }
    }
}

void PanelButtonAssignmentDialog::Setup(int32_t button) {
    buttonId_ = button;
    PBASSIGNMENT record{};
    GETPANELBUTTONSTRUCTURE(button, &record);
    // The caption is a field of fixed size filled up with blanks, which need not end in a zero, so
    // its length is bounded by the field. The blanks are taken off for editing.
    std::string caption(record.Caption, strnlen(record.Caption, sizeof record.Caption));
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    while (!caption.empty() && caption.front() == ' ') caption.erase(caption.begin());
    text1_->setText(shown(caption));
    lists_[1]->clear();
    // Entries run from 1 to 10, index 0 being left alone. A larger count in the record is cut to
    // 10, which keeps the reads within the entries.
    for (int32_t i = 1; i <= std::min(record.Count, 10); ++i) {
        // A class type of 0 marks an unused entry, as StoreAndClose writes it.
        if (record.ClassType[i] <= 0) continue;
        const int32_t rung = record.Rung[i], layer = record.Layer[i], col = record.Col[i];
        const PanelDeviceKind kind = kindOfCell(rung, layer, col);
        // An entry whose cell now holds another kind of device is dropped.
        if (kind == PanelDeviceKind::None || StoredClassTypeOf(kind) != record.ClassType[i]) continue;
        const std::string action = PanelActionText(kind, record.Action[i]);
        // Entries passed over in this loop are gone for good once the dialog is stored, because
        // storing writes only what the list shows.
        if (action.empty()) continue;
        const std::string& typeName = app_.shell.Global.ClassTypeTable[static_cast<size_t>(record.ClassType[i])].Name;
        const std::string header = PanelHeaderLine(typeName, descriptionOf(rung, layer, col), rung, layer, col);
        auto* item = new QListWidgetItem(shown(PanelAssignmentLine(header, action)), lists_[1]);
        item->setData(kHeaderRole, false);
        item->setData(kRungRole, rung);
        item->setData(kLayerRole, layer);
        item->setData(kColRole, col);
        item->setData(kTypeRole, record.ClassType[i]);
        item->setData(kActionRole, record.Action[i]);
    }
}

QListWidgetItem* PanelButtonAssignmentDialog::headerAbove(int row) const {
    for (int r = row; r >= 0; --r)
        if (lists_[0]->item(r)->data(kHeaderRole).toBool()) return lists_[0]->item(r);
    return nullptr;
}

void PanelButtonAssignmentDialog::AddItem() {
    QListWidget* from = lists_[0];
    QListWidget* to = lists_[1];
    if (from->count() == 0) return;
    QListWidgetItem* selected = from->currentItem();
    // A list can have a current line that is not selected, so both are asked for.
    if (!selected || !selected->isSelected()) {
        ShowMessage(kSelectFirstText, mb::kIconInformation);
        return;
    }
    if (selected->data(kHeaderRole).toBool()) {
        ShowMessage(kHeaderLineText, mb::kIconInformation);
        return;
    }
    // The record has room for ten entries, and StoreAndClose writes no more than that.
    if (to->count() >= 10) {
        ShowMessage(kTenAssignmentsText, mb::kIconInformation);
        return;
    }
    // A type 14 entry must be the only one. This check refuses anything next to it, and the one
    // below refuses adding it to others; with both, a count of 1 is enough to look at here.
    if (to->count() == 1 && to->item(0)->data(kTypeRole).toInt() == 14) {
        ShowMessage(kPushbuttonAloneText, mb::kIconInformation);
        return;
    }
    if (to->count() > 0 && selected->data(kTypeRole).toInt() == 14) {
        ShowMessage(kPushbuttonMixedText, mb::kIconInformation);
        return;
    }
    const PanelDeviceKind kind = PanelDeviceKindOfStored(selected->data(kTypeRole).toInt());
    const std::string header = selected->data(kHeaderTextRole).toString().toStdString();
    const std::string line = PanelAssignmentLine(header, PanelActionText(kind, selected->data(kActionRole).toInt()));
    auto* item = new QListWidgetItem(shown(line), to);
    // The cell, type and action go along with the line, because StoreAndClose reads them from the
    // item and not from its text.
    for (int role = kHeaderRole; role <= kActionRole; ++role) item->setData(role, selected->data(role));
}

void PanelButtonAssignmentDialog::DeleteItem() {
    QListWidget* list = lists_[1];
    const int row = list->currentRow();
    // A row of -1 means no current item, so it is tested before the item is used.
    if (row < 0 || !list->currentItem()->isSelected()) return;
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete list->takeItem(row);
    // The line that moved up into the gap becomes current, or the last one when the end was
    // deleted: after deleting row 4 of five lines, row 3 is chosen.
    if (list->count() > 0) list->setCurrentRow(std::min(row, list->count() - 1));
    list->setFocus();
}

void PanelButtonAssignmentDialog::MoveItem(int32_t delta) {
    QListWidget* list = lists_[1];
    const int row = list->currentRow();
    const int to = row + delta;
    // At either end nothing moves: row 0 moved up would be -1, and the last row moved down would
    // equal the count.
    if (row < 0 || to < 0 || to >= list->count()) return;
    QListWidgetItem* item = list->takeItem(row);
    list->insertItem(to, item);
    list->setCurrentRow(to);
}

void PanelButtonAssignmentDialog::StoreAndClose() {
    PBASSIGNMENT record{};
    // The present record is read first, so that whatever is not set below keeps its value.
    GETPANELBUTTONSTRUCTURE(buttonId_, &record);
    const std::string caption = text1_->text().trimmed().toStdString();
    TellUnkeptCharacters(caption);
    const std::string bytes = utf8ToCp1252(caption);
    // Filled with blanks first, so a short caption ends in blanks and nothing of the old one is
    // left behind. The text is already in one-byte characters here, so the limit of 60 bytes means
    // 60 characters.
    std::memset(record.Caption, ' ', sizeof record.Caption);
    std::memcpy(record.Caption, bytes.data(), std::min(bytes.size(), size_t{60}));
    QListWidget* list = lists_[1];
    for (int32_t i = 1; i <= 10; ++i) {
        if (i - 1 >= list->count()) {
            // Entries beyond the list are marked unused by their type alone; their cell and action
            // keep the old values, which Setup passes over.
            record.ClassType[i] = 0;
            continue;
        }
        const QListWidgetItem* item = list->item(i - 1);
        record.Rung[i] = item->data(kRungRole).toInt();
        record.Layer[i] = item->data(kLayerRole).toInt();
        record.Col[i] = item->data(kColRole).toInt();
        record.ClassType[i] = item->data(kTypeRole).toInt();
        record.Action[i] = item->data(kActionRole).toInt();
    }
    record.Count = list->count();
    SETPANELBUTTONSTRUCTURE(buttonId_, &record);
    app_.MarkDiagramModified();
    // There may be no run interface, in which case there are no panel captions to refresh. This
    // comes after the record is set, so that the new caption can be picked up.
    if (RunInterface* run = FindRunInterface(app_)) run->UpdatePanelButtonCaptions();
    accept();
}

}  // namespace qv::app
