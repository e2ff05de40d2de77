/*
 * Runs the print preview: a fixed-size dialog with one page drawn large, a panel of thumbnails,
 * and controls for scale, range, page and zoom. PrintDiagram is the way in: it settles the
 * document, builds the window, shows it only if Load succeeds, and puts the screen zoom back. The
 * cut pages, current page and scale limits live in the shared layout object, while scale, zoom,
 * range and options live in the application context. Handlers change one of these and then go
 * through a recompute step that cuts the pages before redrawing. Printing uses that same layout,
 * so it must be up to date before a job starts.
 */
#include "app/printing/print_preview_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/core/context/app_context.h"
#include "app/core/context/document_at_rest.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/core/util/refused_links.h"
#include "app/core/widgets/box_number.h"
#include "app/core/widgets/box_value_taking.h"
#include "app/core/widgets/number_box.h"
#include "app/core/widgets/window_utils.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/menus/context_menus.h"
#include "app/printing/page_canvas.h"
#include "app/printing/page_info_window.h"
#include "app/printing/page_overview.h"
#include "app/printing/page_renderer.h"
#include "app/printing/pdf_file_choice.h"
#include "app/printing/preview_pictures.h"
#include "app/printing/print_loop.h"
#include "app/printing/print_options_dialog.h"
#include "app/printing/print_targets.h"
#include "app/printing/printer_services.h"
#include "platform/files/runtime_errors.h"

namespace qv::app {

namespace {

// Thickness of the preview's scroll bars in pixels. The bar layout and the scroll range
// calculation both subtract it, so the two must keep using the same number.
constexpr int kBar = 16;
// The window has no layout manager, so these numbers must fit together by hand: the picture ends
// at 8 + 560 = 568, the right column starts at 580 and ends at 952, and the window is 960 wide.
constexpr int kPreviewLeft = 8, kPreviewTop = 32, kPreviewWidth = 560, kPreviewHeight = 600;
constexpr int kRight = 580, kRightWidth = 372;
constexpr int kWindowWidth = 960, kWindowHeight = 642;
const QColor kPreviewGrey(128, 128, 128);

// Used for a preview page that fails to draw as well as for a failed print job.
const char* const kPrinterErrorMessage =
    "An error has occured while accessing the printer. Check to make sure the printer is ready.";

int32_t rnd(double x) { return RoundPixel(x); }

// The label belongs to its parent widget, which deletes it, and the place is relative to that
// parent and not to the window.
QLabel* panel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
              Qt::Alignment align = Qt::AlignCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(align);
    label->setGeometry(place);
    return label;
}

// The button has no caption, so the tip doubles as its accessible name. Auto-default is off
// because a dialog would otherwise let Enter in a number box press one of these buttons.
QPushButton* pictureButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& tip,
                           const QRect& place) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoDefault(false);
    button->setGeometry(place);
    return button;
}

// The range is handed over as a callable and not as two numbers, so a box can have limits that
// move with the layout.
QLineEdit* numberBox(QWidget* parent, const QString& name, int maxLength, const QRect& place,
                     NumberBoxRange range) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    MakeNumberBox(*box, NumberBoxKind::Whole, maxLength, std::move(range));
    box->setAlignment(Qt::AlignRight);
    box->setGeometry(place);
    return box;
}

}  // namespace

// picPreview(0): the current page at the preview zoom, scrolled by its bars.
class PreviewPicture : public QWidget {
public:
    // The picture keeps a reference to the window's image and not a copy. The step of 25 set on
    // both bars is also the distance the wheel handler moves for each notch.
    PreviewPicture(QWidget* parent, const QImage& image) : QWidget(parent), image_(image) {
        setObjectName(QStringLiteral("picPreview(0)"));
        hbar = new QScrollBar(Qt::Horizontal, this);
        hbar->setObjectName(QStringLiteral("HScroll1(0)"));
        vbar = new QScrollBar(Qt::Vertical, this);
        vbar->setObjectName(QStringLiteral("VScroll1(0)"));
        corner = new QLabel(this);
        corner->setObjectName(QStringLiteral("label1"));
        corner->setAutoFillBackground(true);
        for (QScrollBar* bar : {hbar, vbar}) bar->setSingleStep(25);
    }

    // The bars on the right and bottom edges, the blank corner between them.
    void LayoutPreviewScrollBars() {
        // With a picture of 560 by 600 and bars of 16, the vertical bar sits at x = 544 and is 584
        // high, which leaves the 16 by 16 corner free for the blank label.
        vbar->setGeometry(width() - kBar, 0, kBar, height() - kBar);
        hbar->setGeometry(0, height() - kBar, width() - kBar, kBar);
        corner->setGeometry(width() - kBar, height() - kBar, kBar, kBar);
    }

    QScrollBar* hbar;
    QScrollBar* vbar;
    QLabel* corner;

protected:
    // The image is drawn unscaled at the origin because DrawCurrentPage has already made it the
    // size of this widget, with zoom and scroll offset worked in. Scrolling therefore means
    // rendering the page again, not shifting this image.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), kPreviewGrey);
        p.drawImage(0, 0, image_);
    }
    // A wheel notch is 120 units, so a delta of 240 gives 2 steps and lowers the bar value by 50.
    // Accepting the event keeps it from travelling on to the parent window.
    void wheelEvent(QWheelEvent* event) override {
        const int steps = event->angleDelta().y() / 120;
        if (vbar->isEnabled() && steps != 0) vbar->setValue(vbar->value() - steps * vbar->singleStep());
        event->accept();
    }

private:
    // Refers to pageImage_ of the window, so whatever DrawCurrentPage assigns there appears at the
    // next paint.
    const QImage& image_;
};

// Only builds the widgets. Nothing is measured or drawn until Load runs, and the handlers that
// test loaded_ do nothing before then.
PrintPreviewWindow::PrintPreviewWindow(AppContext& app, QWidget* parent)
    : QDialog(parent), app_(app), layout_(app) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWindowWidth, kWindowHeight);
    buildControls();
    buildMenus();
}

PrintPreviewWindow::~PrintPreviewWindow() {
    // A box that holds the focus is left while the window's widgets are torn
    // down, when this is no longer a preview window.
    for (BoxValueTaking* taking : findChildren<BoxValueTaking*>()) taking->disconnect(this);
}

void PrintPreviewWindow::buildControls() {
    // The picture is bound to pageImage_ here, once. Later redraws assign a new image to that
    // member and need not tell the picture about it.
    preview_ = new PreviewPicture(this, pageImage_);
    preview_->setGeometry(kPreviewLeft, kPreviewTop, kPreviewWidth, kPreviewHeight);
    preview_->LayoutPreviewScrollBars();
    // Every bar movement renders the current page again at the new offset. SetPreviewScrollRanges
    // blocks these signals while it changes the ranges, so that no page is drawn halfway through
    // an update.
    for (QScrollBar* bar : {preview_->hbar, preview_->vbar})
        connect(bar, &QScrollBar::valueChanged, this, [this] { DrawCurrentPage(); });

    // The text is a placeholder that UpdatePageCount replaces during Load.
    pageCount_ = panel(this, QStringLiteral("SSPanel1(1)"), QStringLiteral("5 Rows x 3 Columns = 15"),
                       QRect(kRight, kPreviewTop, kRightWidth, 22));
    pageCount_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    overviewFrame_ = new QFrame(this);
    overviewFrame_->setObjectName(QStringLiteral("picOverview(0)"));
    overviewFrame_->setGeometry(kRight, kPreviewTop + 26, kRightWidth, 200);
    overviewFrame_->setAutoFillBackground(true);
    QPalette grey = overviewFrame_->palette();
    grey.setColor(QPalette::Window, kPreviewGrey);
    overviewFrame_->setPalette(grey);
    overview_ = new PageOverview(app_, layout_, overviewFrame_);
    // The overview reaches the window only through these three callbacks: to render a page into a
    // thumbnail image, to report the page that was picked, and to ask for the page menu. They
    // capture this window, so the overview must not call them after it is gone.
    overview_->RenderPage = [this](QImage& work, int32_t r, int32_t c) { renderThumbnail(work, r, c); };
    overview_->PageChosen = [this](int32_t r, int32_t c) { choosePage(r, c); };
    overview_->AskPageMenu = [this](bool selected) { return askPageMenu(selected); };
    QLabel* hint = panel(this, QStringLiteral("SSPanel9"),
                         QStringLiteral("SHIFT +  LEFT Mouse Button To Select/Unselect Pages For Printing"),
                         QRect(kRight, kPreviewTop + 228, kRightWidth, 34));
    hint->setWordWrap(true);

    // The print scale.
    const int scaleTop = kPreviewTop + 268;
    panel(this, QStringLiteral("SSPanel4"), QStringLiteral("Print Scale:"), QRect(kRight, scaleTop, 84, 26),
          Qt::AlignLeft | Qt::AlignVCenter);
    // The limit is worked out when the box asks for it, because MaxScale is not known yet here and
    // changes with printer, columns and options. A MaxScale of 1.5 allows 5 to 150.
    scaleBox_ = numberBox(this, QStringLiteral("txtScaleValue"), 3, QRect(kRight + 86, scaleTop, 46, 26),
                          [this] { return NumberRangeRefusal("", 5, rnd(layout_.MaxScale * 100.0)); });
    scaleButtons_[0] = pictureButton(this, QStringLiteral("cmdScale(0)"), ArrowPicture(ArrowDirection::Up),
                                     QStringLiteral("Increase Printing Scale"), QRect(kRight + 136, scaleTop, 26, 26));
    scaleButtons_[1] = pictureButton(this, QStringLiteral("cmdScale(1)"), ArrowPicture(ArrowDirection::Down),
                                     QStringLiteral("Decrease Printing Scale"), QRect(kRight + 164, scaleTop, 26, 26));
    maxText_ = panel(this, QStringLiteral("SSPanel2"), QStringLiteral("%"), QRect(kRight + 194, scaleTop, 178, 26),
                     Qt::AlignLeft | Qt::AlignVCenter);
    // Goes up by 5 percentage points and stops at the largest scale that fits: from 0.98 with a
    // maximum of 1.0 the result is 1.0, not 1.03.
    connect(scaleButtons_[0], &QPushButton::clicked, this, [this] {
        float& s = app_.print.PrintScale;
        if (s < layout_.MaxScale) SetScale(std::min(s + 0.05f, layout_.MaxScale));
    });
    // Does nothing at 5 % or below. Above that the step ends at MinScale at the lowest, so 0.12
    // with a MinScale of 0.1 becomes 0.1.
    connect(scaleButtons_[1], &QPushButton::clicked, this, [this] {
        float& s = app_.print.PrintScale;
        if (s > 0.05f) SetScale(std::max(s - 0.05f, layout_.MinScale));
    });
    // The destructor looks these objects up among the window's children and cuts this connection,
    // so any further box wired this way is covered as well.
    connect(new BoxValueTaking(*scaleBox_), &BoxValueTaking::taken, this, [this] { scaleBoxEntered(); });

    // The print range.
    rangeFrame_ = new QGroupBox(QStringLiteral("Print Range"), this);
    rangeFrame_->setObjectName(QStringLiteral("SSFrame1(1)"));
    rangeFrame_->setGeometry(kRight, scaleTop + 34, kRightWidth, 116);
    rangeOptions_[0] = new QRadioButton(QStringLiteral("All Rungs And Columns"), rangeFrame_);
    rangeOptions_[0]->setObjectName(QStringLiteral("optRange(0)"));
    rangeOptions_[0]->setToolTip(QStringLiteral("Display All Rungs And Columns"));
    rangeOptions_[0]->setGeometry(12, 22, 200, 22);
    rangeOptions_[1] = new QRadioButton(QStringLiteral("Specific"), rangeFrame_);
    rangeOptions_[1]->setObjectName(QStringLiteral("optRange(1)"));
    rangeOptions_[1]->setToolTip(QStringLiteral("Display Only Specific Rungs And Columns"));
    rangeOptions_[1]->setGeometry(220, 22, 140, 22);
    for (int i = 0; i < 2; ++i) {
        // The clicked signal is used because setChecked does not send it, so Load can preset a
        // button without starting a recompute. RangeMode has to be stored first, since
        // EnableRangeBoxes reads it. The maximum scale is worked out again because another range
        // may hold other columns.
        connect(rangeOptions_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            if (!loaded_) return;
            app_.editing.RangeMode = i;
            EnableRangeBoxes();
            layout_.SetPRVStartEndValues();
            RecomputePreview(true);
        });
    }
    const char* rowNames[2] = {"SSPanel5(1)", "SSPanel5(0)"};
    const char* rowCaptions[2] = {"Rungs:", "Columns:"};
    for (int row = 0; row < 2; ++row) {
        auto* line = new QFrame(rangeFrame_);
        line->setObjectName(QString::fromLatin1(rowNames[row]));
        line->setAccessibleName(row == 0 ? QStringLiteral("Rungs:     From             To")
                                         : QStringLiteral("Columns:  From             To"));
        line->setGeometry(12, 50 + row * 30, 348, 28);
        panel(line, QString(), QString::fromLatin1(rowCaptions[row]), QRect(0, 2, 70, 24),
              Qt::AlignLeft | Qt::AlignVCenter);
        panel(line, QString(), QStringLiteral("From"), QRect(74, 2, 40, 24), Qt::AlignRight | Qt::AlignVCenter);
        panel(line, QString(), QStringLiteral("To"), QRect(186, 2, 30, 24), Qt::AlignRight | Qt::AlignVCenter);
        auto& boxes = row == 0 ? rungBoxes_ : colBoxes_;
        const QString base = row == 0 ? QStringLiteral("txtRungs(%1)") : QStringLiteral("txtCols(%1)");
        // Captures the row by value, as the loop variable is gone when the box asks. The last rung
        // and column are read at that moment too, since Load fills them in after the controls are
        // built.
        const auto range = [this, row] {
            return NumberRangeRefusal(row == 0 ? "rung" : "column", 1, row == 0 ? layout_.LastRung : layout_.LastCol);
        };
        boxes[0] = numberBox(line, base.arg(0), 5, QRect(120, 2, 56, 24), range);
        boxes[1] = numberBox(line, base.arg(1), 5, QRect(222, 2, 56, 24), range);
        for (int i = 0; i < 2; ++i) {
            // Packs row and end into one number that rangeBoxLeft takes apart again: 0 and 1 are
            // the first and last rung, 2 and 3 the first and last column. Row 1 with i = 1 gives
            // 3, the last column.
            const int index = row * 2 + i;
            connect(new BoxValueTaking(*boxes[static_cast<size_t>(i)]), &BoxValueTaking::taken, this,
                    [this, index] { rangeBoxLeft(index); });
        }
    }

    // Page and zoom.
    const int pageTop = scaleTop + 160;
    panel(this, QStringLiteral("SSPanel7(1)"), QStringLiteral("Page:"), QRect(kRight, pageTop, 56, 26),
          Qt::AlignLeft | Qt::AlignVCenter);
    // The position in this list is the direction MovePage receives and the index
    // EnableDirectionButtons uses: 0 up, 1 down, 2 left, 3 right. All three must change together.
    const ArrowDirection arrows[4] = {ArrowDirection::Up, ArrowDirection::Down, ArrowDirection::Left,
                                      ArrowDirection::Right};
    const char* arrowTips[4] = {"Previous Page Row", "Next Page Row", "Previous Page Column", "Next Page Column"};
    for (int i = 0; i < 4; ++i) {
        pageButtons_[static_cast<size_t>(i)] =
            pictureButton(this, QStringLiteral("cmdPageDirection(%1)").arg(i), ArrowPicture(arrows[i]),
                          QString::fromLatin1(arrowTips[i]), QRect(kRight + 60 + i * 28, pageTop, 26, 26));
        connect(pageButtons_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { MovePage(i); });
    }
    viewingPage_ = panel(this, QStringLiteral("SSPanel3"), QStringLiteral("Viewing Page 1"),
                         QRect(kRight + 180, pageTop, kRightWidth - 180, 26));
    viewingPage_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    const int zoomTop = pageTop + 34;
    panel(this, QStringLiteral("SSPanel7(0)"), QStringLiteral("Zoom:"), QRect(kRight, zoomTop, 56, 26),
          Qt::AlignLeft | Qt::AlignVCenter);
    zoomButtons_[0] = pictureButton(this, QStringLiteral("cmdZoom(0)"), ZoomPicture(true),
                                    QStringLiteral("Increase Zoom"), QRect(kRight + 60, zoomTop, 26, 26));
    zoomButtons_[1] = pictureButton(this, QStringLiteral("cmdZoom(1)"), ZoomPicture(false),
                                    QStringLiteral("Decrease Zoom"), QRect(kRight + 88, zoomTop, 26, 26));
    zoomBox_ = numberBox(this, QStringLiteral("txtZoomValue"), 3, QRect(kRight + 120, zoomTop, 46, 26),
                         NumbersFrom(10, 100));
    panel(this, QStringLiteral("SSPanel8"), QStringLiteral("%"), QRect(kRight + 168, zoomTop, 16, 26),
          Qt::AlignLeft | Qt::AlignVCenter);
    // Zoom moves in steps of 10 percentage points and is held between 10 % and 100 %. From 0.95
    // the step ends at 1.0.
    connect(zoomButtons_[0], &QPushButton::clicked, this, [this] {
        if (app_.print.PreviewZoom < 1.0f) SetZoom(std::min(app_.print.PreviewZoom + 0.1f, 1.0f));
    });
    connect(zoomButtons_[1], &QPushButton::clicked, this, [this] {
        if (app_.print.PreviewZoom > 0.1f) SetZoom(std::max(app_.print.PreviewZoom - 0.1f, 0.1f));
    });
    connect(new BoxValueTaking(*zoomBox_), &BoxValueTaking::taken, this, [this] { zoomBoxEntered(); });

    // The buttons.
    const char* captions[5] = {"Print", "Cancel", "Help", "Printer Setup...", "Page Options..."};
    const char* tips[5] = {"Print Selected Pages", "Exit Without Printing", "Display Help", "Printer Options",
                           "Borders, Legend And Page Usage Options"};
    const QRect places[5] = {QRect(kRight, 560, 120, 30), QRect(kRight + 126, 560, 120, 30),
                             QRect(kRight + 252, 560, 120, 30), QRect(kRight, 598, 183, 30),
                             QRect(kRight + 189, 598, 183, 30)};
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), this);
        button->setObjectName(QStringLiteral("SSCommand1(%1)").arg(i));
        button->setToolTip(QString::fromLatin1(tips[i]));
        button->setAutoDefault(false);
        button->setGeometry(places[i]);
        commands_[static_cast<size_t>(i)] = button;
    }
    connect(commands_[0], &QPushButton::clicked, this, [this] { PrintSelected(); });
    connect(commands_[1], &QPushButton::clicked, this, &QDialog::reject);
    // The help function is tested at the click and not here, because PrintDiagram sets it after
    // the constructor has run and it may be empty.
    connect(commands_[2], &QPushButton::clicked, this, [this] {
        if (ShowHelp) ShowHelp();
    });
    connect(commands_[3], &QPushButton::clicked, this, [this] { PrinterSetupClicked(); });
    connect(commands_[4], &QPushButton::clicked, this, [this] { PageOptions(); });

    // The printing status box.
    statusBox_ = new QFrame(this);
    statusBox_->setObjectName(QStringLiteral("pnlStatusWindow(0)"));
    statusBox_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    statusBox_->setLineWidth(2);
    statusBox_->setAutoFillBackground(true);
    statusBox_->setGeometry((kWindowWidth - 340) / 2, (kWindowHeight - 120) / 2, 340, 120);
    statusText_ = panel(statusBox_, QStringLiteral("pnlStatusWindow(1)"), QString(), QRect(10, 14, 320, 50));
    statusText_->setWordWrap(true);
    auto* stop = new QPushButton(QStringLiteral("Cancel"), statusBox_);
    stop->setObjectName(QStringLiteral("cmdStatusWindow(4)"));
    stop->setGeometry(120, 74, 100, 30);
    // Stops nothing by itself. It sets a flag that PrintSelected passes to the print loop through
    // its Cancelled callback.
    connect(stop, &QPushButton::clicked, this, [this] { cancelPrint_ = true; });
    statusBox_->hide();
}

void PrintPreviewWindow::buildMenus() {
    // A plain dialog gives a menu bar no place of its own, so it is put at the top by hand. Its
    // height of 24 must stay above the preview, which starts at 32.
    auto* bar = new QMenuBar(this);
    bar->setGeometry(0, 0, kWindowWidth, 24);
    QMenu* printer = bar->addMenu(QStringLiteral("&Printer"));
    printer->setObjectName(QStringLiteral("mnuPrinter"));
    QAction* setup = printer->addAction(QStringLiteral("Print &Setup"));
    setup->setObjectName(QStringLiteral("mnuPrinterSetup"));
    connect(setup, &QAction::triggered, this, [this] { PrinterSetupClicked(); });
    QAction* print = printer->addAction(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mnuPrinterPrint"));
    connect(print, &QAction::triggered, this, [this] { PrintSelected(); });

    scaleMenu_ = bar->addMenu(QStringLiteral("&Scale"));
    scaleMenu_->setObjectName(QStringLiteral("mnuScale"));
    // Ordered from large to small in step with the limits in scaleMenuAboutToShow, which finds the
    // entries by the index in their object names.
    const struct {
        const char* caption;
        float value;
    } scales[6] = {{"200%", 2.0f}, {"150%", 1.5f}, {"100%", 1.0f}, {"75%", 0.75f}, {"50%", 0.5f}, {"25%", 0.25f}};
    for (int i = 0; i < 6; ++i) {
        QAction* item = scaleMenu_->addAction(QString::fromLatin1(scales[i].caption));
        item->setObjectName(QStringLiteral("mnuScaleItem(%1)").arg(i));
        // Copied because the table is local to this function while the handler runs long after it
        // has returned.
        const float value = scales[i].value;
        // Only the lower limit is applied here. A value above the maximum is cut down by
        // RecomputePreview, so 150 % with a maximum of 1.2 ends as 120 %.
        connect(item, &QAction::triggered, this, [this, value] { SetScale(std::max(value, layout_.MinScale)); });
    }
    scaleMenu_->addSeparator();
    // The separator takes position 6, which is why the two step entries are numbered 7 and 8.
    QAction* more = scaleMenu_->addAction(QStringLiteral("10% +"));
    more->setObjectName(QStringLiteral("mnuScaleItem(7)"));
    connect(more, &QAction::triggered, this,
            [this] { SetScale(std::max(app_.print.PrintScale + 0.1f, layout_.MinScale)); });
    QAction* less = scaleMenu_->addAction(QStringLiteral("10% -"));
    less->setObjectName(QStringLiteral("mnuScaleItem(8)"));
    connect(less, &QAction::triggered, this,
            [this] { SetScale(std::max(app_.print.PrintScale - 0.1f, layout_.MinScale)); });
    connect(scaleMenu_, &QMenu::aboutToShow, this, [this] { scaleMenuAboutToShow(); });

    QMenu* pages = bar->addMenu(QStringLiteral("P&ages"));
    pages->setObjectName(QStringLiteral("mnuPages"));
    QAction* all = pages->addAction(QStringLiteral("Select &All Pages"));
    all->setObjectName(QStringLiteral("mnuPagesSelectAll"));
    connect(all, &QAction::triggered, this, [this] { overview_->SetAllPageSelections(kPagePrinted); });
    QAction* none = pages->addAction(QStringLiteral("&Clear All Selections"));
    none->setObjectName(QStringLiteral("mnuPagesClearAll"));
    connect(none, &QAction::triggered, this, [this] { overview_->SetAllPageSelections(kPageSkipped); });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    QAction* info = view->addAction(QStringLiteral("Page &Information"));
    info->setObjectName(QStringLiteral("mnuViewPageInformation"));
    connect(info, &QAction::triggered, this, [this] { ShowPageInformation(); });

    QAction* help = bar->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, [this] {
        if (ShowHelp) ShowHelp();
    });
}

void PrintPreviewWindow::scaleMenuAboutToShow() {
    // Once off, a scale stays off while the window is open; 25 % always fits.
    const float limits[5] = {2.0f, 1.5f, 1.0f, 0.75f, 0.5f};
    // With a MaxScale of 0.9 the entries for 200, 150 and 100 % are switched off, and those for 75
    // and 50 % stay as they are. Index i must mean the same scale here as in buildMenus.
    for (int i = 0; i < 5; ++i)
        if (layout_.MaxScale < limits[i])
            if (QAction* item = findChild<QAction*>(QStringLiteral("mnuScaleItem(%1)").arg(i))) item->setEnabled(false);
}

// Returns false when there is no printer or nothing to print. The user has been told by then, and
// the window must not be shown. The order matters: extent of the document, then print range, then
// page measures and scale limits, then cutting the pages, and drawing last.
bool PrintPreviewWindow::Load() {
    ReadPrinterCaps(app_);
    if (!app_.print.DefaultPrinter.Available) {
        ShowMessage("No default printer is set. A printer must be set as default before you can print.",
                    mb::kOk | mb::kIconInformation);
        return false;
    }
    // Override cursors are stacked, so every return below this line needs its own restore, or the
    // wait cursor stays after the preview has gone.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UnselectAll(app_);
    setWindowTitle(QStringLiteral("Print    [%1]").arg(QString::fromStdString(CurrentPrinterName(app_))));
    layout_.PageText.clear();

    // What there is to print: the used cells, and the drawing objects.
    int32_t lastCol = 0, lastRung = 0;
    // A hidden grid layer adds nothing to the extent. The two extra results of these calls are not
    // needed here.
    if (GETGLBDISPLAYGRIDLAYER() != 0) {
        int32_t a = 0, b = 0;
        lastCol = GETLASTUSEDCOL(&a, &b);
        lastRung = GETLASTUSEDRUNG(&a, &b);
    }
    // The farthest edges of the drawing objects are turned into cell numbers, and the larger
    // extent wins: cells up to column 8 and a drawing reaching column 11 give 11.
    if (GETGLBDISPLAYDRAWINGLAYER() != 0 && (GETDRAWINGOBJECTMAXX() > 0 || GETDRAWINGOBJECTMAXY() > 0)) {
        int32_t layer = 0;
        lastRung = std::max(lastRung, GETRUNGNUMBERFROMY(0, GETDRAWINGOBJECTMAXY(), &layer));
        lastCol = std::max(lastCol, GETCOLNUMBERFROMX(0, GETDRAWINGOBJECTMAXX(), &layer));
    }
    // Both numbers must be positive from here on. rangeBoxLeft depends on it too, since it clamps
    // to 1 as the lowest and these as the highest value.
    if (lastCol <= 0 || lastRung <= 0) {
        QApplication::restoreOverrideCursor();
        ShowMessage("There is nothing to print.", mb::kOk | mb::kIconInformation);
        return false;
    }
    layout_.LastCol = lastCol;
    layout_.LastRung = lastRung;

    // A legend prints without a choice of range or page options, so both are locked. The temporary
    // print options stay in force until RestoreSavedOptions is called.
    if (app_.document.File.EditMode == kLegend) {
        commands_[4]->setEnabled(false);
        rangeFrame_->setEnabled(false);
        legendOptions_ = std::make_unique<PreviewPrintOptions>(app_, PreviewPrintOptions::For::Legend);
    }

    auto& range = app_.document.PrintRange;
    rangeOptions_[app_.editing.RangeMode != 0 ? 1 : 0]->setChecked(true);
    // A zero in any of the four numbers means no usable range, and everything is taken. Otherwise
    // the saved range is kept with its ends cut to what exists: rungs 1 to 50 become 1 to 40 when
    // only 40 are used.
    if (range.RungStart != 0 && range.RungEnd != 0 && range.ColStart != 0 && range.ColEnd != 0) {
        range.RungEnd = static_cast<int16_t>(std::min<int32_t>(range.RungEnd, lastRung));
        range.ColEnd = static_cast<int16_t>(std::min<int32_t>(range.ColEnd, lastCol));
    } else {
        range.RungStart = 1;
        range.RungEnd = static_cast<int16_t>(lastRung);
        range.ColStart = 1;
        range.ColEnd = static_cast<int16_t>(lastCol);
    }
    SetSpecificTextBoxValues();
    layout_.SetPRVStartEndValues();

    // Page size, legend band and border width are brought up to date before the scale limits are
    // asked for. Keep new measures above the two limit calls.
    layout_.UpdatePageSize();
    layout_.LegendBand = layout_.GetPrivateLegendHeight();
    layout_.UpdateBorderWidth();
    layout_.CheckLegendAndScale();
    layout_.MaxScale = layout_.GetMaxPrintScale();
    layout_.MinScale = layout_.GetMinPrintScale();

    float& scale = app_.print.PrintScale;
    // Zero means that no scale has been chosen yet. The start is then 100 %, or the maximum if
    // that is smaller, such as 0.8. A scale kept from before is lowered when it no longer fits.
    if (scale == 0) scale = std::min(1.0f, layout_.MaxScale);
    else if (scale > layout_.MaxScale) scale = layout_.MaxScale;
    if (app_.print.PreviewZoom == 0) app_.print.PreviewZoom = 0.5f;

    ShowMaxScale();
    // Page rows and columns count from 1, so zero stands for no current page yet.
    if (layout_.CurrentPageRow == 0) layout_.CurrentPageRow = 1;
    if (layout_.CurrentPageCol == 0) layout_.CurrentPageCol = 1;
    layout_.LayoutPages();
    if (layout_.TotalRows <= 0 || layout_.TotalCols <= 0) {
        // Cells without size give no page at all.
        QApplication::restoreOverrideCursor();
        ShowMessage("There is nothing to print.", mb::kOk | mb::kIconInformation);
        return false;
    }
    overview_->SetThumbnailSizes();
    UpdateViewingPage();

    // A preview with every page left out prints page 1 at least.
    PageTable<int16_t>& selection = app_.print.PageSelection;
    bool any = false;
    for (int32_t r = 1; r <= selection.rows(); ++r)
        for (int32_t c = 1; c <= selection.cols(); ++c) any = any || selection.at(r, c) == kPagePrinted;
    // The contains test keeps this from writing to a table without cells.
    if (!any && selection.contains(1, 1)) selection.at(1, 1) = kPagePrinted;

    EnableRangeBoxes();
    ShowScaleAndZoom();

    // The annotations as they print.
    GENERATERUNGNUMBERS();
    SETALLPROPERTY1(13, 0);
    GENERATECONTACTLOCATIONS();

    UpdatePageCount();
    overview_->DrawOverview();
    SetPreviewScrollRanges();
    DrawCurrentPage();
    EnableDirectionButtons();
    QApplication::restoreOverrideCursor();
    // Set last, so that the box and range handlers ignore anything that reaches them while the
    // controls are still being filled.
    loaded_ = true;
    return true;
}

// Releasing the object is what ends the temporary legend options. Calling this is harmless when
// Load never created it, or when it was released before.
void PrintPreviewWindow::RestoreSavedOptions() { legendOptions_.reset(); }

void PrintPreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (GETGLBPOWERSWITCH() == 1 && TESTFORPOWERFLOWCOLOR(15) != 0)
        ShowMessage("One or more transformers or power points are using white as the power flow color. White will "
                    "not be visible in the print. In order to see the power flow in the print you will need to "
                    "change it to a color other than white.",
                    mb::kOk | mb::kIconInformation);
}

void PrintPreviewWindow::closeEvent(QCloseEvent* event) { QDialog::closeEvent(event); }

// Brings the boxes in line with the stored range. rangeBoxLeft reads both boxes of a pair, so the
// one not being edited must hold the stored value.
void PrintPreviewWindow::SetSpecificTextBoxValues() {
    const auto& range = app_.document.PrintRange;
    rungBoxes_[0]->setText(QString::number(range.RungStart));
    rungBoxes_[1]->setText(QString::number(range.RungEnd));
    colBoxes_[0]->setText(QString::number(range.ColStart));
    colBoxes_[1]->setText(QString::number(range.ColEnd));
}

// Mode 0 prints all rungs and columns, so the boxes only take input in the other mode.
void PrintPreviewWindow::EnableRangeBoxes() {
    const bool on = app_.editing.RangeMode != 0;
    for (QLineEdit* box : {rungBoxes_[0], rungBoxes_[1], colBoxes_[0], colBoxes_[1]}) box->setEnabled(on);
}

// Lowers the number in the box but never raises it, and leaves PrintScale to the callers. With a
// maximum of 0.8 a box showing 100 changes to 80, while one showing 60 is left alone. An empty box
// reads as 0 and stays empty.
void PrintPreviewWindow::ShowMaxScale() {
    maxText_->setText(QString::fromStdString(MaxScaleText(layout_.MaxScale)));
    const int32_t p = rnd(layout_.MaxScale * 100.0);
    if (scaleBox_->text().toInt() > p) scaleBox_->setText(QString::number(p));
}

void PrintPreviewWindow::ShowScaleAndZoom() {
    scaleBox_->setText(QString::number(rnd(app_.print.PrintScale * 100.0)));
    zoomBox_->setText(QString::number(rnd(app_.print.PreviewZoom * 100.0)));
}

void PrintPreviewWindow::UpdatePageCount() {
    pageCount_->setText(QString::fromStdString(PageCountText(layout_.TotalRows, layout_.TotalCols)));
}

// Pages are numbered along the rows: with 5 page columns, row 2 and column 3 give (2 - 1) * 5 + 3
// = 8. The page text is renewed here as well, and DrawCurrentPage prints it on the page, so this
// has to run before the drawing.
void PrintPreviewWindow::UpdateViewingPage() {
    viewingPage_->setText(
        QStringLiteral("Viewing Page %1")
            .arg((layout_.CurrentPageRow - 1) * layout_.TotalCols + layout_.CurrentPageCol));
    layout_.SetPageText();
}

// Uses the same bounds as MovePage. It needs the totals of the latest LayoutPages call and the
// current page already stored.
void PrintPreviewWindow::EnableDirectionButtons() {
    pageButtons_[0]->setEnabled(layout_.CurrentPageRow >= 2);
    pageButtons_[1]->setEnabled(layout_.CurrentPageRow < layout_.TotalRows);
    pageButtons_[2]->setEnabled(layout_.CurrentPageCol >= 2);
    pageButtons_[3]->setEnabled(layout_.CurrentPageCol < layout_.TotalCols);
}

void PrintPreviewWindow::EnablePrintControls(bool on) {
    scaleBox_->setEnabled(on);
    for (QPushButton* b : scaleButtons_) b->setEnabled(on);
    // Stops before index 4 on purpose: switching the page options button on again after a job
    // would undo the lock Load sets for a legend.
    for (size_t i = 0; i < 4; ++i) commands_[i]->setEnabled(on);
}

// The bars count in unzoomed page pixels. The hidden part is measured on screen and divided by the
// zoom: a page 2000 wide at zoom 0.5 covers 1000, of which 560 - 16 = 544 show, so 456 are hidden
// and the range is 0 to 912. If the page fits, the result is not positive and the bar is switched
// off.
void PrintPreviewWindow::SetPreviewScrollRanges() {
    const float z = app_.print.PreviewZoom;
    const int32_t W = preview_->width(), H = preview_->height();
    int32_t hmax = rnd(layout_.PageWidth * z - (W - kBar));
    hmax = rnd(hmax / z);
    int32_t vmax = rnd(layout_.PageHeight * z - (H - kBar));
    vmax = rnd(vmax / z);
    QScrollBar* h = preview_->hbar;
    QScrollBar* v = preview_->vbar;
    // Changing a range can shift the bar's value and so trigger a redraw. The signals are held
    // back because each caller draws the page itself right after this.
    const QSignalBlocker blockH(h), blockV(v);
    h->setRange(0, std::max(hmax, 0));
    h->setEnabled(hmax > 0);
    h->setPageStep(W);
    v->setRange(0, std::max(vmax, 0));
    v->setEnabled(vmax > 0);
    v->setPageStep(H);
    preview_->LayoutPreviewScrollBars();
}

// Renders into a new image the size of the picture, grey around the page, and leaves the painting
// to the widget. Depends on the scroll ranges and the page text being current.
void PrintPreviewWindow::DrawCurrentPage() {
    const int32_t W = preview_->width(), H = preview_->height();
    pageImage_ = QImage(W, H, QImage::Format_RGB32);
    pageImage_.fill(kPreviewGrey);
    int32_t result = 0;
    {
        // The inner block ends the painter before the picture is asked to repaint, so the image is
        // complete and no longer being painted on.
        QPainter painter(&pageImage_);
        PageCanvas canvas(painter);
        const PageView view = PreviewView(W, H, preview_->hbar->value(), preview_->vbar->value(),
                                          app_.print.PrintScale, app_.print.PreviewZoom, true, layout_.PageText);
        result = DrawPage(app_, layout_, canvas, layout_.CurrentPageRow, layout_.CurrentPageCol, view);
    }
    preview_->update();
    // The picture is updated even after a failure, so whatever was drawn can be seen behind the
    // message.
    if (result != 0) ShowMessage(kPrinterErrorMessage, mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
}

// Unlike the large page, this takes no scroll offset and builds the page text from its own row and
// column, because the layout's text belongs to the page being viewed.
void PrintPreviewWindow::renderThumbnail(QImage& work, int32_t row, int32_t col) {
    QPainter painter(&work);
    PageCanvas canvas(painter);
    const PageView view = PreviewView(layout_.PageWidth, layout_.PageHeight, 0, 0, app_.print.PrintScale,
                                      kThumbnailZoom, false, PageNumberText(row, col, layout_.TotalRows,
                                                                            layout_.TotalCols));
    DrawPage(app_, layout_, canvas, row, col, view);
}

// The common path after a change of scale, range mode or options. The maximum is worked out again
// only on request, since changing the scale does not alter what fits. The cap on PrintScale comes
// before the boxes are filled, so they show the scale really used.
void PrintPreviewWindow::RecomputePreview(bool withMaximum) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    layout_.CheckLegendAndScale();
    layout_.SetPRVStartEndValues();
    if (withMaximum) layout_.MaxScale = layout_.GetMaxPrintScale();
    ShowMaxScale();
    if (app_.print.PrintScale > layout_.MaxScale) app_.print.PrintScale = layout_.MaxScale;
    ShowScaleAndZoom();
    LayOutAndDrawPages();
    QApplication::restoreOverrideCursor();
}

// Applies no lower limit of its own. Callers that can go too low raise the value to MinScale
// first, and the upper limit is enforced in RecomputePreview.
void PrintPreviewWindow::SetScale(float scale) {
    app_.print.PrintScale = scale;
    RecomputePreview(false);
}

// Zoom affects only the large picture, so neither pages nor thumbnails are redone. The scroll
// ranges depend on it and must be renewed before the page is drawn.
void PrintPreviewWindow::SetZoom(float zoom) {
    app_.print.PreviewZoom = std::clamp(zoom, 0.1f, 1.0f);
    ShowScaleAndZoom();
    SetPreviewScrollRanges();
    DrawCurrentPage();
}

// Typed text is forced into range: 300 with a maximum of 1.5 becomes 150, and an empty box reads
// as 0 and becomes 5. The check against 5 comes last, so it wins even if the maximum is smaller.
void PrintPreviewWindow::scaleBoxEntered() {
    if (!loaded_) return;
    int32_t value = scaleBox_->text().toInt();
    const int32_t largest = rnd(layout_.MaxScale * 100.0);
    if (value > largest) value = largest;
    if (value < 5) value = 5;
    scaleBox_->setText(QString::number(value));
    // MinScale may lie above the 5 % the box accepts. Typing 5 with a MinScale of 0.1 gives 0.1,
    // and SetScale then writes 10 into the box.
    const float scale = std::max(static_cast<float>(value) / 100.0f, layout_.MinScale);
    // Compared with a tolerance because a stepped scale such as 0.7 + 0.05 need not equal 75 / 100
    // exactly as a float. Without it an unchanged value could cut all pages again.
    if (std::abs(scale - app_.print.PrintScale) < 0.0001f) return;
    SetScale(scale);
}

void PrintPreviewWindow::zoomBoxEntered() {
    if (!loaded_) return;
    const int32_t value = std::clamp(zoomBox_->text().toInt(), 5, 100);
    zoomBox_->setText(QString::number(value));
    const float zoom = std::clamp(static_cast<float>(value) / 100.0f, 0.1f, 1.0f);
    // An entry of 7 leaves 7 in the box but gives the lowest zoom of 0.1. If that zoom is already
    // set, nothing needs drawing, yet the box must be put back to 10.
    if (std::abs(zoom - app_.print.PreviewZoom) < 0.0001f) {
        ShowScaleAndZoom();
        return;
    }
    SetZoom(zoom);
}

// Serves all four range boxes; index 3, for instance, selects the column pair and its second box.
// The stored range changes only after both ends of the pair have been checked together.
void PrintPreviewWindow::rangeBoxLeft(int index) {
    if (!loaded_) return;
    const bool rungs = index < 2;
    auto& boxes = rungs ? rungBoxes_ : colBoxes_;
    auto& range = app_.document.PrintRange;
    int16_t& from = rungs ? range.RungStart : range.ColStart;
    int16_t& to = rungs ? range.RungEnd : range.ColEnd;
    const int32_t last = rungs ? layout_.LastRung : layout_.LastCol;
    QLineEdit* left = boxes[static_cast<size_t>(index % 2)];
    const int32_t value = std::clamp(left->text().toInt(), 1, last);
    left->setText(QString::number(value));
    const int32_t a = boxes[0]->text().toInt(), b = boxes[1]->text().toInt();
    // Only the box just left goes back to its stored value: with rungs 3 to 10, a first rung of 12
    // is shown as 3 again. The document's range has not been touched at this point.
    if (a > b) {
        left->setText(QString::number(index % 2 == 0 ? from : to));
        const char* what = rungs ? "rung" : "column";
        const std::string text = index % 2 == 1
                                     ? std::string("The ending ") + what + " number must be equal to or larger then the starting " + what + " number."
                                     : std::string("The starting ") + what + " number must be equal to or smaller then the ending " + what + " number.";
        ShowMessage(text, mb::kOk | mb::kIconInformation);
        left->selectAll();
        left->setFocus();
        return;
    }
    // Passing through a box without changing it ends here, which spares cutting and drawing every
    // page.
    if (from == a && to == b) return;
    from = static_cast<int16_t>(a);
    to = static_cast<int16_t>(b);
    // Only a change of columns asks for a new maximum scale; a change of rungs keeps the present
    // one.
    RelayoutAfterRange(!rungs);
}

// The pages cut again at the current scale, the overview and the page shown
// drawn anew.
void PrintPreviewWindow::LayOutAndDrawPages() {
    // Has to come first, since the page count, the direction buttons and the thumbnails all use
    // the new totals.
    layout_.LayoutPages();
    overview_->SetThumbnailSizes();
    UpdatePageCount();
    UpdateViewingPage();
    EnableDirectionButtons();
    overview_->DrawOverview();
    SetPreviewScrollRanges();
    DrawCurrentPage();
}

// Lowers the scale when wider columns no longer fit, for example from 1.0 to a new maximum of 0.7.
// It does not raise it again when the range becomes narrower.
void PrintPreviewWindow::RelayoutAfterRange(bool withMaximum) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    layout_.SetPRVStartEndValues();
    if (withMaximum) {
        layout_.MaxScale = layout_.GetMaxPrintScale();
        ShowMaxScale();
        if (app_.print.PrintScale > layout_.MaxScale) app_.print.PrintScale = layout_.MaxScale;
        ShowScaleAndZoom();
    }
    LayOutAndDrawPages();
    QApplication::restoreOverrideCursor();
}

// A step beyond the first or last page returns before anything is drawn.
void PrintPreviewWindow::MovePage(int32_t direction) {
    int32_t row = layout_.CurrentPageRow, col = layout_.CurrentPageCol;
    if (direction == 0 && row > 1) --row;
    else if (direction == 1 && row < layout_.TotalRows) ++row;
    else if (direction == 2 && col > 1) --col;
    else if (direction == 3 && col < layout_.TotalCols) ++col;
    else return;
    // The frame is moved before choosePage runs, because the layout still holds the old page here
    // and its frame could not be found afterwards.
    overview_->FrameThumbnail(layout_.CurrentPageRow, layout_.CurrentPageCol, false);
    overview_->FrameThumbnail(row, col, true);
    // The overview is scrolled and its thumbnails rendered only if the new page is not shown well
    // enough, so stepping among visible pages stays cheap.
    if (overview_->GetThumbnailVisibility(row, col) < 2) {
        overview_->CenterOverviewOnPage(row, col);
        overview_->RenderVisibleThumbnails();
    }
    choosePage(row, col);
}

// Shared by the arrow buttons and the overview's callback. It does not touch the thumbnail frames.
// The page is stored first because the three calls after it read it from the layout.
void PrintPreviewWindow::choosePage(int32_t row, int32_t col) {
    layout_.CurrentPageRow = row;
    layout_.CurrentPageCol = col;
    EnableDirectionButtons();
    UpdateViewingPage();
    DrawCurrentPage();
}

int32_t PrintPreviewWindow::askPageMenu(bool selected) {
    return ShowPrintPageMenu(app_, selected, QCursor::pos());
}

// Returns 0 after a good job, but also when no page is selected or the file choice is given up, so
// 0 alone does not mean that something was printed.
int32_t PrintPreviewWindow::PrintSelected() {
    QApplication::processEvents();
    if (CountSelectedPages(app_, layout_) == 0) {
        ShowMessage("You don't have any pages selected for printing.", mb::kOk | mb::kIconInformation);
        return 0;
    }
    QPrinter& printer = CurrentPrinter(app_);
    std::unique_ptr<PageTarget> target;
    // Stays empty when a real printer is used. The error handling below relies on this to tell a
    // printer job from a file.
    std::string path;
    if (app_.print.PrintsToFile) {
        // Without a printer the pages go into a PDF file of the user's choice.
        path = ChoosePdfFile(app_, this, ProposedPdfPath(app_, ""));
        if (path.empty()) return 0;
        target = MakePdfFileTarget(printer, path);
    } else {
        target = MakePrinterTarget(printer);
    }
    // Clears the flag a cancelled earlier job may have left, which would otherwise stop this one
    // at once.
    cancelPrint_ = false;
    EnablePrintControls(false);
    statusBox_->show();
    statusBox_->raise();
    // With the focus on Cancel the keyboard can stop the job, as the other command buttons are
    // disabled.
    statusBox_->findChild<QPushButton*>(QStringLiteral("cmdStatusWindow(4)"))->setFocus();
    // Lets the status box appear before the job occupies the program.
    QApplication::processEvents();
    PrintProgress progress;
    progress.ShowStatus = [this](const std::string& text) {
        statusText_->setText(QString::fromStdString(text));
        // Painted at once, since a normal update would wait for the event loop while the job is
        // running.
        statusText_->repaint();
    };
    progress.Cancelled = [this] { return cancelPrint_; };
    // Runs the whole job before returning. After a failure with a file, the two file checks get
    // the first chance to explain it, and the general printer message appears only if neither did.
    // The target must still exist then, because its write error is read.
    const int32_t result = PrintSelectedPages(app_, layout_, *target, progress);
    // A PDF file without room, on a read-only file system or refused (a
    // link, the rights) is told as every save tells it.
    if (result != 0 && (path.empty() || (!TellWriteProblem(path, runtimeErrorFromErrno(target->WriteError())) &&
                                         !TellSavePlaceProblem(path))))
        ShowMessage(kPrinterErrorMessage, mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    statusBox_->hide();
    EnablePrintControls(true);
    return result;
}

// Refreshes everything that depends on the printer, however the setup dialog was left. Apart from
// Load, this is the only place that renews MinScale.
void PrintPreviewWindow::PrinterSetupClicked() {
    ShowPrintSetup(app_, this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ReadPrinterCaps(app_);
    layout_.UpdatePageSize();
    layout_.MaxScale = layout_.GetMaxPrintScale();
    layout_.MinScale = layout_.GetMinPrintScale();
    layout_.CheckLegendAndScale();
    setWindowTitle(QStringLiteral("Print    [%1]").arg(QString::fromStdString(CurrentPrinterName(app_))));
    ShowMaxScale();
    ShowScaleAndZoom();
    // The scroll ranges follow the page size alone, so they may be set after
    // the pages are cut.
    LayOutAndDrawPages();
    QApplication::restoreOverrideCursor();
}

// The dialog changes only its own copies, so leaving it early here discards the choices without
// any undo.
void PrintPreviewWindow::PageOptions() {
    PrintOptionsDialog dialog(app_, this);
    dialog.exec();
    if (dialog.canceled()) return;
    const PrintOptionValues& v = dialog.values;
    ApplyPrintOptions(v.PageUsage, v.ClipDrawing, v.Legend, v.Border, v.BorderType);
}

// Stores only the options that differ and recomputes once at the end, so several changes cost one
// redraw and none costs nothing.
void PrintPreviewWindow::ApplyPrintOptions(int32_t usage, int32_t clip, int32_t legend, int32_t border,
                                           int32_t style) {
    Settings& s = app_.settings;
    bool changed = false;
    if (legend != s.PrintLegendMode) {
        s.PrintLegendMode = legend;
        // The new legend mode is stored before the band is measured, and the band is ready before
        // the maximum scale is worked out further down.
        layout_.LegendBand = layout_.GetPrivateLegendHeight();
        changed = true;
    }
    if (style != s.PrintBorderStyle) {
        s.PrintBorderStyle = style;
        changed = true;
    }
    if (border != s.BorderMode) {
        s.BorderMode = border;
        changed = true;
    }
    // Called even without a border change, and placed ahead of the scale limit so that this uses
    // the current width.
    layout_.UpdateBorderWidth();
    if (usage != s.PageUsage) {
        s.PageUsage = usage;
        layout_.LegendBand = layout_.GetPrivateLegendHeight();
        layout_.MaxScale = layout_.GetMaxPrintScale();
        if (app_.print.PrintScale > layout_.MaxScale) app_.print.PrintScale = layout_.MaxScale;
        changed = true;
    }
    if (clip != s.ClipDrawingObjects) {
        s.ClipDrawingObjects = clip;
        changed = true;
    }
    // Asks for the maximum as well, because legend, border and page usage can all change the room
    // left on a page.
    if (changed) RecomputePreview(true);
}

void PrintPreviewWindow::ShowPageInformation() {
    const PrinterPageMetrics& m = app_.print.DefaultPrinter;
    PageInfoWindow info(this);
    info.PrinterSetup(m.HorzRes, m.VertRes, m.PageWidthInches, m.PageHeightInches);
    CenterForm(info);
    info.exec();
}

// A rangeFlag of 0 previews with the range already stored, and the four numbers are ignored.
// Otherwise they replace the stored range for the printing of a block.
void PrintDiagram(AppContext& app, int32_t rangeFlag, int32_t rungStart, int32_t rungEnd, int32_t colStart,
                  int32_t colEnd, const std::function<void()>& help) {
    // The pages show the diagram as the user left it, never half a drag.
    BringDocumentToRest(app);
    ClearAllSelections(app);
    app.Redraw();
    // The screen zoom is set to 1 while the pages are measured and drawn. The earlier value is
    // kept and must be put back on the way out, whether or not the window was shown.
    const float keptZoom = SETSCREENZOOMVALUE(0, 1.0f);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
    // A block prints clipped to its cells; the user's range, clip and
    // legend options come back afterwards.
    std::optional<PreviewPrintOptions> blockOptions;
    if (rangeFlag != 0) {
        auto& range = app.document.PrintRange;
        range.RungStart = static_cast<int16_t>(rungStart);
        range.RungEnd = static_cast<int16_t>(rungEnd);
        range.ColStart = static_cast<int16_t>(colStart);
        range.ColEnd = static_cast<int16_t>(colEnd);
        blockOptions.emplace(app, PreviewPrintOptions::For::Block);
    }
    {
        PrintPreviewWindow window(app, app.window());
        // Set before the window is shown; an empty function simply leaves the help commands
        // without effect.
        window.ShowHelp = help;
        if (window.Load()) {
            CenterForm(window);
            window.exec();
        }
        // Called after a failed Load too, since Load can already have put the legend options in
        // place before it finds that there are no pages.
        window.RestoreSavedOptions();
    }
    SETSCREENZOOMVALUE(0, keptZoom);
    // Ends the block options before the redraw instead of at the end of the function, so the
    // screen is drawn with the user's own options in force.
    blockOptions.reset();
    app.Redraw();
}

}  // namespace qv::app
