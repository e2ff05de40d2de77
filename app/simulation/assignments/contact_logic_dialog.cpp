/*
 * Lets the user mark, for each contact assigned to a control head, the switch positions that apply
 * to it. Setup copies the group's records from the engine into contacts_; a click or the space bar
 * then toggles a bit in the copy together with the X in the grid. OK writes the copies back
 * through StorePositions, while Cancel drops them. The labels beside the grid are a fixed set of
 * rows, refilled as the grid scrolls. Records are written back by index, so the assignment list
 * must not change between Setup and OK.
 */
#include "app/simulation/assignments/contact_logic_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "app/core/context/app_context.h"
#include "app/core/widgets/window_utils.h"
#include "app/simulation/assignments/dialog_controls.h"
#include "app/simulation/assignments/assignment_texts.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int kMargin = 10;
constexpr int kDescriptionWidth = 220;
constexpr int kPlaceWidth = 120;
constexpr int kColumnWidth = 18;  // 270 twips
constexpr int kRowHeight = 19;    // 285 twips
constexpr int kPanelHeight = 20;
// Added to the grid's width only while the scroll bar is shown, so that the bar does not cover the
// last column.
constexpr int kScrollBarRoom = 16;
constexpr int32_t kThreePositionWithContact = 44;

constexpr const char* kNoDescription = "<No Description>";

}  // namespace

// Classes 37 to 43 have 2 to 8 positions: 37 - 35 = 2 and 43 - 35 = 8. Class 44 falls outside that
// run and has 3. For other classes the result is 0, which leaves the grid without columns.
int32_t SwitchPositionsOfClass(int32_t symbolClass) {
    if (symbolClass == kThreePositionWithContact) return 3;
    if (symbolClass >= 37 && symbolClass <= 43) return symbolClass - 35;
    return 0;
}

// Creates the controls once; Setup later changes only their contents and state. The closing
// layOut() runs with no contacts and gives the dialog a valid size before Setup.
ContactLogicDialog::ContactLogicDialog(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      app_(app) {
    setObjectName(QStringLiteral("frmMPContactLogic"));
    setWindowTitle(QStringLiteral("Multi-Position Switch Contact Configuration"));
    headCaption_ = new QLabel(QStringLiteral("Control Head:"), this);
    headCaption_->setObjectName(QStringLiteral("SSPanel1(0)"));
    headCaption_->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
    head_ = MakePanel(this, QStringLiteral("SSPanel1(1)"), QString(), QFrame::Sunken, Qt::AlignVCenter | Qt::AlignLeft);
    head_->setIndent(6);
    count_ = MakePanel(this, QStringLiteral("SSPanel1(2)"), QString(), QFrame::Sunken);
    static const char* const kHeaders[4] = {"Contacts", "Switch Position", "Description", "Rung,Col,Position"};
    // The numbering of the object names goes on from the three panels above, so the headers start
    // at 3.
    for (size_t i = 0; i < columnHeaders_.size(); ++i)
        columnHeaders_[i] = MakePanel(this, QStringLiteral("SSPanel1(%1)").arg(i + 3),
                                      QString::fromLatin1(kHeaders[i]), QFrame::Raised);
    for (size_t j = 0; j < positionNumbers_.size(); ++j) {
        positionNumbers_[j] =
            MakePanel(this, QStringLiteral("SSPanel4(%1)").arg(j), QString::number(j + 1), QFrame::Raised);
        // Stays disabled until Setup knows how many positions the switch has.
        positionNumbers_[j]->setEnabled(false);
    }
    for (size_t k = 0; k < descriptions_.size(); ++k) {
        descriptions_[k] = MakePanel(this, QStringLiteral("SSPanel2(%1)").arg(k), QString(), QFrame::Sunken,
                                 Qt::AlignVCenter | Qt::AlignLeft);
        descriptions_[k]->setIndent(4);
        places_[k] = MakePanel(this, QStringLiteral("SSPanel3(%1)").arg(k), QString(), QFrame::Sunken);
        descriptions_[k]->hide();
        places_[k]->hide();
    }
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // Lets the sections be as small as the marks need, whatever minimum the style would set.
    grid_->horizontalHeader()->setMinimumSectionSize(kColumnWidth);
    grid_->verticalHeader()->setMinimumSectionSize(kRowHeight);
    // With editing and selection off, marks change through ModifyGridEntry alone, which keeps the
    // X and the bit in step.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by item makes the scroll bar's value a row number, which showRowLabels relies on.
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Key presses arrive at the table and mouse presses at its viewport, so both need the filter.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    // The row labels follow the grid's scrolling.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ContactLogicDialog::showRowLabels);

    buttons_ = MakeOkCancelHelp(this);
    // The positions are stored before accept(), so a caller that sees the dialog accepted finds
    // them in the engine.
    connect(buttons_[0], &QPushButton::clicked, this, [this] {
        StorePositions();
        accept();
    });
    connect(buttons_[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_[2], &QPushButton::clicked, this, [this] { emit helpRequested(kContactLogicHelpContext); });
    RecordUsage(app_.shell.UsageStatistics, 9);
    layOut();
}

// Run this before showing the dialog. Contacts and grid are emptied first, so it can be run again
// for another cell.
void ContactLogicDialog::Setup(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    // Only a positive pointer heads a group. A cell with zero or a negative one is shown with no
    // contacts, and StorePositions then writes nothing.
    group_ = cell.AssignmentPtr > 0 ? cell.AssignmentPtr : 0;
    head_->setText(QString::fromStdString(CellDescriptionLine(rung, layer, col, kNoDescription)));
    positions_ = SwitchPositionsOfClass(cell.SymbolPtr > 0 ? GETLADSYMBOLCLASS(cell.SymbolPtr) : 0);

    contacts_.clear();
    const int32_t n = group_ > 0 ? GETTOTALASSIGNMENTS(rung, layer, col) : 0;
    const int32_t start = group_ > 0 ? GETLADASSIGNMENTPTRSSTART(group_) : 0;
    // The records of a group lie one after another: with a start of 40 and 3 contacts, records 40,
    // 41 and 42 are read. StorePositions depends on the same order.
    for (int32_t i = start; n > 0 && i < start + n; ++i) {
        Contact contact;
        GETLADASSIGNMENTSTRUCTURE(i, &contact.Record);
        const LADASSIGNMENT& r = contact.Record;
        contact.Description = CellDescriptionLine(r.Rung, r.Layer, r.Col, kNoDescription);
        contact.Position = CellPositionText(r.Rung, r.Layer, r.Col);
        contacts_.push_back(contact);
    }
    count_->setText(QString::fromStdString(ContactCountText(static_cast<int32_t>(contacts_.size()))));

    grid_->clear();
    grid_->setRowCount(static_cast<int>(contacts_.size()));
    grid_->setColumnCount(positions_);
    for (int j = 0; j < positions_; ++j) grid_->setColumnWidth(j, kColumnWidth);
    // The number panels are there for any switch; with 3 positions, 1 to 3 are enabled and the
    // rest stay grey.
    for (size_t j = 0; j < positionNumbers_.size(); ++j)
        positionNumbers_[j]->setEnabled(static_cast<int32_t>(j) < positions_);
    QFont mark = grid_->font();
    mark.setBold(true);
    for (int row = 0; row < grid_->rowCount(); ++row) {
        grid_->setRowHeight(row, kRowHeight);
        for (int j = 0; j < positions_; ++j) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFont(mark);
            // Column j stands under the number j + 1 and belongs to bit j, so the first position
            // is bit 0. ModifyGridEntry uses the same numbering.
            if (EXAMINEBIT(&contacts_[static_cast<size_t>(row)].Record.Positions, j))
                item->setText(QStringLiteral("X"));
            grid_->setItem(row, j, item);
        }
    }
    // Gives the space bar a cell to act on before the first click.
    if (grid_->rowCount() > 0 && positions_ > 0) grid_->setCurrentCell(0, 0);
    // The order matters: the layout depends on the number of contacts, the labels on the grid's
    // scroll position, and centring on the final size.
    layOut();
    showRowLabels();
    CenterForm(*this);
}

// Works out all positions from the number of contacts, so it has to run again whenever contacts_
// is filled anew.
void ContactLogicDialog::layOut() {
    const int rows = static_cast<int>(contacts_.size());
    const bool scrolls = rows > kContactLogicVisibleRows;
    // Room is kept for 8 columns, 8 * 18 = 144 pixels plus the frame, however many positions the
    // switch has, so the headers do not move between switches.
    const int gridWidth = 8 * kColumnWidth + 2 * grid_->frameWidth() + (scrolls ? kScrollBarRoom : 0);
    const int gridLeft = kMargin + kDescriptionWidth + 1 + kPlaceWidth + 8;
    // The second value keeps the form wide enough for the three buttons, should the columns ever
    // be narrower.
    const int formWidth = std::max(gridLeft + gridWidth + kMargin, 3 * (kDialogButtonWidth + 8) + 2 * kMargin + 100);

    headCaption_->setGeometry(kMargin, kMargin, 90, 24);
    head_->setGeometry(kMargin + 96, kMargin, formWidth - 2 * kMargin - 96, 24);
    count_->setGeometry(kMargin, kMargin + 30, 200, kPanelHeight + 2);
    const int headTop = kMargin + 62;
    columnHeaders_[0]->setGeometry(kMargin, headTop, kDescriptionWidth + 1 + kPlaceWidth, kPanelHeight);
    columnHeaders_[1]->setGeometry(gridLeft, headTop, gridWidth, kPanelHeight);
    const int subTop = headTop + kPanelHeight + 1;
    columnHeaders_[2]->setGeometry(kMargin, subTop, kDescriptionWidth, kPanelHeight);
    columnHeaders_[3]->setGeometry(kMargin + kDescriptionWidth + 1, subTop, kPlaceWidth, kPanelHeight);
    // Shifted by the grid's frame so that each number stands exactly above its column.
    for (size_t j = 0; j < positionNumbers_.size(); ++j)
        positionNumbers_[j]->setGeometry(gridLeft + grid_->frameWidth() + static_cast<int>(j) * kColumnWidth, subTop,
                                         kColumnWidth, kPanelHeight);
    const int gridTop = subTop + kPanelHeight + 2;
    const int shown = std::min(rows, kContactLogicVisibleRows);
    // The height is a whole number of rows, so no row is cut off at the bottom: all of them, or
    // the visible maximum when there are more.
    grid_->setGeometry(gridLeft, gridTop, gridWidth, shown * kRowHeight + 2 * grid_->frameWidth());
    grid_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    grid_->setVisible(rows > 0);
    // The same frame offset and row height as in the grid keep each label level with its row of
    // marks.
    for (int k = 0; k < kContactLogicVisibleRows; ++k) {
        const int y = gridTop + grid_->frameWidth() + k * kRowHeight;
        descriptions_[static_cast<size_t>(k)]->setGeometry(kMargin, y, kDescriptionWidth, kRowHeight);
        places_[static_cast<size_t>(k)]->setGeometry(kMargin + kDescriptionWidth + 1, y, kPlaceWidth, kRowHeight);
    }
    // Without contacts the grid is hidden, so the buttons are placed from its top edge and move up
    // into the free space.
    const int buttonsTop = (rows > 0 ? grid_->geometry().bottom() : gridTop) + 12;
    PlaceOkCancelHelp(buttons_, formWidth, kMargin, buttonsTop);
    setFixedSize(formWidth, buttonsTop + kDialogButtonHeight + kMargin);
}

// Label row k shows contact first + k: with the grid scrolled down by 3 rows, the top label shows
// contacts_[3]. Rows without a contact are hidden and keep their old text.
void ContactLogicDialog::showRowLabels() {
    const int first = grid_->rowCount() > 0 ? std::max(0, grid_->verticalScrollBar()->value()) : 0;
    for (int k = 0; k < kContactLogicVisibleRows; ++k) {
        const int row = first + k;
        const bool used = k < std::min(contactCount(), kContactLogicVisibleRows) && row < contactCount();
        QLabel* description = descriptions_[static_cast<size_t>(k)];
        QLabel* place = places_[static_cast<size_t>(k)];
        description->setVisible(used);
        place->setVisible(used);
        if (!used) continue;
        const Contact& contact = contacts_[static_cast<size_t>(row)];
        const QString text = QString::fromStdString(contact.Description);
        // The text is cut 10 pixels short of the label's width to allow for its indent and frame;
        // the tooltip holds the full description.
        description->setText(description->fontMetrics().elidedText(text, Qt::ElideRight, kDescriptionWidth - 10));
        description->setToolTip(text);
        place->setText(QString::fromStdString(contact.Position));
    }
}

// Toggles the current cell, taking its present state from the X. Both the text and the bit in
// contacts_ change, but the engine's record does not until StorePositions. The row is checked
// against contacts_ because it is used as an index there.
void ContactLogicDialog::ModifyGridEntry() {
    const int row = grid_->currentRow(), column = grid_->currentColumn();
    if (row < 0 || column < 0 || row >= contactCount()) return;
    QTableWidgetItem* item = grid_->item(row, column);
    if (!item) return;
    int32_t& bits = contacts_[static_cast<size_t>(row)].Record.Positions;
    if (!item->text().isEmpty()) {
        item->setText(QString());
        CLEARBIT(&bits, column);
    } else {
        item->setText(QStringLiteral("X"));
        SETBIT(&bits, column);
    }
}

// The start of the group is asked for again, and record i goes back to the place Setup read it
// from. Whole records are written, so a field changed in the engine since Setup would be
// overwritten.
void ContactLogicDialog::StorePositions() {
    if (contacts_.empty() || group_ <= 0) return;
    const int32_t start = GETLADASSIGNMENTPTRSSTART(group_);
    for (size_t i = 0; i < contacts_.size(); ++i)
        SETLADASSIGNMENTSTRUCTURE(start + static_cast<int32_t>(i), &contacts_[i].Record);
}

bool ContactLogicDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QModelIndex index = grid_->indexAt(press->position().toPoint());
        // Other buttons and presses beside the cells go on to the table as usual.
        if (press->button() != Qt::LeftButton || !index.isValid()) return false;
        // The pressed cell has to become the current one first, because ModifyGridEntry acts on
        // the current cell. Returning true then keeps the table from handling the press as well.
        grid_->setCurrentCell(index.row(), index.column());
        grid_->setFocus(Qt::MouseFocusReason);
        ModifyGridEntry();
        return true;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        ModifyGridEntry();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Activated on each show so that keyboard input goes to the dialog without a click.
void ContactLogicDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activateWindow();
}

}  // namespace qv::app
