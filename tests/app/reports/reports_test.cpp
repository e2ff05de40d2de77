// The technical and general information reports: what they write of a
// circuit, printed into PDF files and read back, over several pages, under
// a comma locale, reached from the Tools menu, and when the job fails.

#include <QAction>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <map>

#include "app/core/util/messages.h"
#include "app/printing/printer_services.h"
#include "app/reports/general_report.h"
#include "app/reports/report_job.h"
#include "app/reports/technical_report.h"
#include "tests/app/reports/report_support.h"
#include "tests/support/gui_support.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

const char* const kCr1Line =
    "  - Description:CR1,  Rung:3,  Col:5,  Horizontal,  Coil:Normal,  Delay On: 0 Sec,  Delay Off:2.5 Sec,  "
    "Contacts:2";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Renders page `page` of the PDF for a person to look at; the image, null
// without pdftoppm.
QImage savePdfPage(const fs::path& pdf, int page, const std::string& name) {
    const fs::path stem = testOutputFolder() / name;
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                QString::fromStdString(pdf.string()), QString::fromStdString(stem.string())});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
    return QImage(QString::fromStdString(stem.string() + ".png"));
}

// Two blanks after each comma of CR1's device line, one after "Delay On:".
void expectBlanksOfTheCr1Line(const PdfWords& words) {
    const double blank = words.gapAfter("On:", "0");
    EXPECT_GT(blank, 1.0);
    EXPECT_NEAR(words.gapAfter("Description:CR1,", "Rung:3,"), 2 * blank, 0.5);
    EXPECT_NEAR(words.gapAfter("Horizontal,", "Coil:Normal,"), 2 * blank, 0.5);
    EXPECT_NEAR(words.gapAfter("Coil:Normal,", "Delay"), 2 * blank, 0.5);
}

class ReportsTest : public ReportTest {};

TEST_F(ReportsTest, GeneralReportListsDevicesWithTheirContacts) {
    QLocale::setDefault(QLocale::c());
    openReportCircuit();
    RecordingWriter w;
    app::WriteGeneralReport(*app, "reports.lad", w);

    EXPECT_EQ(w.lines[0].Text, "File Name: reports.lad");
    EXPECT_EQ(w.lines[0].Font.Points, 11);
    EXPECT_TRUE(w.lines[0].Font.Bold);
    EXPECT_EQ(w.lines[1].Text, "");
    EXPECT_EQ(w.lines[2].Text, "Power:");
    EXPECT_EQ(w.lines[3].Text, "Power Point Sets: 1");
    EXPECT_EQ(w.lines[4].Text, "Transformers: 0");
    EXPECT_EQ(w.lines[6].Text, "Symbols Used:");
    // Each class type's cells, the power points' not among them.
    std::map<std::string, std::vector<std::string>> counts;
    for (size_t i = 7; i < 7 + 20 && i < w.lines.size(); ++i) {
        const std::string& line = w.lines[i].Text;
        const size_t colon = line.rfind(": ");
        if (colon != std::string::npos) counts[line.substr(0, colon)].push_back(line.substr(colon + 2));
    }
    EXPECT_EQ(counts["Contact"], std::vector<std::string>{"3"});
    EXPECT_EQ(counts["Motor"], std::vector<std::string>{"1"});
    EXPECT_EQ(counts["Indicator Light"], std::vector<std::string>{"1"});
    EXPECT_EQ(counts["Horn/Buzzer"], std::vector<std::string>{"0"});
    EXPECT_EQ(counts["Multi-Position Switch Control Head"], std::vector<std::string>{"1"});
    EXPECT_GE(w.find("PLC I/O Modules Used: 0"), 0);
    EXPECT_GE(w.find("Soft Starter Modules Used: 0"), 0);

    // The timer relay: heading, its line in dark red, the contact table in
    // dark green with the reaction of each contact.
    const int32_t cr1 = w.find(kCr1Line);
    ASSERT_GE(cr1, 2);
    EXPECT_EQ(w.lines[cr1].Colour, 4);
    EXPECT_FALSE(w.lines[cr1].Font.Bold || w.lines[cr1].Font.Italic);
    EXPECT_TRUE(w.lines[cr1 - 1].Font.Bold && w.lines[cr1 - 1].Font.Underline);
    EXPECT_EQ(w.lines[cr1 - 2].Text, "");
    const WrittenLine& header = w.lines[cr1 + 1];
    EXPECT_EQ(header.Text, "Contact Description|Rung|Column|Orientation|Type|Locked|Reaction|");
    EXPECT_TRUE(header.IsRow && header.Font.Italic && header.Font.Underline);
    EXPECT_EQ(header.Colour, 2);
    const std::vector<int32_t> edges{125, 625, 715, 825, 965, 1075, 1185, 1315, 1495};
    EXPECT_EQ(header.Edges, edges);
    EXPECT_EQ(w.lines[cr1 + 2].Text, "CR1-A| 4| 2|Horizontal|NO|No|Delayed|");
    EXPECT_EQ(w.lines[cr1 + 3].Text, "CR1-B| 5| 2|Horizontal|NC|No|Instant|");
    EXPECT_FALSE(w.lines[cr1 + 3].Font.Underline);

    // The selector: a position column per position, "x" where closed.
    const int32_t sel = w.find("  - Description:SEL,  Rung:1,  Col:2,  Horizontal, Contacts:1");
    ASSERT_GE(sel, 0);
    EXPECT_EQ(w.lines[sel + 1].Text, "Contact Description|Rung|Column|Orientation|Type|Locked|Pos:|1|2|3");
    EXPECT_EQ(w.lines[sel + 2].Text, "SEL-A| 2| 3|Horizontal|NO|No||x||x");
    EXPECT_EQ(w.lines[sel + 2].Edges.size(), 11u);

    // The motor's switch table carries the delays.
    const int32_t pump =
        w.find("  - Description:PUMP,  Rung:6,  Col:5,  Horizontal,  Status:Normal,  Total Switches Associated:1");
    ASSERT_GE(pump, 0);
    EXPECT_EQ(w.lines[pump + 1].Text, "Switch Description|Rung|Column|Orientation|Type|Locked|Delay On|Delay Off");
    EXPECT_EQ(w.lines[pump + 2].Text, "FLOW| 6| 3|Horizontal|NO|No| 1.5 Sec| 0.25 Sec");

    // A device without contacts is followed by a blank line.
    const int32_t light = w.find("  - Description:L1,  Rung:7,  Col:5,  Horizontal,  Status:Normal,  "
                                "Total Switches Associated:0");
    ASSERT_GE(light, 0);
    EXPECT_EQ(w.lines[light + 1].Text, "");
    EXPECT_FALSE(w.lines[light + 1].IsRow);

    // One step per pair of the device lists, ending full.
    EXPECT_EQ(w.progress.size(), 22u);
    EXPECT_EQ(w.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(w.progress.begin(), w.progress.end()));
}

TEST_F(ReportsTest, DeviceLinesTakeTheLocalesDecimalSignTablesAPeriod) {
    openReportCircuit();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RecordingWriter w;
    app::WriteGeneralReport(*app, "reports.lad", w);
    EXPECT_GE(w.find("  - Description:CR1,  Rung:3,  Col:5,  Horizontal,  Coil:Normal,  Delay On: 0 Sec,  "
                     "Delay Off:2,5 Sec,  Contacts:2"),
              0);
    EXPECT_GE(w.find("FLOW| 6| 3|Horizontal|NO|No| 1.5 Sec| 0.25 Sec"), 0);

    // The same on paper.
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    const fs::path pdf = testOutputFolder() / "report_general_comma_locale.pdf";
    printInto(pdf);
    ASSERT_EQ(app::PrintCircuitDeviceReport(*app), 1);
    const std::string text = collapseBlanks(pdfText(pdf, {QStringLiteral("-layout")}));
    EXPECT_TRUE(contains(text, "Delay Off:2,5 Sec")) << text;
    EXPECT_TRUE(contains(text, "FLOW 6 3 Horizontal NO No 1.5 Sec 0.25 Sec")) << text;
}

TEST_F(ReportsTest, TechnicalReportDescribesTheFile) {
    QLocale::setDefault(QLocale::c());
    openReportCircuit();
    RecordingWriter w;
    app::TechnicalReportFacts facts = app::GatherTechnicalReportFacts(*app);
    app::WriteTechnicalReport(*app, facts, w);
    EXPECT_EQ(w.lines[0].Text, "File Name: " + app::ShownDiagramTitle(*app));
    EXPECT_EQ(w.lines[0].Font.Points, 11);
    EXPECT_EQ(w.lines[1].Text, "File Format Type: Windows, Version 1.06");
    EXPECT_EQ(w.lines[2].Text, "Diagram Size: 8 Rungs X 7 Columns");
    EXPECT_EQ(w.lines[3].Text, "Occupied Area: 8 Rungs X 7 Columns");
    EXPECT_EQ(w.lines[4].Text, "Number Of Drawing Objects In Diagram: 0");
    EXPECT_EQ(w.lines[5].Text, "");
    EXPECT_EQ(w.lines[6].Text, "Total Fonts Used In Diagram: " + std::to_string(GETUBFONTTABLE()));
    const int32_t symbols = GETUBLADSYMBOL();
    const int32_t total = w.find("Total Symbols Used In Diagram: " + std::to_string(symbols));
    ASSERT_GT(total, 6);
    EXPECT_EQ(w.lines[total - 1].Text, "");
    EXPECT_EQ(w.lines[total + 1].Text, "");
    const WrittenLine& header = w.lines[total + 2];
    EXPECT_EQ(header.Text, "Library Name|Position|Symbol Name|Class Type|Class");
    EXPECT_TRUE(header.Font.Bold && header.Font.Underline);
    EXPECT_EQ(header.Font.Points, 10);
    // The layout's columns, the last widened for its longest text,
    // "Three-Position Selector Switch", and a gap of two widths.
    const std::vector<int32_t> edges{80, 580, 700, 1100, 1500, 1500 + 300 + 20};
    EXPECT_EQ(header.Edges, edges);
    ASSERT_EQ(static_cast<int32_t>(w.lines.size()), total + 3 + symbols);
    // The timer relay's row names its library, position, name and class.
    bool timer = false;
    for (int32_t i = 1; i <= symbols; ++i) {
        const std::string& row = w.lines[static_cast<size_t>(total + 2 + i)].Text;
        EXPECT_TRUE(contains(row, "|" + std::to_string(i) + "|")) << row;
        timer = timer || row == "Standard Library|" + std::to_string(i) + "|Timer Relay|Relay Coil|Standard Relay";
    }
    EXPECT_TRUE(timer);
    ASSERT_FALSE(w.progress.empty());
    EXPECT_EQ(w.progress.back(), 100);
}

TEST_F(ReportsTest, BothReportsPrintIntoPdfFiles) {
    QLocale::setDefault(QLocale::c());
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    openReportCircuit();
    // The circuit for a person to print in the program.
    fs::copy_file(folder.file("reports.lad"), testOutputFolder() / "report_circuit.lad",
                  fs::copy_options::overwrite_existing);
    const fs::path technical = testOutputFolder() / "report_technical.pdf";
    printInto(technical);
    ASSERT_EQ(app::PrintDiagramSummaryReport(*app), 1);
    const std::string techText = collapseBlanks(pdfText(technical, {QStringLiteral("-layout")}));
    EXPECT_TRUE(contains(techText, "File Format Type: Windows, Version 1.06")) << techText;
    EXPECT_TRUE(contains(techText, "Library Name Position Symbol Name Class Type Class")) << techText;
    EXPECT_TRUE(contains(techText, "Standard Library 7 Timer Relay Relay Coil Standard Relay")) << techText;
    // Every column shows its whole text.
    EXPECT_TRUE(contains(techText, "Standard Library 10 3-Position Selector Multi-Position Switch Control Head "
                                   "Three-Position Selector Switch"))
        << techText;
    // The report leaves the printer in landscape.
    EXPECT_EQ(app::CurrentPrinter(*app).pageLayout().orientation(), QPageLayout::Landscape);
    savePdfPage(technical, 1, "report_technical_page1");

    // A diagram read from a DOS-version file.
    app->document.File.LoadedFileVersion = 1.0f;
    const fs::path dos = testOutputFolder() / "report_technical_dos.pdf";
    printInto(dos);
    ASSERT_EQ(app::PrintDiagramSummaryReport(*app), 1);
    EXPECT_TRUE(contains(pdfText(dos), "File Format Type: Dos, Version 1.0"));

    const fs::path general = testOutputFolder() / "report_general.pdf";
    printInto(general);
    ASSERT_EQ(app::PrintCircuitDeviceReport(*app), 1);
    EXPECT_EQ(app::CurrentPrinter(*app).pageLayout().orientation(), QPageLayout::Portrait);
    const std::string text = collapseBlanks(pdfText(general, {QStringLiteral("-layout")}));
    EXPECT_TRUE(contains(text, "Power Point Sets: 1")) << text;
    EXPECT_TRUE(contains(text, collapseBlanks(kCr1Line).substr(1))) << text;
    EXPECT_TRUE(contains(text, "CR1-A 4 2 Horizontal NO No Delayed")) << text;
    EXPECT_TRUE(host.messageBoxes().empty());
    savePdfPage(general, 1, "report_general_page1");

    // The device line's blanks as written: two after each comma, one
    // after "Delay On:"; the selector's table: "x" right under positions 1
    // and 3.
    const PdfWords words(general);
    expectBlanksOfTheCr1Line(words);
    EXPECT_EQ(words.markedPositions(words.find("SEL-A")), (std::vector<int32_t>{1, 3}));
}

TEST_F(ReportsTest, LongListsGoOnFurtherPagesEveryLineInsideItsPage) {
    QLocale::setDefault(QLocale::c());
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    openReportCircuit(90);
    // Fonts enough to take the technical report's summary over a page.
    SIZEFONTTABLEARRAY(60);
    for (int32_t i = 1; i <= 60; ++i) SETFONTNAME(i, ("Font Face " + std::to_string(i)).c_str());

    for (const char* name : {"report_general_pages", "report_technical_pages"}) {
        const bool general = std::string(name) == "report_general_pages";
        const fs::path pdf = testOutputFolder() / (std::string(name) + ".pdf");
        printInto(pdf);
        ASSERT_EQ(general ? app::PrintCircuitDeviceReport(*app) : app::PrintDiagramSummaryReport(*app), 1);
        const PdfWords read(pdf);
        const std::vector<PdfPage>& pages = read.pages;
        ASSERT_GE(pages.size(), 2u) << name;
        const QMarginsF margins = app::CurrentPrinter(*app).pageLayout().margins(QPageLayout::Point);
        std::map<int32_t, double> top;
        for (const PdfWord& w : read.words) {
            const PdfPage& page = pages[static_cast<size_t>(w.Page - 1)];
            EXPECT_GE(w.YMin, margins.top() - 0.5) << name << " " << w.Text;
            EXPECT_LE(w.YMax, page.Height - margins.bottom() + 0.5) << name << " page " << w.Page << " " << w.Text;
            EXPECT_LE(w.XMax, page.Width + 0.5) << name << " " << w.Text;
            top[w.Page] = top.count(w.Page) ? std::min(top[w.Page], w.YMin) : w.YMin;
        }
        // Each page starts its text at the top margin.
        for (const auto& [page, y] : top) EXPECT_LT(y, margins.top() + 12.0) << name << " page " << page;
        if (general) {
            const std::string text = pdfText(pdf);
            EXPECT_TRUE(contains(text, "Description:CR190")) << text;
            // The lines after a page break keep their dark red.
            const QImage second = savePdfPage(pdf, 2, "report_general_pages_page2");
            if (!second.isNull()) {
                int32_t red = 0;
                for (int y = 0; y < second.height(); ++y)
                    for (int x = 0; x < second.width(); ++x) {
                        const QRgb p = second.pixel(x, y);
                        if (qRed(p) > 90 && qGreen(p) < 60 && qBlue(p) < 60) ++red;
                    }
                EXPECT_GT(red, 100);
            }
        } else {
            EXPECT_TRUE(contains(pdfText(pdf), "Font #60: Font Face 60"));
        }
    }
}

TEST_F(ReportsTest, AFailedJobIsAbandonedAndReported) {
    openReportCircuit();
    const fs::path missing = folder.path() / "no such folder" / "report.pdf";
    printInto(missing);
    EXPECT_EQ(app::PrintDiagramSummaryReport(*app), 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    const auto& box = host.messageBoxes()[0];
    EXPECT_EQ(box.caption, app::kProgramErrorCaption);
    EXPECT_EQ(box.text.rfind(app::kReportErrorPrefix, 0), 0u) << box.text;
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    // A page too small for one line is a page size problem, not pages
    // without end.
    const fs::path small = folder.path() / "small.pdf";
    printInto(small);
    QPrinter& printer = app::CurrentPrinter(*app);
    printer.setPageSize(QPageSize(QSizeF(40, 3), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    EXPECT_EQ(app::PrintCircuitDeviceReport(*app), 0);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[1].text, app::kReportPageSizeMessage);
    EXPECT_FALSE(fs::exists(small));
    // Nor any half-written temporary file.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("small"), std::string::npos) << entry.path();

    // No file chosen: nothing printed, nothing said.
    app->print.ChoosePdfFile = [](QWidget*, const std::string&) { return std::string(); };
    EXPECT_EQ(app::PrintCircuitDeviceReport(*app), 0);
    EXPECT_EQ(host.messageBoxes().size(), 2u);
}

TEST_F(ReportsTest, ToolsMenuPrintsBothReports) {
    openReportCircuit();
    // Without a printer the reports go into PDF files: the Tools items do not
    // ask for a default printer.
    for (const char* item : {"mnuToolsTechInfo", "mnuToolsInfo"}) {
        const fs::path pdf = testOutputFolder() / (std::string("report_menu_") + item + ".pdf");
        std::string suggested;
        app->print.ChoosePdfFile = [&](QWidget*, const std::string& s) {
            suggested = s;
            return pdf.string();
        };
        fs::remove(pdf);
        QAction* action = window().findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        EXPECT_TRUE(fs::exists(pdf)) << item;
        EXPECT_TRUE(action->isEnabled());
        EXPECT_TRUE(contains(suggested, "reports ")) << suggested;
        EXPECT_EQ(fs::path(suggested).extension(), ".pdf");
    }
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(app->shell.UsageStatistics.TechnicalReports, 1);
    // A diagram whose folder cannot take the file: the work folder is offered.
    app->settings.RecentFileUse[app::kSlotLadderDiagram] = {"circuit.lad", (folder.path() / "gone").string() + "/", ""};
    std::string suggested;
    app->print.ChoosePdfFile = [&](QWidget*, const std::string& s) {
        suggested = s;
        return std::string();
    };
    window().findChild<QAction*>(QStringLiteral("mnuToolsInfo"))->trigger();
    EXPECT_EQ(fs::path(suggested), app->shell.WorkFolder / "circuit General Information.pdf");
    EXPECT_EQ(app->shell.UsageStatistics.GeneralReports, 2);
}

}  // namespace
}  // namespace qv::test
