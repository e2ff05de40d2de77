#pragma once

// frmSymbolConnectingLines ("Symbol Connecting Lines"): the cell's symbol
// with the line stubs it really has; a press on a stub switches it between
// solid and dashed, and "Ok" stores the choice in the cell's dashed bits.

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;

namespace qv::app {

class ConnectingLineStub;

class SymbolConnectingLinesDialog : public QDialog {
    Q_OBJECT
public:
    explicit SymbolConnectingLinesDialog(QWidget* parent = nullptr);
    ~SymbolConnectingLinesDialog() override;
    SymbolConnectingLinesDialog(const SymbolConnectingLinesDialog&) = delete;
    SymbolConnectingLinesDialog& operator=(const SymbolConnectingLinesDialog&) = delete;

    // 0 ready, -1 rung or column 0 or less, -2 the cell holds no symbol.
    int32_t Setup(int32_t rung, int32_t layer, int32_t col);

    ConnectingLineStub* stub(int32_t i) const { return stubs_[static_cast<size_t>(i)]; }

private:
    void okClicked();

    int32_t rung_ = 0, layer_ = 0, col_ = 0;
    QWidget* stage_;
    QLabel* symbol_;
    std::array<ConnectingLineStub*, 7> stubs_{};
    int32_t dc_ = 0, bitmap_ = 0;
};

// One white stub beside the symbol, holding its line (Line1(i)).
class ConnectingLineStub : public QWidget {
    Q_OBJECT
public:
    explicit ConnectingLineStub(QWidget* parent = nullptr);
    void setVertical(bool vertical) { vertical_ = vertical; }
    void setDotted(bool dotted);
    bool dotted() const { return dotted_; }
    // Marked stubs are those the symbol has (the form's tag).
    void setMarked(bool marked) { marked_ = marked; }
    bool marked() const { return marked_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool vertical_ = false;
    bool dotted_ = false;
    bool marked_ = false;
};

}  // namespace qv::app
