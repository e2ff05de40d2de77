#pragma once

// The print preview: one page of the diagram at a chosen zoom, an overview
// of all pages in which the pages to print are picked, the page count, the
// print scale with its maximum, the print range, and the buttons that print,
// set up the printer and change the page options. Every print of the
// diagram itself goes through it.

#include <QDialog>
#include <QImage>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/printing/page_layout.h"
#include "app/printing/preview_print_options.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace qv::app {

class AppContext;
class PageOverview;
class PreviewPicture;

class PrintPreviewWindow : public QDialog {
    Q_OBJECT
public:
    PrintPreviewWindow(AppContext& app, QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    // Builds the layout; false (with its message) when there is nothing to
    // preview.
    bool Load();
    // The window's own print options in force while a legend is designed
    // go back to the user's.
    void RestoreSavedOptions();

    PageLayout& layout() { return layout_; }
    PageOverview& overview() { return *overview_; }
    const QImage& pageImage() const { return pageImage_; }

    // Opens the help at the window's help context.
    std::function<void()> ShowHelp;

    // The "Print" button; the result of the print loop (0 done or nothing).
    int32_t PrintSelected();
    // Runs the page options dialog and applies what changed.
    void PageOptions();
    void PrinterSetupClicked();
    void SetScale(float scale);
    void SetZoom(float zoom);
    void MovePage(int32_t direction);
    void ShowPageInformation();
    // Redraws the current page.
    void DrawCurrentPage();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void RecomputePreview(bool withMaximum);
    void ApplyPrintOptions(int32_t usage, int32_t clip, int32_t legend, int32_t border, int32_t style);
    void ShowMaxScale();
    void ShowScaleAndZoom();
    void UpdatePageCount();
    void UpdateViewingPage();
    void EnableDirectionButtons();
    void EnablePrintControls(bool on);
    void EnableRangeBoxes();
    void SetSpecificTextBoxValues();
    void SetPreviewScrollRanges();
    void RelayoutAfterRange(bool withMaximum);
    void LayOutAndDrawPages();
    void rangeBoxLeft(int index);
    void scaleBoxEntered();
    void zoomBoxEntered();
    void choosePage(int32_t row, int32_t col);
    void renderThumbnail(QImage& work, int32_t row, int32_t col);
    int32_t askPageMenu(bool selected);
    void scaleMenuAboutToShow();

    AppContext& app_;
    PageLayout layout_;
    bool loaded_ = false;
    // A legend's own print options while its preview is open.
    std::unique_ptr<PreviewPrintOptions> legendOptions_;
    int32_t savedClip_ = 0;
    bool cancelPrint_ = false;

    PreviewPicture* preview_ = nullptr;
    QFrame* overviewFrame_ = nullptr;
    PageOverview* overview_ = nullptr;
    QImage pageImage_;
    QLabel* pageCount_ = nullptr;
    QLineEdit* scaleBox_ = nullptr;
    std::array<QPushButton*, 2> scaleButtons_{};
    QLabel* maxText_ = nullptr;
    QGroupBox* rangeFrame_ = nullptr;
    std::array<QRadioButton*, 2> rangeOptions_{};
    std::array<QLineEdit*, 2> rungBoxes_{};
    std::array<QLineEdit*, 2> colBoxes_{};
    std::array<QPushButton*, 4> pageButtons_{};
    QLabel* viewingPage_ = nullptr;
    std::array<QPushButton*, 2> zoomButtons_{};
    QLineEdit* zoomBox_ = nullptr;
    std::array<QPushButton*, 5> commands_{};
    QFrame* statusBox_ = nullptr;
    QLabel* statusText_ = nullptr;
    QMenu* scaleMenu_ = nullptr;
};

// The diagram's print, opened as the File menu's Print does (rangeFlag 0)
// or for a block of cells (rangeFlag 1 and the block's rungs and columns).
void PrintDiagram(AppContext& app, int32_t rangeFlag, int32_t rungStart, int32_t rungEnd, int32_t colStart,
                  int32_t colEnd, const std::function<void()>& help = {});

}  // namespace qv::app
