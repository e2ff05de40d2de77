#pragma once

// frmPanelButtonAssignment: the label and up to ten assignments of one
// panel button, chosen from the diagram's switches, contacts and control
// heads.

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace qv::app {

class AppContext;

inline constexpr int kPanelButtonAssignmentHelpContext = 6140;

class PanelButtonAssignmentDialog : public QDialog {
    Q_OBJECT
public:
    PanelButtonAssignmentDialog(AppContext& app, QWidget* parent);

    // Loads button 0..19 into the dialog.
    void Setup(int32_t button);

    QLineEdit* label() const { return text1_; }
    QListWidget* candidates() const { return lists_[0]; }
    QListWidget* assignments() const { return lists_[1]; }

    void AddItem();
    void DeleteItem();
    void MoveItem(int32_t delta);
    void StoreAndClose();

signals:
    void helpRequested(int context);

private:
    void fillCandidates();
    void updateExtent(QListWidget* list);
    QListWidgetItem* headerAbove(int row) const;

    AppContext& app_;
    int32_t buttonId_ = 0;
    QLineEdit* text1_ = nullptr;
    QListWidget* lists_[2] = {};
};

// The messages of Add Item, in the order it checks.
inline constexpr const char* kSelectFirstText = "Please make a selection.";
inline constexpr const char* kHeaderLineText = "This line cannot be added.";
inline constexpr const char* kTenAssignmentsText =
    "The maximum of ten assignments per panel button has been reached. This assignment cannot be added.";
inline constexpr const char* kPushbuttonAloneText =
    "A panel button can only have one item assigned to it when a pushbutton has already been assigned. "
    "Pushbuttons assignments cannot be mixed with contacts, switches and multi-position switch assignments.";
inline constexpr const char* kPushbuttonMixedText =
    "Pushbutton assignments cannot be mixed with contact, switch and multi-position switch assignments.";

}  // namespace qv::app
