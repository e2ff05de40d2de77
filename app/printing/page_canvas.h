#pragma once

// A painter on a page (the preview's picture, a thumbnail, a printer page)
// as the engine draws on it: a device context whose logical units the
// mapping sets, and a clip region in device pixels.

#include <QRect>
#include <cstdint>

class QPainter;

namespace qv::app {

class PageCanvas {
public:
    // The painter stays the caller's and must outlive the canvas.
    explicit PageCanvas(QPainter& painter);
    ~PageCanvas();
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;

    // The device context the engine draws through.
    int32_t dc() const { return dc_; }
    QPainter& painter() { return painter_; }

    // Isotropic mapping: `window` logical units across cover `viewport`
    // device pixels (the smaller of the two ratios rules both directions).
    void SetMapping(int32_t windowWidth, int32_t windowHeight, int32_t viewportWidth, int32_t viewportHeight);
    // Device pixels per logical unit of the present mapping.
    double factor() const { return factor_; }
    // The region drawing is kept to, in device pixels.
    void SetClip(const QRect& device);

private:
    QPainter& painter_;
    int32_t surface_ = 0;
    int32_t dc_ = 0;
    double factor_ = 1.0;
};

}  // namespace qv::app
