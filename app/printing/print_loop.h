#pragma once

// Prints the selected pages of a layout, row by row, with a pause before
// each page in which window events go on (so that a Cancel can be pressed),
// every page through the same drawing as the preview.

#include <cstdint>
#include <functional>
#include <string>

namespace qv::app {

class AppContext;
class PageLayout;
class PageTarget;

struct PrintProgress {
    // The status text ("Printing page 1 of 3 selected page(s).").
    std::function<void(const std::string& text)> ShowStatus;
    // True once the user asked to stop.
    std::function<bool()> Cancelled;
};

// Counts the selected pages of the layout's grid.
int32_t CountSelectedPages(const AppContext& app, const PageLayout& layout);

// 0 when done or cancelled, -1 after a failure (the open job aborted).
int32_t PrintSelectedPages(AppContext& app, PageLayout& layout, PageTarget& target, const PrintProgress& progress);

// Lets window events run for `seconds`, or until `stop` says so.
void WaitWithEvents(double seconds, const std::function<bool()>& stop);

}  // namespace qv::app
