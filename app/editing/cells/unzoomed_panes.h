#pragma once

// Both panes at zoom 1.0 while the whole diagram is worked on; the kept
// zooms come back when the object goes (or when restored early).

#include <cstdint>

#include "engine/rungcore.h"

namespace qv::app {

class UnzoomedPanes {
public:
    UnzoomedPanes() {
        for (int32_t w = 0; w < 2; ++w) kept_[w] = SETSCREENZOOMVALUE(w, 1.0f);
    }
    ~UnzoomedPanes() { Restore(); }
    UnzoomedPanes(const UnzoomedPanes&) = delete;
    UnzoomedPanes& operator=(const UnzoomedPanes&) = delete;

    void Restore() {
        if (restored_) return;
        restored_ = true;
        for (int32_t w = 0; w < 2; ++w) SETSCREENZOOMVALUE(w, kept_[w]);
    }

private:
    float kept_[2]{1.0f, 1.0f};
    bool restored_ = false;
};

}  // namespace qv::app
