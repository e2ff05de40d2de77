// The ways into printing from the diagram's context menus: a highlighted
// block's "Print..." and a symbol's "Symbol Information...".

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/menus/context_menus.h"
#include "app/editing/menus/popup_menus.h"
#include "app/printing/print_preview_window.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/editing/menus/menu_script.h"
#include "tests/app/marks_outside.h"
#include "tests/support/test_scoped_poll.h"

namespace qv::test {
namespace {

// Drives printing through the real context menus: each test places symbols by hand, arms a poll
// for the modal window, scripts the menu entry and then right-clicks. The window is inspected
// while it is open, and the results are checked once the click has returned.
class PrintFromMenus : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // set-up would go on with no diagram started.
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(10, 6));
        app->print.FilesOnly = true;
        app->print.ScreenDpi = 96;
        form = app::PopupMenuForm(*app);
        // The script below dereferences the form, so a null one has to end the set-up here.
        ASSERT_NE(form, nullptr);
        script = std::make_unique<MenuScript>(*form, pane());
    }

    void place(const std::string& name, int32_t rung, int32_t layer, int32_t col) {
        const app::LibraryPick pick = standardPick(name);
        qv::test::byHand([&] { return app::PlaceSymbol(*app, rung, layer, col, 0, 1, &pick); });
    }

    // Calls `look` on the first modal window named `name` that opens, then
    // closes it; true once it was seen.
    void whenModalOpens(const QString& name, std::function<void(QWidget&)> look) {
        // Cleared on each call, so a window seen earlier in the test cannot pass for the one
        // awaited now.
        seen_ = false;
        qv::test::pollWithinTheTest(
            [this, name, look] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || modal->objectName() != name) return false;
                seen_ = true;
                look(*modal);
                modal->close();
                return true;
            },
            &window());
    }

    app::PopupMenus* form = nullptr;
    std::unique_ptr<MenuScript> script;
    bool seen_ = false;
};

TEST_F(PrintFromMenus, AHighlightedBlockPrintsItsCellsOnly) {
    place("NO Contact", 2, 1, 2);
    place("NO Contact", 3, 1, 3);
    ASSERT_TRUE(app::HighlightCellBlock(*app, 2, 2, 3, 3, false));
    app->Redraw();
    // Starts at 0 so that the 1 read in the preview can only come from printing a block, and the 0
    // read afterwards shows it was put back.
    app->settings.ClipDrawingObjects = 0;
    app->settings.PrintLegendMode = 2;
    const int32_t keptRangeMode = app->editing.RangeMode;
    int32_t rangeMode = -1, clip = -1;
    decltype(app::DocumentState::PrintRange) range{};
    // The settings are copied while the preview is open, as they are restored by the time the
    // click returns. The initial -1 differs from the expected 1.
    whenModalOpens(QStringLiteral("frmPrintPreview"), [&](QWidget& preview) {
        rangeMode = app->editing.RangeMode;
        clip = app->settings.ClipDrawingObjects;
        range = app->document.PrintRange;
        saveWindowShot(preview, "print_preview_block");
    });
    // The choice is set before the click that opens the menu.
    script->choose(QStringLiteral("&Print..."));
    rightClick(cellCentre(2, 1, 2));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuCellHighlight"));
    EXPECT_FALSE(script->disabled.contains(QStringLiteral("&Print...")));
    ASSERT_TRUE(seen_) << "the preview opened";
    EXPECT_EQ(rangeMode, 1);
    EXPECT_EQ(clip, 1) << "a block prints clipped to its cells";
    // The contacts at rung 2, column 2 and rung 3, column 3 are opposite corners of the block, so
    // both ranges run from 2 to 3.
    EXPECT_EQ(range.RungStart, 2);
    EXPECT_EQ(range.RungEnd, 3);
    EXPECT_EQ(range.ColStart, 2);
    EXPECT_EQ(range.ColEnd, 3);
    // Afterwards the user's own options are back.
    EXPECT_EQ(app->editing.RangeMode, keptRangeMode);
    EXPECT_EQ(app->settings.ClipDrawingObjects, 0);
    EXPECT_EQ(app->settings.PrintLegendMode, 2);
}

TEST_F(PrintFromMenus, TheSymbolMenuShowsTheClassPicture) {
    place("Control Relay", 4, 1, 2);
    app->Redraw();
    QString title;
    QSize picture;
    whenModalOpens(QStringLiteral("frmInfo"), [&](QWidget& info) {
        title = info.windowTitle();
        // If the label is missing, the size stays invalid and the comparison with 272 by 276 fails
        // instead of a null pointer being used.
        if (auto* label = info.findChild<QLabel*>(QStringLiteral("Picture1"))) picture = label->size();
        saveWindowShot(info, "printer_info_from_symbol_menu");
    });
    script->choose(QStringLiteral("Symbol Information..."));
    rightClick(cellCentre(4, 1, 2));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuSymbol"));
    EXPECT_FALSE(script->disabled.contains(QStringLiteral("Symbol Information...")));
    ASSERT_TRUE(seen_);
    EXPECT_EQ(title, QStringLiteral("Symbol Information"));
    EXPECT_EQ(picture, QSize(272, 276)) << "a two-wire relay";
}

}  // namespace
}  // namespace qv::test
