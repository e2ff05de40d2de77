#pragma once

// frmMPContactLogic ("Multi-Position Switch Contact Configuration"): for each
// contact of a multi-position switch's control head, the switch positions in
// which it is activated, marked "X" in a grid of one row per contact and one
// column per position.

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace qv::app {

class AppContext;

inline constexpr int32_t kContactLogicHelpContext = 7400;
// Row labels shown beside the grid at one time.
inline constexpr int32_t kContactLogicVisibleRows = 10;

// Switch positions of a control head's class: 3 for class 44, class - 35 for
// classes 37 to 43, 0 for any other class.
int32_t SwitchPositionsOfClass(int32_t symbolClass);

class ContactLogicDialog : public QDialog {
    Q_OBJECT
public:
    ContactLogicDialog(AppContext& app, QWidget* parent);

    // Fills the dialog from the control head's cell.
    void Setup(int32_t rung, int32_t layer, int32_t col);
    // Toggles the grid's current cell and its contact's position bit.
    void ModifyGridEntry();
    // Writes the contacts' positions back ("Ok").
    void StorePositions();

    QTableWidget* grid() const { return grid_; }
    int32_t positions() const { return positions_; }
    // The working copy of contact `row`'s record.
    const LADASSIGNMENT& contact(int32_t row) const { return contacts_[static_cast<size_t>(row)].Record; }
    int32_t contactCount() const { return static_cast<int32_t>(contacts_.size()); }

signals:
    void helpRequested(int context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Contact {
        LADASSIGNMENT Record{};
        std::string Description, Position;
    };

    void layOut();
    void showRowLabels();

    AppContext& app_;
    int32_t group_ = 0;
    int32_t positions_ = 0;
    std::vector<Contact> contacts_;
    QLabel* headCaption_ = nullptr;  // SSPanel1(0)
    QLabel* head_ = nullptr;         // SSPanel1(1)
    QLabel* count_ = nullptr;        // SSPanel1(2)
    std::array<QLabel*, 4> columnHeaders_{};  // SSPanel1(3..6)
    std::array<QLabel*, 8> positionNumbers_{};  // SSPanel4(0..7)
    std::array<QLabel*, kContactLogicVisibleRows> descriptions_{};  // SSPanel2
    std::array<QLabel*, kContactLogicVisibleRows> places_{};        // SSPanel3
    QTableWidget* grid_ = nullptr;   // Grid1
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace qv::app
