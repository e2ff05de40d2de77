// The print preview on a real circuit: its pages, the overview and the page
// selection, printing into a PDF file, and its dialogs.

#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/printing/page_info_window.h"
#include "app/printing/page_overview.h"
#include "app/printing/print_options_dialog.h"
#include "app/printing/print_preview_window.h"
#include "app/printing/printer_services.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/files/legend_test_support.h"
#include "tests/app/printing/print_fixture.h"
#include "tests/support/gui_support.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// A line on the legend being designed, for its print to have a page.
void drawLegendLine() {
    SIZEDRAWINGOBJECTARRAY(0, 1);
    SYMBOLDRAWEDIT line{};
    line.Flags = 1;
    line.Type = DOT_LINE;
    line.DisplayBits = 3;
    line.X1 = 40, line.Y1 = 200, line.X2 = 300, line.Y2 = 200;
    line.LineStyle = 1;
    line.LineWidth = 2;
    SETDRAWINGOBJECTSTRUCTURE(0, 1, &line);
    SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
}

TEST_F(PrintPreviewTest, ShowsTheFirstPageOfTheDiagram) {
    openForPrinting();
    // The circuit for a person to print in the program.
    fs::copy_file(folder.file("startstop.lad"), testOutputFolder() / "print_startstop.lad",
                  fs::copy_options::overwrite_existing);
    auto preview = loadPreview();
    app::PageLayout& layout = preview->layout();
    EXPECT_EQ(layout.LastRung, 3);
    EXPECT_GE(layout.LastCol, 4);
    EXPECT_EQ(layout.TotalRows, 1);
    EXPECT_EQ(layout.TotalCols, 1);
    EXPECT_EQ(text(*preview, "SSPanel1(1)"), "1 Row x 1 Col = 1 Total Pages");
    EXPECT_EQ(text(*preview, "SSPanel3"), "Viewing Page 1");
    EXPECT_EQ(text(*preview, "SSPanel2"), app::MaxScaleText(layout.MaxScale));
    EXPECT_EQ(child<QLineEdit>(*preview, "txtScaleValue")->text(), QStringLiteral("100"));
    EXPECT_EQ(child<QLineEdit>(*preview, "txtZoomValue")->text(), QStringLiteral("50"));
    EXPECT_TRUE(preview->windowTitle().startsWith(QStringLiteral("Print    [")));
    // The first preview prints page 1.
    EXPECT_EQ(app->print.PageSelection.at(1, 1), app::kPagePrinted);
    // A white page with the circuit drawn on it.
    const QImage& page = preview->pageImage();
    EXPECT_GT(countColour(page, 0xFFFFFF), 10000);
    const QRect ink = inkBox(page);
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.width(), 100);
    saveWindowShot(*preview, "print_preview");
}

TEST_F(PrintPreviewTest, OverviewPicksThePagesToPrint) {
    openForPrinting();
    // A small page and a large scale spread the circuit over more pages.
    app::CurrentPrinter(*app).setPageSize(QPageSize(QPageSize::A6));
    auto preview = loadPreview();
    preview->SetScale(preview->layout().MaxScale);
    app::PageLayout& layout = preview->layout();
    const int32_t pages = layout.TotalRows * layout.TotalCols;
    ASSERT_GE(pages, 2);
    EXPECT_EQ(text(*preview, "SSPanel1(1)"), app::PageCountText(layout.TotalRows, layout.TotalCols));

    child<QAction>(*preview, "mnuPagesSelectAll")->trigger();
    for (int32_t r = 1; r <= layout.TotalRows; ++r)
        for (int32_t c = 1; c <= layout.TotalCols; ++c) EXPECT_EQ(app->print.PageSelection.at(r, c), 0);

    // Shift + click flips a page; twice leaves it as it was.
    app::PageOverview& overview = preview->overview();
    const QPoint second = overview.GetThumbnailRect(1, 2).center();
    QTest::mouseClick(&overview, Qt::LeftButton, Qt::ShiftModifier, second);
    EXPECT_EQ(app->print.PageSelection.at(1, 2), app::kPageSkipped);
    QTest::mouseClick(&overview, Qt::LeftButton, Qt::ShiftModifier, second);
    EXPECT_EQ(app->print.PageSelection.at(1, 2), app::kPagePrinted);
    QTest::mouseClick(&overview, Qt::LeftButton, Qt::ShiftModifier, second);

    // A plain click makes the page current.
    QTest::mouseClick(&overview, Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(layout.CurrentPageCol, 2);
    EXPECT_EQ(text(*preview, "SSPanel3"), "Viewing Page 2");
    EXPECT_TRUE(child<QPushButton>(*preview, "cmdPageDirection(2)")->isEnabled());
    child<QPushButton>(*preview, "cmdPageDirection(2)")->click();
    EXPECT_EQ(layout.CurrentPageCol, 1);
    EXPECT_EQ(text(*preview, "SSPanel3"), "Viewing Page 1");
    saveWindowShot(*preview, "print_preview_overview");

    // Every thumbnail is drawn once per layout.
    const int32_t rendered = overview.renderedCount();
    overview.RenderVisibleThumbnails();
    EXPECT_EQ(overview.renderedCount(), rendered);
}

TEST_F(PrintPreviewTest, ScaleAndZoomBoxesKeepToTheirLimits) {
    openForPrinting();
    auto preview = loadPreview();
    const float largest = preview->layout().MaxScale;
    // Typed and entered as a user does.
    const auto enter = [](QLineEdit* box, const QString& typed) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    };
    QLineEdit* scale = child<QLineEdit>(*preview, "txtScaleValue");
    enter(scale, QStringLiteral("999"));
    EXPECT_EQ(scale->text().toInt(), app::RoundPixel(largest * 100.0));
    enter(scale, QStringLiteral("2"));
    EXPECT_GE(app->print.PrintScale, 0.05f - 1e-6f);
    QLineEdit* zoom = child<QLineEdit>(*preview, "txtZoomValue");
    enter(zoom, QStringLiteral("3"));
    EXPECT_EQ(zoom->text(), QStringLiteral("10"));
    EXPECT_FLOAT_EQ(app->print.PreviewZoom, 0.1f);
}

// A preview box's number is taken at Enter and as the user leaves the box
// within the window: a box emptied or half typed is not taken when the
// window loses the keyboard to another window, nor when Escape gives the
// preview up, which leaves the scale, zoom and range (and the next preview)
// as they were. Coming back, the user goes on with what the box shows.
TEST_F(PrintPreviewTest, ABoxIsTakenOnlyWhenTheUserLeavesItWithinTheWindow) {
    openForPrinting();
    struct Stored {
        float scale, zoom;
        int16_t rungStart, rungEnd;
        std::vector<std::string> messages;
        bool operator==(const Stored&) const = default;
    };
    const auto stored = [&] {
        const auto& range = app->document.PrintRange;
        std::vector<std::string> messages;
        for (const auto& box : host.messageBoxes()) messages.push_back(box.text);
        return Stored{app->print.PrintScale, app->print.PreviewZoom, range.RungStart, range.RungEnd, messages};
    };
    const std::string endBeforeStart =
        "The ending rung number must be equal to or larger then the starting rung number.";
    // The boxes, what is typed into each, and what taking it does to what
    // was stored (a specific range from rung 2 to 3, scale 100 %, zoom 50 %).
    struct Box {
        const char* name;
        QString typed;
        std::function<void(Stored&)> taking;
    };
    const Box boxes[] = {
        {"txtScaleValue", "", [](Stored& s) { s.scale = 0.05f; }},
        {"txtScaleValue", "1", [](Stored& s) { s.scale = 0.05f; }},
        {"txtZoomValue", "", [](Stored& s) { s.zoom = 0.1f; }},
        {"txtZoomValue", "2", [](Stored& s) { s.zoom = 0.1f; }},
        {"txtRungs(0)", "1", [](Stored& s) { s.rungStart = 1; }},
        {"txtRungs(1)", "", [&](Stored& s) { s.messages.push_back(endBeforeStart); }},
    };
    enum class Way { AnotherWindow, AnotherWindowAndBackThenTab, Escape, OwnMenu, Tab, ClickOnAButton, WindowMenu, Enter };
    struct Leaving {
        Way way;
        const char* name;
        bool takes;
    };
    const Leaving ways[] = {
        {Way::AnotherWindow, "another window made active", false},
        {Way::AnotherWindowAndBackThenTab, "another window and back, then Tab", true},
        {Way::Escape, "Escape", false},
        {Way::OwnMenu, "the box's own menu opened and closed", false},
        {Way::Tab, "Tab", true},
        {Way::ClickOnAButton, "a click on the Help button", true},
        {Way::WindowMenu, "the Scale menu opened", true},
        {Way::Enter, "Enter", true},
    };
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    new QLineEdit(&other);
    for (const Box& box : boxes) {
        for (const Leaving& leaving : ways) {
            SCOPED_TRACE(std::string(box.name) + " \"" + box.typed.toStdString() + "\", " + leaving.name);
            app->print.PrintScale = 1.0f;
            app->print.PreviewZoom = 0.5f;
            app->editing.RangeMode = 1;
            app->document.PrintRange = {};
            app->document.PrintRange.RungStart = 2;
            app->document.PrintRange.RungEnd = 3;
            app->document.PrintRange.ColStart = 1;
            app->document.PrintRange.ColEnd = 100;
            auto preview = loadPreview();
            preview->activateWindow();
            QApplication::setActiveWindow(preview.get());
            const auto shownTexts = [](QWidget& w) {
                std::vector<QString> texts;
                for (const char* name : {"txtScaleValue", "txtZoomValue", "txtRungs(0)", "txtRungs(1)"})
                    texts.push_back(w.findChild<QLineEdit*>(QString::fromLatin1(name))->text());
                return texts;
            };
            const std::vector<QString> shownBefore = shownTexts(*preview);
            host.clearRecords();
            const Stored before = stored();
            ASSERT_FLOAT_EQ(before.scale, 1.0f);
            ASSERT_EQ(before.rungStart, 2);
            ASSERT_EQ(before.rungEnd, 3);
            ASSERT_LE(preview->layout().MinScale, 0.05f);

            QLineEdit* edit = child<QLineEdit>(*preview, box.name);
            edit->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(edit->hasFocus());
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, box.typed);
            switch (leaving.way) {
            case Way::AnotherWindow:
            case Way::AnotherWindowAndBackThenTab:
                other.show();
                other.activateWindow();
                QApplication::setActiveWindow(&other);
                QApplication::processEvents();
                ASSERT_FALSE(preview->isActiveWindow());
                EXPECT_EQ(edit->text(), box.typed) << "the box keeps what the user left in it";
                if (leaving.way == Way::AnotherWindow) break;
                EXPECT_EQ(stored(), before) << "nothing taken while the user is elsewhere";
                other.hide();
                preview->activateWindow();
                QApplication::setActiveWindow(preview.get());
                QApplication::processEvents();
                ASSERT_TRUE(edit->hasFocus());
                EXPECT_EQ(edit->text(), box.typed);
                QTest::keyClick(edit, Qt::Key_Tab);
                break;
            case Way::Escape:
                QTest::keyClick(edit, Qt::Key_Escape);
                EXPECT_FALSE(preview->isVisible());
                break;
            case Way::OwnMenu: {
                QContextMenuEvent opening(QContextMenuEvent::Keyboard, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
                QApplication::sendEvent(edit, &opening);
                QApplication::processEvents();
                ASSERT_NE(QApplication::activePopupWidget(), nullptr);
                QApplication::activePopupWidget()->close();
                QApplication::processEvents();
                EXPECT_EQ(edit->text(), box.typed);
                break;
            }
            case Way::WindowMenu:
                child<QMenu>(*preview, "mnuScale")->popup(preview->mapToGlobal(QPoint(100, 100)));
                QApplication::processEvents();
                ASSERT_NE(QApplication::activePopupWidget(), nullptr);
                QApplication::activePopupWidget()->close();
                break;
            case Way::Tab:
                QTest::keyClick(edit, Qt::Key_Tab);
                break;
            case Way::ClickOnAButton:
                QTest::mouseClick(child<QPushButton>(*preview, "SSCommand1(2)"), Qt::LeftButton);
                break;
            case Way::Enter:
                QTest::keyClick(edit, Qt::Key_Return);
                break;
            }
            QApplication::processEvents();
            Stored expected = before;
            if (leaving.takes) box.taking(expected);
            const Stored after = stored();
            EXPECT_EQ(after, expected) << "scale " << after.scale << ", zoom " << after.zoom << ", rungs "
                                       << after.rungStart << " to " << after.rungEnd << ", "
                                       << after.messages.size() << " message(s)";
            other.hide();
            preview.reset();
            if (leaving.way == Way::Escape) {
                // The diagram's next preview opens as the last one was before the box was touched.
                auto next = loadPreview();
                EXPECT_EQ(shownTexts(*next), shownBefore);
            }
        }
    }
}

TEST_F(PrintPreviewTest, ClosingWithANumberHalfTypedTakesNothing) {
    openForPrinting();
    auto preview = loadPreview();
    preview->activateWindow();
    QLineEdit* scale = child<QLineEdit>(*preview, "txtScaleValue");
    scale->setFocus();
    QApplication::processEvents();
    const float before = app->print.PrintScale;
    scale->setText(QStringLiteral("50"));
    // The window goes while the box still has the focus.
    preview.reset();
    EXPECT_FLOAT_EQ(app->print.PrintScale, before);
}

// A file made through the engine alone stores cells without size: opened,
// it takes the standard layout, so that screen and preview show the circuit.
TEST_F(PrintPreviewTest, AFileWithoutCellSizesOpensWithTheStandardLayout) {
    const std::string path = buildStartStopFile();
    SYMBOLSIZE stored{};
    GETDLLSYMBOLSIZESTRUCTURE(&stored, 2);
    ASSERT_EQ(stored.HorizLine, 0);
    ASSERT_TRUE(start());
    app->print.FilesOnly = true;
    app->print.ScreenDpi = 96;
    host.clearRecords();
    ASSERT_EQ(app->files.openDiagramFile(*app, path), 0);
    SYMBOLSIZE size{};
    GETDLLSYMBOLSIZESTRUCTURE(&size, 2);
    EXPECT_GT(size.Size, 0);
    EXPECT_GT(size.HorizLine, 0);
    EXPECT_GT(size.VertLine, 0);
    EXPECT_EQ(app->settings.DisplayLayouts.Layouts[1].SymbolSize.HorizLine, size.HorizLine);
    EXPECT_TRUE(host.messageBoxes().empty());
    auto preview = loadPreview();
    EXPECT_EQ(text(*preview, "SSPanel1(1)"), "1 Row x 1 Col = 1 Total Pages");
    EXPECT_EQ(text(*preview, "SSPanel3"), "Viewing Page 1");
    EXPECT_GT(inkBox(preview->pageImage()).width(), 100);
}

// Cells without size give no page: the preview says so and does not open.
TEST_F(PrintPreviewTest, CellsWithoutSizeHaveNothingToPrint) {
    openForPrinting();
    const SYMBOLSIZE none{};
    for (int32_t w = 0; w <= 2; ++w) {
        SETDLLSYMBOLSIZESTRUCTURE(&none, w);
        SETDISPLAYSTRUCTURE(w, 0);
    }
    host.clearRecords();
    app::PrintPreviewWindow preview(*app, &window());
    EXPECT_FALSE(preview.Load());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "There is nothing to print.");
}

TEST_F(PrintPreviewTest, PrintsThePageIntoAPdfFile) {
    openForPrinting();
    const fs::path pdf = testOutputFolder() / "print_startstop.pdf";
    fs::remove(pdf);
    app->print.ChoosePdfFile = [&](QWidget*, const std::string&) { return pdf.string(); };
    auto preview = loadPreview();
    // At full zoom the preview shows the page as the screen draws it.
    preview->SetZoom(1.0f);
    const QImage screen = preview->pageImage();

    EXPECT_EQ(preview->PrintSelected(), 0);
    ASSERT_TRUE(fs::exists(pdf));
    std::ifstream in(pdf, std::ios::binary);
    char head[5] = {};
    in.read(head, 4);
    EXPECT_STREQ(head, "%PDF");
    // Nothing left behind under a temporary name.
    for (const auto& entry : fs::directory_iterator(testOutputFolder()))
        EXPECT_EQ(entry.path().filename().string().find("print_startstop.pdf."), std::string::npos);

    // The printed page at the screen's resolution shows the same drawing.
    const fs::path prefix = testOutputFolder() / "print_startstop";
    const std::optional<QImage> page = firstPdfPageAt96Dpi(pdf, prefix);
    if (!page) GTEST_SKIP() << "pdftoppm is not installed";
    const QImage& printed = *page;
    ASSERT_FALSE(printed.isNull());
    const QRect printedInk = inkBox(printed), screenInk = inkBox(screen);
    ASSERT_FALSE(printedInk.isEmpty());
    ASSERT_FALSE(screenInk.isEmpty());
    EXPECT_NEAR(printedInk.width(), screenInk.width(), 6);
    EXPECT_NEAR(printedInk.height(), screenInk.height(), 6);
    const QImage screenCut = screen.copy(screenInk);
    screenCut.save(QString::fromStdString(prefix.string() + "_screen.png"));
}

TEST_F(PrintPreviewTest, AFailedPrintSaysSoAndLeavesNoFile) {
    openForPrinting();
    const fs::path pdf = folder.path() / "missing folder" / "print.pdf";
    app->print.ChoosePdfFile = [&](QWidget*, const std::string&) { return pdf.string(); };
    auto preview = loadPreview();
    host.clearRecords();
    EXPECT_EQ(preview->PrintSelected(), -1);
    EXPECT_FALSE(fs::exists(pdf));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An error has occured while accessing the printer. Check to make sure the printer is ready.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
    EXPECT_TRUE(child<QPushButton>(*preview, "SSCommand1(0)")->isEnabled());
}

// A print into a PDF file proposes the file of the document printed, with
// ".pdf" for its extension, beside it: a diagram's, a legend's (not the
// diagram worked on last). A document without a file of its own yet (new,
// or brought back from the auto save) is proposed as "Diagram" or "Legend"
// in the work folder, never as a file named ".pdf" alone in the folder the
// program was started from, nor as the document worked on before.
TEST_F(PrintPreviewTest, APdfFileIsNamedAfterTheDocumentPrinted) {
    openForPrinting();
    const auto proposed = [this] {
        std::string suggested;
        app->print.ChoosePdfFile = [&suggested](QWidget*, const std::string& s) {
            suggested = s;
            return std::string();
        };
        auto preview = loadPreview();
        EXPECT_EQ(preview->PrintSelected(), 0);
        return fs::path(suggested);
    };
    EXPECT_EQ(proposed(), folder.path() / "startstop.pdf") << "a diagram's";
    // Brought back from the auto save, it has no file of its own.
    const fs::path autoSave = app->shell.WorkFolder / "autosave.tmp";
    fs::copy_file(folder.file("startstop.lad"), autoSave, fs::copy_options::overwrite_existing);
    ASSERT_EQ(app->files.openDiagramFile(*app, autoSave.string()), 0);
    EXPECT_EQ(proposed(), app->shell.WorkFolder / "Diagram.pdf") << "a diagram brought back";
    writeBytes(folder.file("small.leg"), smallLegendOnThePage());
    app->settings.RecentFiles[0] = folder.file("small.leg").string();
    app->OpenRecentFile(0);
    ASSERT_EQ(app->document.File.EditMode, app::kLegend);
    EXPECT_EQ(proposed(), folder.path() / "small.pdf") << "a legend's";
    // File > New Legend File: a legend of no file yet, not the one before.
    host.answerNext(mb::kIdYes);
    app::FileMenuCommand(*app, 2);
    ASSERT_EQ(app->document.File.EditMode, app::kLegend);
    drawLegendLine();
    EXPECT_EQ(proposed(), app->shell.WorkFolder / "Legend.pdf") << "a new legend's";
    app->NewDiagramFromDefaults(0, 1);
    EXPECT_EQ(proposed(), app->shell.WorkFolder / "Diagram.pdf") << "a new diagram's";
}

// Root's program printing into a PDF file in a user's folder where the
// user's link at the name chosen points to a file of root's: the link is
// told with its name and the offer of another name (Yes offers the choice
// again), and root's file keeps its bytes, owner and mode.
TEST_F(PrintPreviewTest, APdfNeverGoesThroughAUsersLinkToRootsFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    openForPrinting();
    const OwnersFolders owners = makeOwnersFolders(folder.path());
    ASSERT_TRUE(owners.made());
    const fs::path theirs = makePlainUsersFolder(folder.path(), "theirs");
    ASSERT_FALSE(theirs.empty());
    const fs::path link = theirs / "print.pdf";
    ASSERT_TRUE(plantLink(owners.roots / "x.lad", link, kPlainUser));
    const FolderState roots = stateOf(owners.roots);
    int asked = 0;
    app->print.ChoosePdfFile = [&](QWidget*, const std::string&) {
        return ++asked == 1 ? link.string() : std::string();
    };
    auto preview = loadPreview();
    host.clearRecords();
    host.answerNext(mb::kIdYes);
    EXPECT_EQ(preview->PrintSelected(), 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The file '" + link.string() +
                                               "' is a symbolic link that another user made: it is not followed."
                                               "\r\rYes: save under another name.\rNo: do not save.");
    EXPECT_EQ(asked, 2) << "another name offered";
    EXPECT_EQ(stateOf(owners.roots), roots);
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(PrintPreviewTest, NothingSelectedPrintsNothing) {
    openForPrinting();
    bool asked = false;
    app->print.ChoosePdfFile = [&](QWidget*, const std::string&) {
        asked = true;
        return std::string();
    };
    auto preview = loadPreview();
    child<QAction>(*preview, "mnuPagesClearAll")->trigger();
    host.clearRecords();
    EXPECT_EQ(preview->PrintSelected(), 0);
    EXPECT_FALSE(asked);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "You don't have any pages selected for printing.");
}

TEST_F(PrintPreviewTest, OptionsDialogKeepsDisabledChoicesAndCloseCancels) {
    openForPrinting();
    app->settings.PageUsage = 1;
    app->settings.BorderMode = 1;
    app::PrintOptionsDialog dialog(*app, &window());
    dialog.show();
    QApplication::processEvents();
    auto* legendFrame = child<QGroupBox>(dialog, "SSFrame1(1)");
    EXPECT_EQ(legendFrame->title(), QStringLiteral("Legend  [No legend has been selected for this drawing]"));
    EXPECT_FALSE(child<QRadioButton>(dialog, "optLegend(0)")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "chkClipDrawingObjects")->isEnabled());
    saveWindowShot(dialog, "print_options");

    child<QRadioButton>(dialog, "optPageUsage(0)")->click();
    EXPECT_EQ(dialog.values.PageUsage, 0);
    EXPECT_FALSE(child<QRadioButton>(dialog, "optBorder(1)")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(dialog, "optBorder(1)")->isChecked());
    EXPECT_EQ(dialog.values.Border, 1);
    EXPECT_TRUE(child<QCheckBox>(dialog, "chkClipDrawingObjects")->isEnabled());
    child<QRadioButton>(dialog, "optBorderStyle(7)")->click();
    EXPECT_EQ(dialog.values.BorderType, 7);
    saveWindowShot(dialog, "print_options_individual");

    // The close box leaves the options as they were.
    dialog.close();
    EXPECT_TRUE(dialog.canceled());
}

TEST_F(PrintPreviewTest, OptionsPicturesFollowTheirChoices) {
    openForPrinting();
    app->document.File.LegendFlag = "1";
    app->settings.PageUsage = 1;
    app::PrintOptionsDialog dialog(*app, &window());
    dialog.show();
    QApplication::processEvents();
    // Pictures 0..3 page usage, 4 and 5 legend, 6 and 7 border; an "Or" in each pair.
    for (int i = 4; i <= 7; ++i)
        EXPECT_EQ(child<QLabel>(dialog, ("SSPanel1(" + std::to_string(i) + ")").c_str())->text(), "Or");
    auto picture = [&](int kind) {
        return child(dialog, ("picOption(" + std::to_string(kind) + ")").c_str());
    };
    for (int kind = 0; kind < 8; ++kind) {
        QWidget* p = picture(kind);
        ASSERT_NE(p, nullptr);
        // Nothing of a picture lies outside the dialog.
        EXPECT_TRUE(dialog.rect().contains(QRect(p->mapTo(&dialog, QPoint(0, 0)), p->size()))) << kind;
        EXPECT_TRUE(p->isEnabled()) << kind;
    }
    const QImage combined = picture(6)->grab().toImage();
    child<QRadioButton>(dialog, "optPageUsage(0)")->click();
    // What "Individual Pages" cannot give is greyed with its option.
    EXPECT_FALSE(picture(4)->isEnabled());
    EXPECT_FALSE(picture(6)->isEnabled());
    EXPECT_TRUE(picture(5)->isEnabled());
    EXPECT_TRUE(picture(7)->isEnabled());
    EXPECT_NE(picture(6)->grab().toImage(), combined);
    saveWindowShot(dialog, "print_options_legend_individual");
}

TEST_F(PrintPreviewTest, PageOptionsApplyToTheLayout) {
    openForPrinting();
    app->settings.PageUsage = 1;
    app->settings.BorderMode = 0;
    auto preview = loadPreview();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<app::PrintOptionsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QRadioButton*>(QStringLiteral("optBorder(2)"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1(0)"))->click();
    });
    preview->PageOptions();
    EXPECT_EQ(app->settings.BorderMode, 2);
    EXPECT_EQ(preview->layout().BorderWidth, app::GetBorderWidth(app::kBorderCodes[static_cast<size_t>(
                                                 app->settings.PrintBorderStyle)]));
    saveWindowShot(*preview, "print_preview_border");
}

// Printer Setup turns the page: the window then shows what a preview opened
// on the turned page shows (pages, scroll ranges, the page drawn).
TEST_F(PrintPreviewTest, PrinterSetupLaysThePagesOutForTheNewPage) {
    openForPrinting();
    auto preview = loadPreview();
    ASSERT_LT(preview->layout().PageWidth, preview->layout().PageHeight);
    app->print.RunPageSetupDialog = [](QPrinter& printer, QWidget*) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    child<QPushButton>(*preview, "SSCommand1(3)")->click();
    QApplication::processEvents();
    const app::PageLayout& turned = preview->layout();
    EXPECT_GT(turned.PageWidth, turned.PageHeight);
    auto fresh = loadPreview();
    EXPECT_EQ(fresh->layout().PageWidth, turned.PageWidth);
    EXPECT_EQ(fresh->layout().TotalRows, turned.TotalRows);
    EXPECT_EQ(fresh->layout().TotalCols, turned.TotalCols);
    EXPECT_EQ(text(*preview, "SSPanel1(1)"), text(*fresh, "SSPanel1(1)"));
    const auto ranges = [](QWidget& w) {
        std::vector<int> r;
        for (QScrollBar* bar : w.findChildren<QScrollBar*>()) r.push_back(bar->maximum());
        return r;
    };
    EXPECT_EQ(ranges(*preview), ranges(*fresh));
    EXPECT_EQ(preview->pageImage(), fresh->pageImage());
    saveWindowShot(*preview, "print_preview_printer_setup_landscape");
}

TEST_F(PrintPreviewTest, PageInformationSketchesThePrintableArea) {
    openForPrinting();
    app::PageInfoWindow info(&window());
    info.PrinterSetup(4800, 6360, 8, 11);
    info.show();
    QApplication::processEvents();
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Page Information"));
    EXPECT_EQ(app::PrintableSizeText(8, 11), QStringLiteral("8.0 X 11.0 Inches"));
    // The page keeps its proportions: 4800 x 6360 fits 80 % of the height.
    const QImage& picture = info.picture();
    int top = picture.height(), bottom = -1, left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == qRgb(255, 255, 255)) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    const int height = bottom - top + 3, width = right - left + 3;
    EXPECT_NEAR(height, app::RoundPixel(0.8 * picture.height()), 3);
    EXPECT_NEAR(static_cast<double>(width) / height, 4800.0 / 6360.0, 0.03);
    saveWindowShot(info, "printer_info");
}

}  // namespace
}  // namespace qv::test
