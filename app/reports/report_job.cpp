/*
 * Runs a report from the choice of its destination to the message about its failure. The printer
 * is set up first, then a PDF or printer target is made, and a canvas on that target is passed to
 * the caller's body between Begin and Finish. Errors travel as exceptions to the handlers here,
 * which abandon the job and turn them into a message and a result of 0.
 */
#include "app/reports/report_job.h"

#include <QApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <memory>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/core/util/qb_colors.h"
#include "app/core/util/refused_links.h"
#include "app/core/widgets/progress_window.h"
#include "app/printing/pdf_file_choice.h"
#include "app/printing/print_targets.h"
#include "app/printing/printer_services.h"
#include "app/reports/report_canvas.h"
#include "platform/files/runtime_errors.h"

namespace qv::app {

// The error text is appended directly, so the blank at the end is needed.
const char* const kReportErrorPrefix = "The following error occured while printing: ";
const char* const kReportPageSizeMessage =
    "The printer has encountered an error possibly due to the page size. If you have a USER DEFINED page size "
    "selected that is very large, you may need to select a smaller page size.";

int32_t PrintReport(AppContext& app, const ReportJob& job, const std::function<void(ReportWriter&)>& body) {
    QPrinter& printer = CurrentPrinter(app);
    printer.setPageOrientation(job.Orientation == kReportLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    std::unique_ptr<PageTarget> target;
    // The path stays empty for a printer job, and the failure handler relies on this to tell the
    // two destinations apart.
    std::string failure, path;
    if (app.print.PrintsToFile) {
        path = ChoosePdfFile(app, app.window(), ProposedPdfPath(app, job.PdfSuffix));
        if (path.empty()) return 0;
        target = MakePdfFileTarget(printer, path);
        failure = "The PDF file " + path + " could not be written.";
    } else {
        target = MakePrinterJobTarget(printer);
        failure = "The printer " + printer.printerName().toStdString() + " did not take the print job.";
    }

    ProgressWindow progress(app.window());
    progress.caption()->setText(QStringLiteral("Printing Diagram Information"));
    progress.SetTextColor(QBQColor(15));
    progress.SetColor(QBQColor(3));
    if (app.window()) progress.Center(*app.window());
    progress.show();
    progress.raise();
    progress.SetPercent(job.StartPercent);
    // Painted at once, since the report is written before control returns to the event loop.
    progress.repaint();

    int32_t result = 1;
    // The target is declared outside this block, so the handlers can still abort it once the
    // canvas is gone. Finish belongs inside, because ending the last page can fail too.
    try {
        ReportCanvas canvas(*target, printer.logicalDpiY(), &progress, failure);
        canvas.Begin();
        body(canvas);
        canvas.Finish();
    } catch (const ReportFailure& error) {
        // The job is abandoned and the progress window hidden before any message waits for the
        // user. The general message follows only if neither of the file checks has told the
        // problem.
        target->Abort();
        progress.hide();
        // A PDF file without room, on a read-only file system or refused (a
        // link, the rights) is told as every save tells it.
        if (error.PageSize || path.empty() ||
            (!TellWriteProblem(path, runtimeErrorFromErrno(target->WriteError())) && !TellSavePlaceProblem(path)))
            ShowMessage(error.PageSize ? std::string(kReportPageSizeMessage)
                                       : kReportErrorPrefix + std::string(error.what()),
                        mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        result = 0;
    } catch (const std::exception& error) {
        target->Abort();
        progress.hide();
        ShowMessage(kReportErrorPrefix + std::string(error.what()), mb::kOk | mb::kIconExclamation,
                    kProgramErrorCaption);
        result = 0;
    }
    // The page data follows the orientation the report leaves the printer in.
    ReadPrinterCaps(app);
    return result;
}

}  // namespace qv::app
