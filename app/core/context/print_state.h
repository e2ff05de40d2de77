#pragma once

// What printing keeps for the life of the program: the current printer and
// its page metrics, the print scale, the preview's zoom and the pages chosen
// for printing. The print options are settings (Settings); the print range
// belongs to the document (DocumentState::PrintRange, EditingState::RangeMode).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace qv::app {

// The page data of the current printer; all zero until the first reading.
struct PrinterPageMetrics {
    int32_t Available = 0;  // 1 when the last reading succeeded
    int32_t HorzRes = 0;    // printable width in printer pixels
    int32_t VertRes = 0;    // printable height in printer pixels
    int32_t LogPixelsX = 0;
    int32_t LogPixelsY = 0;
    int32_t PageWidthInches = 0;
    int32_t PageHeightInches = 0;
};

// A value per page, by page row and page column, both from 1.
template <class T>
class PageTable {
public:
    PageTable() = default;
    PageTable(int32_t rows, int32_t cols, T fill) { assign(rows, cols, fill); }

    void assign(int32_t rows, int32_t cols, T fill) {
        rows_ = rows > 0 ? rows : 0;
        cols_ = cols > 0 ? cols : 0;
        cells_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), fill);
    }
    int32_t rows() const { return rows_; }
    int32_t cols() const { return cols_; }
    bool empty() const { return cells_.empty(); }
    bool contains(int32_t row, int32_t col) const { return row >= 1 && row <= rows_ && col >= 1 && col <= cols_; }
    T& at(int32_t row, int32_t col) { return cells_[index(row, col)]; }
    const T& at(int32_t row, int32_t col) const { return cells_[index(row, col)]; }

private:
    size_t index(int32_t row, int32_t col) const {
        return static_cast<size_t>(row - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(col - 1);
    }
    int32_t rows_ = 0, cols_ = 0;
    std::vector<T> cells_;
};

// PageSelection values.
inline constexpr int16_t kPagePrinted = 0;
inline constexpr int16_t kPageSkipped = -1;

struct PrintState {
    PrinterPageMetrics DefaultPrinter;
    // Printer pixels per screen pixel.
    float PrinterPixelRatio = 0;
    // The screen's pixels per inch; 0 takes the primary screen's (tests pin it).
    double ScreenDpi = 0;
    // The current printer, made on the first reading: the system's default
    // printer, or a PDF file when the system has no printer.
    std::shared_ptr<QPrinter> Printer;
    bool PrintsToFile = false;
    // Print into PDF files even where the system has a printer.
    bool FilesOnly = false;

    // 0 means not chosen yet.
    float PrintScale = 0;
    float PreviewZoom = 0;
    PageTable<int16_t> PageSelection;

    // The dialogs printing opens; tests answer them without a window. Each
    // works on the printer it is given and returns true when accepted.
    std::function<bool(QPrinter& printer, QWidget* owner)> RunPrinterDialog;
    std::function<bool(QPrinter& printer, QWidget* owner)> RunPageSetupDialog;
    // The PDF file to print into; empty when the user cancelled.
    std::function<std::string(QWidget* owner, const std::string& suggested)> ChoosePdfFile;
    // Seconds the print loop waits before the first and before every further
    // printed page.
    double FirstPagePause = 4.0;
    double NextPagePause = 2.0;

    // A document opened or made: scale and zoom chosen anew, no page chosen.
    void ResetForNewDocument() {
        PrintScale = 0;
        PreviewZoom = 0;
        PageSelection = {};
    }
};

}  // namespace qv::app
