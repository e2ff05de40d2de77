// Both reports of the shipped example diagrams, printed into PDF files and
// read back.

#include <QLocale>
#include <filesystem>

#include "app/reports/general_report.h"
#include "app/reports/technical_report.h"
#include "platform/files/app_folders.h"
#include "tests/app/reports/report_support.h"
#include "tests/support/gui_support.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ExampleReportsTest : public ReportTest {
protected:
    void openExample(const std::string& name) {
        const fs::path path = qv::dataFolder() / "Examples" / name;
        // The examples are drawn by a build step of their own.
        if (!fs::exists(qv::dataFolder() / "Examples")) GTEST_SKIP() << "no example diagrams in this build";
        ASSERT_TRUE(fs::exists(path)) << path;
        ASSERT_TRUE(start());
        ASSERT_EQ(app->files.openDiagramFile(*app, path.string()), 0);
        app->print.FilesOnly = true;
        app->print.ScreenDpi = 96;
    }

    // Prints the report into report_<name>.pdf; its text laid out as on
    // the page, blanks collapsed.
    std::string print(bool general, const std::string& name) {
        const fs::path pdf = testOutputFolder() / ("report_" + name + ".pdf");
        printInto(pdf);
        EXPECT_EQ(general ? app::PrintCircuitDeviceReport(*app) : app::PrintDiagramSummaryReport(*app), 1);
        return collapseBlanks(pdfText(pdf, {QStringLiteral("-layout")}));
    }
};

TEST_F(ExampleReportsTest, OffDelayTimer) {
    QLocale::setDefault(QLocale::c());
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    openExample("Off_Delay_Timer.lad");
    if (IsSkipped()) return;

    const std::string technical = print(false, "example_off_delay_timer_technical");
    EXPECT_TRUE(contains(technical, "File Format Type: Windows, Version 1.06")) << technical;
    EXPECT_TRUE(contains(technical, "Diagram Size: 8 Rungs X 6 Columns")) << technical;
    EXPECT_TRUE(contains(technical, "Timer Relay Relay Coil Standard Relay")) << technical;

    const std::string general = print(true, "example_off_delay_timer_general");
    EXPECT_TRUE(contains(general, "Power Point Sets: 1")) << general;
    EXPECT_TRUE(contains(general, "Transformers: 0")) << general;
    EXPECT_TRUE(contains(general, "- Description:CR1, Rung:3, Col:5, Horizontal, Coil:Normal, Delay On: 0 Sec, "
                                  "Delay Off:2.5 Sec, Contacts:2"))
        << general;
    EXPECT_TRUE(contains(general, "Contact Description Rung Column Orientation Type Locked Reaction")) << general;
    EXPECT_TRUE(contains(general, "5 2 Horizontal NO No Delayed")) << general;
    EXPECT_TRUE(contains(general, "7 2 Horizontal NC No Delayed")) << general;
    EXPECT_TRUE(contains(general, "- Description:PB1, Rung:3, Col:2, Horizontal, Maintained:No, Locked:No, Contacts:0"))
        << general;

    // Printed with two blanks after each comma, as written.
    const PdfWords words(testOutputFolder() / "report_example_off_delay_timer_general.pdf");
    const double blank = words.gapAfter("On:", "0");
    EXPECT_GT(blank, 1.0);
    EXPECT_NEAR(words.gapAfter("Description:CR1,", "Rung:3,"), 2 * blank, 0.5);
    EXPECT_NEAR(words.gapAfter("Coil:Normal,", "Delay"), 2 * blank, 0.5);

    // A diagram read from a DOS-version file names that format.
    app->document.File.LoadedFileVersion = 1.0f;
    EXPECT_TRUE(contains(print(false, "example_off_delay_timer_technical_dos"), "File Format Type: Dos, Version 1.0"));
}

TEST_F(ExampleReportsTest, SelectorSwitchPositions) {
    QLocale::setDefault(QLocale::c());
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    openExample("Selector_Switch.lad");
    if (IsSkipped()) return;
    const std::string general = print(true, "example_selector_switch_general");
    EXPECT_TRUE(contains(general, "- Description:SS1, Rung:1, Col:3, Horizontal, Contacts:2")) << general;
    EXPECT_TRUE(contains(general, "Contact Description Rung Column Orientation Type Locked Pos: 1 2 3")) << general;
    // Its two contacts, named after it, in the order of the group: the
    // first closed in positions 1 and 3, the second in position 2.
    const PdfWords words(testOutputFolder() / "report_example_selector_switch_general.pdf");
    std::vector<const PdfWord*> rows;
    for (const PdfWord& w : words.words)
        if (w.Text == "SS1") rows.push_back(&w);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(words.markedPositions(rows[0]), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(words.markedPositions(rows[1]), (std::vector<int32_t>{2}));
}

}  // namespace
}  // namespace qv::test
