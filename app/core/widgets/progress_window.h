#pragma once

// The small borderless window with a caption line and a bar that fills
// from 0 to 100 % while a long operation runs.

#include <QColor>
#include <QWidget>
#include <cstdint>

class QLabel;

namespace qv::app {

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    static constexpr int kBarWidth = 200;  // pixels: 100 %
    static constexpr int kBarHeight = 22;

    QLabel* caption() const { return caption_; }
    void Center(const QWidget& form);
    void ResetDisplay();
    void SetColor(const QColor& colour) { barColour_ = colour; }
    void SetPercent(int32_t percent);
    void SetTextColor(const QColor& colour) { textColour_ = colour; }
    int32_t percent() const { return percent_; }
    // How often the bar was drawn (a repeated percentage draws nothing).
    int32_t drawCount() const { return drawCount_; }
    const QImage& bar() const { return bar_; }

private:
    void drawBar(const QString& text, int32_t filled);

    QLabel* caption_;
    QLabel* picture_;
    QImage bar_;
    QColor barColour_ = Qt::blue;
    QColor textColour_ = Qt::black;
    int32_t percent_ = 0;
    int32_t drawCount_ = 0;
};

}  // namespace qv::app
