// Print Setup where the system has no printer: the PDF printer's own dialog
// with its paper size and orientation, shown and answered like any dialog.

#include <QApplication>
#include <QComboBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "app/printing/printer_services.h"
#include "tests/app/printing/print_fixture.h"

namespace qv::test {
namespace {

class PrintSetupTest : public PrintPreviewTest {
protected:
    // Runs the Print Setup command and, once its dialog shows, `answer`
    // with it; a window that is not the page set-up is closed, so that the
    // command returns. True when the page set-up showed.
    bool printSetup(const std::function<void(QWidget& dialog)>& answer) {
        bool shown = false;
        int tries = 0;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                if (++tries > 100) poll.stop();
                return;
            }
            poll.stop();
            if (dialog->isVisible() && dialog->findChild<QComboBox*>(QStringLiteral("cboPaperSize"))) {
                shown = true;
                answer(*dialog);
            }
            if (dialog->isVisible()) dialog->close();
        });
        poll.start();
        app::ShowPrintSetup(*app, &window());
        return shown;
    }
};

TEST_F(PrintSetupTest, ThePdfPrinterSetsItsPaperAndOrientation) {
    openForPrinting();
    QPrinter& printer = app::CurrentPrinter(*app);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    app::ReadPrinterCaps(*app);
    ASSERT_TRUE(app->print.PrintsToFile);
    const app::PrinterPageMetrics a4 = app->print.DefaultPrinter;
    host.clearRecords();

    // Cancel changes nothing.
    const bool cancelShown = printSetup([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Setup"));
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cboPaperSize"))->currentText(), QStringLiteral("A4"));
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("optOrientation(0)"))->isChecked());
        saveWindowShot(dialog, "print_setup_pdf");
        dialog.findChild<QRadioButton*>(QStringLiteral("optOrientation(1)"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    ASSERT_TRUE(cancelShown) << "no page set-up showed";
    EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(app->print.DefaultPrinter.HorzRes, a4.HorzRes);

    // Ok gives the printer the paper and the orientation chosen, and the
    // page data follows.
    const bool okShown = printSetup([](QWidget& dialog) {
        auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("cboPaperSize"));
        paper->setCurrentIndex(paper->findText(QStringLiteral("A5")));
        dialog.findChild<QRadioButton*>(QStringLiteral("optOrientation(1)"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    ASSERT_TRUE(okShown) << "no page set-up showed";
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GT(app->print.DefaultPrinter.HorzRes, app->print.DefaultPrinter.VertRes);
    EXPECT_LT(app->print.DefaultPrinter.HorzRes, a4.VertRes);
}

}  // namespace
}  // namespace qv::test
