#include "app/printing/preview_print_options.h"

#include "app/core/context/app_context.h"

namespace qv::app {

PreviewPrintOptions::PreviewPrintOptions(AppContext& app, For what)
    : app_(app), for_(what), border_(app.settings.BorderMode), legend_(app.settings.PrintLegendMode),
      usage_(app.settings.PageUsage), rangeMode_(app.editing.RangeMode), clip_(app.settings.ClipDrawingObjects),
      held_([this] { GiveBack(); }, LiveChangesOf::Options) {
    Settings& s = app.settings;
    if (what == For::Legend) {
        s.BorderMode = 0;
        s.PrintLegendMode = 0;
        s.PageUsage = 1;
        app.editing.RangeMode = 0;
        s.ClipDrawingObjects = 0;
    } else {
        app.editing.RangeMode = 1;
        s.ClipDrawingObjects = 1;
    }
}

PreviewPrintOptions::~PreviewPrintOptions() { GiveBack(); }

void PreviewPrintOptions::GiveBack() {
    if (given_) return;
    given_ = true;
    held_.Answered();
    Settings& s = app_.settings;
    // A block's preview keeps the border and page usage the user chose in
    // its page options; the legend band may have been dropped for the
    // block's page, and comes back.
    if (for_ == For::Legend) {
        s.BorderMode = border_;
        s.PageUsage = usage_;
    }
    s.PrintLegendMode = legend_;
    app_.editing.RangeMode = rangeMode_;
    s.ClipDrawingObjects = clip_;
}

}  // namespace qv::app
