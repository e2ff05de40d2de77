/*
 * Sends the selected pages of a layout to a PageTarget one after the other and keeps the windows
 * responsive in between. For each page the loop reports its status, waits in a local event loop,
 * then begins, draws and ends the page on the target. Cancelling is polled through a callback, so
 * it takes effect between pages and during waits, not in the middle of a drawing.
 */
#include "app/printing/print_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

#include "app/core/context/app_context.h"
#include "app/core/context/usage_log.h"
#include "app/printing/page_canvas.h"
#include "app/printing/page_layout.h"
#include "app/printing/page_renderer.h"
#include "app/printing/print_targets.h"
#include "app/printing/printer_services.h"

namespace qv::app {

namespace {

bool cancelled(const PrintProgress& progress) { return progress.Cancelled && progress.Cancelled(); }

void status(const PrintProgress& progress, const std::string& text) {
    if (progress.ShowStatus) progress.ShowStatus(text);
}

std::string printingText(int32_t k, int32_t n) {
    return "Printing page " + std::to_string(k) + " of " + std::to_string(n) + " selected page(s).";
}

}  // namespace

void WaitWithEvents(double seconds, const std::function<bool()>& stop) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(25);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (clock.elapsed() >= seconds * 1000.0 || (stop && stop())) loop.quit();
    });
    // Events run once even for a pause of zero, where the next check returns before the timer
    // starts. In a longer wait the 25 ms tick looks at the clock and at stop, so 0.1 seconds end
    // at about the fourth tick.
    QCoreApplication::processEvents();
    if (clock.elapsed() >= seconds * 1000.0 || (stop && stop())) return;
    tick.start();
    loop.exec();
}

int32_t CountSelectedPages(const AppContext& app, const PageLayout& layout) {
    const PageTable<int16_t>& selection = app.print.PageSelection;
    int32_t n = 0;
    // Rows and columns count from 1. A cell the selection table does not contain counts as not
    // selected.
    for (int32_t r = 1; r <= layout.TotalRows; ++r)
        for (int32_t c = 1; c <= layout.TotalCols; ++c)
            if (selection.contains(r, c) && selection.at(r, c) == kPagePrinted) ++n;
    return n;
}

int32_t PrintSelectedPages(AppContext& app, PageLayout& layout, PageTarget& target, const PrintProgress& progress) {
    RecordUsage(app.shell.UsageStatistics, 47);
    PrintState& p = app.print;
    const QPrinter& printer = CurrentPrinter(app);
    const bool portrait = printer.pageLayout().orientation() == QPageLayout::Portrait;
    const int32_t n = CountSelectedPages(app, layout);
    double pause = p.FirstPagePause;
    if (n > 0) status(progress, printingText(1, n));
    QCoreApplication::processEvents();
    // Put back after the loop on success, cancel and failure alike, so the caller's layout keeps
    // its own page text.
    const std::string previewText = layout.PageText;
    int32_t k = 0;
    int32_t result = 0;
    bool stopped = false;
    for (int32_t r = 1; r <= layout.TotalRows && !stopped && result == 0; ++r) {
        for (int32_t c = 1; c <= layout.TotalCols; ++c) {
            const std::string pageText = PageNumberText(r, c, layout.TotalRows, layout.TotalCols);
            if (cancelled(progress)) {
                stopped = true;
                break;
            }
            if (!p.PageSelection.contains(r, c) || p.PageSelection.at(r, c) != kPagePrinted) continue;
            ++k;
            status(progress, printingText(k, n));
            if (k > 1) pause = p.NextPagePause;
            WaitWithEvents(pause, progress.Cancelled);
            // Asked again because the cancel may have come during the wait; this page has not been
            // begun yet.
            if (cancelled(progress)) {
                stopped = true;
                break;
            }
            QPainter* painter = target.BeginPage();
            if (!painter) {
                result = -1;
                break;
            }
            int32_t drawn = 0;
            {
                PageCanvas canvas(*painter);
                drawn = DrawPage(app, layout, canvas, r, c, PrinterView(p.PrinterPixelRatio, portrait, p.PrintScale, pageText));
            }
            if (drawn != 0 || !target.EndPage()) {
                result = -1;
                break;
            }
        }
    }
    layout.PageText = previewText;
    // A cancel leaves result at 0 and so goes through Finish: stopped in the pause before page 2
    // of 3, the job is closed with one page and the function returns 0. After a failed page Finish
    // is skipped.
    if (result != 0 || !target.Finish()) {
        target.Abort();
        return -1;
    }
    return 0;
}

}  // namespace qv::app
