/*
 * Drives the diagram options dialog through its real buttons, combo boxes and mouse events, and
 * then looks past it at what the engine, the settings and the saved files hold. Each test opens
 * the dialog by menu or tool bar, works it inside a callback and leaves it by Ok, Cancel or the
 * close box. Answers to file dialogs and message boxes have to be set before the click that asks
 * for them. Spacing and fonts reach the diagram at Ok, whereas a legend changes the document at
 * once, so Cancel has to undo it.
 */
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/core/util/qb_colors.h"
#include "app/files/layout_format_file.h"
#include "app/files/settings_file.h"
#include "app/options/diagram_options_dialog.h"
#include "app/options/legend_tab.h"
#include "app/options/spacing_preview.h"
#include "app/shell/window/document_files.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/options/legend_builder.h"
#include "tests/app/options/options_fixture.h"
#include "tests/support/owners_folders.h"

namespace {

using qv::app::DiagramOptionsDialog;
using qv::app::SpacingPreview;
namespace mb = qv::mb;

// The dialog's buttons are found by index. In SSCommand2, 0 is Ok, 1 Cancel, 2 help, 3 loads a
// layout, 4 saves one, 6 picks a legend and 7 removes it. In SSCommand1, 0 and 1 widen and narrow
// the horizontal line, 2 and 3 the vertical one.
class DiagramOptionsTest : public qv::test::OptionsTest {
protected:
    void withDialog(const std::function<void(DiagramOptionsDialog&)>& drive) {
        // The callback works the open dialog and has to end it, by Ok, Cancel or closing. What the
        // dialog leaves behind is checked after this returns.
        runDialog<DiagramOptionsDialog>([this] { trigger("mnuOptionsLayout"); }, drive);
    }
    static void ok(QWidget& dialog) { click(dialog, "SSCommand2(0)"); }
    static void cancel(QWidget& dialog) { click(dialog, "SSCommand2(1)"); }

    std::filesystem::path writeLegend(const qv::test::LegendFileBytes& legend, const char* name = "title.leg") {
        const std::filesystem::path path = folder.path() / name;
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before a dialog reads it.
        std::ofstream(path, std::ios::binary) << qv::test::legendFileBytes(legend);
        return path;
    }

    // The file dialog answers with a file of the test folder.
    void answerFileDialog(const std::string& name, int32_t expectedKind) {
        // The hook is called long after this function has returned, so the name and kind are
        // captured by value. The kinds expected in these tests are 5 for a legend, 6 for saving a
        // layout and 7 for loading one.
        app->editingHooks.ChooseFile = [this, name, expectedKind](QWidget*, const qv::app::FileDialogRequest& request) {
            EXPECT_EQ(request.Kind, expectedKind);
            qv::app::FileDialogResult result;
            result.Cancel = 0;
            result.RetPath = folder.path().string() + "/";
            result.RetName = name;
            result.RetDescription = "Wide spacing";
            return result;
        };
    }

    int saveAs(const std::string& name) {
        // The save takes its target from this recent file slot, so no file dialog has to be
        // answered. The result is 0 when the diagram was written.
        app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {name, folder.path().string(), "Options"};
        return app->files.saveDiagram(*app);
    }


    // Integer halves round down for positive edges: a box from 10 to 15 has its centre at 12.
    static QPoint centreOf(const RUNGCORE_RECT& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

    static SYMBOLSIZE reference() {
        SYMBOLSIZE size{};
        // Selector 2 gives the spacing the tests compare before and after the dialog; selector 0,
        // used further down, gives that of window 0 as it is drawn.
        GETDLLSYMBOLSIZESTRUCTURE(&size, 2);
        return size;
    }
};

TEST_F(DiagramOptionsTest, EveryTabFromTheOptionsMenuAndTheToolBar) {
    answerFileDialog("title.leg", 5);
    writeLegend(qv::test::titleBlock());
    withDialog([&](DiagramOptionsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Diagram Options"));
        EXPECT_EQ(app->interaction.SpacingWindowHandle, &dialog);
        auto* tabs = control<QTabWidget>(dialog, "SSTab1");
        EXPECT_EQ(tabs->currentIndex(), 0) << "the menu opens the spacing";
        qv::test::saveWindowShot(dialog, "diagram_options_spacing");
        tabs->setCurrentIndex(1);
        qv::test::saveWindowShot(dialog, "diagram_options_font");
        tabs->setCurrentIndex(2);
        qv::test::saveWindowShot(dialog, "diagram_options_legend_empty");
        click(dialog, "SSCommand2(6)");
        // Lets the pending paint events run, so that the shot shows the legend just loaded.
        QApplication::processEvents();
        qv::test::saveWindowShot(dialog, "diagram_options_legend");
        ok(dialog);
    });
    EXPECT_EQ(app->interaction.SpacingWindowHandle, nullptr);
    // The tool button acts on the press itself, so no release is sent; the dialog opens while the
    // press is being handled.
    runDialog<DiagramOptionsDialog>([this] { QTest::mousePress(find<QToolButton>("ribToolBar(0)"), Qt::LeftButton); },
                                    [&](DiagramOptionsDialog& dialog) {
                                        EXPECT_EQ(control<QTabWidget>(dialog, "SSTab1")->currentIndex(), 2)
                                            << "Edit Legend opens the legend";
                                        // The legend accepted by the first dialog is still in the
                                        // document, which is why the button now offers a different
                                        // one.
                                        EXPECT_EQ(control<QPushButton>(dialog, "SSCommand2(6)")->text(),
                                                  QStringLiteral("Select A Different Legend..."));
                                        cancel(dialog);
                                    });
}

TEST_F(DiagramOptionsTest, AChangedSpacingIsWhatTheDiagramDrawsAndSaves) {
    const SYMBOLSIZE before = reference();
    withDialog([&](DiagramOptionsDialog& dialog) {
        click(dialog, "SSCommand1(0)");  // horizontal increase
        click(dialog, "SSCommand1(0)");
        click(dialog, "SSCommand1(2)");  // vertical increase
        // One click is one pixel: two clicks on the horizontal increase give 2 more, and the
        // single vertical click gives 1 more, seen after Ok.
        EXPECT_EQ(dialog.values().Size.HorizLine, before.HorizLine + 2);
        EXPECT_EQ(reference().HorizLine, before.HorizLine) << "nothing reaches the diagram before Ok";
        qv::test::saveWindowShot(dialog, "diagram_options_spacing_wider");
        ok(dialog);
    });
    EXPECT_EQ(reference().HorizLine, before.HorizLine + 2);
    EXPECT_EQ(reference().VertLine, before.VertLine + 1);
    SYMBOLSIZE shown{};
    GETDLLSYMBOLSIZESTRUCTURE(&shown, 0);
    EXPECT_EQ(shown.HorizLine, before.HorizLine + 2) << "window 0 at 100 %";
    DISPLAY display{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    // A cell is the symbol with a line on both sides. With a symbol of 33 and a line widened from
    // 30 to 32, the cell would be 33 + 2 * 32 = 97 wide.
    EXPECT_EQ(display.CellSizeX, before.Size + 2 * (before.HorizLine + 2));
    EXPECT_EQ(app->interaction.DisplaySettingShown, 0) << "the changed layout is the custom one";
    // Entry 0 of the layouts holds the custom one, so Ok has to store the changed spacing there as
    // well as in the engine.
    EXPECT_EQ(app->settings.DisplayLayouts.Layouts[0].SymbolSize.HorizLine, before.HorizLine + 2);

    ASSERT_EQ(saveAs("Wide.lad"), 0);
    ASSERT_EQ(app->files.openDiagramFile(*app, (folder.path() / "Wide.lad").string()), 0);
    EXPECT_EQ(reference().HorizLine, before.HorizLine + 2) << "saved and read back";
    EXPECT_EQ(reference().VertLine, before.VertLine + 1);
}

TEST_F(DiagramOptionsTest, SpacingStaysWithinItsLimits) {
    withDialog([&](DiagramOptionsDialog& dialog) {
        // The dialog hands out its own working values as const. Writing through the cast puts the
        // line right at a limit, from which the next click starts, instead of clicking all the way
        // there.
        auto& size = const_cast<qv::app::SpacingGeometry&>(dialog.values()).Size;
        size.HorizLine = 22;
        click(dialog, "SSCommand1(1)");
        EXPECT_EQ(dialog.values().Size.HorizLine, 22) << "22 is the least";
        size.HorizLine = 150;
        click(dialog, "SSCommand1(0)");
        EXPECT_EQ(dialog.values().Size.HorizLine, 150) << "150 is the most";
        cancel(dialog);
    });
}

TEST_F(DiagramOptionsTest, ASpacingThatWouldMakeBoxesOverlapIsRefused) {
    // A layout of long lines, to shorten them from.
    app->CreateDiagram(10, 7, 0, 0, 22, "", "", "Wide", "", 0);
    withDialog([&](DiagramOptionsDialog& dialog) {
        const int32_t before = dialog.values().Size.VertLine;
        // Decrease until the boxes would meet.
        for (int i = 0; i < 200 && host.messageBoxes().empty(); ++i) click(dialog, "SSCommand1(3)");
        // The loop also ends after 200 clicks without a message; this tells that apart from a
        // refusal.
        ASSERT_FALSE(host.messageBoxes().empty()) << "the boxes meet before 22";
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "Text boxes cannot overlap each other. You will need to reduce the height of any text boxes that "
                  "are touching each other before you can continue to reduce the spacing.");
        EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconExclamation);
        EXPECT_LT(dialog.values().Size.VertLine, before);
        // Stopping above 22 proves that the overlap check refused the step and not the lower
        // limit.
        EXPECT_GT(dialog.values().Size.VertLine, 22) << "refused before the shortest line";
        // The spacing kept is the last one that brought no new overlap.
        const qv::app::SpacingScene kept = dialog.preview()->scene();
        // Compares the number of overlapping pairs at the kept spacing with the number at the
        // spacing the dialog opened with. The lambda puts the old line length back, redraws to
        // rebuild the scene, counts, and then restores the shortened line. The kept scene is a
        // copy, so these redraws do not alter it.
        EXPECT_EQ(qv::app::OverlappingPairs(kept).size(),
                  [&] {
                      auto& size = const_cast<qv::app::SpacingGeometry&>(dialog.values()).Size;
                      const int32_t line = size.VertLine;
                      size.VertLine = before;
                      dialog.preview()->Redraw();
                      const size_t pairs = qv::app::OverlappingPairs(dialog.preview()->scene()).size();
                      size.VertLine = line;
                      dialog.preview()->Redraw();
                      return pairs;
                  }());
        cancel(dialog);
    });
}

// With the new diagram's spacing the preview is readable: each of its
// pixels is shown as a two by two block, and the ten coloured boxes the
// user picks lie over the grey ones of the cells around, whole.
TEST_F(DiagramOptionsTest, ThePreviewOfTheDefaultSpacingIsMagnifiedWithTheColouredBoxesOnTop) {
    withDialog([&](DiagramOptionsDialog& dialog) {
        SpacingPreview* preview = dialog.preview();
        ASSERT_EQ(preview->size(), QSize(362, 241));
        const QImage& picture = preview->picture();
        // The halves are rounded down: 362 / 2 is 181 and 241 / 2 is 120, so the doubled picture
        // fills 240 of the 241 rows.
        EXPECT_EQ(picture.size(), QSize(181, 120)) << "half the picture's size, shown twice as large";
        // Both images are read as plain RGB pixels; the mask below drops the top byte, which
        // carries no colour.
        const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(362, 241));
        // Compares two opposite corners of a two by two block: layout pixel (10, 10) has to show
        // at both (20, 20) and (21, 21).
        for (const QPoint p : {QPoint(10, 10), QPoint(90, 60), QPoint(150, 100)})
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 1)})
                EXPECT_EQ(shown.pixel(2 * p + d) & 0xFFFFFF, picture.pixel(p) & 0xFFFFFF) << p.x() << "," << p.y();
        const qv::app::SpacingScene& scene = preview->scene();
        // The listed boxes are counted from 1, and the loop below reads entries 1 to 10, so there
        // must be at least ten.
        ASSERT_GE(scene.listedCount(), 10);
        // Coloured boxes may cross one another; nothing grey lies over them.
        const auto coloured = [](QRgb pixel) {
            for (int palette : {12, 2, 9})
                if ((pixel & 0xFFFFFF) == (qv::app::QBQColor(palette).rgb() & 0xFFFFFF)) return true;
            return false;
        };
        for (int entry = 1; entry <= 10; ++entry) {
            const RUNGCORE_RECT r = scene.Listed[static_cast<size_t>(entry)];
            int covered = 0;
            // Walks the top and bottom edges over the whole width, both ends included. Parts of a
            // box outside the picture are skipped, since a pixel there cannot be read.
            for (int x = r.Left; x <= r.Right; ++x)
                for (int y : {r.Top, r.Bottom})
                    if (picture.rect().contains(x, y) && !coloured(picture.pixel(x, y))) ++covered;
            EXPECT_EQ(covered, 0) << "coloured box " << entry << " is drawn over";
        }
        qv::test::saveWindowShot(dialog, "diagram_options_spacing_default");
        cancel(dialog);
    });
}

TEST_F(DiagramOptionsTest, DraggingAnEdgeStopsAtItsNeighbourAndIsApplied) {
    FONTOPTIONS before{};
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&before);
    withDialog([&](DiagramOptionsDialog& dialog) {
        SpacingPreview* preview = dialog.preview();
        EXPECT_EQ(preview->size(), QSize(362, 241));
        // Select the vertical cell's description box where no later box
        // lies over it, and pull its right edge far right.
        const auto pairsBefore = qv::app::OverlappingPairs(preview->scene());
        // A copy, because the drag rebuilds the scene and the old edges are needed for the
        // comparison afterwards.
        const RUNGCORE_RECT box = preview->scene().Listed[5];
        // A negative x means that no free pixel has been found yet; the outer loop stops as soon
        // as the inner one has set it.
        QPoint inside(-1, -1);
        for (int y = box.Top; y <= box.Bottom && inside.x() < 0; ++y)
            for (int x = box.Left; x <= box.Right; ++x)
                if (qv::app::TextBoxAt(preview->scene(), {x, y}) == 5) {
                    inside = {x, y};
                    break;
                }
        ASSERT_GE(inside.x(), 0);
        // A pixel of the layout is two by two on the screen.
        const auto onScreen = [](QPoint p) { return p * 2 + QPoint(1, 1); };
        // The point is converted first: layout pixel (30, 40) becomes (61, 81), the lower right
        // pixel of its block. An unconverted point would hit another place in the layout.
        QTest::mouseClick(preview, Qt::LeftButton, {}, onScreen(inside));
        ASSERT_EQ(preview->selected(), 5);
        qv::test::saveWindowShot(dialog, "diagram_options_spacing_selected");
        const auto handles = qv::app::BoxHandles(box);
        // Handle 3 is the grip on the right edge. Its centre is found in layout pixels and then
        // doubled like the click.
        const QPoint grip = onScreen(centreOf(handles[3]));
        QTest::mousePress(preview, Qt::LeftButton, {}, grip);
        // A move has no button that caused it, so the left button is given as held instead; that
        // is what makes it a drag and not a hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(360, grip.y()), preview->mapToGlobal(QPointF(360, grip.y())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &move);
        QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(360, grip.y()));
        EXPECT_EQ(preview->selected(), 5) << "selected again after the drag";
        const RUNGCORE_RECT moved = preview->scene().Listed[5];
        EXPECT_GT(moved.Right, box.Right);
        // The mouse went to x = 360 on the screen, which is 180 in the layout. An edge short of
        // that was held back by something other than the mouse.
        EXPECT_LT(moved.Right, 180) << "stopped at a neighbour";
        // Boxes may overlap from the start, so the test is not for zero pairs but that every pair
        // found now was there before the drag.
        for (const auto& pair : qv::app::OverlappingPairs(preview->scene()))
            EXPECT_NE(std::find(pairsBefore.begin(), pairsBefore.end(), pair), pairsBefore.end())
                << "it meets nothing new: " << pair.first << " with " << pair.second;
        // Both edges belong to the box, hence the 1: from 20 to 59 is a width of 40.
        EXPECT_EQ(dialog.values().Formats[qv::app::kDescriptionFormat].BoxWidth[0], moved.Right - moved.Left + 1);
        ok(dialog);
    });
    FONTOPTIONS after{};
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&after);
    EXPECT_GT(after.BoxWidth[0], before.BoxWidth[0]) << "Ok applied the wider box";
}

TEST_F(DiagramOptionsTest, CancelLeavesDiagramLegendPicturesAndSettingsAsTheyWere) {
    // A diagram with a legend and its picture, saved and opened again.
    answerFileDialog("title.leg", 5);
    writeLegend(qv::test::titleBlock());
    withDialog([&](DiagramOptionsDialog& dialog) {
        control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(2);
        click(dialog, "SSCommand2(6)");
        ok(dialog);
    });
    ASSERT_EQ(app->document.File.LegendFlag, "1");
    ASSERT_EQ(saveAs("Legend.lad"), 0);
    ASSERT_EQ(app->files.openDiagramFile(*app, (folder.path() / "Legend.lad").string()), 0);
    // Written from the reopened diagram, so that the file saved after Cancel can be compared with
    // it byte for byte. The diagram must also count as unmodified before the dialog opens.
    ASSERT_EQ(saveAs("Before.lad"), 0);
    const std::string settingsBefore = savedSettings();
    // The legend's picture is kept as a file in the work folder, and picking another legend
    // overwrites it. Its bytes are therefore read now.
    const std::string pictureBefore = qv::test::fileBytes(app->shell.WorkFolder / "bitmap_3.tmp");
    ASSERT_FALSE(pictureBefore.empty());
    ASSERT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);

    // Everything changed in the dialog, then Cancel.
    qv::test::LegendFileBytes other = qv::test::titleBlock();
    // Both the texts and the picture differ from the first legend, so a Cancel that restored just
    // one of them would be noticed.
    other.Texts = {"Other", "Legend"};
    other.Picture = qv::test::bitmapBytes(40, 40, QColor(255, 0, 0));
    writeLegend(other, "other.leg");
    answerFileDialog("other.leg", 5);
    withDialog([&](DiagramOptionsDialog& dialog) {
        click(dialog, "SSCommand1(0)");
        click(dialog, "SSCommand1(2)");
        auto* tabs = control<QTabWidget>(dialog, "SSTab1");
        tabs->setCurrentIndex(1);
        auto* font = control<QComboBox>(dialog, "cmbTextFont(0)");
        const int courier = font->findText(QStringLiteral("Courier New"));
        ASSERT_GE(courier, 0);
        font->setCurrentIndex(courier);
        // Qt sends activated when the user picks an entry, not when code sets the index, so the
        // test sends it itself.
        emit font->activated(courier);
        tabs->setCurrentIndex(2);
        click(dialog, "SSCommand2(6)");  // another legend, another picture
        // The picture file has changed already, before any Ok. Cancel therefore cannot simply drop
        // the dialog's values; it has to put the file, the legend flag and the modified flag back.
        EXPECT_NE(qv::test::fileBytes(app->shell.WorkFolder / "bitmap_3.tmp"), pictureBefore);
        click(dialog, "SSCommand2(7)");  // and then none
        EXPECT_EQ(app->document.File.LegendFlag, "");
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
        cancel(dialog);
    });
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "unmodified as at the opening";
    EXPECT_EQ(app->document.File.LegendFlag, "1");
    EXPECT_EQ(qv::test::fileBytes(app->shell.WorkFolder / "bitmap_3.tmp"), pictureBefore) << "the picture is back";
    // The file alone is not enough: the engine draws from its bitmap slot, which must hold a
    // loaded picture again.
    BITMAPOBJECT slot{};
    GETDLLBITMAPOBJECTARRAY(3, &slot);
    EXPECT_NE(slot.hBitmap, 0) << "and drawn from its slot";
    ASSERT_EQ(saveAs("After.lad"), 0);
    EXPECT_EQ(qv::test::fileBytes(folder.path() / "After.lad"), qv::test::fileBytes(folder.path() / "Before.lad"));
    EXPECT_EQ(savedSettings(), settingsBefore);
}

TEST_F(DiagramOptionsTest, LayoutFilesSaveAndLoadAndALayoutTooLargeIsRefused) {
    answerFileDialog("wide.dlf", 6);
    SYMBOLSIZE saved{};
    withDialog([&](DiagramOptionsDialog& dialog) {
        click(dialog, "SSCommand1(0)");
        // Kept outside the callback, because Cancel drops the widened spacing and the file is then
        // its remaining copy.
        saved = dialog.values().Size;
        click(dialog, "SSCommand2(4)");
        cancel(dialog);
    });
    const std::filesystem::path file = folder.path() / "wide.dlf";
    ASSERT_EQ(std::filesystem::file_size(file), 540u);
    EXPECT_EQ(app->settings.RecentFileUse[qv::app::kSlotDiagramLayout].FileName, "")
        << "Cancel leaves the settings as they were";

    answerFileDialog("wide.dlf", 7);
    withDialog([&](DiagramOptionsDialog& dialog) {
        // The new dialog starts from the diagram's own spacing, so the equality after the load can
        // come from the file alone.
        EXPECT_NE(dialog.values().Size.HorizLine, saved.HorizLine);
        click(dialog, "SSCommand2(3)");
        EXPECT_EQ(dialog.values().Size.HorizLine, saved.HorizLine) << "read back";
        EXPECT_EQ(dialog.preview()->scene().Cells.size(), 18u);
        ok(dialog);
    });
    EXPECT_EQ(reference().HorizLine, saved.HorizLine);
    EXPECT_EQ(app->settings.RecentFileUse[qv::app::kSlotDiagramLayout].FileName, "wide.dlf");

    // A layout whose cells are 301 pixels high: 109 rungs fit without the
    // margins (32745 \ 300), only 108 with them.
    app->CreateDiagram(109, 7, 0, 0, 1, "", "", "Tall", "", 0);
    qv::app::LayoutFormatRecords tall;
    ASSERT_TRUE(qv::app::DecodeLayoutFormatFile(
        [&] {
            const std::string bytes = qv::test::fileBytes(file);
            // The span returned does not own its bytes. The vector is static so that they outlive
            // the lambda while the decoder reads them.
            static std::vector<uint8_t> kept;
            kept.assign(bytes.begin(), bytes.end());
            return std::span<const uint8_t>(kept);
        }(),
        tall));
    // Shares out what the symbol leaves of 301 between the lines above and below: a symbol of 33
    // gives (301 - 33) / 2 = 134, and 33 + 2 * 134 is 301 again.
    tall.SymbolSize.VertLine = static_cast<int16_t>((301 - tall.SymbolSize.Size) / 2);
    ASSERT_EQ(tall.SymbolSize.Size % 2, 1) << "an odd symbol size gives 301 exactly";
    const std::vector<uint8_t> tallBytes = qv::app::EncodeLayoutFormatFile(tall);
    std::ofstream(folder.path() / "tall.dlf", std::ios::binary)
        .write(reinterpret_cast<const char*>(tallBytes.data()), static_cast<std::streamsize>(tallBytes.size()));
    answerFileDialog("tall.dlf", 7);
    // Forgets earlier messages, so that the single one counted below comes from this load.
    host.clearRecords();
    withDialog([&](DiagramOptionsDialog& dialog) {
        const SYMBOLSIZE kept = dialog.values().Size;
        click(dialog, "SSCommand2(3)");
        ASSERT_EQ(messages().size(), 1u);
        // Neighbouring cells share a border pixel, so 301 high cells repeat every 300. 109 rungs
        // need 32700 of the 32745, which leaves 45; margins that together take more than that cost
        // a rung.
        const int32_t rungs = (32745 - GETDISPLAYUPPERMARGIN(0) - GETDISPLAYLOWERMARGIN(0)) / 300;
        EXPECT_EQ(rungs, 108);
        // The message names the largest size as columns/rungs. The columns are worked out the same
        // way, from the width left by the margins and half a symbol, divided by the cell width
        // less the shared pixel.
        EXPECT_NE(messages()[0].find("is " + std::to_string((32767 - GETDISPLAYLEFTMARGIN(0) - tall.SymbolSize.Size / 2 -
                                                              GETDISPLAYRIGHTMARGIN(0)) /
                                                             (tall.SymbolSize.Size + 2 * tall.SymbolSize.HorizLine - 1)) +
                                     "/108. The current size is 7/109."),
                  std::string::npos)
            << messages()[0];
        EXPECT_EQ(dialog.values().Size.VertLine, kept.VertLine) << "the values before stay";
        cancel(dialog);
    });
}

// A layout file that cannot be read gives the standard layout's spacing and
// boxes; the fonts' measured metrics stay those of the open dialog.
// Root's program saving a layout file into a user's folder where the
// user's link at the name chosen points to a file of root's: the link is
// told with its name and the offer of another name (Yes offers the dialog
// again), and root's file keeps its bytes, owner and mode.
TEST_F(DiagramOptionsTest, ALayoutFileNeverGoesThroughAUsersLinkToRootsFile) {
    // Planting a link owned by one user to a file owned by another takes root's rights, so the
    // test is skipped for anyone else.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    const qv::test::TempFolder top;
    const qv::test::UsersLinkToRootsFile planted = qv::test::plantUsersLinkToRootsFile(top.path(), "wide.dlf");
    ASSERT_TRUE(planted.made());
    int dialogs = 0;
    app->editingHooks.ChooseFile = [&](QWidget*, const qv::app::FileDialogRequest&) {
        qv::app::FileDialogResult result;
        // The first call names the planted link. Later calls return the result without setting
        // Cancel to 0, which ends the asking.
        if (++dialogs > 1) return result;
        result.Cancel = 0;
        result.RetPath = planted.link.parent_path().string() + "/";
        result.RetName = "wide.dlf";
        return result;
    };
    // Set before the dialog opens, since the question comes up during the click on save.
    host.answerNext(mb::kIdYes);
    withDialog([&](DiagramOptionsDialog& dialog) {
        click(dialog, "SSCommand2(4)");
        cancel(dialog);
    });
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, qv::test::refusedLinkOffer(planted.link));
    EXPECT_EQ(dialogs, 2) << "another name offered";
    EXPECT_EQ(qv::test::stateOf(planted.owners.roots), planted.roots);
    // The link itself must also remain, not be replaced by a regular file of the same name.
    EXPECT_TRUE(std::filesystem::is_symlink(planted.link));
}

TEST_F(DiagramOptionsTest, AFailedLayoutFileReadKeepsTheMeasuredMetrics) {
    std::ofstream(folder.path() / "bad.dlf", std::ios::binary) << "not a layout";
    answerFileDialog("bad.dlf", 7);
    const qv::app::DisplayLayout& standard = app->settings.DisplayLayouts.Layouts[1];
    withDialog([&](DiagramOptionsDialog& dialog) {
        // A copy, unlike the reference taken after the click: the load changes the dialog's values
        // in place.
        const qv::app::SpacingGeometry before = dialog.values();
        // With a height of 0 here, the later check that the metrics were kept would prove nothing.
        ASSERT_GT(before.Formats[0].CharHeight, 0) << "measured when the dialog opened";
        host.clearRecords();
        click(dialog, "SSCommand2(3)");
        ASSERT_EQ(messages().size(), 1u);
        const qv::app::SpacingGeometry& after = dialog.values();
        EXPECT_EQ(after.Size.HorizLine, standard.SymbolSize.HorizLine);
        EXPECT_EQ(after.Size.VertLine, standard.SymbolSize.VertLine);
        // The order has to match that of the dialog's formats, as both are read with the same
        // index below.
        const FONTOPTIONS* presets[3] = {&standard.Description, &standard.WireId, &standard.TerminalId};
        for (size_t n = 0; n < 3; ++n) {
            EXPECT_EQ(after.Formats[n].BoxWidth[0], presets[n]->BoxWidth[0]) << n;
            EXPECT_EQ(after.Formats[n].AveCharWidth, before.Formats[n].AveCharWidth) << n;
            EXPECT_EQ(after.Formats[n].MaxCharWidth, before.Formats[n].MaxCharWidth) << n;
            EXPECT_EQ(after.Formats[n].CharHeight, before.Formats[n].CharHeight) << n;
        }
        // The standard layout supplies box 0 of the description, but boxes 2 and 3 keep the sizes
        // they had in the open dialog.
        for (int i = 2; i < 4; ++i) {
            EXPECT_EQ(after.Formats[0].BoxWidth[i], before.Formats[0].BoxWidth[i]) << "description box " << i;
            EXPECT_EQ(after.Formats[0].BoxHeight[i], before.Formats[0].BoxHeight[i]) << "description box " << i;
        }
        cancel(dialog);
    });
}

TEST_F(DiagramOptionsTest, TheFontTabStoresFontSizeStyleAndColour) {
    withDialog([&](DiagramOptionsDialog& dialog) {
        auto* tabs = control<QTabWidget>(dialog, "SSTab1");
        tabs->setCurrentIndex(1);
        auto* font = control<QComboBox>(dialog, "cmbTextFont(1)");
        auto* size = control<QComboBox>(dialog, "cmbTextSize(1)");
        // The size is set before the font, without a signal of its own; the checks below show that
        // it survives the change of font and is stored.
        size->setCurrentIndex(size->findText(QStringLiteral("9")));
        const int times = font->findText(QStringLiteral("Times New Roman"));
        ASSERT_GE(times, 0);
        font->setCurrentIndex(times);
        emit font->activated(times);
        EXPECT_EQ(size->currentText(), QStringLiteral("9"));
        control<QToolButton>(dialog, "ribTextBold(1)")->click();
        // The swatch of colour 4 (first row, fifth place).
        QTest::mousePress(control<QWidget>(dialog, "Picture2(1)"), Qt::LeftButton, {}, QPoint(2 + 4 * 19 + 9, 11));
        // Swatches start at 2 and lie 19 apart, so number 4 begins at 2 + 4 * 19 = 78, and 9 more
        // lands near its middle at 87.
        QTest::mouseRelease(control<QWidget>(dialog, "Picture2(1)"), Qt::LeftButton, {}, QPoint(2 + 4 * 19 + 9, 11));
        const FONTOPTIONS& wire = dialog.values().Formats[qv::app::kWireIdFormat];
        EXPECT_EQ(wire.FontColor, 4);
        EXPECT_EQ(wire.FontSize, 9.0f);
        // Bit 16 is the one the bold button sets.
        EXPECT_TRUE(wire.FontOptions & 16);
        EXPECT_GT(wire.CharHeight, 0);
        EXPECT_EQ(control<QLabel>(dialog, "SSPanel3(1)")->text(), QStringLiteral("-Sample Text-"));
        qv::test::saveWindowShot(dialog, "diagram_options_font_changed");
        host.answerNext(mb::kIdYes);  // the boxes may now be lower than the text
        ok(dialog);
    });
    FONTOPTIONS wire{};
    GETDLLWIREIDZOOM100STRUCTURE(&wire);
    EXPECT_EQ(wire.FontColor, 4);
    EXPECT_TRUE(wire.FontOptions & 16);
    char name[64] = {};
    GETFONTNAME(wire.FontIndex, name, sizeof name);
    // Compares the first 15 characters, the length of the expected name, so anything the engine
    // adds after it does not matter.
    EXPECT_EQ(std::string(name).substr(0, 15), "Times New Roman");
}

TEST_F(DiagramOptionsTest, HelpOpensItsPageAndTheCloseBoxKeepsTheLegend) {
    int32_t shown = 0;
    app->shellHooks.ShowHelpContext = [&](int32_t context) { shown = context; };
    answerFileDialog("title.leg", 5);
    writeLegend(qv::test::titleBlock());
    const SYMBOLSIZE before = reference();
    withDialog([&](DiagramOptionsDialog& dialog) {
        click(dialog, "SSCommand2(2)");
        EXPECT_EQ(shown, 1700);
        EXPECT_TRUE(dialog.isVisible()) << "help leaves the dialog open";
        click(dialog, "SSCommand1(0)");
        control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(2);
        click(dialog, "SSCommand2(6)");
        // Closing is not the same as Cancel: the spacing is dropped too, but the legend already
        // put into the document stays and the diagram remains modified.
        dialog.close();
    });
    EXPECT_EQ(reference().HorizLine, before.HorizLine) << "the spacing is dropped";
    EXPECT_EQ(app->document.File.LegendFlag, "1") << "the legend stays";
    EXPECT_EQ(GETUBLEGENDOBJECTS(), 4);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
}

TEST_F(DiagramOptionsTest, TextBoxesLowerThanTheirTextAskFirst) {
    withDialog([&](DiagramOptionsDialog& dialog) {
        auto& wire = const_cast<qv::app::SpacingGeometry&>(dialog.values()).Formats[qv::app::kWireIdFormat];
        // Makes the text 5 pixels higher than its box, for instance 17 against 12, so that Ok has
        // to ask.
        wire.CharHeight = wire.BoxHeight[0] + 5;
        host.answerNext(mb::kIdNo);
        ok(dialog);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0],
                  "One or more of the text boxes are smaller then the select font size for that text box. This may "
                  "cause some clipping of the text in the diagram. Do you wish to continue?");
        // The second button, No, is the default, so pressing Enter by habit does not accept
        // clipped text.
        EXPECT_EQ(host.messageBoxes()[0].style, mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2);
        EXPECT_TRUE(dialog.isVisible()) << "No leaves the dialog open";
        cancel(dialog);
    });
}

}  // namespace
