#pragma once

// One row of delay fields: hours, minutes, seconds and hundredths boxes under
// their header, with a "Clear" button. A box takes two digits; Enter moves to
// the next box; leaving a box checks its range and puts back the text it had
// when it got the focus after a refusal.

#include <QLabel>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QLineEdit;
class QPushButton;

namespace qv::app {

// Seconds from the four parts, in single precision as the cells keep them.
float DelaySeconds(int32_t hours, int32_t minutes, int32_t seconds, int32_t hundredths);

// The header over the four boxes: its text is the row's caption, each word
// drawn centred over its box.
class DelayHeader : public QLabel {
public:
    DelayHeader(const QString& caption, QWidget* parent);
    void setColumns(const std::array<int, 4>& centres) { centres_ = centres; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<int, 4> centres_{};
};

class DelayFields : public QObject {
public:
    // Builds the header `headerName`, the boxes `<boxName>(0..3)` and the
    // button `clearName` inside `frame`, from `left`, `top` of it.
    DelayFields(QWidget* frame, const QString& boxName, const QString& headerName, const QString& clearName,
                int left, int top);

    QLineEdit* box(int i) const { return boxes_[static_cast<size_t>(i)]; }
    QLabel* header() const { return header_; }
    QPushButton* clearButton() const { return clear_; }

    // Shows the magnitude of a delay.
    void setSeconds(float seconds);
    float seconds() const;
    // Every box "0", the focus in the first.
    void Clear();
    // The boxes, header and button together.
    void setEnabled(bool enabled);

    // Where Enter in the last box goes.
    std::function<void()> leaveForward;

    // The check of a box that loses the focus: false after a refusal (its
    // message shown, its text put back, the focus given back to it).
    bool CheckBox(int i);
    // The same for every box, stopping at the first refusal.
    bool CheckAll();

    // The right edge of the row (its "Clear" button).
    int right() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int indexOf(QObject* watched) const;

    std::array<QLineEdit*, 4> boxes_{};
    std::array<QString, 4> saved_{};
    DelayHeader* header_ = nullptr;
    QPushButton* clear_ = nullptr;
    bool checking_ = false;
};

}  // namespace qv::app
