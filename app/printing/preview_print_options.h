#pragma once

// The print options a preview takes for itself while it is open: a
// legend's page prints whole, without border or legend band, on combined
// pages, unclipped; a highlighted block prints its cells alone, clipped to
// them. The user's own options come back when the preview closes, and
// before an end that cannot wait for the close (the system's) writes them
// into the settings file.

#include <cstdint>

#include "app/core/context/live_changes.h"

namespace qv::app {

class AppContext;

class PreviewPrintOptions {
public:
    enum class For { Legend, Block };

    // Keeps the user's options and sets the preview's own.
    PreviewPrintOptions(AppContext& app, For what);
    ~PreviewPrintOptions();
    PreviewPrintOptions(const PreviewPrintOptions&) = delete;
    PreviewPrintOptions& operator=(const PreviewPrintOptions&) = delete;

    // The user's options again; once.
    void GiveBack();

private:
    AppContext& app_;
    For for_;
    int32_t border_, legend_, usage_, rangeMode_, clip_;
    bool given_ = false;
    LiveChanges held_;
};

}  // namespace qv::app
