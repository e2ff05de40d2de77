#pragma once

// frmPanelButtons: twenty buttons of a control panel. In design a press
// opens the button's assignment dialog; during a run it performs the
// button's assignments.

#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

namespace qv::app {

class AppContext;
class RunInterface;

// One panel button: reports which mouse button pressed it (Space counts
// as the left one).
class PanelButton : public QPushButton {
    Q_OBJECT
public:
    PanelButton(int32_t index, QWidget* parent);

signals:
    void pressedWith(int32_t index, int32_t button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int32_t index_;
};

class PanelButtonsWindow : public QWidget {
    Q_OBJECT
public:
    PanelButtonsWindow(AppContext& app, RunInterface& run, QWidget* owner);

    static constexpr int32_t kButtons = 20;
    static constexpr int32_t kButtonWidth = 118;  // 1770 twips
    static constexpr int32_t kButtonHeight = 29;  // 435 twips

    // 0 all buttons (design), 1 only assigned ones, rows below the last
    // one in use cut off (run).
    void SetDisplayMode(int32_t mode);
    void UpdatePanelButtonCaptions();
    // A press with a mouse button (1 left) on button `index`.
    void MouseDown(int32_t index, int32_t button);
    // Performs one button's assignments.
    void PressPanelButton(int32_t index);

    PanelButton* button(int32_t i) const { return buttons_[static_cast<size_t>(i)]; }

    // Opens the assignment dialog of a button; the dialog unless a test
    // puts its own.
    std::function<void(int32_t button)> openAssignment;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    AppContext& app_;
    RunInterface& run_;
    std::array<PanelButton*, kButtons> buttons_{};
};

// The caption of button n (0..19) for its record's caption and count.
QString PanelButtonCaption(int32_t n, const char* caption64, int32_t count);

}  // namespace qv::app
