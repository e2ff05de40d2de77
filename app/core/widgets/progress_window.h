#pragma once

// The small borderless window with a caption line and a bar that fills
// from 0 to 100 % while a long operation runs.
//
// The operation reports far more often than a screen shows a new picture,
// and puts the bar on the screen at once, outside the event loop: a new
// percentage is drawn only when the bar was last painted a frame ago or
// more. One that comes sooner waits for the frame to pass, and is drawn at
// the first report after it, when the event loop runs, or before the window
// goes, whichever comes first. A hidden window draws nothing until it is
// shown.

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;

namespace qv::app {

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);
    ~ProgressWindow() override;

    static constexpr int kBarWidth = 200;  // pixels: 100 %
    static constexpr int kBarHeight = 22;
    // The least time between two pictures of the bar: a frame of a 60 Hz
    // screen.
    static constexpr int kFrameMs = 16;

    QLabel* caption() const { return caption_; }
    void Center(const QWidget& form);
    // Back to 0 %, drawn at once when the window is up.
    void ResetDisplay();
    void SetColor(const QColor& colour) { barColour_ = colour; }
    void SetPercent(int32_t percent);
    void SetTextColor(const QColor& colour) { textColour_ = colour; }
    // The last percentage reported, drawn or waiting to be.
    int32_t percent() const { return percent_; }
    // How often the bar was drawn.
    int32_t drawCount() const { return drawCount_; }
    // The bar as last drawn (none before the window was first shown).
    const QImage& bar() const { return bar_; }
    // The window system has had the bar painted since the window was shown.
    bool barPainted() const { return sincePainted_.isValid(); }

signals:
    // The bar was painted on the screen.
    void painted();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The last percentage reported, into the bar's picture.
    void renderBar();
    // The picture, on the screen at once when the window is up.
    void putOnScreen();
    // A percentage that waits for the frame's end, drawn now.
    void drawWaiting();

    QLabel* caption_;
    QWidget* picture_;
    QImage bar_;
    QColor barColour_ = Qt::blue;
    QColor textColour_ = Qt::black;
    int32_t percent_ = 0;
    std::optional<int32_t> drawnPercent_;  // none: to be drawn anew
    int32_t drawCount_ = 0;
    // Since the bar was last painted; invalid while the window is hidden
    // and until the window system has it painted.
    QElapsedTimer sincePainted_;
    QTimer frameEnd_;
};

}  // namespace qv::app
