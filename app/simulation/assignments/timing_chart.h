#pragma once

// The logic function diagram of the delay dialog: a timing chart of the
// relay's input voltage and coil (or output) over time, drawn from the
// relay kind's number.

#include <QFrame>
#include <cstdint>

class QPainter;

namespace qv::app {

// The charts by their numbers.
enum TimingPicture : int32_t {
    kNoTimingPicture = 0,
    kStandardRelayPicture = 23,
    kIntervalRelayPicture = 24,
    kRecyclingOffFirstPicture = 25,
    kRecyclingOnFirstPicture = 26,
    kLatchingRelayPicture = 27,
    kDryContactPicture = 39,
};

// The height a chart needs: the dry-contact chart has three traces.
int TimingChartHeight(int32_t picture);

// Draws a chart into the rectangle (white, with its traces and intervals).
void DrawTimingChart(QPainter& painter, const QRect& area, int32_t picture);

class TimingChart : public QFrame {
public:
    explicit TimingChart(QWidget* parent);
    void setPicture(int32_t picture);
    int32_t picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t picture_ = kNoTimingPicture;
};

}  // namespace qv::app
