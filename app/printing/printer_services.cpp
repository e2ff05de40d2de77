/*
 * Keeps the application's current printer in the print state, either a system printer or a PDF
 * printer when there is none to use. CurrentPrinter creates or replaces it on demand, and
 * ReadPrinterCaps measures its page into DefaultPrinter and the pixel ratio, which have to be read
 * again after each change of printer or page. Settings travel between printers as a
 * PrinterSettingsRecord, which is how the set-up dialog can work on a scratch printer and hand
 * over its result only when accepted.
 */
#include "app/printing/printer_services.h"

#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <cmath>

#include "app/core/context/app_context.h"
#include "app/core/util/messages.h"
#include "app/core/util/fixed_text.h"
#include "app/printing/pdf_page_setup_dialog.h"

namespace qv::app {

const char* const kNoDefaultPrinterMessage =
    "There is no default printer set. To install and select a default printer, open the system's printer "
    "settings (Settings, then Printers), click Add Printer and make the new printer the default printer. Until "
    "then the print preview prints into PDF files.";
const char* const kPrinterDialogProblemMessage =
    "There is a problem displaying the printer dialog box. Make sure there is a default printer set. To install "
    "and select a default printer, open the system's printer settings (Settings, then Printers), click Add "
    "Printer and make the new printer the default printer.";

namespace {

// The PDF pages keep the resolution of a good printer.
constexpr int kPdfResolution = 600;

std::shared_ptr<QPrinter> makeSystemPrinter(const QPrinterInfo& info) {
    auto printer = std::make_shared<QPrinter>(info, QPrinter::HighResolution);
    return printer;
}

// Setting the output format makes this a PDF printer even where the system has a default printer,
// as can happen with FilesOnly.
std::shared_ptr<QPrinter> makePdfPrinter() {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(kPdfResolution);
    return printer;
}

// A positive ScreenDpi in the print state wins over the primary screen; 96 serves when there is no
// screen at all.
double screenDpi(const AppContext& app) {
    if (app.print.ScreenDpi > 0) return app.print.ScreenDpi;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->logicalDotsPerInchX();
    return 96.0;
}

std::string upper(const std::string& s) { return UpperAscii(s); }

bool defaultPrinterDialog(QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // Empty options leave out the choices of page range, selection and printing to a file, since
    // the dialog is used here for set-up only.
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// Halves go to the even neighbour in the default rounding mode: 8.5 becomes 8 and 7.5 also becomes
// 8.
int32_t RoundPixel(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// Sizes are whole inches: 5100 by 6600 pixels at 600 per inch is 8.5 by 11, stored as 8 and 11. A
// resolution of zero or less returns before the divisions, with the metrics as constructed.
PrinterPageMetrics MeasurePrintableArea(int32_t horzRes, int32_t vertRes, int32_t logPixelsX, int32_t logPixelsY) {
    PrinterPageMetrics m;
    if (logPixelsX <= 0 || logPixelsY <= 0) return m;
    m.Available = 1;
    m.HorzRes = horzRes;
    m.VertRes = vertRes;
    m.LogPixelsX = logPixelsX;
    m.LogPixelsY = logPixelsY;
    m.PageWidthInches = RoundPixel(static_cast<double>(horzRes) / logPixelsX);
    m.PageHeightInches = RoundPixel(static_cast<double>(vertRes) / logPixelsY);
    return m;
}

// Gives printer pixels per screen pixel. At 96 dpi a screen pixel is 15 twips and at 600 a printer
// pixel is 2.4, so the ratio is 6.25. Both arguments must be above zero.
float PixelRatioFor(int32_t logPixelsX, double dpi) {
    // Twips per screen pixel over twips per printer pixel.
    const float twipsPerPixel = static_cast<float>(1440.0 / dpi);
    return twipsPerPixel / (1440.0f / static_cast<float>(logPixelsX));
}

bool SystemHasDefaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

QPrinter& CurrentPrinter(AppContext& app) {
    PrintState& p = app.print;
    // A printer added to the system since replaces the PDF files.
    const bool system = !p.FilesOnly && SystemHasDefaultPrinter();
    // A new printer is made in three cases: there is none yet, PDF output can give way to a system
    // printer, or the system printer is no longer valid. Otherwise the present one stays, with its
    // settings. A replacement can destroy the old object, so don't keep the returned reference
    // across calls that may change the printer.
    if (!p.Printer || (p.PrintsToFile && system) || (!p.PrintsToFile && !p.Printer->isValid())) {
        if (system) {
            p.Printer = makeSystemPrinter(QPrinterInfo::defaultPrinter());
            p.PrintsToFile = false;
        } else {
            p.Printer = makePdfPrinter();
            p.PrintsToFile = true;
        }
    }
    return *p.Printer;
}

std::string CurrentPrinterName(AppContext& app) {
    QPrinter& printer = CurrentPrinter(app);
    if (app.print.PrintsToFile) return "PDF File";
    return printer.printerName().toStdString();
}

void ReadPrinterCaps(AppContext& app) {
    PrintState& p = app.print;
    QPrinter& printer = CurrentPrinter(app);
    // A name is demanded of system printers only. On failure just Available is cleared and the
    // older measurements remain, so readers must check Available first.
    if (!printer.isValid() || (!p.PrintsToFile && printer.printerName().isEmpty())) {
        p.DefaultPrinter.Available = 0;
        return;
    }
    const PrinterPageMetrics m =
        MeasurePrintableArea(printer.width(), printer.height(), printer.logicalDpiX(), printer.logicalDpiY());
    if (!m.Available || m.HorzRes <= 0 || m.VertRes <= 0) {
        p.DefaultPrinter.Available = 0;
        return;
    }
    p.DefaultPrinter = m;
    p.PrinterPixelRatio = PixelRatioFor(m.LogPixelsX, screenDpi(app));
}

// Uses the Windows paper numbers, for example 9 for A4; custom sizes and those without such a
// number become kPaperUserDefined.
int32_t PaperCodeOf(const QPrinter& printer) {
    const QPageSize size = printer.pageLayout().pageSize();
    const int code = size.windowsId();
    return code > 0 && size.id() != QPageSize::Custom ? code : kPaperUserDefined;
}

PrinterSettingsRecord CapturePrinterSettings(const QPrinter& printer) {
    PrinterSettingsRecord r;
    r.DeviceName = printer.printerName().left(32).toStdString();
    r.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    r.PaperSize = PaperCodeOf(printer);
    r.Copies = printer.copyCount();
    r.PrintQuality = printer.resolution();
    r.Color = printer.colorMode() == QPrinter::Color ? 2 : 1;
    return r;
}

// Values that are zero, negative or outside the known codes leave that setting of the printer as
// it is. Orientation 2 is landscape and 1 portrait; Color 2 is colour and 1 greyscale, matching
// CapturePrinterSettings.
void ApplyPrinterSettings(QPrinter& printer, const PrinterSettingsRecord& s) {
    if (s.PrintQuality > 0) printer.setResolution(s.PrintQuality);
    if (s.PaperSize > 0 && s.PaperSize != kPaperUserDefined) {
        const QPageSize::PageSizeId id = QPageSize::id(s.PaperSize);
        if (id != QPageSize::Custom) printer.setPageSize(QPageSize(id));
    }
    if (s.Orientation == 1 || s.Orientation == 2)
        printer.setPageOrientation(s.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (s.Copies > 0) printer.setCopyCount(s.Copies);
    if (s.Color == 1 || s.Color == 2) printer.setColorMode(s.Color == 2 ? QPrinter::Color : QPrinter::GrayScale);
}

// Letter case is ignored. Without a match the current printer stays and the result is false; with
// one, the new printer starts with its own defaults, so wanted settings must be applied
// afterwards.
bool SelectPrinterByName(AppContext& app, const std::string& name) {
    std::shared_ptr<QPrinter> chosen;
    // When several match, the last one stays current.
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        if (upper(info.printerName().toStdString()) == upper(name)) chosen = makeSystemPrinter(info);
    if (!chosen) return false;
    app.print.Printer = chosen;
    app.print.PrintsToFile = false;
    return true;
}

void ShowPrintSetup(AppContext& app, QWidget* owner) {
    PrintState& p = app.print;
    if (!p.DefaultPrinter.Available) {
        ShowMessage(kNoDefaultPrinterMessage, mb::kOk | mb::kIconInformation);
        return;
    }
    QPrinter& current = CurrentPrinter(app);
    if (p.PrintsToFile) {
        // Without a printer the set-up lays out the PDF page: the system's
        // page set-up works on system printers only.
        const auto& run = p.RunPageSetupDialog ? p.RunPageSetupDialog : RunPdfPageSetupDialog;
        run(current, owner);
        // Read whatever the dialog returned, because the page may have changed.
        ReadPrinterCaps(app);
        return;
    }
    // The dialog works on a copy: cancelling leaves the printer as it was.
    const PrinterSettingsRecord before = CapturePrinterSettings(current);
    const QPrinterInfo info = QPrinterInfo::printerInfo(current.printerName());
    // The system may no longer know the printer by this name; the capabilities are then read again
    // so that Available follows.
    if (info.isNull()) {
        ShowMessage(kPrinterDialogProblemMessage, mb::kOk | mb::kIconExclamation);
        ReadPrinterCaps(app);
        return;
    }
    QPrinter scratch(info, QPrinter::HighResolution);
    ApplyPrinterSettings(scratch, before);
    const auto& run = p.RunPrinterDialog ? p.RunPrinterDialog : defaultPrinterDialog;
    if (!run(scratch, owner)) return;
    const PrinterSettingsRecord chosen = CapturePrinterSettings(scratch);
    if (chosen.DeviceName != before.DeviceName) SelectPrinterByName(app, chosen.DeviceName);
    // The printer is fetched anew because the selection above may have replaced the object behind
    // current. Settings go on after the switch and before the measuring, which depends on paper,
    // orientation and resolution.
    ApplyPrinterSettings(CurrentPrinter(app), chosen);
    ReadPrinterCaps(app);
}

}  // namespace qv::app
