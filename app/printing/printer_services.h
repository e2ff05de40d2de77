#pragma once

// The one current printer of the program and its page data. Everything that
// prints (the print preview, the reports) draws on CurrentPrinter(app) and
// reads its page in app.print.DefaultPrinter, which ReadPrinterCaps keeps
// up to date. Without any printer on the system the current printer writes
// PDF files (app.print.PrintsToFile), so that a diagram can still be put on
// paper somewhere else.

#include <cstdint>
#include <string>

#include "app/core/context/print_state.h"

class QPrinter;
class QWidget;

namespace qv::app {

class AppContext;

// What the Print Setup takes from a printer and gives back to it.
struct PrinterSettingsRecord {
    std::string DeviceName;  // at most 32 characters
    int32_t Fields = 0x1D03;
    int32_t Orientation = 0;   // 1 portrait, 2 landscape
    int32_t PaperSize = 0;     // paper code; 256 a size of its own
    int32_t Copies = 0;
    int32_t PrintQuality = 0;  // pixels per inch
    int32_t Color = 0;         // 1 monochrome, 2 colour
    int32_t Duplex = 0;
};

inline constexpr int32_t kPaperUserDefined = 256;

// The messages of printer trouble (caption: the program's).
extern const char* const kNoDefaultPrinterMessage;
extern const char* const kPrinterDialogProblemMessage;

// x rounded to the nearest integer, a half to the even neighbour.
int32_t RoundPixel(double x);

// The page data of a printable area; Available 0 when a resolution is 0.
PrinterPageMetrics MeasurePrintableArea(int32_t horzRes, int32_t vertRes, int32_t logPixelsX, int32_t logPixelsY);
// Printer pixels per screen pixel.
float PixelRatioFor(int32_t logPixelsX, double screenDpi);

// True when the system names a default printer.
bool SystemHasDefaultPrinter();

// The current printer (made on first use).
QPrinter& CurrentPrinter(AppContext& app);
// The printer's name as the preview's caption shows it.
std::string CurrentPrinterName(AppContext& app);

// Refreshes DefaultPrinter and PrinterPixelRatio from the current printer.
// A failed reading only clears Available.
void ReadPrinterCaps(AppContext& app);

PrinterSettingsRecord CapturePrinterSettings(const QPrinter& printer);
// Quality, paper size, orientation, copies, colour, in this order; a setting
// the printer refuses is passed over.
void ApplyPrinterSettings(QPrinter& printer, const PrinterSettingsRecord& settings);
// Paper codes of the page sizes printers share.
int32_t PaperCodeOf(const QPrinter& printer);

// The Print Setup command: the printer dialog for a printer, the page set-up
// for PDF files; then the page data is read again.
void ShowPrintSetup(AppContext& app, QWidget* owner);

// Makes the named printer current (names compared in capitals); false when
// no installed printer has that name.
bool SelectPrinterByName(AppContext& app, const std::string& name);

}  // namespace qv::app
