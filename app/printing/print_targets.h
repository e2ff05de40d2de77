#pragma once

// Where printed pages go: a printer, where every page is a print job of its
// own, or a PDF file, which gets the pages one after another and takes its
// name only when it is whole.

#include <memory>
#include <string>

class QPainter;
class QPrinter;

namespace qv::app {

class PageTarget {
public:
    virtual ~PageTarget() = default;
    // Starts a page (and the job it belongs to); null when that failed.
    virtual QPainter* BeginPage() = 0;
    // Ends the page; false when its output failed.
    virtual bool EndPage() = 0;
    // After the last page; false when the output could not be completed.
    virtual bool Finish() = 0;
    // A failed print: the open job is cancelled, nothing half-made stays.
    virtual void Abort() = 0;
    // The device's printable area in its pixels.
    virtual int32_t DeviceWidth() const = 0;
    virtual int32_t DeviceHeight() const = 0;
    // A file's target: the system's error of its write that failed (no
    // room for the file among them); 0 while none has, and for a printer.
    virtual int WriteError() const { return 0; }
};

// One print job per page on the printer.
std::unique_ptr<PageTarget> MakePrinterTarget(QPrinter& printer);
// All pages in one print job on the printer (the reports).
std::unique_ptr<PageTarget> MakePrinterJobTarget(QPrinter& printer);
// The pages laid out as the printer's into one PDF file at `path`, written
// under a temporary name in its folder and renamed when complete.
std::unique_ptr<PageTarget> MakePdfFileTarget(const QPrinter& layoutFrom, const std::string& path);

}  // namespace qv::app
