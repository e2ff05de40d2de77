/*
 * Lets the user tie a child cell to a parent or group by picking a line from tabs of candidates,
 * then hands the choice to StoreAssignment. The constructor builds the widgets for all kinds;
 * Setup must follow to read the child, then SetTabRow to choose the kind, lay out the form and
 * fill the list. items_ runs parallel to the rows of list_, so one row number indexes both.
 * loading_ silences the selection and option handlers while LoadListBox rebuilds the two. The Ok
 * button, a double click and Enter in the list all end in okClicked.
 */
#include "app/simulation/assignments/assignment_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>

#include "app/core/context/app_context.h"
#include "app/core/widgets/window_utils.h"
#include "app/simulation/assignments/dialog_controls.h"
#include "app/simulation/assignments/assignment_kinds.h"
#include "app/simulation/assignments/assignment_list_delegate.h"
#include "app/simulation/assignments/assignment_texts.h"
#include "app/simulation/assignments/delay_fields.h"
#include "app/simulation/assignments/tab_strip.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Sizes in pixels. The form has a fixed width; its height follows from the font, the tab rows and
// whether the delay frames are shown.
constexpr int kFormWidth = 680;
constexpr int kMargin = 10;
constexpr int kHeaderHeight = 20;
// The header labels and the list delegate both use these two widths, so titles and columns line up
// only while they share them.
constexpr int kFirstColumnWidth = 200;
constexpr int kDescriptionWidth = 260;
constexpr int kReactionFrameHeight = 50;
constexpr int kDelayFrameHeight = 118;
// Lines the tall list shows without scrolling.
constexpr int kVisibleLines = 9;

// Stands in the current assignment panel when the child has neither a parent nor a group.
constexpr const char* kNoAssignment = "<No Assignment>";

// The parent owns the box through Qt's object tree, so nobody deletes it by hand.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

QString shown(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

// The kind of assignment is not known yet, so the title set here is provisional until SetTabRow
// replaces it.
AssignmentDialog::AssignmentDialog(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      app_(app) {
    setObjectName(QStringLiteral("frmAssignment"));
    setWindowTitle(QStringLiteral("Contact Assignment"));
    build();
    RecordUsage(app_.shell.UsageStatistics, 8);
}

AssignmentDialog::~AssignmentDialog() = default;

// Makes each widget once, whatever the kind; geometry that depends on the kind or the font is left
// to layOut. Qt parents own all of them, and the members are plain pointers into that tree.
void AssignmentDialog::build() {
    currentCaption_ = new QLabel(QStringLiteral("Current Assignment:"), this);
    currentCaption_->setObjectName(QStringLiteral("SSPanel1(0)"));
    currentCaption_->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
    current_ = MakePanel(this, QStringLiteral("SSPanel1(2)"), QString(), QFrame::Sunken);
    current_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    current_->setIndent(6);
    count_ = MakePanel(this, QStringLiteral("SSPanel1(1)"), QString(), QFrame::Sunken);

    tabs_ = new TabStrip(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    // The disabled strip also serves as a flag: tabChanged ignores changes until SetTabRow enables
    // it, so filling the strip neither loads the list nor overwrites the remembered tab.
    tabs_->setEnabled(false);
    connect(tabs_, &TabStrip::currentChanged, this, &AssignmentDialog::tabChanged);

    container_ = new QWidget(tabs_);
    container_->setObjectName(QStringLiteral("picListContainer"));
    static const char* const kHeaders[3] = {"Type", "Description", "Rung/Col/Position"};
    for (size_t i = 0; i < headers_.size(); ++i)
        headers_[i] = MakePanel(container_, QStringLiteral("SSPanel2(%1)").arg(i), QString::fromLatin1(kHeaders[i]),
                            QFrame::Raised);
    list_ = new QListWidget(container_);
    list_->setObjectName(QStringLiteral("List1(1)"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setUniformItemSizes(true);
    delegate_ = new AssignmentListDelegate(list_);
    delegate_->setColumnWidths(kFirstColumnWidth, kDescriptionWidth);
    list_->setItemDelegate(delegate_);
    // Lets eventFilter see Enter in the list before the list itself does.
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemSelectionChanged, this, &AssignmentDialog::linePicked);
    connect(list_, &QListWidget::itemDoubleClicked, this, &AssignmentDialog::okClicked);

    reactionFrame_ = frame(tabs_, QStringLiteral("SSFrame1(2)"), QStringLiteral("Reaction Type"));
    options_[0] = new QRadioButton(QStringLiteral("&Instantaneous"), reactionFrame_);
    options_[1] = new QRadioButton(QStringLiteral("&Delayed  (Determined by relay delay setting.)"), reactionFrame_);
    for (size_t i = 0; i < options_.size(); ++i) {
        options_[i]->setObjectName(QStringLiteral("SSOption1(%1)").arg(i));
        // The option's index is the mode it stores: 0 instantaneous, 1 delayed. The switched-off
        // button also emits toggled, hence the test of on. A list can have a current row that is
        // not selected, so both are checked before the line is changed.
        connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            const int row = list_->currentRow();
            if (on && !loading_ && row >= 0 && list_->currentItem()->isSelected())
                items_[static_cast<size_t>(row)].Mode = static_cast<int32_t>(i);
        });
    }
    options_[0]->setGeometry(14, 20, 150, 22);
    options_[1]->setGeometry(180, 20, 380, 22);

    onFrame_ = frame(this, QStringLiteral("SSFrame1(1)"), QStringLiteral("Delay Before Switch Activation"));
    onDelay_ = new DelayFields(onFrame_, QStringLiteral("Text1"), QStringLiteral("SSPanel1(4)"),
                               QStringLiteral("SSCommand1(3)"), 14, 26);
    offFrame_ = frame(this, QStringLiteral("SSFrame1(0)"), QStringLiteral("Delay Before Switch Deactivation"));
    offDelay_ = new DelayFields(offFrame_, QStringLiteral("Text2"), QStringLiteral("SSPanel1(3)"),
                                QStringLiteral("SSCommand1(4)"), 14, 26);
    manualReset_ = new QCheckBox(QStringLiteral("Manual Reset"), offFrame_);
    manualReset_->setObjectName(QStringLiteral("SSCheck1"));
    manualReset_->setGeometry(22, 80, 160, 22);
    connect(manualReset_, &QCheckBox::clicked, this, &AssignmentDialog::manualResetClicked);
    // Enter runs through the boxes, then on to "Ok" (or the list).
    onDelay_->leaveForward = [this] { offDelay_->box(0)->setFocus(Qt::TabFocusReason); };
    // buttons_ is filled only further down; the lambda reads it when it runs, not now. A disabled
    // Ok cannot take the focus, so the list gets it instead.
    offDelay_->leaveForward = [this] {
        if (buttons_[0]->isEnabled()) buttons_[0]->setFocus(Qt::TabFocusReason);
        else list_->setFocus(Qt::TabFocusReason);
    };
    connect(onDelay_->clearButton(), &QPushButton::clicked, this, [this] { ClearDelayProcedure(1); });
    connect(offDelay_->clearButton(), &QPushButton::clicked, this, [this] { ClearDelayProcedure(2); });

    buttons_ = MakeOkCancelHelp(this);
    connect(buttons_[0], &QPushButton::clicked, this, &AssignmentDialog::okClicked);
    connect(buttons_[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_[2], &QPushButton::clicked, this, [this] { emit helpRequested(helpContext()); });
    // Stays off until a line is selected, by LoadListBox for the present parent or by linePicked
    // for the user.
    buttons_[0]->setEnabled(false);
}

// Falls back to the contact page while SetTabRow has not chosen a kind.
int32_t AssignmentDialog::helpContext() const {
    return kind_ ? kind_->HelpContext : kContactAssignmentHelpContext;
}

// Must run before SetTabRow, which reads child_ to find the tab and the present assignment. With
// setType 1 the delay fields are left as built, since the switch grouping shows no delay frames.
void AssignmentDialog::Setup(int32_t rung, int32_t layer, int32_t col, int32_t childClassType, int32_t childClass,
                             int32_t setType) {
    child_ = ReadAssignmentChild(rung, layer, col, childClassType, childClass, setType);
    if (setType == 1) return;
    onDelay_->setSeconds(child_.Property1);
    // A manual reset keeps its delay negated; -999999 means no delay at all.
    const bool manual = child_.Property2 < 0;
    offDelay_->setSeconds(child_.Property2 == kManualResetWithoutDelay ? 0.0f : child_.Property2);
    // The sign was read from the stored value, so the box is ticked for -999999 too, although the
    // field then gets 0. setChecked does not emit clicked, so manualResetClicked stays out of it;
    // LoadListBox locks the fields later.
    manualReset_->setChecked(manual);
}

// Needs kind_ to be set. A grouping yields the group number without its sign, so a pointer of -3
// reads "Group 3"; the other kinds describe the parent's cell.
std::string AssignmentDialog::currentAssignmentText() const {
    if (kind_->Grouping) {
        // A switch has its group in Assignment2Ptr, because AssignmentPtr already serves its
        // reaction parent.
        const int32_t group = child_.ClassType == kSwitchClassType ? child_.Assignment2Ptr : child_.AssignmentPtr;
        return group == 0 ? kNoAssignment : "Group " + std::to_string(std::abs(group));
    }
    if (child_.AssignmentPtr == 0 || !child_.HasParent) return kNoAssignment;
    return CellDescriptionLine(child_.ParentRung, child_.ParentLayer, child_.ParentColumn, "No Description");
}

// The order matters: the kind gives the tabs, the current tab decides the layout, and only then is
// the strip enabled and the list filled.
void AssignmentDialog::SetTabRow(int32_t classType, int32_t setType) {
    kind_ = &AssignmentKindOf(classType, setType);
    setWindowTitle(QString::fromLatin1(kind_->Caption));
    QStringList captions;
    for (const AssignmentTab& tab : kind_->Tabs) captions << QString::fromLatin1(tab.Caption);
    tabs_->setTabs(captions, kind_->TabsPerRow);
    headers_[0]->setText(kind_->Grouping ? QStringLiteral("Group") : QStringLiteral("Type"));

    // The tab holding the present parent wins, so that its line can be selected at once. Groupings
    // have no single parent and skip this.
    int32_t tab = -1;
    if (!kind_->Grouping && child_.AssignmentPtr != 0 && child_.HasParent) {
        LADINDEX parent{};
        GETLADINDEX(child_.ParentRung, child_.ParentLayer, child_.ParentColumn, &parent);
        tab = TabOfClass(*kind_, parent.SymbolPtr > 0 ? GETLADSYMBOLCLASS(parent.SymbolPtr) : 0);
    }
    // Otherwise the last tab the user opened is taken, if this kind has that many. A remembered 6
    // fits the eight contact tabs, but with the three reaction tabs it falls back to 0.
    if (tab < 0) tab = app_.editing.AssignmentTab < tabs_->count() ? app_.editing.AssignmentTab : 0;
    tabs_->setCurrentIndex(tab);

    layOut();
    tabs_->setEnabled(true);
    // Called directly because tabChanged ignored the setCurrentIndex above while the strip was
    // disabled.
    LoadListBox(tabs_->currentIndex(), setType);
    const QString text = shown(currentAssignmentText());
    // Long descriptions are cut with an ellipsis to fit the panel; the tooltip keeps the full
    // text.
    current_->setText(current_->fontMetrics().elidedText(text, Qt::ElideRight, current_->contentsRect().width() - 12));
    current_->setToolTip(text);
    CenterForm(*this);
}

// Places everything from top to bottom and ends by fixing the form's size. It needs kind_ and the
// final tab captions, because the height of the tab area depends on them.
void AssignmentDialog::layOut() {
    const int lineHeight = fontMetrics().height() + 4;
    const int listTall = kVisibleLines * lineHeight + 4;
    const int containerTall = kHeaderHeight + listTall;
    const int bodyHeight = containerTall + 2 * kMargin;

    currentCaption_->setGeometry(kMargin, kMargin, 130, 24);
    current_->setGeometry(kMargin + 136, kMargin, kFormWidth - 2 * kMargin - 136, 24);
    const int tabsTop = kMargin + 24 + 8;
    const int tabsWidth = kFormWidth - 2 * kMargin;
    tabs_->setGeometry(kMargin, tabsTop, tabsWidth, tabs_->tabAreaHeight(tabsWidth) + bodyHeight);
    const QRect body = tabs_->bodyRect();
    container_->setGeometry(body.left() + kMargin, body.top() + kMargin, body.width() - 2 * kMargin, containerTall);
    int x = 0;
    // The third column takes what the first two leave, less the two one-pixel gaps between the
    // headers.
    const int widths[3] = {kFirstColumnWidth, kDescriptionWidth, container_->width() - kFirstColumnWidth -
                                                                     kDescriptionWidth - 2};
    for (size_t i = 0; i < headers_.size(); ++i) {
        headers_[i]->setGeometry(x, 0, widths[i], kHeaderHeight);
        x += widths[i] + 1;
    }
    // Sits on the bottom of the container's full height. placeListContainer shortens the container
    // when the frame is shown, so the two do not overlap.
    reactionFrame_->setGeometry(container_->x(), container_->y() + containerTall - kReactionFrameHeight,
                                container_->width(), kReactionFrameHeight);
    // Must come after the container has its width, which the list takes over from it.
    placeListContainer(kind_->ReactionType && tabs_->currentIndex() == 0);

    int y = tabs_->geometry().bottom() + 8;
    onFrame_->setVisible(kind_->DelayFrames);
    offFrame_->setVisible(kind_->DelayFrames);
    if (kind_->DelayFrames) {
        // Two equal frames with a gap of 8: (680 - 20 - 8) / 2 gives 326 each.
        const int half = (kFormWidth - 2 * kMargin - 8) / 2;
        onFrame_->setGeometry(kMargin, y, half, kDelayFrameHeight);
        offFrame_->setGeometry(kMargin + half + 8, y, half, kDelayFrameHeight);
        y += kDelayFrameHeight + 8;
    }
    count_->setGeometry(kMargin, y + 2, 200, kDialogButtonHeight - 4);
    PlaceOkCancelHelp(buttons_, kFormWidth, kMargin, y);
    setFixedSize(kFormWidth, y + kDialogButtonHeight + kMargin);
}

// Gives the list its full height, or makes room for the reaction frame below it. With a line
// height of 20 the container is 20 + 180 + 4 = 204 tall; with the frame it shrinks to 204 - 50 - 6
// = 148, leaving 128 for the list. The height formula must match the one in layOut.
void AssignmentDialog::placeListContainer(bool withReactionType) {
    const int lineHeight = fontMetrics().height() + 4;
    const int containerTall = kHeaderHeight + kVisibleLines * lineHeight + 4;
    const int height = withReactionType ? containerTall - kReactionFrameHeight - 6 : containerTall;
    container_->resize(container_->width(), height);
    list_->setGeometry(0, kHeaderHeight, container_->width(), height - kHeaderHeight);
    reactionFrame_->setVisible(withReactionType);
}

// The reaction options apply only to the first tab of a kind that has them, so the order of the
// tabs in the kind's table matters.
bool AssignmentDialog::onStandardRelaysTab() const {
    return kind_ && kind_->ReactionType && tabs_->currentIndex() == 0;
}

void AssignmentDialog::LoadListBox(int32_t tab, int32_t setType) {
    // Clearing, filling and selecting emit signals while list_ and items_ are out of step; the
    // handlers must not act on them until the end.
    loading_ = true;
    list_->clear();
    child_.SetType = setType;
    const std::string classes = kind_ && tab >= 0 && tab < static_cast<int32_t>(kind_->Tabs.size())
                                    ? kind_->Tabs[static_cast<size_t>(tab)].Classes
                                    : "";
    CandidateList candidates = ListCandidates(child_, classes);
    items_ = std::move(candidates.Items);
    // Rows are added in the order of items_, without sorting, which keeps the row number valid as
    // an index. The delegate's columns travel in item data roles beside the joined text.
    for (const AssignmentListItem& line : items_) {
        auto* item = new QListWidgetItem(shown(AssignmentLineText(line)), list_);
        item->setData(kFirstColumnRole, shown(line.First));
        item->setData(kDescriptionRole, shown(line.Description));
        item->setData(kPositionRole, shown(line.Position));
        item->setData(kOverloadRole, IsOverloadLine(line));
    }
    const bool selected = candidates.Selected >= 0;
    buttons_[0]->setEnabled(selected);
    // Without a present parent on this tab there is nothing to confirm or set, so Ok, the delays
    // and the options stay off until a line is picked.
    if (!selected) {
        SetDelayOnFrameEnableStatus(false);
        setDelayOffFrameEnableStatus(false);
        SetReactionTypeFrameEnableStatus(false);
        const std::string caption = kind_ ? kind_->Tabs[static_cast<size_t>(tab)].Caption : "";
        // Compares with the captions in the table of kinds, so renaming a tab there must be
        // repeated here. The call above cleared both options; this presets the first one for the
        // next line picked.
        if (kind_ && kind_->ReactionType && (caption == "Standard Relays" || caption == "Latching Relays"))
            options_[0]->setChecked(true);
    } else {
        list_->setCurrentRow(candidates.Selected);
        list_->scrollToItem(list_->currentItem());
        SetDelayOnFrameEnableStatus(true);
        if (onStandardRelaysTab()) {
            SetReactionTypeFrameEnableStatus(true);
            // Only a stored 1 means delayed; any other mode shows as instantaneous. The line gets
            // the same value by hand, since loading_ keeps the option's handler from writing it.
            const int32_t mode = child_.Mode == 1 ? 1 : 0;
            options_[static_cast<size_t>(mode)]->setChecked(true);
            items_[static_cast<size_t>(candidates.Selected)].Mode = mode;
        } else {
            reactionFrame_->setVisible(false);
        }
        // The box shows the stored manual reset from Setup on, then what the
        // user made of it; a reload of the list keeps it. Its fields stay
        // locked while it is ticked.
        setDelayOffFrameEnableStatus(true);
    }
    showCount();
    loading_ = false;
}

void AssignmentDialog::showCount() { count_->setText(shown(ItemCountText(static_cast<int32_t>(items_.size())))); }

// Remembers the tab for the next time the dialog opens, then resizes the list before refilling it,
// because only the first tab shares its space with the reaction frame.
void AssignmentDialog::tabChanged(int tab) {
    if (!tabs_->isEnabled() || !kind_) return;
    app_.editing.AssignmentTab = tab;
    list_->clear();
    if (kind_->ReactionType) placeListContainer(tab == 0);
    LoadListBox(tab, 0);
}

// Runs when the selection changes, and also when it is cleared, which the test of the row and its
// selected state filters out.
void AssignmentDialog::linePicked() {
    if (loading_) return;
    const int row = list_->currentRow();
    if (row < 0 || !list_->currentItem()->isSelected()) return;
    buttons_[0]->setEnabled(true);
    SetDelayOnFrameEnableStatus(true);
    setDelayOffFrameEnableStatus(true);
    SetReactionTypeFrameEnableStatus(onStandardRelaysTab());
    // What the options show is what the line stores.
    if (onStandardRelaysTab()) {
        // Disabling the frame unticks both options, so a line picked after that starts as
        // instantaneous. Otherwise the option already showing carries over to the new line.
        if (!options_[0]->isChecked() && !options_[1]->isChecked()) options_[0]->setChecked(true);
        items_[static_cast<size_t>(row)].Mode = options_[1]->isChecked() ? 1 : 0;
    }
}

void AssignmentDialog::SetDelayOnFrameEnableStatus(bool enabled) {
    onFrame_->setEnabled(enabled);
    onDelay_->setEnabled(enabled);
}

// The fields open only if the frame is enabled and the manual reset is not ticked; the tick box
// itself follows the frame alone.
void AssignmentDialog::setDelayOffFrameEnableStatus(bool enabled) {
    offFrame_->setEnabled(enabled);
    manualReset_->setEnabled(enabled);
    offDelay_->setEnabled(enabled && !manualReset_->isChecked());
}

// Disabling also clears the choice, so no option looks chosen without a line.
void AssignmentDialog::SetReactionTypeFrameEnableStatus(bool enabled) {
    reactionFrame_->setEnabled(enabled);
    for (QRadioButton* option : options_) option->setEnabled(enabled);
    if (enabled) return;
    for (QRadioButton* option : options_) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the moment and then restored.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

// Bound to clicked, so it answers the user only and not setChecked. Unticking leads back to the
// first field, ticking leads on to Ok.
void AssignmentDialog::manualResetClicked(bool ticked) {
    offDelay_->setEnabled(!ticked);
    if (!ticked) {
        offDelay_->box(0)->setFocus();
        return;
    }
    if (buttons_[0]->isEnabled()) buttons_[0]->setFocus();
}

void AssignmentDialog::ClearDelayProcedure(int32_t which) { (which == 1 ? onDelay_ : offDelay_)->Clear(); }

// A failed delay check leaves the dialog open. It is made only for kinds that show the delay
// frames, as the user could not correct hidden fields.
void AssignmentDialog::okClicked() {
    if (kind_ && kind_->DelayFrames && !(onDelay_->CheckAll() && offDelay_->CheckAll())) return;
    const int row = list_->currentRow();
    // With no line selected, confirming counts as cancelling and nothing is stored.
    if (row < 0 || !list_->currentItem()->isSelected()) {
        reject();
        return;
    }
    AssignmentProcedure();
    // Closes the dialog whatever the store returned; callers learn the outcome from stored() or
    // result().
    accept();
}

// Joins the child from Setup, the parent of the current line and the delay widgets into one
// choice. It does not test the selection, which okClicked has done before.
void AssignmentDialog::AssignmentProcedure() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(items_.size())) return;
    const AssignmentListItem& line = items_[static_cast<size_t>(row)];
    AssignmentChoice choice;
    choice.ChildRung = child_.Rung;
    choice.ChildLayer = child_.Layer;
    choice.ChildColumn = child_.Column;
    choice.ChildClassType = child_.ClassType;
    choice.ChildClass = child_.Class;
    choice.SetType = child_.SetType;
    choice.ParentRung = line.Rung;
    choice.ParentLayer = line.Layer;
    choice.ParentColumn = line.Column;
    // The mode comes from the line, where the options have already written it, and not from the
    // buttons.
    choice.Mode = line.Mode;
    choice.ActivationDelay = onDelay_->seconds();
    choice.DeactivationDelay = offDelay_->seconds();
    choice.ManualReset = manualReset_->isChecked();
    result_ = StoreAssignment(app_, choice);
    stored_ = result_ == AssignmentResult::Stored;
}

void AssignmentDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activateWindow();
}

// Enter in the list confirms like Ok. Returning true consumes the key, so neither the list nor the
// dialog handles it a second time.
bool AssignmentDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            okClicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qv::app
