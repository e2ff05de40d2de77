#pragma once

// frmAssignment: ties a child cell to its parent. A contact is assigned to
// the coil, pushbutton, multi-position switch or counter that moves it; a
// switch reacts to a horn, light or motor with its delays, or joins a group
// of switches; a common point joins a group of common points. The candidate
// parents stand on tabs by class; "Ok" stores the chosen line.

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/simulation/assignments/assignment_candidates.h"
#include "app/simulation/assignments/assignment_storing.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qv::app {

class AppContext;
class AssignmentListDelegate;
class DelayFields;
class TabStrip;
struct AssignmentKind;

class AssignmentDialog : public QDialog {
    Q_OBJECT
public:
    AssignmentDialog(AppContext& app, QWidget* parent);
    ~AssignmentDialog() override;

    // Stores the child and reads what it holds now.
    void Setup(int32_t rung, int32_t layer, int32_t col, int32_t childClassType, int32_t childClass,
               int32_t setType);
    // Dresses the dialog for the kind, shows the present assignment, picks
    // the tab and fills the list.
    void SetTabRow(int32_t classType, int32_t setType);
    // Fills the list with the tab's candidates and selects the present parent.
    void LoadListBox(int32_t tab, int32_t setType);
    // Stores the chosen line; the outcome is kept in result().
    void AssignmentProcedure();
    // 1: the activation delay's boxes to "0"; any other: the de-activation's.
    void ClearDelayProcedure(int32_t which);
    void SetDelayOnFrameEnableStatus(bool enabled);
    void SetReactionTypeFrameEnableStatus(bool enabled);

    const std::vector<AssignmentListItem>& listItems() const { return items_; }
    const AssignmentChild& child() const { return child_; }
    AssignmentResult result() const { return result_; }
    bool stored() const { return stored_; }
    QListWidget* list() const { return list_; }
    TabStrip* tabStrip() const { return tabs_; }
    int32_t helpContext() const;

signals:
    void helpRequested(int context);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void layOut();
    void placeListContainer(bool withReactionType);
    void tabChanged(int tab);
    void linePicked();
    void okClicked();
    void manualResetClicked(bool ticked);
    void setDelayOffFrameEnableStatus(bool enabled);
    void showCount();
    std::string currentAssignmentText() const;
    bool onStandardRelaysTab() const;

    AppContext& app_;
    AssignmentChild child_;
    const AssignmentKind* kind_ = nullptr;
    std::vector<AssignmentListItem> items_;
    bool loading_ = false;
    bool stored_ = false;
    AssignmentResult result_ = AssignmentResult::Unchanged;

    QLabel* currentCaption_ = nullptr;  // SSPanel1(0)
    QLabel* current_ = nullptr;         // SSPanel1(2)
    QLabel* count_ = nullptr;           // SSPanel1(1)
    TabStrip* tabs_ = nullptr;
    QWidget* container_ = nullptr;
    std::array<QLabel*, 3> headers_{};  // SSPanel2(0..2)
    QListWidget* list_ = nullptr;
    AssignmentListDelegate* delegate_ = nullptr;
    QGroupBox* reactionFrame_ = nullptr;  // SSFrame1(2)
    std::array<QRadioButton*, 2> options_{};
    QGroupBox* onFrame_ = nullptr;   // SSFrame1(1)
    QGroupBox* offFrame_ = nullptr;  // SSFrame1(0)
    DelayFields* onDelay_ = nullptr;
    DelayFields* offDelay_ = nullptr;
    QCheckBox* manualReset_ = nullptr;
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace qv::app
