// A print job from the preview's pages: failures half way, pages placed as
// the preview places them, the page menu and the border's room.

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/printing/page_overview.h"
#include "app/printing/print_loop.h"
#include "app/printing/print_targets.h"
#include "app/printing/printer_services.h"
#include "tests/app/printing/print_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/privileges.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::test::FileRights;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;

// Passes pages on to another target until page `failAt` fails to start.
class FailingTarget : public app::PageTarget {
public:
    FailingTarget(app::PageTarget& inner, int failAt) : inner_(inner), failAt_(failAt) {}
    QPainter* BeginPage() override { return ++begun == failAt_ ? nullptr : inner_.BeginPage(); }
    bool EndPage() override { return inner_.EndPage(); }
    bool Finish() override {
        finished = true;
        return inner_.Finish();
    }
    void Abort() override {
        aborted = true;
        inner_.Abort();
    }
    int32_t DeviceWidth() const override { return inner_.DeviceWidth(); }
    int32_t DeviceHeight() const override { return inner_.DeviceHeight(); }

    int begun = 0;
    bool finished = false, aborted = false;

private:
    app::PageTarget& inner_;
    int failAt_;
};

class PrintJobTest : public PrintPreviewTest {
protected:
    // The circuit over several pages: a small page at the largest scale.
    std::unique_ptr<app::PrintPreviewWindow> loadManyPages(int32_t usage) {
        openForPrinting();
        app->settings.PageUsage = usage;
        app::CurrentPrinter(*app).setPageSize(QPageSize(QPageSize::A6));
        auto preview = loadPreview();
        preview->SetScale(preview->layout().MaxScale);
        return preview;
    }

    static bool leftovers(const fs::path& folder, const std::string& name) {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(name, 0) == 0) return true;
        return false;
    }
};

TEST_F(PrintJobTest, AJobFailingHalfWayIsAbortedAndLeavesNoFile) {
    auto preview = loadManyPages(1);
    const app::PageLayout& layout = preview->layout();
    ASSERT_GE(layout.TotalRows * layout.TotalCols, 2);
    preview->overview().SetAllPageSelections(app::kPagePrinted);
    const fs::path pdf = folder.path() / "half.pdf";
    auto file = app::MakePdfFileTarget(app::CurrentPrinter(*app), pdf.string());
    FailingTarget failing(*file, 2);
    EXPECT_EQ(app::PrintSelectedPages(*app, preview->layout(), failing, {}), -1);
    EXPECT_EQ(failing.begun, 2) << "the first page was printed";
    EXPECT_TRUE(failing.aborted);
    EXPECT_FALSE(failing.finished);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(leftovers(folder.path(), "half.pdf"));

    // The same job without the failure gives the whole file.
    auto whole = app::MakePdfFileTarget(app::CurrentPrinter(*app), pdf.string());
    EXPECT_EQ(app::PrintSelectedPages(*app, preview->layout(), *whole, {}), 0);
    EXPECT_TRUE(fs::exists(pdf));
}

// A name as long as the file system takes (255 bytes) is printed to like
// any other, and no temporary file stays beside it.
TEST_F(PrintJobTest, APdfOfTheLongestLegalNameIsWritten) {
    auto preview = loadManyPages(1);
    preview->overview().SetAllPageSelections(app::kPagePrinted);
    const fs::path pdf = folder.path() / (std::string(251, 'P') + ".pdf");
    auto file = app::MakePdfFileTarget(app::CurrentPrinter(*app), pdf.string());
    EXPECT_EQ(app::PrintSelectedPages(*app, preview->layout(), *file, {}), 0);
    EXPECT_EQ(readBytes(pdf).rfind("%PDF-", 0), 0u);
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".qvsave-"), std::string::npos) << entry.path();
}

// A PDF file marked read-only is not replaced: the print fails and leaves
// the file, its mode and no temporary file.
TEST_F(PrintJobTest, APdfFileMarkedReadOnlyIsNotReplaced) {
    auto preview = loadManyPages(1);
    preview->overview().SetAllPageSelections(app::kPagePrinted);
    const fs::path pdf = folder.path() / "kept.pdf";
    qv::test::writeBytes(pdf, "theirs");
    ::chmod(pdf.c_str(), 0444);
    auto file = app::MakePdfFileTarget(app::CurrentPrinter(*app), pdf.string());
    EXPECT_NE(app::PrintSelectedPages(*app, preview->layout(), *file, {}), 0);
    EXPECT_EQ(readBytes(pdf), "theirs");
    EXPECT_EQ(fs::status(pdf).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(saveTempFilesIn(folder.path()), std::vector<std::string>{});
}

// A PDF file that a print replaces keeps its owner, group and mode, as a
// write into it would have kept them: root's print over a user's file
// leaves it theirs.
TEST_F(PrintJobTest, APdfFileReplacedKeepsItsOwnerGroupAndMode) {
    auto preview = loadManyPages(1);
    preview->overview().SetAllPageSelections(app::kPagePrinted);
    std::vector<FileRights> cases = {{::geteuid(), ::getegid(), 0604}};
    if (::geteuid() == 0) {
        cases.push_back({kPlainUser, kPlainGroup, 0640});
        cases.push_back({kPlainUser, kPlainGroup, 0664});
    }
    const fs::path inner = ::geteuid() == 0 ? makePlainUsersFolder(folder.path(), "theirs") : folder.path();
    ASSERT_FALSE(inner.empty());
    for (const FileRights& rights : cases) {
        SCOPED_TRACE(::testing::PrintToString(rights));
        const fs::path pdf = inner / "kept.pdf";
        qv::test::writeBytes(pdf, "theirs");
        ASSERT_TRUE(giveRights(pdf, rights));
        auto file = app::MakePdfFileTarget(app::CurrentPrinter(*app), pdf.string());
        EXPECT_EQ(app::PrintSelectedPages(*app, preview->layout(), *file, {}), 0);
        EXPECT_EQ(readBytes(pdf).rfind("%PDF-", 0), 0u);
        EXPECT_EQ(rightsOf(pdf), rights);
    }
}

// A print killed half way leaves its temporary file (the child prints over
// and over until it is killed); the next print into that folder clears it.
TEST_F(PrintJobTest, APrintClearsWhatKilledPrintsLeftInItsFolder) {
    auto preview = loadManyPages(1);
    preview->overview().SetAllPageSelections(app::kPagePrinted);
    const fs::path pdf = folder.path() / "circuit.pdf";
    const auto print = [&] {
        auto target = app::MakePdfFileTarget(app::CurrentPrinter(*app), pdf.string());
        return app::PrintSelectedPages(*app, preview->layout(), *target, {});
    };
    // The first print sets up what printing needs in this process.
    ASSERT_EQ(print(), 0);
    for (int round = 0; round < 40 && saveTempFilesIn(folder.path()).empty(); ++round)
        killChildAfter([&] { print(); }, std::chrono::milliseconds(10 + 3 * round));
    ASSERT_FALSE(saveTempFilesIn(folder.path()).empty()) << "a kill left its file behind";
    ASSERT_EQ(print(), 0);
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_EQ(saveTempFilesIn(folder.path()), std::vector<std::string>{});
}

TEST_F(PrintJobTest, IndividualPagesPrintWhereThePreviewShowsThem) {
    auto preview = loadManyPages(0);
    app::PageLayout& layout = preview->layout();
    ASSERT_GE(layout.TotalRows * layout.TotalCols, 2);
    // The last page, alone.
    const int32_t row = layout.TotalRows, col = layout.TotalCols;
    preview->overview().SetAllPageSelections(app::kPageSkipped);
    preview->overview().TogglePageSelection(row, col);
    while (layout.CurrentPageCol < col) preview->MovePage(3);
    while (layout.CurrentPageRow < row) preview->MovePage(1);
    ASSERT_EQ(layout.CurrentPageRow, row);
    ASSERT_EQ(layout.CurrentPageCol, col);
    preview->SetZoom(1.0f);
    const QImage shown = preview->pageImage();

    const fs::path pdf = testOutputFolder() / "print_individual_page.pdf";
    fs::remove(pdf);
    app->print.ChoosePdfFile = [&](QWidget*, const std::string&) { return pdf.string(); };
    ASSERT_EQ(preview->PrintSelected(), 0);
    const fs::path prefix = testOutputFolder() / "print_individual_page";
    const std::optional<QImage> page = firstPdfPageAt96Dpi(pdf, prefix);
    if (!page) GTEST_SKIP() << "pdftoppm is not installed";
    const QImage& printed = *page;
    ASSERT_FALSE(printed.isNull());
    // The printed page's printable area starts at its margins.
    const QPoint margin = app::CurrentPrinter(*app).pageLayout().paintRectPixels(96).topLeft();
    const QRect printedInk = inkBox(printed).translated(-margin), shownInk = inkBox(shown);
    ASSERT_FALSE(printedInk.isEmpty());
    ASSERT_FALSE(shownInk.isEmpty());
    EXPECT_NEAR(printedInk.left(), shownInk.left(), 3);
    EXPECT_NEAR(printedInk.top(), shownInk.top(), 3);
    EXPECT_NEAR(printedInk.width(), shownInk.width(), 4);
    EXPECT_NEAR(printedInk.height(), shownInk.height(), 4);
}

TEST_F(PrintJobTest, ADismissedPageMenuChangesNothing) {
    auto preview = loadManyPages(1);
    app::PageOverview& overview = preview->overview();
    int asked = 0;
    overview.AskPageMenu = [&](bool) {
        ++asked;
        return 0;
    };
    const app::PageTable<int16_t> before = app->print.PageSelection;
    QTest::mouseClick(&overview, Qt::RightButton, Qt::NoModifier, overview.GetThumbnailRect(1, 2).center());
    EXPECT_EQ(asked, 1);
    for (int32_t r = 1; r <= before.rows(); ++r)
        for (int32_t c = 1; c <= before.cols(); ++c) EXPECT_EQ(app->print.PageSelection.at(r, c), before.at(r, c));
    // A choice does what it says.
    overview.AskPageMenu = [](bool) { return 3; };
    QTest::mouseClick(&overview, Qt::RightButton, Qt::NoModifier, overview.GetThumbnailRect(1, 2).center());
    EXPECT_EQ(app->print.PageSelection.at(1, 1), app::kPageSkipped);
}

// A border around all pages takes the same room from rungs and columns.
TEST_F(PrintJobTest, TheBorderTakesItsRoomAlikeAcrossAndDown) {
    openForPrinting();
    app->settings.BorderMode = 2;
    app->settings.PrintLegendMode = 0;
    app::PageLayout layout(*app);
    layout.PageWidth = layout.PageHeight = 600;
    layout.BorderWidth = 11;
    layout.RangeColStart = layout.RangeRungStart = 1;
    int32_t x = 0, y = 0;
    layout.GetCombinedPageOrigin(2, 2, 0.5f, x, y);
    // 600 page pixels at 0.5 less the two 11 pixel borders at 0.5.
    EXPECT_EQ(x, 1200 - 44);
    EXPECT_EQ(y, 1200 - 44);
}

}  // namespace
}  // namespace qv::test
