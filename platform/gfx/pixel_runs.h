#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/gfx_types.h"

namespace qv::gfx {

class DeviceContext;
class Surface;

// What a drawing left on its surface, row by row as runs of one colour: a
// picture drawn once and set again wherever it is wanted, at the cost of a
// copy. Setting the runs gives the pixels that drawing there would give as
// long as the drawing only copies its colours (the Copy raster operation
// and no pattern tied to the surface's origin).
struct PixelRun {
    int32_t y, x0, x1;  // x0..x1 included
    uint32_t pixel;     // as stored in the image
};
struct PixelPicture {
    std::vector<PixelRun> runs;
    Rect bounds;  // around every run
};

// Sets the picture moved by (dx, dy) within the clip box of an image
// surface, whatever the raster operation. False, with nothing set, on a
// surface that is not an image.
QV_GFX_API bool setRuns(DeviceContext& dc, const PixelPicture& picture, int32_t dx, int32_t dy);

// A scratch surface whose device context draws pictures to be taken as
// runs. The surface is kept from one picture to the next.
class QV_GFX_API RunRecorder {
public:
    RunRecorder();
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // A device context in its first state over a cleared width x height
    // surface; null for a size that is too large.
    DeviceContext* start(int32_t width, int32_t height);
    // The pixels drawn since start. False when any lies within `margin` of
    // the surface's edges: the drawing may have reached beyond them.
    bool take(int32_t margin, PixelPicture& picture) const;

private:
    std::unique_ptr<DeviceContext> dc_;
    std::shared_ptr<Surface> surface_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace qv::gfx
